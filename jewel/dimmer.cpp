/*
 * Start and Update share one step, so the veil is already right before the first update.
 */
#include "jewel/dimmer.h"
#include <algorithm>
#include "engine/render/sprite.h"

namespace jewel {

using namespace engine;

void Dimmer::Start() { Follow(); }
void Dimmer::Update() { Follow(); }

void Dimmer::Follow() {
    auto* s = GetComponent<SpriteRenderer>();
    if (!s) return;
    float k = 0;
    // With heights 16 and 4, a piece at 10 gives k 0.5 and alpha 0.3; equal heights would divide
    // by zero, so k stays 0.
    if (Object* w = watched.get(); w && awayY != shownY)
        k = std::clamp((w->position().y - awayY) / (shownY - awayY), 0.0f, 1.0f);
    s->color.a = alpha * k;
}

void Dimmer::Visit(Inspector& v) {
    FIELD(watched);
    FIELD(awayY);
    FIELD(shownY);
    FIELD(alpha);
}

}  // namespace jewel
