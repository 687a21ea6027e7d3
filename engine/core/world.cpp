/*
 * Keeps the table of live objects, components, behaviours and scenes, and drives them through one
 * frame at a time. Creation registers things at once, but Awake can wait in a queue while a build
 * is open, and Start waits for the next RunStarts. Destruction is deferred too: the mark functions
 * only flag and queue, and FlushDestroyed runs the callbacks, unlinks and then frees. Because
 * callbacks can create or destroy anything, queues are copied into Refs before they are walked.
 * Objects and components store their own index in these lists, so code that moves an entry must
 * also update its index.
 */
#include "engine/core/world.h"
#include <algorithm>
#include "engine/core/input.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/object_internal.h"
#include "engine/core/resets.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine {

// Stamps the object and its ancestors with the new count. If the count goes from 41 to 42, the
// object, its parent and so on up to the root read 42, while siblings keep their older number. A
// null object only raises the count.
void World::Changed(Object* o) {
    ++structure_;
    for (; o; o = o->parent_) o->subtreeStructure_ = structure_;
}

// Systems are held as plain pointers and not owned, so one must be removed before it dies. Adding
// the same one twice has no effect, and the order of adding is the order in which each hook is
// called.
void World::AddSystem(System* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void World::RemoveSystem(System* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

// Finds the scene flagged keepAlive, or makes it on first use. DropScene passes over that flag
// when it looks for a new active scene.
Scene* World::survivors() {
    for (auto& s : scenes_)
        if (s->keepAlive) return s.get();
    auto s = std::make_unique<Scene>();
    s->name = "DontDestroyOnLoad";
    s->keepAlive = true;
    s->handle = nextSceneHandle++;
    scenes_.push_back(std::move(s));
    return scenes_.back().get();
}

// The world owns the object through objects_; parents, children and scenes hold plain pointers. A
// given parent decides the scene, and the scene argument is then ignored.
Object* World::NewObject(const std::string& name, Object* parent, Scene* scene) {
    auto up = std::make_unique<Object>();
    Object* o = up.get();
    o->name = name;
    o->worldIndex_ = objects_.size();
    objects_.push_back(std::move(up));
    if (parent) {
        o->parent_ = parent;
        // Taken from the parent at birth, so an object made under an inactive parent starts
        // inactive and its components are not activated on attaching.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        o->scene_ = parent->scene_;
        parent->children_.push_back(o);
    } else {
        if (!scene) scene = activeScene;
        // With neither a parent nor any active scene, a scene is made on the spot, so a root
        // object ends up in some scene's root list.
        if (!scene) {
            auto s = std::make_unique<Scene>();
            s->name = "Untitled";
            s->handle = nextSceneHandle++;
            scenes_.push_back(std::move(s));
            scene = activeScene = scenes_.back().get();
        }
        o->scene_ = scene;
        scene->roots_.push_back(o);
    }
    Changed(o);
    o->Touch();
    return o;
}

// Works on roots only: a child, a null argument or a move to the same scene is ignored. Each
// object stores its scene, so the whole subtree is rewritten, with an explicit stack instead of
// recursion.
void World::MoveToScene(Object* r, Scene* s) {
    if (!r || !s || r->parent_ || r->scene_ == s) return;
    HierarchyChanged(r);
    if (r->scene_) {
        auto& v = r->scene_->roots_;
        v.erase(std::remove(v.begin(), v.end(), r), v.end());
    }
    s->roots_.push_back(r);
    std::vector<Object*> stack{r};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->scene_ = s;
        for (auto* ch : o->children_) stack.push_back(ch);
    }
}

// Registers the component before its OnAttach runs. During a build it is queued even if its object
// is inactive, since EndBuild tests that later, when the object is complete.
void World::ComponentAttached(Component* c) {
    Changed(c->object_);
    c->worldIndex_ = components_.size();
    components_.push_back(c);
    if (auto* b = As<Behaviour>(c)) {
        b->listIndex_ = behaviours_.size();
        behaviours_.push_back(b);
        AddToPhases(b);
    }
    c->OnAttach();
    if (buildDepth > 0) awakeQueue_.push_back(c);
    else if (c->object_->activeInHierarchy()) ActivateComponent(c);
}

// Builds nest, and only the outermost end activates what was queued. The outer loop runs again for
// components that an Awake queued meanwhile.
void World::EndBuild() {
    if (--buildDepth > 0) return;
    while (!awakeQueue_.empty()) {
        // Refs turn null when their component is freed, so an Awake that destroys a later entry of
        // this copy does no harm.
        std::vector<Ref<Component>> q(awakeQueue_.begin(), awakeQueue_.end());
        awakeQueue_.clear();
        for (auto& r : q) {
            Component* c = r.get();
            if (c && c->object_ && c->object_->activeInHierarchy()) ActivateComponent(c);
        }
    }
}

// Brings a component to life in the order Awake, OnEnable, then OnActiveChanged, and queues Start
// for the next RunStarts. Awake runs once per behaviour, while OnEnable runs again after each
// DeactivateComponent.
void World::ActivateComponent(Component* c) {
    Changed(c->object_);
    if (buildDepth > 0) {
        if (std::find(awakeQueue_.begin(), awakeQueue_.end(), c) == awakeQueue_.end()) awakeQueue_.push_back(c);
        return;
    }
    Ref<Component> alive(c);
    if (auto* b = As<Behaviour>(c)) {
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
            // Awake may have destroyed the component or switched its object off. In the second
            // case awoken_ stays set, so a later activation skips Awake and goes straight to
            // OnEnable.
            if (!alive || !b->object_->activeInHierarchy()) return;
        }
        if (b->enabled_ && !b->enableCalled_) {
            b->enableCalled_ = true;
            b->OnEnable();
            if (!alive) return;
            if (!b->started_ && !b->startQueued_) {
                b->startQueued_ = true;
                startQueue_.push_back(b);
            }
        }
    }
    if (alive && c->enabled_) c->OnActiveChanged(true);
}

