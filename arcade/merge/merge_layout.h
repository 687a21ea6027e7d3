#pragma once
// Spreads the merge screen over a view taller than the one it was laid out
// for (a tall phone): the title keeps to the top edge and the footer to the
// bottom edge, the score cards and the tile cards move out by half as much,
// so the extra height is shared out instead of lying in two bands.
#include "engine/core/camera.h"
#include "engine/core/object.h"

namespace merge {

class MergeLayout : public engine::Behaviour {
 public:
    static constexpr float kBaseHalfHeight = 6.4f;  // the view the screen was laid out on
    engine::Ref<engine::Camera> view;
    engine::Ref<engine::Object> title, scoreRow, tileRow, footer;
    float titleY = 5.35f, scoreY = 4.2f, tileY = -4.75f, footerY = -5.8f;

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Visit(engine::Inspector& v) override {
        FIELD(view);
        FIELD(title);
        FIELD(scoreRow);
        FIELD(tileRow);
        FIELD(footer);
    }
    void Apply();
};

}  // namespace merge
