#pragma once
// Board feedback: while a piece is dragged, the cells it would take light up
// in its colour when it fits; removed squares flash as they go.
#include "arcade/blocks/gm_tet.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace blocks {

class BoardLook : public engine::Behaviour {
 public:
    engine::Ref<GMTet> gm;
    engine::Color cellColour = engine::Color::Hex(0x2e3656);
    float previewStrength = 0.55f;

    void Visit(engine::Inspector& v) override {
        FIELD(gm);
        FIELD(cellColour);
        FIELD(previewStrength);
    }
    void LateUpdate() override;

 private:
    void CollectCells();
    void Flash(int x, int y);
    engine::Ref<engine::SpriteRenderer> cells_[GMTet::kSize][GMTet::kSize];
    bool had_[GMTet::kSize][GMTet::kSize] = {};
    bool collected_ = false;
};

}  // namespace blocks
