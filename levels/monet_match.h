#pragma once
// Glue between the board's booster tools and the rewarded-advert service:
// shows an advert on request and, when one has been watched to its end,
// grants the pending booster charge to the board controller.
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "levels/ad_service.h"
#include "levels/booster_store.h"

namespace puzzle {

class MonetMatch : public engine::Behaviour, public AdListener {
 public:
    std::string gameId = "3412687";
    bool testMode = true;
    std::string myPlacementId = "rewardedVideo";
    // The board controller on the same object (anything that keeps booster counts).
    engine::Ref<engine::Behaviour> match;
    // Booster index to grant when an advert finishes; -1 for none.
    int nres = 0;

    void Start() override;
    void OnDestroy() override;
    void ShowRewardedVideo();
    void ShowInterstitialAd();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidFinish(const std::string& placementId, AdResult result) override;

    void Visit(engine::Inspector& v) override {
        FIELD(gameId);
        FIELD(testMode);
        FIELD(myPlacementId);
        FIELD(match);
        FIELD(nres);
        OP(ShowRewardedVideo);
        OP(ShowInterstitialAd);
    }

 private:
    bool listening_ = false;
    BoosterStore* Store() const;
};

}  // namespace puzzle
