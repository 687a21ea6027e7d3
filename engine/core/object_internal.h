#pragma once
// Engine only: the change counters behind Object's versions and the touch
// log of moved objects, which the engine's systems (physics, drawing) read
// to find what changed since they last looked. Games ask the objects
// (transformVersion(), subtreeStructure()) and the world instead.
#include <algorithm>
#include <cstdint>
#include <vector>
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
namespace detail {
extern uint64_t transformClock;  // see Object::transformClock()
// Counts the times components already in the world turned active and enabled
// again (an object activated, a component enabled): never for components
// just made. See FindObjectOfType.
extern uint64_t componentsWoken;
// Every object whose transform changed since `touchLogFloor` (epoch by
// epoch); emptied when objects are freed or it grows long. An object goes
// in once, and again when it moves after a reader has passed its entry.
extern std::vector<Object*> touchLog;
extern uint64_t touchLogFloor, touchLogEpoch;
// Where readers stopped: every object that moved after `clock` has an entry
// at `index` or later. `touchLogRead`: the furthest such index.
struct TouchLogMark {
    uint64_t clock = ~0ull;
    size_t index = 0;
};
extern TouchLogMark touchLogMarks[4];
extern size_t touchLogMarkNext, touchLogRead;
void ClearTouchLog();
}  // namespace detail

template <class F>
void World::ForEachMovedSince(uint64_t since, F fn, bool watchedOnly) {
    if (since >= detail::touchLogFloor && since != ~0ull) {
        // The log holds every object that moved since: each of them and
        // everything below it, once.
        // One count for every walk, whatever its F: an object keeps the
        // stamp of the last walk that saw it.
        const uint64_t stamp = ++walkStamp_;
        static std::vector<Object*> below;
        below.clear();
        // Where a reader stopped at `since`, the entries before are older.
        size_t from = 0;
        for (const auto& m : detail::touchLogMarks)
            if (m.clock == since) {
                from = m.index;
                break;
            }
        const auto& log = detail::touchLog;
        for (size_t i = from; i < log.size(); ++i)
            if (log[i]->version_ > since && (!watchedOnly || log[i]->moveWatchers_)) below.push_back(log[i]);
        detail::touchLogMarks[detail::touchLogMarkNext++ % 4] = {detail::transformClock, log.size()};
        detail::touchLogRead = std::max(detail::touchLogRead, log.size());
        while (!below.empty()) {
            Object* o = below.back();
            below.pop_back();
            if (o->visitStamp_ == stamp) continue;
            o->visitStamp_ = stamp;
            fn(o);
            for (Object* ch : o->children_)
                if (!watchedOnly || ch->moveWatchers_) below.push_back(ch);
        }
        return;
    }
    static std::vector<std::pair<Object*, bool>> stack;  // object, an ancestor moved
    stack.clear();
    for (auto& s : scenes_)
        for (Object* r : s->roots_) stack.push_back({r, false});
    while (!stack.empty()) {
        auto [o, above] = stack.back();
        stack.pop_back();
        if ((!above && o->subtreeVersion_ <= since) || (watchedOnly && !o->moveWatchers_)) continue;
        const bool moved = above || o->version_ > since;
        if (moved) fn(o);
        for (Object* ch : o->children_) stack.push_back({ch, moved});
    }
}

}  // namespace engine
