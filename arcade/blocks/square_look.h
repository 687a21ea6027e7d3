#pragma once
// Draw order of one square: above the board while waiting, above everything
// while its piece is dragged, with the board once placed. While its piece
// waits in the tray with a tray drawing, the square is not drawn.
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace blocks {

class SquareLook : public engine::Behaviour {
 public:
    static constexpr int kPlaced = 4, kWaiting = 10, kDragged = 30;
    engine::Ref<engine::SpriteRenderer> face, shine;

    void Visit(engine::Inspector& v) override {
        FIELD(face);
        FIELD(shine);
    }
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace blocks
