/*
 * Starts the advert service, asks it for adverts and hears back as its listener. One booster index
 * waits in nres while an advert runs; a finished result hands that index to the board controller,
 * and any result then clears it, so a charge is paid once. Start has to run before results can
 * arrive here, and OnDestroy takes the listener off again.
 */
#include "levels/monet_match.h"
#include "engine/core/log.h"

namespace puzzle {

void MonetMatch::Start() {
    AdService& ads = AdService::Get();
    ads.Initialize(gameId, testMode);
    ads.AddListener(this, this);
    listening_ = true;
    // The field holds the Behaviour side of the store; Store() casts it back to BoosterStore.
    if (auto* store = GetComponent<BoosterStore>()) match = dynamic_cast<engine::Behaviour*>(store);
}

BoosterStore* MonetMatch::Store() const { return dynamic_cast<BoosterStore*>(match.get()); }

void MonetMatch::OnDestroy() {
    if (!listening_) return;
    if (AdService* ads = engine::FindObjectOfType<AdService>()) ads->RemoveListener(this);
    listening_ = false;
}

void MonetMatch::ShowRewardedVideo() {
    AdService& ads = AdService::Get();
    if (ads.IsReady(myPlacementId)) {
        ads.Show(myPlacementId);
        return;
    }
    engine::Log("Rewarded video is not ready at the moment! Please try again later!");
}

void MonetMatch::ShowInterstitialAd() {
    AdService& ads = AdService::Get();
    if (ads.IsReady()) {
        ads.Show();
        return;
    }
    engine::Log("Interstitial ad not ready at the moment! Please try again later!");
}

void MonetMatch::OnAdsReady(const std::string& placementId) {
    if (placementId == myPlacementId)
        engine::Log(
            "Optional actions to take when the placement becomes ready(For example, enable the rewarded ads button)");
}

void MonetMatch::OnAdsDidFinish(const std::string&, AdResult result) {
    switch (result) {
        case AdResult::Failed: engine::LogWarning("The ad did not finish due to an error."); break;
        case AdResult::Skipped: engine::Log("Do not reward the user for skipping the ad."); break;
        case AdResult::Finished:
            if (nres != -1)
                if (BoosterStore* store = Store()) store->AddResurce(nres);
            break;
    }
    // Cleared after a failed or skipped advert too, so a later finished one cannot pay out this
    // request.
    nres = -1;
}

}  // namespace puzzle
