/*
 * Clones are made by running the stored build function on a new root object inside a BuildScope,
 * so the name and placement are set before the clone's behaviours awake.
 */
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {

Object* Template::Instantiate(Vec3 pos, Quat rot, Object* parent) const {
    BuildScope scope;
    Object* o = World::Get().NewObject(name_, parent, nullptr);
    if (build_) build_(*o);
    o->name = name_ + "(Clone)";
    o->SetPosition(pos);
    o->SetRotation(rot);
    return o;
}

Object* Template::Instantiate(Object* parent) const {
    BuildScope scope;
    Object* o = World::Get().NewObject(name_, parent, nullptr);
    if (build_) build_(*o);
    o->name = name_ + "(Clone)";
    return o;
}

}  // namespace engine