// Slides the remaining entries down in order and renumbers them: with A, a hole and C, C moves
// from index 2 to 1. DropFromComponents finds entries by that index, so it must match.
void World::CloseComponentHoles() {
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        c->worldIndex_ = kept;
        components_[kept++] = c;
    }
    components_.resize(kept);
    componentHoles_ = 0;
}

void World::AddToPhases(Behaviour* b) {
    if (phases_.stale) return;  // the rebuild takes it
    phases_.fixed.push_back(b);
    phases_.update.push_back(b);
    phases_.late.push_back(b);
}

// Filters the lists in place, which keeps their order. It reads freeing_ through the pointers, so
// it has to run before the behaviours are freed. Stale lists are left for Phases to rebuild.
void World::CompactPhases() {
    if (phases_.stale) return;
    auto drop = [](std::vector<Behaviour*>& v, auto none) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Behaviour* b) { return b->freeing_ || none(b); }),
                v.end());
    };
    drop(phases_.fixed, [](const Behaviour* b) { return b->noFixedUpdate_; });
    drop(phases_.update, [](const Behaviour* b) { return b->noUpdate_; });
    drop(phases_.late, [](const Behaviour* b) { return b->noLateUpdate_; });
}

World::PhaseLists& World::Phases() {
    if (phases_.stale) {
        phases_.fixed.clear();
        phases_.update.clear();
        phases_.late.clear();
        for (Behaviour* b : behaviours_) {
            if (!b->noFixedUpdate_) phases_.fixed.push_back(b);
            if (!b->noUpdate_) phases_.update.push_back(b);
            if (!b->noLateUpdate_) phases_.late.push_back(b);
        }
        phases_.stale = false;
    }
    return phases_;
}

// OnDisable is called only if OnEnable was, so the two stay paired. OnActiveChanged is called
// regardless, so callers first check that the component was in effect.
void World::DeactivateComponent(Component* c) {
    Changed(c->object_);
    if (auto* b = As<Behaviour>(c)) {
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
    }
    c->OnActiveChanged(false);
}

// Repeats until the queue is empty, so behaviours activated by a Start get their own Start in the
// same frame.
void World::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Behaviour>> q(startQueue_.begin(), startQueue_.end());
        startQueue_.clear();
        for (auto& r : q) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared before the enabled test below: ActivateComponent queues a behaviour only
            // while this is false, so one skipped here can be queued again.
            b->startQueued_ = false;
            if (b->started_) continue;
            if (!b->isActiveAndEnabled()) continue;  // queued again when enabled
            b->started_ = true;
            b->Start();
        }
    }
}

