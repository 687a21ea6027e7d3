/*
 * Plays the part of an advert service without showing real adverts. Show only marks an advert as
 * started; Update counts it down on later frames and calls Finish, which tells the listeners the
 * result and starts the next warm-up. Every callback goes through Notify, and IsReady decides
 * whether Show may start. The mode picks the outcome: a timed advert, an immediate result, a
 * failure or no advert.
 */
#include "levels/ad_service.h"
#include <algorithm>
#include <cmath>
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"

namespace puzzle {

std::optional<AdMode> AdService::startMode;

namespace {
// The index is cast to AdMode and back, so the order must follow the enum's values.
const char* const kModeNames[] = {"normal", "never", "fail", "instant"};
}

// An unknown name returns false and leaves `out` as it was.
bool AdModeFromName(const std::string& name, AdMode& out) {
    for (int i = 0; i < 4; ++i)
        if (name == kModeNames[i]) {
            out = static_cast<AdMode>(i);
            return true;
        }
    return false;
}

const char* AdModeName(AdMode m) {
    int i = static_cast<int>(m);
    return i >= 0 && i < 4 ? kModeNames[i] : "normal";
}

AdService& AdService::Get() {
    if (AdService* s = engine::FindObjectOfType<AdService>(true)) return *s;
    engine::Object* o = engine::CreateObject("AdService");
    engine::DontDestroyOnLoad(o);
    auto* s = o->AddComponent<AdService>();
    // Read only when the service is created; changing startMode later does not affect an existing
    // one. Without it the stored setting counts, and a value outside 0 to 3 means Normal.
    if (startMode) {
        s->mode = *startMode;
    } else {
        int stored = engine::Settings().GetInt(kModeKey);
        s->mode = stored >= 0 && stored <= 3 ? static_cast<AdMode>(stored) : AdMode::Normal;
    }
    s->warmup_ = s->readyDelay;
    return *s;
}

void AdService::Initialize(const std::string& id, bool test) {
    gameId = id;
    testMode = test;
    if (!initialized) engine::Logf("AdService: started in {0} mode", AdModeName(mode));
    initialized = true;
}

void AdService::AddListener(engine::Behaviour* owner, AdListener* listener) {
    if (!listener) return;
    // Registering twice keeps one entry, with the newer owner, so no callback arrives twice.
    RemoveListener(listener);
    listeners_.push_back({owner, listener});
    // A new listener hears which placements are ready on the next frame.
    if (IsReady()) readyDue_ = {"rewardedVideo", kDefaultPlacement};
}

void AdService::RemoveListener(AdListener* listener) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.listener == listener; });
}

// The placement name is ignored. The warm-up holds back Normal mode only, and Fail mode does
// report ready, so that its advert can start and then fail.
bool AdService::IsReady(const std::string&) const {
    if (!ready || showing_ || mode == AdMode::Never) return false;
    return mode != AdMode::Normal || warmup_ <= 0;
}

void AdService::Show(const std::string& placementId) {
    if (!IsReady(placementId)) {
        Notify([&](AdListener& l) { l.OnAdsDidError("no advert ready for " + placementId); });
        return;
    }
    // Set before the listeners are told, so a Show called from OnAdsDidStart gets the error
    // instead of starting a second advert.
    showing_ = true;
    skipped_ = false;
    placement_ = placementId;
    left_ = mode == AdMode::Normal ? duration : 0;
    shownFrame_ = engine::Time::frameCount();
    engine::Logf("AdService: showing \"{0}\" (test mode {1})", placementId, testMode);
    Notify([&](AdListener& l) { l.OnAdsDidStart(placementId); });
    if (mode == AdMode::Normal) ShowView(true);
}

void AdService::Skip() {
    if (showing_) skipped_ = true;
}

template <class F>
void AdService::Notify(F f) {
    // An entry without a live owner is dropped unheard, so a listener added with a null owner gets
    // no callbacks.
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    // A listener may unregister while it is told; work on a copy.
    std::vector<Entry> now = listeners_;
    for (auto& e : now)
        if (e.owner) f(*e.listener);
}

void AdService::Finish(AdResult result) {
    showing_ = false;
    skipped_ = false;
    warmup_ = readyDelay;
    ShowView(false);
    // A copy, because a listener may call Show from OnAdsDidFinish and overwrite placement_ while
    // others are still being told.
    std::string placement = placement_;
    Notify([&](AdListener& l) { l.OnAdsDidFinish(placement, result); });
}

void AdService::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (!showing_ && warmup_ > 0) {
        warmup_ -= dt;
        // Passing zero happens once per warm-up, so readiness is announced once and not on every
        // frame.
        if (warmup_ <= 0 && IsReady()) readyDue_ = {"rewardedVideo", kDefaultPlacement};
    }
    if (!readyDue_.empty()) {
        std::vector<std::string> due;
        // Swapped out first: a listener added during a callback can refill readyDue_, and that
        // waits for the next frame.
        due.swap(readyDue_);
        for (auto& p : due) Notify([&](AdListener& l) { l.OnAdsReady(p); });
    }
    if (!showing_) return;
    // Even an instant advert is under way for the rest of the frame it started in.
    if (engine::Time::frameCount() == shownFrame_) return;
    switch (mode) {
        case AdMode::Fail: Finish(AdResult::Failed); return;
        case AdMode::Instant: Finish(nextResult); return;
        // Show refuses in this mode, so this is reached only if the mode changes while an advert
        // is running.
        case AdMode::Never: Finish(AdResult::Failed); return;
        case AdMode::Normal: break;
    }
    if (skipped_) {
        Finish(AdResult::Skipped);
        return;
    }
    // Adverts play in real time, also while the game is paused.
    left_ -= dt;
    // Rounded up, so 4.2 seconds left shows 5 and 0 appears only once the time is up.
    if (countTxt_) countTxt_->text = std::to_string(std::max(0, static_cast<int>(std::ceil(left_))));
    if (ring_) ring_->fillAmount = duration > 0 ? std::clamp(left_ / duration, 0.0f, 1.0f) : 0;
    if (left_ <= 0) Finish(AdResult::Finished);
}

void AdService::Visit(engine::Inspector& v) {
    FIELD(mode);
    FIELD(ready);
    FIELD(readyDelay);
    FIELD(duration);
    FIELD(gameId);
    FIELD(testMode);
    FIELD(initialized);
    FIELD(showing_);
    FIELD(left_);
    FIELD(warmup_);
    OP(Skip);
}

}  // namespace puzzle
