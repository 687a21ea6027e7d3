/*
 * Plays a decoration's moves between its resting pose and an offset one through ZoneTweens.
 * SpecialStart must run first, with the object at rest, because the moves read the poses it
 * records.
 */
#include "zonemap/special_tr_map.h"
#include "zonemap/zone_tweens.h"

namespace zonemap {

using namespace engine;

void SpecialTrMap::SpecialStart() {
    posEnd = gameObject()->localPosition();
    // The map's pins use an offset of {0, 1.1, 0}, so they drop in from 1.1 above their resting
    // place.
    posStart = posEnd + posOff;
    sizeEnd = gameObject()->localScale().x;
}

void SpecialTrMap::TweenTo(Vec3 pos, float size) {
    ZoneTweens::MoveLocal(gameObject(), pos, moveD, ease);
    TweenScale(size);
}

void SpecialTrMap::TweenScale(float size) { ZoneTweens::Scale(gameObject(), size, moveD, ease); }

void SpecialTrMap::StartMove() {
    ZoneTweens::Stop(gameObject());
    gameObject()->SetLocalPosition(posStart);
    gameObject()->SetLocalScale({sizeStart, sizeStart, sizeStart});
    TweenTo(posEnd, sizeEnd);
}

// Jumps to the resting pose first, so the exit starts there even if the entry was cut short.
void SpecialTrMap::EndMove() {
    ZoneTweens::Stop(gameObject());
    gameObject()->SetLocalPosition(posEnd);
    gameObject()->SetLocalScale({sizeEnd, sizeEnd, sizeEnd});
    TweenTo(posStart, sizeStart);
}

void SpecialTrMap::SelectMe() { TweenScale(selectSize); }

void SpecialTrMap::SpecialMove(float specialSize) { TweenTo(posEnd, specialSize); }

void SpecialTrMap::Visit(Inspector& v) {
    FIELD(posStart);
    FIELD(posEnd);
    FIELD(posOff);
    FIELD(sizeStart);
    FIELD(selectSize);
    FIELD(sizeEnd);
    FIELD(moveD);
    FIELD(ease);
}

}  // namespace zonemap