// Flags the whole subtree but queues only its top, since FlushDestroyed walks down from there. An
// object already flagged is covered by an earlier call.
void World::MarkDestroy(Object* o) {
    if (!o || o->pendingDestroy_) return;
    Changed(o);
    o->pendingDestroy_ = true;
    if (!o->children_.empty()) {
        std::vector<Object*> stack(o->children_.begin(), o->children_.end());
        while (!stack.empty()) {
            Object* x = stack.back();
            stack.pop_back();
            x->pendingDestroy_ = true;
            for (auto* ch : x->children_) stack.push_back(ch);
        }
    }
    destroyQueue_.push_back(o);
}

void World::MarkDestroy(Component* c) {
    if (!c || c->pendingDestroy_) return;
    Changed(c->object_);
    c->pendingDestroy_ = true;
    destroyComponents_.push_back(c);
}

void World::ScheduleDestroy(Object* o, float delay) { delayed_.push_back({Ref<Object>(o), delay}); }

// The scene itself stays until FlushDestroyed finds its root list empty. If no other loaded,
// ordinary scene remains, activeScene stays null and NewObject makes one when needed.
void World::DropScene(Scene* s) {
    if (!s || std::find(dropScenes_.begin(), dropScenes_.end(), s) != dropScenes_.end()) return;
    s->isLoaded = false;
    for (auto* r : s->roots_) MarkDestroy(r);
    dropScenes_.push_back(s);
    if (activeScene == s) {
        activeScene = nullptr;
        for (auto& other : scenes_)
            if (other.get() != s && other->isLoaded && !other->keepAlive &&
                std::find(dropScenes_.begin(), dropScenes_.end(), other.get()) == dropScenes_.end()) {
                activeScene = other.get();
                break;
            }
    }
}

