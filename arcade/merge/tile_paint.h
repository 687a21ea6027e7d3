#pragma once
// Looks of a tile: colours its face and its number by the tile's value, pops
// in when it appears and pulses when it merges.
#include "arcade/merge/chislo_two.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace merge {

// Face colour and number colour for a tile of 2^num.
engine::Color TileColour(int num);
engine::Color TileTextColour(int num);
// Font size that keeps the number inside the tile.
float TileFontSize(int digits);

class TilePaint : public engine::Behaviour {
 public:
    engine::Ref<ChisloTwo> tile;
    engine::Ref<engine::SpriteRenderer> face;

    void Visit(engine::Inspector& v) override {
        FIELD(tile);
        FIELD(face);
    }
    void Start() override;
    void LateUpdate() override;

 private:
    void Paint();
    int shownNum_ = -1;
};

}  // namespace merge
