#pragma once
// The rewarded-advert service the puzzle talks to. This build has no real
// advertising network, so the service is a stand-in: every placement is
// ready, a shown advert "plays" for `duration` seconds and then reports its
// result to the registered listeners. Tests set `ready` and `nextResult` to
// play the other outcomes.
#include <string>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

enum class AdResult { Failed, Skipped, Finished };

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

    bool ready = true;
    AdResult nextResult = AdResult::Finished;
    float duration = 1.0f;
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
    float left_ = 0;
    std::string placement_;
    template <class F>
    void Notify(F f);
};

}  // namespace puzzle
