#pragma once
// Glue between the board's booster tools and a rewarded-advert service.
// Minimal for now: this build has no advertising service, so no advert is
// ever ready; the board controller only needs the glue to exist.
#include "engine/object.h"

namespace puzzle {

class MatchGM;

class MonetMatch : public engine::Behaviour {
 public:
    engine::Ref<MatchGM> match;
    // Booster index to grant when an advert finishes; -1 for none.
    int nres = 0;

    void Start() override;
    // Shows the rewarded advert when one is ready (never, for now).
    void ShowRewardedVideo();
    void Visit(engine::Inspector& v) override {
        FIELD(match); FIELD(nres);
        OP(ShowRewardedVideo);
    }
};

}  // namespace puzzle
