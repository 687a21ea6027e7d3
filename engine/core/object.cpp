/*
 * Keeps the object tree consistent as transforms, parents, active flags and component lists
 * change. Transform setters drop writes of equal values and otherwise go through Touch, which
 * stamps a version from one shared clock and notes the object in the touch log. Activity changes
 * run in two steps: the cached hierarchy flags are recomputed for the subtree, then World is told
 * about the components whose state may have flipped. World holds the lists and does the creation,
 * destruction and component activation, while the counters in detail let cached lookups tell
 * whether they still hold.
 */
#include "engine/core/object.h"
#include <cxxabi.h>
#include <cstring>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include "engine/core/log.h"
#include "engine/core/object_internal.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace detail {
uint64_t transformClock = 0;
// Raised when components already in the world may have turned active, once per switch however many
// wake. FoundStillHolds compares it, because a woken component can stand earlier in the world's
// list than a remembered answer.
uint64_t componentsWoken = 0;
std::vector<Object*> touchLog;
uint64_t touchLogFloor = 0, touchLogEpoch = 1;
TouchLogMark touchLogMarks[4];
size_t touchLogMarkNext = 0, touchLogRead = 0;
void ClearTouchLog() {
    touchLog.clear();
    // Moves stamped up to this clock value are no longer in the log. The new epoch makes every
    // object's loggedEpoch_ out of date, so each one is logged again at its next Touch.
    touchLogFloor = transformClock;
    ++touchLogEpoch;
    for (auto& m : touchLogMarks) m = {};
    touchLogRead = 0;
}
}  // namespace detail

namespace {
// The class name of `t` without namespaces.
std::string ShortName(const std::type_info& t) {
    int status = 0;
    const char* mangled = t.name();
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = (status == 0 && d) ? d : mangled;
    // __cxa_demangle returns a malloc'd buffer that the caller must free; s holds its own copy by
    // now. When demangling fails d is null, which free accepts.
    std::free(d);
    auto p = s.rfind("::");
    return p == std::string::npos ? s : s.substr(p + 2);
}
}  // namespace

std::string Component::TypeName() const { return ShortName(typeid(*this)); }

void Object::StaleLookup(const std::type_info& t) const {
    CheckedCaches::Stale("GetComponent", fmt::format("{0}'s last answer for {1} is not its first {1} now", name,
                                                     ShortName(t)));
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    World::Get().Changed(object_);
    // Taken before the flag flips, since isActiveAndEnabled reads enabled_. Under an inactive
    // object the new flag is just stored, and World hears of the component when the object becomes
    // active.
    bool was = isActiveAndEnabled();
    enabled_ = e;
    if (!object_ || !object_->activeInHierarchy()) return;
    if (was && !e) {
        World::Get().DeactivateComponent(this);
    } else if (!was && e) {
        ++detail::componentsWoken;
        World::Get().ActivateComponent(this);
    }
}

Object::~Object() = default;

void Object::Touch() {
    // An object whose entry has not been read yet is not logged twice. With loggedAt_ 5 and
    // touchLogRead 3 the entry still counts; once touchLogRead is 6, the next move needs a new
    // one.
    if (loggedEpoch_ != detail::touchLogEpoch || loggedAt_ < detail::touchLogRead) {
        constexpr size_t kLongest = 2048;
        // Clearing must come before the epoch and index are taken, as it changes both: the object
        // then goes in at index 0 of the new epoch.
        if (detail::touchLog.size() >= kLongest) detail::ClearTouchLog();
        loggedEpoch_ = detail::touchLogEpoch;
        loggedAt_ = detail::touchLog.size();
        detail::touchLog.push_back(this);
    }
    version_ = ++detail::transformClock;
    // The clock only grows, so plain assignment keeps each ancestor's subtreeVersion_ the maximum
    // of its subtree.
    for (Object* o = this; o; o = o->parent_) o->subtreeVersion_ = version_;
}

