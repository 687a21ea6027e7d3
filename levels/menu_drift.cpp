/*
 * Lowers each figure by speed times frame time, using 0.3 where no speed is given, and returns it
 * to `top` once below `bottom`.
 */
#include "levels/menu_drift.h"
#include "engine/core/time.h"

namespace puzzle {

void MenuDrift::Update() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < figures.size(); ++i) {
        engine::Object* f = figures[i].get();
        if (!f) continue;
        engine::Vec3 p = f->localPosition();
        p.y -= (i < speeds.size() ? speeds[i] : 0.3f) * dt;
        if (p.y < bottom) p.y = top;
        f->SetLocalPosition(p);
    }
}

}  // namespace puzzle