void World::FlushDestroyed() {
    if (!destroyQueue_.empty() || !destroyComponents_.empty()) Changed();
    // OnDisable and OnDestroy may mark more things, which the next round takes. The limit of 64
    // rounds stops callbacks that keep marking from hanging the frame; what is left waits for the
    // next call.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !destroyComponents_.empty()); ++guard) {
        // Components removed on their own.
        std::vector<Ref<Component>> comps(destroyComponents_.begin(), destroyComponents_.end());
        destroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            // If its object is going too, the component is left to the object pass below, so its
            // callbacks do not run twice.
            if (!c || c->object_->pendingDestroy_) continue;
            if (c->isActiveAndEnabled()) DeactivateComponent(c);
            if (auto* b = As<Behaviour>(c)) {
                b->StopAllSequences();
                if (b->awoken_) b->OnDestroy();
            }
            c->OnDetach();
            // Unregister.
            DropFromComponents(c);
            if (auto* b = As<Behaviour>(c)) {
                size_t i = b->listIndex_;
                if (i < behaviours_.size() && behaviours_[i] == b) {
                    // The last behaviour fills the gap, which changes the order, so the phase
                    // lists must be rebuilt and not just filtered.
                    behaviours_[i] = behaviours_.back();
                    behaviours_[i]->listIndex_ = i;
                    behaviours_.pop_back();
                    phases_.stale = true;
                }
            }
            Object* o = c->object_;
            for (size_t i = 0; i < o->components_.size();) {
                if (o->components_[i].get() != c) {
                    ++i;
                    continue;
                }
                // components_ and componentClasses_ run in parallel, so the same index leaves
                // both, and the lookup is reset because it may still refer to the component.
                o->components_.erase(o->components_.begin() + static_cast<std::ptrdiff_t>(i));
                o->componentClasses_.erase(o->componentClasses_.begin() + static_cast<std::ptrdiff_t>(i));
                o->lookup_ = {};
            }
        }

        std::vector<Ref<Object>> roots(destroyQueue_.begin(), destroyQueue_.end());
        destroyQueue_.clear();
        // Phase 1: every object of the batch, parents before children.
        // An object queued on its own and again under a queued ancestor is
        // taken once.
        std::vector<Object*> batch;
        for (auto& r : roots) {
            Object* o = r.get();
            if (!o || o->freeing_) continue;
            std::vector<Object*> stack{o};
            while (!stack.empty()) {
                Object* x = stack.back();
                stack.pop_back();
                if (x->freeing_) continue;
                x->freeing_ = true;
                batch.push_back(x);
                for (auto* ch : x->children_) stack.push_back(ch);
            }
        }
        if (batch.empty()) continue;
        for (Object* o : batch) {
            bool active = o->activeInHierarchy();
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (active && c->enabled_) DeactivateComponent(c);
                if (auto* b = As<Behaviour>(c)) {
                    b->StopAllSequences();
                    if (b->awoken_) b->OnDestroy();
                }
            }
        }
        // A separate pass, so that OnDestroy has run across the whole batch before anything in it
        // is detached.
        for (Object* o : batch) {
            for (auto& c : o->components_) c->OnDetach();
            for (auto* s : systems_) s->ObjectDestroyed(o);
        }
        // Phase 2: unlink and free.
        // The parents and scenes that lose children: a few, each once.
        std::vector<Object*>& parents = parentsScratch_;
        std::vector<Scene*>& scenes = scenesScratch_;
        parents.clear();
        scenes.clear();
        for (Object* o : batch) {
            // A parent that is itself being freed needs no cleaning, as its child list goes with
            // it.
            if (o->parent_ && !o->parent_->freeing_) parents.push_back(o->parent_);
            if (!o->parent_ && o->scene_) scenes.push_back(o->scene_);
        }
        auto once = [](auto& v) {
            if (v.size() < 2) return;
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        once(parents);
        once(scenes);
        for (Object* p : parents) {
            Changed(p);
            auto& v = p->children_;
            v.erase(std::remove_if(v.begin(), v.end(), [](Object* x) { return x->freeing_; }), v.end());
        }
        for (Scene* s : scenes) {
            auto& v = s->roots_;
            v.erase(std::remove_if(v.begin(), v.end(), [](Object* x) { return x->freeing_; }), v.end());
        }
        // Components and behaviours lists: compact once.
        for (Object* o : batch)
            for (auto& c : o->components_) {
                // Marked while the components still exist, because the filters below read this
                // flag through plain pointers.
                c->freeing_ = true;
                DropFromComponents(c.get());
            }
        auto freeing = [](const Component* c) { return c->freeing_; };
        {
            // Behaviours before the first one freed keep their places.
            auto first = std::find_if(behaviours_.begin(), behaviours_.end(), freeing);
            // Only entries from the first freed one on are renumbered: if the behaviour at index 2
            // of 5 goes, indexes 0 and 1 stay and the last two become 2 and 3.
            const size_t from = static_cast<size_t>(first - behaviours_.begin());
            behaviours_.erase(std::remove_if(first, behaviours_.end(), freeing), behaviours_.end());
            for (size_t i = from; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
        }
        CompactPhases();
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), freeing), startQueue_.end());
        awakeQueue_.erase(std::remove_if(awakeQueue_.begin(), awakeQueue_.end(), freeing), awakeQueue_.end());
        // Free: swap-remove from the object table.
        for (Object* o : batch) {
            size_t i = o->worldIndex_;
            if (i >= objects_.size() || objects_[i].get() != o) continue;
            std::unique_ptr<Object> keep = std::move(objects_[i]);
            // With 10 objects and index 3 freed, the one at 9 moves to 3 and is renumbered. If the
            // freed one is itself last, its slot is already empty and must not be read.
            if (i != objects_.size() - 1) {
                objects_[i] = std::move(objects_.back());
                objects_[i]->worldIndex_ = i;
            }
            objects_.pop_back();
            // Clear links before freeing so destructors see no dangling parents.
            keep->parent_ = nullptr;
            keep->activeInHierarchy_ = keep->active_;
            keep->children_.clear();
            keep->components_.clear();
            keep->componentClasses_.clear();
            keep->lookup_ = {};
        }
        detail::ClearTouchLog();  // it may name the objects just freed
    }
    // Scenes that were dropped are gone once their objects are.
    for (Scene* s : dropScenes_) {
        if (!s->roots_.empty()) continue;
        scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [s](auto& u) { return u.get() == s; }),
                      scenes_.end());
    }
    // Compares pointers without following them, since the scenes erased above no longer exist. A
    // scene that still has roots stays listed for the next flush.
    dropScenes_.erase(std::remove_if(dropScenes_.begin(), dropScenes_.end(),
                                     [this](Scene* s) {
                                         for (auto& u : scenes_)
                                             if (u.get() == s) return false;
                                         return true;
                                     }),
                      dropScenes_.end());
}

