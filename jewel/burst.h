#pragma once
// A small burst of pieces that fly out from the object and fade: the look of
// the jewel effects (removals, explosions, messages). The pieces are children
// of the effect, so destroying the effect takes them along.
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace jewel {

class Burst : public engine::Behaviour {
 public:
    int count = 8;
    engine::Color color = engine::Color::White();
    engine::Shape shape = engine::Shape::Circle;
    float radius = 0.8f;  // how far the pieces fly, world units
    float pieceSize = 0.22f;
    float seconds = 0.6f;
    bool shockwave = false;  // also a ring that grows and fades

    void Start() override;
    void Visit(engine::Inspector& v) override;
};

}  // namespace jewel