namespace {
// Setting a transform part to the value it has, bit for bit, changes
// nothing, so it does not count as a change either.
template <class T>
bool Same(const T& a, const T& b) {
    // Comparing bits means 0.0 and -0.0 count as different, while a NaN with the same bits counts
    // as equal and does not touch the object again and again.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Object::SetLocalPosition(Vec3 p) {
    if (Same(lpos_, p)) return;
    lpos_ = p;
    Touch();
}
void Object::SetLocalRotation(Quat q) {
    if (Same(lrot_, q)) return;
    lrot_ = q;
    Touch();
}
void Object::SetLocalScale(Vec3 s) {
    if (Same(lscale_, s)) return;
    lscale_ = s;
    Touch();
}

Vec3 Object::TransformPoint(Vec3 local) const { return position() + rotation() * Vec3::Scale(lossyScale(), local); }
Vec3 Object::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse order: translation, rotation, then scale. Without rotation,
    // at position 1 with scale 2, world 5 gives (5 - 1) / 2 = 2. An axis scaled to nearly zero
    // cannot be inverted and yields 0.
    Vec3 l = rotation().Inverse() * (world - position());
    Vec3 s = lossyScale();
    auto safe = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : 0.0f; };
    return {safe(l.x, s.x), safe(l.y, s.y), safe(l.z, s.z)};
}
void Object::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
void Object::SetRotation(Quat q) { SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q); }

void Object::RefreshHierarchyActive() {
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        bool on = o->active_ && (!o->parent_ || o->parent_->activeInHierarchy_);
        // The starting object is exempt from this shortcut, so its direct children are checked
        // even if its own flag stays the same. Parents are popped before their children are
        // pushed, so the parent's flag read above is already current.
        if (o != this && on == o->activeInHierarchy_) continue;  // its subtree is right already
        o->activeInHierarchy_ = on;
        for (auto* ch : o->children_) stack.push_back(ch);
    }
}

// Needs RefreshHierarchyActive to have run, and wasActive to be the state from before the change.
// Components are handed to World whatever their own enabled flag says.
void Object::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now) ++detail::componentsWoken;
    // Components of this object and of every descendant whose own flag is on.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o != this && !o->active_) continue;  // its own flag keeps it as it was
        // Indexing with a fresh size on each round stays valid if a call into World attaches a
        // component and the vector reallocates.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (now) World::Get().ActivateComponent(c);
            else World::Get().DeactivateComponent(c);
        }
        for (auto* ch : o->children_) stack.push_back(ch);
    }
}

void Object::SetActive(bool a) {
    if (active_ == a) return;
    World::Get().Changed(this);
    // Must be read before the refresh overwrites it. Under an inactive parent it is false both
    // before and after, so only active_ changes and no component is notified.
    bool was = activeInHierarchy();
    active_ = a;
    RefreshHierarchyActive();
    PropagateActive(was);
}

void Object::SetParent(Object* p, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and the walks up parent_ would
    // never end.
    if (p == parent_ || p == this || (p && p->IsChildOf(this))) return;
    World::Get().HierarchyChanged(this);
    // World values depend on the old ancestors, so they are read before parent_ changes.
    Vec3 wp = position(), ws = lossyScale();
    Quat wr = rotation();
    bool was = activeInHierarchy();
    const int watchers = static_cast<int>(moveWatchers_);
    // The watcher count of the whole subtree moves along: taken off the old parent here and added
    // to the new one after the switch.
    if (watchers) World::Get().WatchMoves(parent_, -watchers);
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    } else if (scene_) {
        auto& v = scene_->roots_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent_ = p;
    if (watchers) World::Get().WatchMoves(parent_, watchers);
    // A child takes its parent's scene. An object that becomes a root goes to the active scene, or
    // stays in its own when none is active.
    Scene* newScene = p ? p->scene_ : (World::Get().activeScene ? World::Get().activeScene : scene_);
    if (p) p->children_.push_back(this);
    else if (newScene) newScene->roots_.push_back(this);
    World::Get().Changed(this);  // the new ancestors too
    if (newScene != scene_) {
        std::vector<Object*> stack{this};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            o->scene_ = newScene;
            for (auto* ch : o->children_) stack.push_back(ch);
        }
    }
    // Solves for local values that give the old world ones under the new parent: world scale 6
    // under a parent of scale 2 becomes local 3. Otherwise the local values stay and the object
    // moves with its new parent.
    if (worldPositionStays) {
        if (p) {
            lrot_ = (p->rotation().Inverse() * wr).Normalized();
            Vec3 ps = p->lossyScale();
            auto safe = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : 0.0f; };
            lscale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
            lpos_ = p->InverseTransformPoint(wp);
        } else {
            lpos_ = wp;
            lrot_ = wr;
            lscale_ = ws;
        }
    }
    // Needed even when the local values are unchanged, as the world ones may differ. It runs after
    // the relink so that the new ancestors' subtreeVersion_ is raised.
    Touch();
    RefreshHierarchyActive();
    PropagateActive(was);
}

