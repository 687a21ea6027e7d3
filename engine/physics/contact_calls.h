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

// Calls `send(a, b)`, then `send(b, a)` while both are still there (a call
// may destroy either): each side of a pair hears of the other.
template <class C, class Send>
void CallBothSides(C* a, C* b, Send send) {
    Ref<C> ra(a), rb(b);
    send(a, b);
    if (ra && rb) send(b, a);
}

// A trigger's enter or exit (`call`: OnTriggerEnter2D, OnTriggerExit, ...)
// on both sides: on the behaviours of each collider's object and of
// `bodyObject(collider)`, the object of its rigid body.
template <class C>
void TriggerCalls(C* a, C* b, void (Behaviour::*call)(C*), Object* (*bodyObject)(const C*)) {
    CallBothSides(a, b, [&](C* self, C* other) {
        CallBehaviours(self->gameObject(), bodyObject(self), [&](Behaviour* beh) { (beh->*call)(other); });
    });
}

// The same for a contact: `make(self, other)` gives what each side hears.
template <class C, class Col, class Make>
void CollisionCalls(C* a, C* b, void (Behaviour::*call)(const Col&), Object* (*bodyObject)(const C*), Make make) {
    CallBothSides(a, b, [&](C* self, C* other) {
        const Col col = make(self, other);
        CallBehaviours(self->gameObject(), bodyObject(self), [&](Behaviour* beh) { (beh->*call)(col); });
    });
}

}  // namespace engine::phys
