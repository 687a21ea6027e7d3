// Rewarded adverts: the glue's grants for every way an advert ends, and the
// placeholder service's readiness, countdown, skip control and modes.
#include <gtest/gtest.h>
#include <array>
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/ui/ui.h"
#include "levels/ad_service.h"
#include "levels/booster_store.h"
#include "levels/monet_match.h"
#include "support/harness.h"

namespace puzzle {
namespace {

// Drives adverts through the placeholder service and the MonetMatch glue, and reads the outcome
// from a booster store that only counts what it is given. A test picks a mode with Open, puts the
// wanted slot into glue->nres, asks for an advert and steps frames until the service no longer
// shows it. The grant then appears as a count in that slot, and the log tells how the advert
// ended. The start mode is static and outlives a test, so it is set on the way in and cleared on
// the way out.
class Boosters : public engine::Behaviour, public BoosterStore {
 public:
    std::array<int, 4> counts{};
    // Adds one to slot n; an index outside 0 to 3, such as the -1 of an idle glue, is ignored
    // instead of writing outside the array.
    void AddResurce(int n) override {
        if (n >= 0 && n < 4) ++counts[static_cast<size_t>(n)];
    }
};

class AdvertTest : public ::testing::Test {
 protected:
    Boosters* boosters = nullptr;
    MonetMatch* glue = nullptr;

