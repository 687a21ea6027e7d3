#pragma once
// What the 2D and the 3D world's registries of rigid bodies share: each
// keeps a state (`Body`: the component, its object, whether it is active)
// for every rigid body attached, by the component.
#include <memory>
#include <unordered_map>
#include "engine/core/object.h"

namespace engine::phys {

template <class RB, class Body>
using BodyMap = std::unordered_map<const RB*, std::unique_ptr<Body>>;

// A state for `rb`, just attached.
template <class RB, class Body>
void AddBody(BodyMap<RB, Body>& bodies, RB* rb) {
    auto b = std::make_unique<Body>();
    b->rb = rb;
    b->obj = rb->gameObject();
    rb->impl = b.get();
    bodies[rb] = std::move(b);
}

// The state of `rb`, or null.
template <class RB, class Body>
Body* FindBody(const BodyMap<RB, Body>& bodies, const RB* rb) {
    auto it = bodies.find(rb);
    return it == bodies.end() ? nullptr : it->second.get();
}

// The active rigid body a collider on `o` belongs to: the first active one
// on `o` or on its nearest ancestor with one; null for none.
template <class RB, class Body>
Body* CarrierIn(const BodyMap<RB, Body>& bodies, Object* o) {
    for (Object* x = o; x; x = x->parent())
        for (auto& comp : x->components())
            if (auto* rb = As<RB>(comp.get())) {
                auto it = bodies.find(rb);
                if (it != bodies.end() && it->second->active) return it->second.get();
            }
    return nullptr;
}

}  // namespace engine::phys
