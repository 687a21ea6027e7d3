#pragma once
// The scene graph: objects with a transform, a name, a tag, a layer and an
// active flag; components attached to them; behaviours (components the frame
// loop calls).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>
#include "engine/core/checked_caches.h"
#include "engine/core/counted_field.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Object;
class Scene;
class Behaviour;
class Inspector;  // engine/core/inspect.h: what Visit() lists
class Seq;        // engine/core/sequence.h: timed sequences
struct SeqCore;
using SeqHandle = std::shared_ptr<SeqCore>;
namespace Sequences {
SeqHandle Start(Seq s, Behaviour* owner);
void StopAllOf(const Behaviour* owner);
}  // namespace Sequences
class Collider2D;
class Collider;
struct Collision2D;
struct Collision;

// Component lookups by type remember, per concrete class, whether a class is
// a T, so finding a component costs an index and a compare instead of a
// dynamic_cast (whose failures compare type names). The change counters and
// the touch log the engine's systems read are in engine/core/object_internal.h.
namespace detail {
// A small number for the concrete class `t`, the same for every object of it.
int ClassIndexOf(const std::type_info& t);
template <class T>
struct IsA {
    static inline std::vector<int8_t> verdicts;  // by class index: 0 not asked yet, 1 yes, 2 no
};
}  // namespace detail

class Component : public Alive {
 public:
    ~Component() override = default;
    Object* gameObject() const { return object_; }
    // Lists public fields (and operations) for the dump and for setting by name.
    virtual void Visit(Inspector&) {}
    // Class name without namespaces ("MatchGM").
    std::string TypeName() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    template <class T>
    T* GetComponent() const;
    // The concrete class's index (see detail::ClassIndexOf).
    int classIndex() const {
        if (classIndex_ < 0) [[unlikely]]
            classIndex_ = detail::ClassIndexOf(typeid(*this));
        return classIndex_;
    }

    // Called when attached / just before removal, and when the enabled-in-hierarchy
    // state changes. Engine systems (physics, drawing) hook in here.
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    virtual void OnActiveChanged(bool /*activeAndEnabled*/) {}

 private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    size_t worldIndex_ = SIZE_MAX;  // where in the world's list of components
    bool enabled_ = true;
    bool pendingDestroy_ = false;
    bool freeing_ = false;  // in the batch World::FlushDestroyed is freeing
    mutable int classIndex_ = -1;
    virtual bool IsBehaviour() const { return false; }
};

namespace detail {
// The first question about class index `k` for T: asked of the object itself.
template <class T>
[[gnu::noinline, gnu::cold]] int8_t AskIsA(Component* c, size_t k) {
    auto& v = IsA<T>::verdicts;
    if (k >= v.size()) v.resize(k + 1, 0);
    return v[k] = dynamic_cast<T*>(c) ? 1 : 2;
}
}  // namespace detail

// `c` as a T, or null: what dynamic_cast<T*>(c) gives, asked once per class.
template <class T>
inline T* As(Component* c) {
    if (!c) return nullptr;
    const size_t k = static_cast<size_t>(c->classIndex());
    const auto& v = detail::IsA<T>::verdicts;
    int8_t r = k < v.size() ? v[k] : 0;
    if (r == 0) [[unlikely]]
        r = detail::AskIsA<T>(c, k);
    if (r == 2) return nullptr;
    if constexpr (requires { static_cast<T*>(c); }) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}
template <class T>
const T* As(const Component* c) {
    return As<T>(const_cast<Component*>(c));
}

class Behaviour : public Component {
 public:
    // Lifecycle, all on the game thread.
    virtual void Awake() {}  // when the object is created (or first activated)
    virtual void Start() {}  // before its first Update
    // A class that does not override one of these three is not called for it
    // again: the frame loop skips what would do nothing.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts and triggers, called by the physics systems between frames.
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Timed sequences owned by this behaviour.
    SeqHandle StartSequence(Seq s);
    void StopSequence(const SeqHandle& h);
    void StopAllSequences();

    // Delayed and repeating calls of an operation listed in Visit() with OP().
    void Invoke(const std::string& op, float delay);
    void InvokeRepeating(const std::string& op, float delay, float rate);
    void CancelInvoke(const std::string& op = "");
    bool IsInvoking(const std::string& op = "") const;
    // Runs the operation `op` now; false (and a log line) when there is none.
    bool CallOp(const std::string& op);

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

 private:
    friend class World;
    friend class Object;
    bool noUpdate_ = false, noLateUpdate_ = false, noFixedUpdate_ = false;
    bool IsBehaviour() const override { return true; }
    friend SeqHandle Sequences::Start(Seq s, Behaviour* owner);
    friend void Sequences::StopAllOf(const Behaviour* owner);
    bool awoken_ = false, started_ = false, enableCalled_ = false, startQueued_ = false;
    size_t listIndex_ = SIZE_MAX;
    std::vector<std::weak_ptr<SeqCore>> sequences_;  // the ones it started, for stopping them
};

