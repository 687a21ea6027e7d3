#pragma once
// Delivering trigger and collision calls to behaviours.
#include <vector>
#include "engine/core/object.h"

namespace engine::phys {

// Calls `fn(behaviour)` on every active and enabled behaviour of `o`, and of
// `bodyObject` when that is another object (the object of the rigid body a
// child collider belongs to). Objects waiting for destruction get no calls.
// Works on a snapshot: a call may add or remove components.
template <class F>
void CallBehaviours(Object* o, Object* bodyObject, F fn) {
    std::vector<Ref<Behaviour>> list;
    for (Object* x : {o, bodyObject == o ? nullptr : bodyObject}) {
        if (!x || x->destroyPending()) continue;
        for (auto& c : x->components())
            if (auto* b = As<Behaviour>(c.get())) list.emplace_back(b);
    }
    for (auto& r : list) {
        Behaviour* b = r.get();
        if (b && b->isActiveAndEnabled() && !b->gameObject()->destroyPending()) fn(b);
    }
}

}  // namespace engine::phys
