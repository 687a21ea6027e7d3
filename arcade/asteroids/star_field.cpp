/*
 * Scatters stars once as children of this object, each with its own drift, then moves them down by
 * drift times the parent's height. Wrapping keeps a fixed set of stars filling the band however
 * high the camera climbs.
 */
#include "arcade/asteroids/star_field.h"
#include <cmath>
#include "engine/core/random.h"
#include "engine/render/sprite.h"

namespace asteroids {

using namespace engine;

void StarField::Awake() {
    static const Color tints[] = {Color::Hex(0xffffff), Color::Hex(0xcfe0ff), Color::Hex(0xfff1c9),
                                  Color::Hex(0xa9c8ff)};
    for (int i = 0; i < count; ++i) {
        Object* s = CreateObject("Star", gameObject());
        auto* sr = s->AddComponent<SpriteRenderer>();
        float drift = Random::Range(0.05f, 0.35f);
        bool big = Random::Value() < 0.12f;
        sr->sprite.shape = big ? Shape::Star : Shape::Circle;
        float size = big ? Random::Range(0.14f, 0.22f) : Random::Range(0.03f, 0.07f) + drift * 0.08f;
        sr->size = {size, size};
        sr->color = tints[Random::Range(0, 4)].WithAlpha(Random::Range(0.35f, 0.9f));
        sr->sortingOrder = -10;
        stars_.push_back({s, {Random::Range(-halfSize.x, halfSize.x), Random::Range(-halfSize.y, halfSize.y)}, drift});
    }
}

void StarField::LateUpdate() {
    Object* parent = gameObject()->parent();
    float camY = parent ? parent->position().y : 0;
    float h = 2 * halfSize.y;
    for (auto& s : stars_) {
        Object* o = s.obj.get();
        if (!o) continue;
        float y = s.base.y - camY * s.drift;
        // fmod keeps the sign of its first argument, so a negative result needs one more h. With
        // halfSize.y 8, base 0, drift 0.25 and the camera at 100: -25 + 8 = -17, fmod gives -1,
        // adding 16 gives 15, and the star sits at 7.
        y = std::fmod(y + halfSize.y, h);
        if (y < 0) y += h;
        o->SetLocalPosition({s.base.x, y - halfSize.y, 0});
    }
}

}  // namespace asteroids
