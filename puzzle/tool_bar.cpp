/*
 * Polls the advert service and the match controller each frame and copies their state into the
 * interface, writing only what differs.
 */
#include "puzzle/tool_bar.h"
#include "levels/ad_service.h"
#include "puzzle/match_gm.h"

namespace puzzle {

void ToolBar::LateUpdate() {
    if (advertGO) {
        // Looked up until found, then kept; this runs before the match check, so the curtain works
        // without a match.
        if (!ads_) ads_ = engine::FindObjectOfType<AdService>();
        bool playing = ads_ && ads_->showing();
        if (advertGO->activeSelf() != playing) advertGO->SetActive(playing);
    }
    if (!match) return;
    // Same order as windowCounts, which is paired by index; entries past the fourth are ignored.
    const engine::Ref<engine::TextLabel>* badges[] = {&match->bombTxt, &match->randomTxt, &match->moverTxt,
                                                      &match->deliteTxt};
    for (size_t i = 0; i < windowCounts.size() && i < 4; ++i)
        if (windowCounts[i] && *badges[i] && windowCounts[i]->text != (*badges[i])->text)
            windowCounts[i]->text = (*badges[i])->text;
    if (moverGlow && moverGlow->activeSelf() != match->moverArmed()) moverGlow->SetActive(match->moverArmed());
    if (deliteGlow && deliteGlow->activeSelf() != match->deliteArmed()) deliteGlow->SetActive(match->deliteArmed());
}

}  // namespace puzzle
