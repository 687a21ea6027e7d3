/*
 * Passes tool presses on to the board controller and copies its counts, badges and armed states to
 * the screen by polling them in LateUpdate(). Everything said goes through Toast(), which holds a
 * single message, so a newer one replaces the last. Failed and skipped adverts are reported
 * straight from the listener callback, while a finished one just sets a flag that LateUpdate()
 * settles once it has compared the tool counts. ShowMessage() runs last in the frame and chooses
 * between the toast and the note line.
 */
#include "puzzle/tool_bar.h"
#include <algorithm>
#include "engine/core/time.h"
#include <fmt/format.h>
#include "levels/monet_match.h"
#include "puzzle/booster_tools.h"
#include "puzzle/match_gm.h"

namespace puzzle {

namespace {
constexpr const char* kNoAdvert = "No advert ready yet: try again soon";
}  // namespace

void ToolBar::Start() {
    AdService::Get().AddListener(this, this);
    listening_ = true;
}

void ToolBar::OnDestroy() {
    // Without a Start() there is nothing to unregister. The service is searched for because a
    // search can come back empty during teardown, whereas Get() returns a reference.
    if (!listening_) return;
    if (AdService* ads = engine::FindObjectOfType<AdService>()) ads->RemoveListener(this);
    listening_ = false;
}

void ToolBar::Toast(const std::string& text) {
    // The text stays in message_ after its time runs out; left_ alone decides whether it is shown.
    message_ = text;
    left_ = toastTime;
}

void ToolBar::UseTool(int n) {
    MatchGM* m = match.get();
    const BoosterTool* tool = ToolRow(n);
    if (!m || !tool) return;
    // The armed state, count and advert readiness are read before the click, because the click
    // itself may change them. A tool without an armed query counts as not armed.
    const bool armed = tool->armed && (m->*tool->armed)();
    // The board controller asks for an advert exactly then (an idle board, the tool not armed, no charge).
    const bool asks = m->control && !armed && m->*tool->count == 0;
    const MonetMatch* glue = m->monetization.get();
    const bool ready = AdService::Get().IsReady(glue ? glue->myPlacementId : "rewardedVideo");
    (m->*tool->click)();
    if (asks && !ready) Toast(kNoAdvert);
}

void ToolBar::WatchAdvert() {
    // Asked before the advert is requested, since showing one could change the answer.
    bool ready = AdService::Get().IsReady();
    if (MonetMatch* glue = match ? match->monetization.get() : nullptr) glue->ShowInterstitialAd();
    if (!ready) Toast(kNoAdvert);
}

void ToolBar::OnAdsDidFinish(const std::string&, AdResult result) {
    switch (result) {
        case AdResult::Failed: Toast("The advert failed: no tool this time"); break;
        case AdResult::Skipped: Toast("Advert skipped: no tool this time"); break;
        case AdResult::Finished: finished_ = true; break;  // the grant shows in the counts
    }
}

void ToolBar::ShowMessage(float dt) {
    const bool windowOpen = toolsWindow && toolsWindow->activeInHierarchy();
    if (left_ > 0) left_ -= dt;
    const bool on = left_ > 0 && !message_.empty();
    // With the tools window open the message takes the window's note line.
    if (noteTxt) {
        // Keeps the window's own note before a message first overwrites it, so that it can be put
        // back afterwards.
        if (note_.empty()) note_ = noteTxt->text;
        const std::string& want = on && windowOpen ? message_ : note_;
        if (noteTxt->text != want) noteTxt->text = want;
    }
    const bool toast = on && !windowOpen && !(advertGO && advertGO->activeSelf());
    if (toastGO && toastGO->activeSelf() != toast) toastGO->SetActive(toast);
    if (!toast) return;
    if (toastTxt && toastTxt->text != message_) toastTxt->text = message_;
    // Fades in and out over a fifth of a second.
    float a = std::clamp(std::min(left_, toastTime - left_) / 0.2f, 0.0f, 1.0f);
    // With toastTime 2.8 and 2.7 seconds left, min(2.7, 0.1) / 0.2 gives 0.5: the text is half
    // visible and the image has alpha 0.48.
    if (auto* img = toastGO->GetComponent<engine::Image>()) img->color = img->color.WithAlpha(0.96f * a);
    if (toastTxt) toastTxt->color = toastTxt->color.WithAlpha(a);
}

void ToolBar::LateUpdate() {
    if (advertGO) {
        if (!ads_) ads_ = engine::FindObjectOfType<AdService>();
        bool playing = ads_ && ads_->showing();
        if (advertGO->activeSelf() != playing) advertGO->SetActive(playing);
    }
    if (match) {
        MatchGM* m = match.get();
        // A count that rose came from a watched advert: say what it gave.
        counts_.resize(kToolCount, -1);
        for (size_t i = 0; i < counts_.size(); ++i) {
            const BoosterTool& tool = kBoosterTools[i];
            const int now = m->*tool.count;
            // A stored -1 means not seen yet, so the starting counts are recorded silently. Later
            // a step from 0 to 1 says "+1", and clearing finished_ keeps the general thanks from
            // replacing it.
            if (counts_[i] >= 0 && now > counts_[i]) {
                Toast(fmt::format("Advert watched: +{0} {1}", now - counts_[i], tool.label));
                finished_ = false;
            }
            counts_[i] = now;
        }
        if (finished_) Toast("Thanks for watching!");
        finished_ = false;
        for (size_t i = 0; i < windowCounts.size() && i < counts_.size(); ++i) {
            const auto& badge = m->*kBoosterTools[i].badge;
            if (windowCounts[i] && badge && windowCounts[i]->text != badge->text) windowCounts[i]->text = badge->text;
        }
        for (size_t i = 0; i < glows.size() && i < counts_.size(); ++i) {
            const BoosterTool& tool = kBoosterTools[i];
            const bool armed = tool.armed && (m->*tool.armed)();
            if (glows[i] && glows[i]->activeSelf() != armed) glows[i]->SetActive(armed);
        }
    }
    // Unscaled time lets messages run out even while game time is slowed or stopped.
    ShowMessage(engine::Time::unscaledDeltaTime());
}

void ToolBar::Visit(engine::Inspector& v) {
    FIELD(match);
    FIELD(windowCounts);
    FIELD(glows);
    FIELD(advertGO);
    FIELD(toastGO);
    FIELD(toastTime);
    for (int n = 0; n < kToolCount; ++n) v.Op(kBoosterTools[n].label, [this, n] { UseTool(n); });
    OP(WatchAdvert);
}

}  // namespace puzzle
