// The game screen's looks and feedback: the hint, what an advert did, score
// popups on the board, stars that fill in one by one.
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "levels/ad_service.h"
#include "levels/hint_setting.h"
#include "puzzle/game_templates.h"
#include "puzzle/hint.h"
#include "puzzle/register.h"
#include "puzzle/score_popup.h"
#include "puzzle/star_pop.h"
#include "puzzle/tests/board_fixture.h"
#include "puzzle/tool_bar.h"

namespace puzzle::testing {
namespace {

// Each test opens the whole game scene through Open, some of them several times, so m and g are
// valid only until the next Open.
class ScreensTest : public ::testing::Test {
 protected:
    MatchGM* m = nullptr;
    GlobalM* g = nullptr;

    // The order matters: the reset comes first, then the advert mode, scene registration and hint
    // setting, so all are in place when the scene loads. m and g are looked up last because each
    // load makes new objects.
    void Open(uint64_t seed, bool hints, AdMode ads = AdMode::Never) {
        harness::Reset(seed);
        AdService::startMode = ads;
        RegisterScenes();
        SetHintsOn(hints);
        harness::Load("puzzle/Game");
        m = harness::Find<MatchGM>();
        g = harness::Find<GlobalM>();
    }
    // startMode is static and outlives the fixture; left set, it would carry this test's advert
    // mode into whichever test runs next.
    void TearDown() override {
        AdService::startMode.reset();
        harness::Reset();
    }
    static BoardHint* Hint() { return harness::Find<BoardHint>(); }
};

// What a run leaves: the score, moves, every figure's place and kind, and the next random number.
std::string StateOf(GlobalM* g) {
    // Drawing the closing random number advances the generator, so take the state once, at the end
    // of a run. That number exposes an extra random draw even when no figure has moved yet.
    std::string s = std::to_string(g->score) + "/" + std::to_string(g->moves);
    for (FigureM* f : engine::FindObjectsOfType<FigureM>()) {
        engine::Vec3 p = f->gameObject()->position();
        s += fmt::format(" {}:{:.4f},{:.4f}", f->gameObject()->name, p.x, p.y);
    }
    return s + " next " + std::to_string(engine::Random::Range(0, 1000000));
}

// Both runs use seed 11 and the same steps, so the hint setting is the only difference between
// them.
TEST_F(ScreensTest, TheHintShowsAfterFiveIdleSecondsAndChangesNothing) {
    std::string with, without;
    for (bool hints : {true, false}) {
        Open(11, hints);
        // The start's cascades settle, then nobody touches the board.
        harness::Step(120);
        ASSERT_TRUE(m->control);
        // At 60 steps a second this is four idle seconds, short of the five; the next two seconds
        // pass the limit.
        harness::Step(60 * 4);
        EXPECT_FALSE(Hint()->showing());
        harness::Step(60 * 2);
        EXPECT_EQ(Hint()->showing(), hints);
        EXPECT_EQ(Hint()->marker->activeSelf(), hints);
        // The hint stays up for another second before the state is taken, and the tap comes
        // afterwards because only one run makes it.
        harness::Step(60);
        (hints ? with : without) = StateOf(g);
        if (hints) {
            // A touch hides it, and the wait starts again.
            harness::Tap({5, 5});
            EXPECT_FALSE(Hint()->showing());
        }
    }
    EXPECT_EQ(with, without);
}

// Swapping columns 2 and 3 turns 0 0 1 0 into 0 0 0 1, a line of three. The expected swap is
// therefore the cell (2, 0) and the step (1, 0), not two cells.
TEST(HintSwapTest, PicksASwapThatMakesALineOrNone) {
    auto board = [](std::initializer_list<int> row0) {
        bots::BoardView v;
        int x = 0;
        for (int k : row0) {
            bots::Cell& c = v.at(x++, 0);
            c.kind = k;
            c.movable = k >= 0;
        }
        return v;
    };
    bots::Swap s;
    ASSERT_TRUE(HintSwap(board({0, 0, 1, 0}), s));
    EXPECT_EQ(s, (bots::Swap{2, 0, 1, 0}));
    EXPECT_FALSE(HintSwap(board({0, 1, 2, 3}), s));
    EXPECT_FALSE(HintSwap(board({}), s));
}

// The mode can settle the outcome by itself: the first two cases ask for Finished and still give
// no tool. Only the Instant cases turn on the result.
TEST_F(ScreensTest, EveryWayAnAdvertEndsIsSaidOnScreen) {
    const struct {
        AdMode mode;
        AdResult result;
        const char* toast;
    } cases[] = {
        {AdMode::Never, AdResult::Finished, "No advert ready yet: try again soon"},
        {AdMode::Fail, AdResult::Finished, "The advert failed: no tool this time"},
        {AdMode::Instant, AdResult::Skipped, "Advert skipped: no tool this time"},
        {AdMode::Instant, AdResult::Finished, "Advert watched: +1 Shuffle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AdModeName(c.mode));
        Open(3, false, c.mode);
        AdService::Get().nextResult = c.result;
        harness::Step(120);
        ASSERT_TRUE(m->control);
        auto* bar = harness::Find<ToolBar>();
        // With a charge in hand, Shuffle would run at once and no advert would be asked for.
        ASSERT_EQ(m->krandom, 0);  // a first start: no charges
        EXPECT_TRUE(bar->CallOp("Shuffle"));
        harness::Step(3);
        EXPECT_EQ(bar->toastText(), c.toast);
        EXPECT_TRUE(bar->toastGO->activeSelf());
        harness::Step(60 * 4);
        EXPECT_FALSE(bar->toastGO->activeSelf());
    }
    // "Watch an advert" with none ready says so on the tools window's note line.
    Open(3, false, AdMode::Never);
    harness::Step(10);
    g->MonetizationOpen();
    auto* bar = harness::Find<ToolBar>();
    bar->WatchAdvert();
    harness::Step(2);
    EXPECT_EQ(bar->noteTxt->text, "No advert ready yet: try again soon");
    EXPECT_FALSE(bar->toastGO->activeSelf());
    harness::Step(60 * 4);
    EXPECT_EQ(bar->noteTxt->text, "Counts are kept between levels");
}

TEST(ScorePopupTest, SizedToItsPointsAndKeptOnTheBoard) {
    harness::Reset(1);
    GameTemplates t = MakeGameTemplates();
    // Ten points add 0.3 to the height of one point. At that rate 100000 would reach 2.2, so 1.3
    // shows that the growth is held back.
    EXPECT_FLOAT_EQ(ScorePopup::HeightFor(1), 0.7f);
    EXPECT_FLOAT_EQ(ScorePopup::HeightFor(10), 1.0f);
    EXPECT_FLOAT_EQ(ScorePopup::HeightFor(100000), 1.3f);
    const struct {
        engine::Vec3 at;
        const char* text;
    } cases[] = {{{-3.9f, 0, 0}, "1234"}, {{3.8f, 4.4f, 0}, "55"}, {{0.5f, -4.4f, 0}, "7"}, {{1, 2, 0}, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Object* o = engine::Instantiate(t.popup, c.at, engine::Quat::Identity());
        auto* label = o->GetComponentInChildren<engine::TextLabel>();
        label->text = c.text;
        label->fontSize = 70;
        auto* pop = o->GetComponent<ScorePopup>();
        // Stepping past 48 would leave o and pop pointing at a removed popup.
        harness::Step(40);  // most of the rise (the popup goes at 48)
        const float h = ScorePopup::HeightFor(std::atoi(c.text));
        // The scale times 0.7 must give the wanted height, so a label of font size 70 counts as
        // 0.7 high at scale 1.
        EXPECT_NEAR(o->localScale().x * 0.7f, h, 1e-4f);
        // Each digit is taken as 0.6 of the height wide, hence 0.3 per digit for half the text:
        // "55" reaches 0.6 h to either side.
        const float halfW = 0.3f * h * static_cast<float>(std::string(c.text).size());
        EXPECT_GE(o->position().x - halfW, pop->left);
        EXPECT_LE(o->position().x + halfW, pop->right);
        EXPECT_LE(o->position().y + h / 2, pop->top + 1e-4f);
        // The lower limit is looser than the others by the full rise.
        EXPECT_GE(o->position().y - h / 2, pop->bottom - pop->rise - 1e-4f);
    }
}

TEST_F(ScreensTest, TheEndWindowsStarsFillInOneAfterAnother) {
    Open(11, false);
    harness::Step(30);
    g->kstars = 3;
    g->Win();
    // Reads the first object in each star's list, so no list may be empty.
    auto scale = [&](int i) {
        const auto& list = i == 0 ? g->start1End : i == 1 ? g->start2End : g->start3End;
        return list.front()->localScale().x;
    };
    harness::Step(2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scale(i), 0) << i;
    harness::Step(42);  // 0.73 s: the first is in, the second is on its way, the third waits
    EXPECT_NEAR(scale(0), 1, 1e-4f);
    EXPECT_GT(scale(1), 0);
    EXPECT_EQ(scale(2), 0);
    // By now 104 steps, about 1.73 s, have passed and all three must be at full size.
    harness::Step(60);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale(i), 1, 1e-4f) << i;
}

}  // namespace
}  // namespace puzzle::testing
