/*
 * Sorts the world's active, enabled components into the lists that the camera and canvas passes
 * draw from.
 */
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine::render {

Drawables Drawables::Collect() {
    Drawables d;
    for (Component* c : World::Get().components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<SpriteRenderer*>(c)) d.sprites.push_back(s);
        else if (auto* t = dynamic_cast<TextLabel*>(c)) {
            // Labels under a canvas are drawn by the canvas walk instead.
            if (!c->gameObject()->GetComponentInParent<Canvas>()) d.labels.push_back(t);
        } else if (auto* m = dynamic_cast<MeshRenderer*>(c)) d.meshes.push_back(m);
        else if (auto* cv = dynamic_cast<Canvas*>(c)) {
            Object* p = c->gameObject()->parent();
            // The search starts at the parent, so a canvas cannot find itself; nested ones are
            // reached through their top-level canvas.
            if (!p || !p->GetComponentInParent<Canvas>()) d.canvases.push_back(cv);
        } else if (auto* l = dynamic_cast<DirectionalLight*>(c)) {
            if (!d.light) d.light = l;
        }
    }
    return d;
}

}  // namespace engine::render
