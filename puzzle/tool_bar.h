#pragma once
// Keeps the tool buttons' extras in step with the board controller: the
// resource window's counts repeat the button badges, an armed mover or delete
// tool lights its button until it is used, and what an advert did is said on
// screen (a tool granted, no advert ready, an advert that failed or was
// skipped): in a toast over the board, or on the tools window's note line
// while that window is open.
#include <string>
#include <vector>
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "levels/ad_service.h"

namespace puzzle {

class MatchGM;

class ToolBar : public engine::Behaviour, public AdListener {
 public:
    engine::Ref<MatchGM> match;
    // Resource window counts, in tool order (puzzle/booster_tools.h).
    std::vector<engine::Ref<engine::TextLabel>> windowCounts;
    // By tool: shown while the tool is armed (none for a tool that acts at once).
    std::vector<engine::Ref<engine::Object>> glows;
    // Shown while a rewarded advert plays.
    engine::Ref<engine::Object> advertGO;
    // The toast and its text; the tools window and its note line.
    engine::Ref<engine::Object> toastGO, toolsWindow;
    engine::Ref<engine::TextLabel> toastTxt, noteTxt;
    float toastTime = 2.8f;  // seconds a message stays

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // Says `text` on screen for `toastTime` seconds.
    void Toast(const std::string& text);
    const std::string& toastText() const { return message_; }

    // Tool n's button (its operation is the tool's label: "Bomb", ...): the
    // board controller's tool, and a word when a tool with no charge asks for
    // an advert and none is ready.
    void UseTool(int n);
    // "Watch an advert": the interstitial advert, or a word that none is ready.
    void WatchAdvert();

    void OnAdsReady(const std::string&) override {}
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidFinish(const std::string& placementId, AdResult result) override;

 private:
    engine::Ref<AdService> ads_;
    std::vector<int> counts_;  // by tool, as last seen
    std::string message_, note_;
    float left_ = 0;
    bool listening_ = false, finished_ = false;
    void ShowMessage(float dt);
    void Visit(engine::Inspector& v) override;
};

}  // namespace puzzle
