#pragma once
// A small card standing in the world: a face with a caption and a number on
// it ("SCORE" over "1204"). A game keeps its cards' look as one description
// and copies it for each card, changing the name, the place and the words:
//
//     kit::StatCardDef best = kCard;
//     best.face.name = "BestCard";
//     best.face.pos = {1.6f, 0, 0};
//     best.caption.text = "BEST";
//     TextLabel* bestTxt = kit::StatCard(row, best);
#include "engine/kit/kit.h"

namespace engine::kit {

struct StatCardDef {
    SpriteDef face;    // the card: its name, place, shape, colour and size
    LabelDef caption;  // on the face
    LabelDef value;    // on the face: the number, filled in by the game
};
// Returns the number's label.
TextLabel* StatCard(Object* parent, const StatCardDef& d);

}  // namespace engine::kit
