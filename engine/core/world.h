#pragma once
// The frame loop and the registry of everything alive. One World per program,
// driven on one thread:
//
//   1. pending Start() calls (objects created since the last frame)
//   2. fixed steps: FixedUpdate, then each system's physics step and contacts,
//      50 per second of scaled time
//   3. Update of every active behaviour
//   4. timed sequences and delayed calls whose waits are over, then tweens
//   5. LateUpdate
//   6. end-of-frame sequences
//   7. deferred destruction takes effect; background scene operations advance
#include <memory>
#include <string>
#include <vector>
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

// Engine subsystems (physics, drawing, audio) hook into the frame loop here.
class System {
 public:
    virtual ~System() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void BeforeUpdate() {}
    virtual void AfterStarts() {}  // the frame's Start() calls are done, nothing has updated yet
    virtual void AfterLateUpdate() {}
    virtual void ObjectDestroyed(Object*) {}
    virtual void Reset() {}
};

class World {
 public:
    static World& Get() {
        if (instance_) [[likely]]
            return *instance_;
        static World w;
        instance_ = &w;
        return w;
    }

    // Steps one frame of `realDt` seconds (scaled by the time scale).
    void Frame(float realDt);
    // Destroys every object and scene and clears all state (tests, restarts):
    // the systems', the input's, the time's, and every hook of engine/core/resets.h.
    void Reset();

    void AddSystem(System* s);
    void RemoveSystem(System* s);

    // Internal, used by the object model.
    Object* NewObject(const std::string& name, Object* parent, Scene* scene);
    void ComponentAttached(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void MarkDestroy(Object* o);
    void MarkDestroy(Component* c);
    void ScheduleDestroy(Object* o, float delay);
    void FlushDestroyed();
    int buildDepth = 0;
    void EndBuild();

    // Counts changes of what exists and how it hangs together: objects and
    // components added, enabled, disabled, activated, re-parented, marked
    // for destruction or destroyed. With Object::transformClock() it lets
    // systems see cheaply that nothing changed since they last looked.
    uint64_t structureVersion() const { return structure_; }
    void Changed() { ++structure_; }
    // The same for a change on `o`: also marks `o` and its ancestors
    // (Object::subtreeStructure()), so that a system looking after one part
    // of the hierarchy sees whether anything in it changed.
    void Changed(Object* o);
    // Counts re-parenting and moves between scenes only: what physics needs
    // beyond the hooks of its own components (creating or destroying
    // objects without colliders does not concern it).
    uint64_t hierarchyVersion() const { return hierarchy_; }
    void HierarchyChanged(Object* o) {
        ++hierarchy_;
        Changed(o);
    }

    // In the order they came. Components freed leave holes that are closed
    // when the list is next asked for.
    std::vector<Component*>& components() {
        if (componentHoles_) CloseComponentHoles();
        return components_;
    }
    std::vector<Behaviour*>& behaviours() { return behaviours_; }
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    std::vector<std::unique_ptr<Scene>>& scenes() { return scenes_; }
    Scene* activeScene = nullptr;
    Scene* survivors();
    std::vector<AsyncOp>& asyncOps() { return asyncOps_; }
    bool quit = false;
    int nextSceneHandle = 1;
    // Scenes whose objects go at the end of this frame.
    void DropScene(Scene* s);
    // Moves a root object (with its children) into scene `s`.
    void MoveToScene(Object* root, Scene* s);
    // Calls fn(o) for every object whose transformVersion() is above `since`
    // (it or an ancestor moved since), looking only into parts of the
    // hierarchy where something moved. `watchedOnly`: only objects with a
    // move watcher on them or below them (WatchMoves), the others skipped
    // with everything under them. Defined in engine/core/object_internal.h.
    template <class F>
    void ForEachMovedSince(uint64_t since, F fn, bool watchedOnly = false);
    // A component on `o` that must hear of its moves (+1 when it comes, -1
    // when it goes): counted on `o` and every ancestor, and carried along
    // when `o` or an ancestor changes parent.
    void WatchMoves(Object* o, int delta) {
        for (; o; o = o->parent_) o->moveWatchers_ += static_cast<uint32_t>(delta);
    }

 private:
    World() = default;
    void RunStarts();
    void DestroyNow(Object* o);
    void AdvanceSceneOps();

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;
    size_t componentHoles_ = 0;
    void CloseComponentHoles();
    void DropFromComponents(Component* c) {
        if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
            components_[c->worldIndex_] = nullptr;
            ++componentHoles_;
        }
    }
    std::vector<Behaviour*> behaviours_;
    // The behaviours each pass calls, in the order of behaviours_: those
    // known to have nothing for a pass (Behaviour::noUpdate_ and the like)
    // leave its list when the lists are next compacted or rebuilt.
    struct PhaseLists {
        std::vector<Behaviour*> fixed, update, late;
        bool stale = false;  // behaviours_ was reordered: rebuild before use
    };
    PhaseLists phases_;
    void AddToPhases(Behaviour* b);
    void CompactPhases();
    PhaseLists& Phases();
    std::vector<Behaviour*> startQueue_;
    std::vector<Component*> awakeQueue_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> destroyComponents_;
    std::vector<Object*> parentsScratch_;
    std::vector<Scene*> scenesScratch_;
    struct Delayed {
        Ref<Object> obj;
        float remaining;
    };
    std::vector<Delayed> delayed_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Scene*> dropScenes_;
    std::vector<AsyncOp> asyncOps_;
    float fixedAccum_ = 0;
    uint64_t structure_ = 0;
    uint64_t hierarchy_ = 0;
    static inline World* instance_ = nullptr;
    static inline uint64_t walkStamp_ = 0;
};

}  // namespace engine