namespace detail {
// Assignments to every object's layer so far.
inline uint64_t layerWrites = 0;
}  // namespace detail

// An object's layer: reads like an int, and every assignment is counted, so
// the physics worlds see at once that a layer may have changed without
// comparing every collider.
using LayerField = CountedField<int, &detail::layerWrites>;

class Object : public Alive {
 public:
    std::string name;
    std::string tag = "Untagged";
    LayerField layer = 0;

    ~Object() override;

    // ---- transform --------------------------------------------------------
    Vec3 localPosition() const { return lpos_; }
    Quat localRotation() const { return lrot_; }
    Vec3 localScale() const { return lscale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    // A root object's answers come straight from its own fields.
    Vec3 position() const { return parent_ ? parent_->TransformPoint(lpos_) : lpos_; }
    Quat rotation() const { return parent_ ? parent_->rotation() * lrot_ : lrot_; }
    Vec3 lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), lscale_) : lscale_; }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void Translate(Vec3 d) { SetPosition(position() + d); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    // Incremented on every transform change of this object or an ancestor's
    // change seen through it; systems use it to notice movement cheaply.
    uint64_t transformVersion() const {
        uint64_t v = version_;
        for (const Object* o = parent_; o; o = o->parent_) v = std::max(v, o->version_);
        return v;
    }
    // The latest transform version of any object: unchanged while nothing moves.
    static uint64_t transformClock();
    // The version of this object's own transform, not counting its ancestors.
    uint64_t ownTransformVersion() const { return version_; }
    // The latest transform version of this object or any object below it.
    uint64_t subtreeTransformVersion() const { return subtreeVersion_; }
    // World::structureVersion() at the latest change of what exists or is
    // switched on at this object or below it (objects and components added,
    // enabled, disabled, activated, re-parented, destroyed).
    uint64_t subtreeStructure() const { return subtreeStructure_; }

    // ---- hierarchy ----------------------------------------------------------
    Object* parent() const { return parent_; }
    void SetParent(Object* p, bool worldPositionStays = true);
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int i) const { return i >= 0 && i < childCount() ? children_[i] : nullptr; }
    // Child by name, or a path "a/b/c" of names.
    Object* Find(const std::string& path) const;
    Object* root();
    bool IsChildOf(const Object* ancestor) const {
        for (const Object* o = parent_; o; o = o->parent_)
            if (o == ancestor) return true;
        return false;
    }
    Scene* scene() const { return scene_; }

    // ---- activity -------------------------------------------------------------
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool a);
    // True from Destroy() until the destruction takes effect at the frame's end.
    bool destroyPending() const { return pendingDestroy_; }

    // ---- components -------------------------------------------------------------
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        // Made as a T exactly: its class index is T's, looked up once.
        static const int index = detail::ClassIndexOf(typeid(T));
        raw->classIndex_ = index;
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    [[gnu::always_inline]] T* GetComponent() const {
        // The last answer holds while the list of components is the same and
        // the component found is not being destroyed: components before it
        // were no T or being destroyed then, and stay so.
        const void* key = &detail::IsA<T>::verdicts;
        if (lookup_.type == key) {
            if (!lookup_.component) {
                if (CheckedCaches::On()) [[unlikely]]
                    CheckLookup<T>(nullptr);
                return nullptr;
            }
            if (!lookup_.component->pendingDestroy_) {
                if (CheckedCaches::On()) [[unlikely]]
                    CheckLookup<T>(static_cast<T*>(lookup_.found));
                return static_cast<T*>(lookup_.found);
            }
        }
        return FindComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
    friend class World;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool inc) const {
        if (!inc && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (auto* ch : children_) ch->CollectInChildren<T>(out, inc);
    }
    void Attach(std::unique_ptr<Component> c);
    void Touch();
    void PropagateActive(bool wasActive);
    // Recomputes activeInHierarchy_ of this object and its descendants.
    void RefreshHierarchyActive();

    Vec3 lpos_{}, lscale_{1, 1, 1};
    Quat lrot_{};
    uint64_t version_ = 0;
    uint64_t subtreeVersion_ = 0;    // the latest version_ of this object or any object below it
    uint64_t subtreeStructure_ = 0;  // World's structure version at the latest change here or below
    uint64_t loggedEpoch_ = 0;       // the touch log's epoch when it last went in (World::ForEachMovedSince)
    size_t loggedAt_ = 0;            // and where
    uint64_t visitStamp_ = 0;
    // Components on this object or below it that must hear of its moves
    // (World::WatchMoves): a subtree without any is left out of the walks
    // of moved objects made for them.
    uint32_t moveWatchers_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // this and every ancestor active; kept by SetActive and SetParent
    bool pendingDestroy_ = false;
    bool freeing_ = false;  // in the batch World::FlushDestroyed is freeing
    size_t worldIndex_ = SIZE_MAX;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<int> componentClasses_;  // each component's class index, in the same order
    // GetComponent's last answer: for which type, the component, and it as
    // that type. Forgotten whenever the list of components changes.
    struct Lookup {
        const void* type = nullptr;
        Component* component = nullptr;
        void* found = nullptr;
    };
    mutable Lookup lookup_;
    // The checked mode of GetComponent's last answer: the first T not being
    // destroyed, asked of every component with dynamic_cast.
    template <class T>
    [[gnu::noinline, gnu::cold]] void CheckLookup(const T* kept) const {
        const T* fresh = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<const T*>(c.get()); t && !c->pendingDestroy_) {
                fresh = t;
                break;
            }
        if (fresh != kept) StaleLookup(typeid(T));
    }
    [[gnu::cold]] void StaleLookup(const std::type_info& t) const;
    // GetComponent without its last answer.
    template <class T>
    [[gnu::noinline]] T* FindComponent() const {
        const void* key = &detail::IsA<T>::verdicts;
        // The class indices first: components known not to be a T are not touched.
        const auto& verdicts = detail::IsA<T>::verdicts;
        for (size_t i = 0; i < componentClasses_.size(); ++i) {
            const size_t k = static_cast<size_t>(componentClasses_[i]);
            if (k < verdicts.size() && verdicts[k] == 2) continue;
            Component* c = components_[i].get();
            if (auto* t = As<T>(c); t && !c->pendingDestroy_) {
                lookup_ = {key, c, t};
                return t;
            }
        }
        lookup_ = {key, nullptr, nullptr};
        return nullptr;
    }
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

