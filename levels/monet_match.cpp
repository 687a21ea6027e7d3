#include "levels/monet_match.h"
#include "engine/log.h"
#include "puzzle/match_gm.h"

namespace puzzle {

void MonetMatch::Start() { match = GetComponent<MatchGM>(); }

void MonetMatch::ShowRewardedVideo() {
    engine::Log("Rewarded video is not ready at the moment! Please try again later!");
}

}  // namespace puzzle
