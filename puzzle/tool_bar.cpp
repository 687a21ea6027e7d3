#include "puzzle/tool_bar.h"
#include <algorithm>
#include "engine/core/time.h"
#include "levels/monet_match.h"
#include "puzzle/match_gm.h"

namespace puzzle {

namespace {
const char* const kToolWords[] = {"Bomb", "Shuffle", "Mover", "Delete"};
constexpr const char* kNoAdvert = "No advert ready yet: try again soon";
}  // namespace

void ToolBar::Start() {
    AdService::Get().AddListener(this, this);
    listening_ = true;
}

void ToolBar::OnDestroy() {
    if (!listening_) return;
    if (AdService* ads = engine::FindObjectOfType<AdService>()) ads->RemoveListener(this);
    listening_ = false;
}

void ToolBar::Toast(const std::string& text) {
    message_ = text;
    left_ = toastTime;
}

void ToolBar::UseTool(int n) {
    MatchGM* m = match.get();
    if (!m) return;
    static const char* const ops[] = {"ClickCreateBoomb", "ClickRandomaze", "ClickMover", "ClickDelite"};
    const int counts[] = {m->kbomb, m->krandom, m->kmover, m->kdelite};
    const bool armed = (n == 2 && m->moverArmed()) || (n == 3 && m->deliteArmed());
    // The board controller asks for an advert exactly then (an idle board, the tool not armed, no charge).
    const bool asks = m->control && !armed && counts[n] == 0;
    const MonetMatch* glue = m->monetization.get();
    const bool ready = AdService::Get().IsReady(glue ? glue->myPlacementId : "rewardedVideo");
    m->CallOp(ops[n]);
    if (asks && !ready) Toast(kNoAdvert);
}

void ToolBar::WatchAdvert() {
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
        const std::array<int, 4> now{m->kbomb, m->krandom, m->kmover, m->kdelite};
        for (size_t i = 0; i < 4; ++i)
            if (counts_[i] >= 0 && now[i] > counts_[i]) {
                Toast("Advert watched: +" + std::to_string(now[i] - counts_[i]) + " " + kToolWords[i]);
                finished_ = false;
            }
        counts_ = now;
        if (finished_) Toast("Thanks for watching!");
        finished_ = false;
        const engine::Ref<engine::TextLabel>* badges[] = {&m->bombTxt, &m->randomTxt, &m->moverTxt, &m->deliteTxt};
        for (size_t i = 0; i < windowCounts.size() && i < 4; ++i)
            if (windowCounts[i] && *badges[i] && windowCounts[i]->text != (*badges[i])->text)
                windowCounts[i]->text = (*badges[i])->text;
        if (moverGlow && moverGlow->activeSelf() != m->moverArmed()) moverGlow->SetActive(m->moverArmed());
        if (deliteGlow && deliteGlow->activeSelf() != m->deliteArmed()) deliteGlow->SetActive(m->deliteArmed());
    }
    ShowMessage(engine::Time::unscaledDeltaTime());
}

}  // namespace puzzle