// Takes the first child with a matching name at each level, active or not, and never backtracks:
// for "a/b" with two children named "a", the second is not tried if the first has no "b".
Object* Object::Find(const std::string& path) const {
    const Object* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        for (auto* ch : cur->children_)
            if (ch->name == part) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    if (components_.empty()) {
        // Most objects get a few components: one allocation each for them.
        components_.reserve(4);
        componentClasses_.reserve(4);
    }
    components_.push_back(std::move(c));
    // Must stay in step with components_, because FindComponent uses one index for both.
    componentClasses_.push_back(raw->classIndex());
    // A remembered "none" for this type would otherwise hide the new component.
    lookup_ = {};
    World::Get().ComponentAttached(raw);
}

Object* CreateObject(const std::string& name, Object* parent) { return World::Get().NewObject(name, parent, nullptr); }
void Destroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0) World::Get().ScheduleDestroy(o, delay);
    else World::Get().MarkDestroy(o);
}
void Destroy(Component* c) {
    if (c) World::Get().MarkDestroy(c);
}
void DontDestroyOnLoad(Object* o) {
    if (!o) return;
    // Moves the root even when called on a child, so the object is not torn from its hierarchy.
    World::Get().MoveToScene(o->root(), World::Get().survivors());
}

const std::vector<Component*>& AllComponentsRaw() { return World::Get().components(); }

uint64_t Object::transformClock() { return detail::transformClock; }

bool detail::FoundStillHolds(FindMemo& m, const Component* kept, bool includeInactive) {
    // See FindObjectOfType.
    const uint64_t now = World::Get().structureVersion();
    // With the structure unchanged even a null answer holds. After a change null is searched
    // again, since a new component may match; a found one survives if it still exists, nothing
    // woke and it still qualifies.
    if (m.askedAt == now) return true;
    if (kept && m.wokenAt == componentsWoken && (includeInactive || kept->isActiveAndEnabled())) {
        m.askedAt = now;
        return true;
    }
    return false;
}

void detail::FoundNow(FindMemo& m) {
    m.askedAt = World::Get().structureVersion();
    m.wokenAt = componentsWoken;
}

void detail::StaleFind(const std::type_info& t) {
    CheckedCaches::Stale("FindObjectOfType",
                         fmt::format("the last answer for {0} is not the world's first {0} now", ShortName(t)));
}

namespace detail {
int ClassIndexOf(const std::type_info& t) {
    static std::unordered_map<std::type_index, int> indices;
    // The size is read before the insertion, so new classes get 0, 1, 2 and so on; a known class
    // keeps its number, as emplace leaves existing entries alone.
    auto [it, added] = indices.emplace(std::type_index(t), static_cast<int>(indices.size()));
    return it->second;
}
}  // namespace detail

Object* FindObjectByName(const std::string& name) {
    for (auto& o : World::Get().objects())
        if (o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}
std::vector<Object*> FindObjectsWithTag(const std::string& tag) {
    std::vector<Object*> out;
    for (auto& o : World::Get().objects())
        if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// A depth rather than a flag, so scopes can nest.
BuildScope::BuildScope() { ++World::Get().buildDepth; }
BuildScope::~BuildScope() { World::Get().EndBuild(); }

// Gives "Player" for an object and "Player/Collider" for a component on it, with "?" in place of
// the object's name when the component has none. Null also gives "?", as dynamic_cast passes null
// through.
std::string DescribeAlive(const Alive* a) {
    if (auto* o = dynamic_cast<const Object*>(a)) return o->name;
    if (auto* c = dynamic_cast<const Component*>(a))
        return (c->gameObject() ? c->gameObject()->name : std::string("?")) + "/" + c->TypeName();
    return "?";
}

}  // namespace engine