    // Can be called several times in one test: each call resets the harness and replaces both
    // pointers, so nothing read through the old ones may be kept. The mode is set before the
    // objects exist, so that it already holds in their first frame.
    void Open(AdMode mode) {
        harness::Reset(9);
        AdService::startMode = mode;
        engine::Object* o = engine::CreateObject("GameManager");
        boosters = o->AddComponent<Boosters>();
        glue = o->AddComponent<MonetMatch>();
        harness::Step();
    }
    void TearDown() override {
        AdService::startMode.reset();
        harness::Reset();
    }
    static AdService& Ads() { return AdService::Get(); }
    // Steps at most 1200 frames, so an advert that never ends fails the checks instead of hanging
    // the run, then one frame more before the results are read.
    static void WaitForEnd() {
        for (int i = 0; i < 60 * 20 && Ads().showing(); ++i) harness::Step();
        harness::Step();
    }
    // Gives up silently after 1200 frames; a caller that depends on readiness has to check it.
    static void WaitUntilReady() {
        for (int i = 0; i < 60 * 20 && !Ads().IsReady(); ++i) harness::Step();
    }
};

TEST_F(AdvertTest, OnlyAnAdvertWatchedToItsEndGrantsThePendingBooster) {
    struct Case {
        const char* name;
        AdResult result;
        std::array<int, 4> counts;
        const char* log;
        engine::LogLevel level;  // of the line `log`
    };
    const std::vector<Case> cases{
        {"finished", AdResult::Finished, {0, 0, 1, 0}, "AdService: showing", engine::LogLevel::Info},
        {"skipped", AdResult::Skipped, {0, 0, 0, 0}, "Do not reward the user for skipping the ad.",
         engine::LogLevel::Info},
        {"failed", AdResult::Failed, {0, 0, 0, 0}, "The ad did not finish due to an error.",
         engine::LogLevel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(AdMode::Instant);
        Ads().nextResult = c.result;
        // Slot 2 is the one requested, which is why the finished case expects {0, 0, 1, 0}.
        glue->nres = 2;
        glue->ShowRewardedVideo();
        EXPECT_TRUE(Ads().showing());
        WaitForEnd();
        EXPECT_EQ(boosters->counts, c.counts);
        // The request is used up however the advert ended, so a skipped or failed one cannot be
        // paid out later.
        EXPECT_EQ(glue->nres, -1);
        EXPECT_TRUE(engine::LogContains(c.log));
        // The failure is a warning, so it shows without --verbose.
        const auto& lines = engine::LogLines();
        // LogLevels() runs parallel to LogLines(), so the index of a matching line also finds its
        // level.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(c.log) != std::string::npos) {
                EXPECT_EQ(engine::LogLevels()[i], c.level) << lines[i];
            }
        // A later finished advert with no request pending grants nothing.
        Ads().nextResult = AdResult::Finished;
        glue->ShowInterstitialAd();
        WaitForEnd();
        EXPECT_EQ(boosters->counts, c.counts);
    }
}

TEST_F(AdvertTest, AnAdvertNotReadyLeavesTheRequestPendingForTheNextFinishedOne) {
    Open(AdMode::Never);
    glue->nres = 3;
    glue->ShowRewardedVideo();
    EXPECT_FALSE(Ads().showing());
    EXPECT_TRUE(engine::LogContains("Rewarded video is not ready at the moment! Please try again later!"));
    glue->ShowInterstitialAd();
    EXPECT_TRUE(engine::LogContains("Interstitial ad not ready at the moment! Please try again later!"));
    // Ten frames give a late callback the chance to clear or grant the request before it is
    // checked.
    harness::Step(10);
    EXPECT_EQ(glue->nres, 3);
    EXPECT_EQ(boosters->counts, (std::array<int, 4>{0, 0, 0, 0}));
    // Changes the running service, because calling Open again would build a new glue and lose the
    // pending 3.
    Ads().mode = AdMode::Instant;  // an advert becomes available
    glue->ShowInterstitialAd();
    WaitForEnd();
    EXPECT_EQ(boosters->counts, (std::array<int, 4>{0, 0, 0, 1}));
}

TEST_F(AdvertTest, AFinishedAdvertBeforeAnyRequestGrantsABomb) {
    Open(AdMode::Instant);
    // Zero is both the starting value of nres and a valid slot, so an advert finished before any
    // request pays out slot 0.
    ASSERT_EQ(glue->nres, 0);
    glue->ShowInterstitialAd();
    WaitForEnd();
    EXPECT_EQ(boosters->counts, (std::array<int, 4>{1, 0, 0, 0}));
}

TEST_F(AdvertTest, ThePlaceholderIsReadyAfterAWhileCountsDownAndCanBeSkipped) {
    Open(AdMode::Normal);
    EXPECT_FALSE(Ads().IsReady("rewardedVideo"));  // not at once after the start
    // This early request is refused but stays pending, so the second ShowRewardedVideo needs no
    // new nres and its finish still pays slot 1.
    glue->nres = 1;
    glue->ShowRewardedVideo();
    EXPECT_FALSE(Ads().showing());
    WaitUntilReady();
    ASSERT_TRUE(Ads().IsReady("rewardedVideo"));
    harness::Step();
    EXPECT_TRUE(engine::LogContains("Optional actions to take when the placement becomes ready"));

    glue->ShowRewardedVideo();
    ASSERT_TRUE(Ads().showing());
    engine::Object* view = engine::FindObjectByName("AdvertView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->activeInHierarchy());
    // Opaque over the whole screen, so nothing of the game shows or takes taps.
    engine::Object* backdrop = view->Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->GetComponent<engine::Image>()->color.a, 1.0f);
    // Two opposite corners and the middle: whatever is hit there must belong to the advert's view,
    // be it the backdrop or a control on top of it.
    for (engine::Vec2 at : {engine::Vec2{10, 10}, engine::Vec2{360, 640}, engine::Vec2{710, 1270}}) {
        engine::Object* hit = engine::ui::ElementAt(at);
        EXPECT_TRUE(hit && hit->IsChildOf(view));
    }
    harness::Step(60);
    EXPECT_EQ(view->Find("Count")->GetComponent<engine::TextLabel>()->text, "4");
    for (int i = 0; i < 60 * 5 && Ads().showing(); ++i) harness::Step();
    EXPECT_FALSE(Ads().showing());
    EXPECT_FALSE(view->activeInHierarchy());
    EXPECT_EQ(boosters->counts, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_FALSE(Ads().IsReady());  // the next one needs its own while

    WaitUntilReady();
    // Slot 0 is still empty at this point, so a wrong grant for the skipped advert would show up
    // apart from the earlier one in slot 1.
    glue->nres = 0;
    glue->ShowRewardedVideo();
    harness::Step(30);
    engine::Rect r = view->Find("Skip")->GetComponent<engine::UIRect>()->screenRect();
    harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    harness::Step();
    EXPECT_FALSE(Ads().showing());
    EXPECT_EQ(boosters->counts, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_TRUE(engine::LogContains("Do not reward the user for skipping the ad."));
}

TEST_F(AdvertTest, TheModeComesFromTheSettingUnlessTheCommandLineGivesOne) {
    struct Case {
        int stored;
        AdMode mode;
    };
    // A stored number that names no mode, such as 9, falls back to Normal.
    for (const Case& c : std::vector<Case>{
             {0, AdMode::Normal}, {1, AdMode::Never}, {2, AdMode::Fail}, {3, AdMode::Instant}, {9, AdMode::Normal}}) {
        SCOPED_TRACE(c.stored);
        harness::Reset(9);
        AdService::startMode.reset();
        engine::Settings().SetInt(AdService::kModeKey, c.stored);
        EXPECT_EQ(AdService::Get().mode, c.mode);
    }
    harness::Reset(9);
    // The stored mode and the start mode differ on purpose: 1 alone would give Never, so reading
    // Fail proves that the start mode wins.
    engine::Settings().SetInt(AdService::kModeKey, 1);
    AdService::startMode = AdMode::Fail;
    EXPECT_EQ(AdService::Get().mode, AdMode::Fail);
    // Failing adverts fail at once, whatever is asked.
    Open(AdMode::Fail);
    glue->nres = 2;
    glue->ShowRewardedVideo();
    WaitForEnd();
    EXPECT_EQ(boosters->counts, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(engine::LogContains("The ad did not finish due to an error."));
    AdMode m;
    EXPECT_TRUE(AdModeFromName("instant", m));
    EXPECT_EQ(m, AdMode::Instant);
    EXPECT_FALSE(AdModeFromName("sometimes", m));
}

}  // namespace
}  // namespace puzzle