// ---- creating and destroying -------------------------------------------------
// A new empty object in the active scene (or under `parent`).
Object* CreateObject(const std::string& name, Object* parent = nullptr);
// Destruction takes effect after this frame's per-frame work (or after `delay`
// scaled seconds, then at the end of that frame).
void Destroy(Object* o, float delay = 0);
void Destroy(Component* c);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(Object* o);

// ---- finding ------------------------------------------------------------------
// Every behaviour of type T on an active object in the loaded scenes.
const std::vector<Component*>& AllComponentsRaw();
namespace detail {
// What FindObjectOfType keeps of its last search besides the answer.
struct FindMemo {
    uint64_t askedAt = ~0ull, wokenAt = ~0ull;
};
// Whether the last answer `kept` (null or not) still holds; when it does,
// the memo is brought up to now.
bool FoundStillHolds(FindMemo& m, const Component* kept, bool includeInactive);
// After a search: its answer is of now.
void FoundNow(FindMemo& m);
[[gnu::cold]] void StaleFind(const std::type_info& t);
// The checked mode of FindObjectOfType's last answer: the first T in the
// world's list, asked of every component with dynamic_cast.
template <class T>
[[gnu::noinline, gnu::cold]] void CheckFound(const T* kept, bool includeInactive) {
    const T* fresh = nullptr;
    for (auto* c : AllComponentsRaw())
        if (auto* t = dynamic_cast<const T*>(c); t && (includeInactive || c->isActiveAndEnabled())) {
            fresh = t;
            break;
        }
    if (fresh != kept) StaleFind(typeid(T));
}
}  // namespace detail
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    // The last answer holds while the world's structure stands still. It
    // also holds through other changes while it is still there (and still
    // active) and no component already in the world turned active again:
    // new components come after it in the world's list, and components
    // going away leave the order of the others as it was.
    static detail::FindMemo memo[2];
    static Ref<T> kept[2];
    const int k = includeInactive ? 1 : 0;
    T* t = kept[k].get();
    if (detail::FoundStillHolds(memo[k], t, includeInactive)) {
        if (CheckedCaches::On()) [[unlikely]]
            detail::CheckFound<T>(t, includeInactive);
        return t;
    }
    T* found = nullptr;
    for (auto* c : AllComponentsRaw())
        if (auto* t = As<T>(c); t && (includeInactive || c->isActiveAndEnabled())) {
            found = t;
            break;
        }
    detail::FoundNow(memo[k]);
    kept[k] = Ref<T>(found);
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto* c : AllComponentsRaw())
        if (auto* t = As<T>(c); t && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
    return out;
}
Object* FindObjectByName(const std::string& name);
std::vector<Object*> FindObjectsWithTag(const std::string& tag);

// ---- building ------------------------------------------------------------------
// While a BuildScope is alive, new components wait with Awake/OnEnable until the
// scope ends, so setup code can set every field first (templates and scene
// setup functions run inside one).
class BuildScope {
 public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
};

inline bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

}  // namespace engine
