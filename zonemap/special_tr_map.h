#pragma once
// A decoration of a zone (a pin, a flag): it flies in from an offset when its
// zone is highlighted, flies off when the highlight drops, and grows while the
// zone is selected. Positions are local to the decoration's parent.
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace zonemap {

class SpecialTrMap : public engine::Behaviour {
 public:
    engine::Vec3 posStart;
    engine::Vec3 posEnd;
    engine::Vec3 posOff;
    float sizeStart = 1;
    float selectSize = 1;
    float sizeEnd = 1;
    float moveD = 1;
    engine::Ease ease = engine::Ease::Linear;

    // Called by the zone as it starts: records the resting place.
    void SpecialStart();
    void StartMove();
    void EndMove();
    void SelectMe();
    void SpecialMove(float specialSize);

    void Visit(engine::Inspector& v) override;

 private:
    void TweenTo(engine::Vec3 pos, float size);
    void TweenScale(float size);
};

}  // namespace zonemap
