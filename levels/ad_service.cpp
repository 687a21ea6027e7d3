#include "levels/ad_service.h"
#include <algorithm>
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace puzzle {

AdService& AdService::Get() {
    if (AdService* s = engine::FindObjectOfType<AdService>()) return *s;
    engine::Object* o = engine::CreateObject("AdService");
    engine::DontDestroyOnLoad(o);
    return *o->AddComponent<AdService>();
}

void AdService::Initialize(const std::string& id, bool test) {
    gameId = id;
    testMode = test;
    initialized = true;
}

void AdService::AddListener(engine::Behaviour* owner, AdListener* listener) {
    if (!listener) return;
    RemoveListener(listener);
    listeners_.push_back({owner, listener});
    // A new listener hears which placements are ready on the next frame.
    if (ready) readyDue_ = {"rewardedVideo", kDefaultPlacement};
}

void AdService::RemoveListener(AdListener* listener) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.listener == listener; });
}

bool AdService::IsReady(const std::string&) const { return ready && !showing_; }

void AdService::Show(const std::string& placementId) {
    if (!IsReady(placementId)) {
        Notify([&](AdListener& l) { l.OnAdsDidError("no advert ready for " + placementId); });
        return;
    }
    showing_ = true;
    left_ = duration;
    placement_ = placementId;
    engine::Logf("AdService: showing \"{0}\" (test mode {1})", placementId, testMode);
    Notify([&](AdListener& l) { l.OnAdsDidStart(placementId); });
}

template <class F>
void AdService::Notify(F f) {
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    // A listener may unregister while it is told; work on a copy.
    std::vector<Entry> now = listeners_;
    for (auto& e : now)
        if (e.owner) f(*e.listener);
}

void AdService::Update() {
    if (!readyDue_.empty()) {
        std::vector<std::string> due;
        due.swap(readyDue_);
        for (auto& p : due) Notify([&](AdListener& l) { l.OnAdsReady(p); });
    }
    if (!showing_) return;
    // Adverts play in real time, also while the game is paused.
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ > 0) return;
    showing_ = false;
    AdResult result = nextResult;
    std::string placement = placement_;
    Notify([&](AdListener& l) { l.OnAdsDidFinish(placement, result); });
}

void AdService::Visit(engine::Inspector& v) {
    FIELD(ready); FIELD(duration); FIELD(gameId); FIELD(testMode); FIELD(initialized);
}

}  // namespace puzzle
