#pragma once
// The rewarded-advert service the puzzle talks to. This build has no
// advertising network: the service shows a placeholder advert of its own, an
// opaque full-screen card with a countdown and a skip control, and reports
// how it ended to the registered listeners (finished when the countdown ran
// out, skipped when the player skipped it). A placement is ready a few seconds
// after the service starts and again a few seconds after each advert.
//
// For tests and for trying the game the service can run in another mode
// (the settings key "AdsMode", or gamebox --ads MODE for one run):
//   normal   the placeholder advert, as above            (AdsMode 0)
//   never    no advert is ever ready                      (AdsMode 1)
//   fail     every advert fails at once                   (AdsMode 2)
//   instant  every advert reports `nextResult` at once    (AdsMode 3)
#include <optional>
#include <string>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace puzzle {

enum class AdResult { Failed, Skipped, Finished };
enum class AdMode { Normal = 0, Never = 1, Fail = 2, Instant = 3 };

bool AdModeFromName(const std::string& name, AdMode& out);
const char* AdModeName(AdMode m);

// Receives the service's notices.
class AdListener {
 public:
    virtual ~AdListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, AdResult result) = 0;
};

class AdService : public engine::Behaviour {
 public:
    // The placement shown by Show() without an id.
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kModeKey = "AdsMode";
    // The mode a new service starts in; none: the settings key.
    static std::optional<AdMode> startMode;

    AdMode mode = AdMode::Normal;
    // False: nothing is ready, whatever the mode.
    bool ready = true;
    // What an instant advert reports.
    AdResult nextResult = AdResult::Finished;
    // Seconds until a placement is ready, after the start and after each advert.
    float readyDelay = 3.0f;
    // Seconds the placeholder advert runs before it counts as watched.
    float duration = 5.0f;
    std::string gameId;
    bool testMode = true;
    bool initialized = false;

    // The one service of the program, made on first use; it outlives scene loads.
    static AdService& Get();

    void Initialize(const std::string& id, bool test);
    // `owner` is the behaviour the listener belongs to: a destroyed owner gets no notices.
    void AddListener(engine::Behaviour* owner, AdListener* listener);
    void RemoveListener(AdListener* listener);
    bool IsReady(const std::string& placementId = kDefaultPlacement) const;
    // Starts the advert and returns at once; the result arrives later.
    void Show(const std::string& placementId = kDefaultPlacement);
    bool showing() const { return showing_; }
    // Seconds of the placeholder advert still to run.
    float left() const { return left_; }
    // The placeholder's skip control.
    void Skip();

    void Update() override;
    void Visit(engine::Inspector& v) override;

 private:
    struct Entry {
        engine::Ref<engine::Behaviour> owner;
        AdListener* listener;
    };
    std::vector<Entry> listeners_;
    std::vector<std::string> readyDue_;
    bool showing_ = false;
    bool skipped_ = false;
    float left_ = 0;
    float warmup_ = 0;
    int shownFrame_ = -1;
    std::string placement_;
    engine::Ref<engine::Object> view_;
    engine::Ref<engine::TextLabel> countTxt_;
    engine::Ref<engine::Image> ring_;
    template <class F>
    void Notify(F f);
    void Finish(AdResult result);
    void BuildView();
    void ShowView(bool on);
};

}  // namespace puzzle
