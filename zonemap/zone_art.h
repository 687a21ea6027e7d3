#pragma once
// The drawing on a zone: sprites under an "Art" object of the zone, painted
// back to front, each a hair nearer the camera than the one before. The zone
// fades them with its body, each keeping its own opacity relative to the rest.
#include <string>
#include <vector>
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/render/sprite.h"

namespace zonemap {

class ZoneArt : public engine::Behaviour {
 public:
    std::vector<engine::Ref<engine::SpriteRenderer>> parts;
    std::vector<float> baseAlpha;  // each part's opacity at full strength

    void FadeTo(float alpha, float d, engine::Ease e);
    void Visit(engine::Inspector& v) override { FIELD(baseAlpha); }
};

// Draws parts onto a zone (or any object) in zone-local units.
class ArtPen {
 public:
    // `depth` is the z budget toward the camera that the drawing may use.
    ArtPen(engine::Object* owner, ZoneArt* art, float depth = 0.02f);

    engine::SpriteRenderer* Add(engine::Shape s, engine::Vec2 at, engine::Vec2 size, engine::Color c, float angle = 0);
    // The same part without the soft outline of its own colour (flat fills, glows).
    engine::SpriteRenderer* Flat(engine::Shape s, engine::Vec2 at, engine::Vec2 size, engine::Color c, float angle = 0);

    void Pine(engine::Vec2 base, float h, engine::Color leaves = engine::Color::Hex(0x2d6a4f));
    void Palm(engine::Vec2 base, float h, float lean = 12);
    void House(engine::Vec2 at, float w, engine::Color wall, engine::Color roof);
    void Mountain(engine::Vec2 base, float w, float h, engine::Color rock, bool snow = true);
    void Waves(engine::Vec2 at, float w, engine::Color c = engine::Color::Hex(0xffffff, 0.7f));
    void Boat(engine::Vec2 at, float w, engine::Color sail);
    void Flower(engine::Vec2 at, float r, engine::Color petals);

 private:
    engine::Object* root_;
    ZoneArt* art_;
    float step_;
    int n_ = 0;
};

}  // namespace zonemap