void World::Frame(float realDt) {
    Time::BeginFrame(realDt);
    for (auto* s : systems_) s->BeforeUpdate();
    RunStarts();
    for (auto* s : systems_) s->AfterStarts();

    // Fixed steps on scaled time.
    fixedAccum_ += Time::deltaTime();
    int steps = 0;
    const float fdt = Time::fixedDeltaTime();
    // Time left over carries to the next frame: 0.05 s gives two steps of 0.02 and leaves 0.01.
    // The small tolerance lets a sum that rounding left just under a step still count as one.
    while (fixedAccum_ >= fdt - 1e-6f && steps < 8) {
        fixedAccum_ -= fdt;
        ++steps;
        Time::FixedTimeRef() += fdt;
        // Behaviours made during a pass come after its end (and have not
        // started): each pass visits the ones its list held when it began.
        std::vector<Behaviour*>& fixed = Phases().fixed;
        size_t n = fixed.size();
        // Uses indexes, because a callback can add behaviours and make the vector reallocate; the
        // second test covers a list that got shorter during the pass.
        for (size_t i = 0; i < n && i < fixed.size(); ++i) {
            Behaviour* b = fixed[i];
            if (!b->noFixedUpdate_ && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
        }
        for (auto* s : systems_) s->FixedStep(fdt);
    }
    // At the cap of 8 steps, or 0.16 s, the remainder is dropped so a slow frame does not burden
    // the next ones. With 0.5 s to cover, 0.34 s is lost.
    if (steps == 8) fixedAccum_ = 0;

    std::vector<Behaviour*>& update = Phases().update;
    size_t n = update.size();
    for (size_t i = 0; i < n && i < update.size(); ++i) {
        Behaviour* b = update[i];
        if (!b->noUpdate_ && b->started_ && b->isActiveAndEnabled()) b->Update();
    }
    Sequences::ResumePass();
    Invokes::Pass();
    Tweens::Advance();
    std::vector<Behaviour*>& late = Phases().late;
    n = late.size();
    for (size_t i = 0; i < n && i < late.size(); ++i) {
        Behaviour* b = late[i];
        if (!b->noLateUpdate_ && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    }
    for (auto* s : systems_) s->AfterLateUpdate();
    Sequences::EndOfFramePass();

    // Delayed destruction.
    for (auto& d : delayed_) {
        // Counts scaled time, including the frame that scheduled it: a delay of 0.5 with frames of
        // 0.2 goes 0.3, 0.1, -0.1 and ends in the third frame.
        d.remaining -= Time::deltaTime();
        if (d.remaining <= 0 && d.obj) MarkDestroy(d.obj.get());
    }
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.remaining <= 0 || !d.obj; }),
        delayed_.end());
    FlushDestroyed();
    AdvanceSceneOps();
    // Flushes again so that anything marked while the scene operations advanced does not linger
    // into the next frame.
    FlushDestroyed();
}

// Objects go first, through the normal flush so their callbacks run, and the lists and subsystems
// are cleared after. Registered systems stay registered and only get their Reset call.
void World::Reset() {
    for (auto& s : scenes_) DropScene(s.get());
    delayed_.clear();
    FlushDestroyed();
    // Anything left (objects without a scene) goes too.
    while (!objects_.empty()) {
        for (auto& o : objects_)
            if (!o->parent_) MarkDestroy(o.get());
        FlushDestroyed();
        // Objects remain but nothing is queued, for instance because an OnDestroy created a new
        // one, so they are freed directly without another flush.
        if (!objects_.empty() && destroyQueue_.empty()) {
            objects_.clear();
            break;
        }
    }
    detail::ClearTouchLog();
    scenes_.clear();
    dropScenes_.clear();
    components_.clear();
    componentHoles_ = 0;
    behaviours_.clear();
    phases_ = {};
    startQueue_.clear();
    awakeQueue_.clear();
    asyncOps_.clear();
    activeScene = nullptr;
    quit = false;
    fixedAccum_ = 0;
    // The count is raised and not zeroed, so a system comparing it with a number it remembered
    // still sees a change.
    Changed();
    Sequences::Clear();
    Invokes::Clear();
    Tweens::Clear();
    for (auto* s : systems_) s->Reset();
    Time::Reset();
    Input::Reset();
    Resets::RunAll();
}

}  // namespace engine
