// Clock, levels, messages, the end of the game, the tutorial card.
#include <gtest/gtest.h>
#include "engine/core/sequence.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "jewel/fade.h"
#include "jewel_fixture.h"

namespace jewel::testing {
namespace {

// Each letter occurs once in every row and column, so there is no line, and no single swap can
// bring three alike together. Left alone, the board adds no score and starts no cascade.
const std::vector<std::string> kClockQuiet = {"ABCDE", "CDEAB", "EABCD", "BCDEA", "DEABC"};

// Thirty frames of 1/30 s and thirty of 1/60 s must both add 0.030: the clock gains 0.001 per
// frame, not per unit of time.
TEST(ClockTest, TicksOncePerFrameWhateverTheFrameLasts) {
    Main* m = StartGame();
    Lay(*m, kClockQuiet);
    FinishCountdown(*m);
    harness::Step();
    float t0 = m->timing;
    harness::Step(30, 1.0f / 30);
    EXPECT_NEAR(m->timing - t0, 0.030f, 1e-5);
    harness::Step(30, 1.0f / 60);
    EXPECT_NEAR(m->timing - t0, 0.060f, 1e-5);
    // The bar's width is the elapsed share of the game: 0 at the start, 1 when timing reaches 1 /
    // _timerCoef.
    EXPECT_NEAR(m->_Time->localScale().x, m->timing * m->_timerCoef, 1e-5);
}

// At 0.001 per frame, 60 seconds of 60 frames are 3600 ticks, so timing ends near 3.6 and
// _timerCoef must be about 0.278. The tolerance allows 59 to 61 seconds.
TEST(ClockTest, SceneGameLastsAboutAMinute) {
    Main* m = StartGame({.width = 7, .height = 9});
    EXPECT_NEAR(1.0f / (0.001f * m->_timerCoef) / 60.0f, 60.0f, 1.0f) << "seconds at 60 frames per second";
}

struct LevelCase {
    int startLevel;
    float before;  // ScoreByLevel already gathered
    int points;
    int level;  // after
    float scoreByLevel;
};

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

// Calls UpdateLevel directly and steps no frame, so no tick gets mixed into the exact clock values
// compared below.
TEST_P(LevelTest, LevelUpDropsTheExcessAndRefillsTheClock) {
    const LevelCase& c = GetParam();
    Main* m = StartGame();
    m->level = c.startLevel;
    m->ScoreByLevel = c.before;
    m->timing = 2.0f;
    // Starting from 1 makes the expected chance after a level up simply _Amount, applied once.
    float bomb = m->_theBombPurcentToAppear = 1.0f;
    m->UpdateLevel(c.points);
    EXPECT_EQ(m->level, c.level);
    EXPECT_FLOAT_EQ(m->ScoreByLevel, c.scoreByLevel);
    EXPECT_EQ(TextOf(m->_LevelTextValue.get()), std::to_string(c.level));
    // Taken from the expected level, not from the game, so a wrong level cannot also bend the
    // checks that follow.
    bool up = c.level > c.startLevel;
    EXPECT_FLOAT_EQ(m->timing, up ? 0.0f : 2.0f);
    EXPECT_FLOAT_EQ(m->_theBombPurcentToAppear, up ? bomb * m->_Amount : bomb);
    EXPECT_EQ(m->ListOfMessages, up ? std::vector<std::string>{"Level UP"} : std::vector<std::string>{});
}

// The last row lands exactly on the threshold, 200 + 300 = 500: reaching it is enough, it need not
// be passed.
INSTANTIATE_TEST_SUITE_P(Thresholds, LevelTest,
                         ::testing::Values(LevelCase{0, 240, 9, 0, 249},  // one short of 250
                                           LevelCase{0, 240, 60, 1, 0},   // 50 beyond 250 are lost
                                           LevelCase{0, 0, 5000, 1, 0},   // one level at a time
                                           LevelCase{1, 0, 499, 1, 499},  // level 1 needs 500
                                           LevelCase{1, 200, 300, 2, 0}));

// At 60 frames per second the second message comes 143 frames after the first, about 2.4 s, and is
// dropped, not queued. After 156 frames, 2.6 s, the list has emptied and a new message is
// accepted.
TEST(MessageTest, MessagesWithinTwoAndAHalfSecondsAreDropped) {
    Main* m = StartGame();
    m->StartSequence(m->ShowMessage(m->_Message, "Superb"));
    harness::Step();
    // The "!!" belongs to the text on screen only; ListOfMessages holds the plain message.
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{"Superb!!"});
    harness::Step(142);  // 2.4 s after the first
    m->StartSequence(m->ShowMessage(m->_Message, "Level UP"));
    harness::Step();
    EXPECT_EQ(m->ListOfMessages, std::vector<std::string>{"Superb"});
    for (auto& s : MessagesShown()) EXPECT_NE(s, "Level UP!!");
    harness::Step(12);  // 2.6 s
    EXPECT_TRUE(m->ListOfMessages.empty());
    m->StartSequence(m->ShowMessage(m->_Message, "Best score"));
    // Checked without stepping a frame: the sequence has to enter its message in the list as soon
    // as it is started.
    EXPECT_EQ(m->ListOfMessages, std::vector<std::string>{"Best score"});
}

// Score and level bests are kept separately, so the stored pair can come from two different games.
// A stored value of 0 stands for no entry at all.
struct EndCase {
    int highScore, highLevel;  // stored before the game
    int score, level;          // this game
    int storedScore, storedLevel;
};

class EndBoardTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndBoardTest, ShowsTheBestsCountingThisGameAndStoresThem) {
    const EndCase& c = GetParam();
    Main* m = StartGame({.configure = [&](Main&) {
        if (c.highScore) engine::Settings().SetInt("HighScore", c.highScore);
        if (c.highLevel) engine::Settings().SetInt("HighLevel", c.highLevel);
    }});
    // A board that scores nothing by itself, so the total stays at the score set below.
    Lay(*m, kClockQuiet);
    FinishCountdown(*m);
    m->_scoreTotal = c.score;
    m->level = c.level;
    // Adds no points, so the level stays as set while the level text is brought up to date.
    m->UpdateLevel(0);
    // Puts the bar at exactly full width, so the next frame ends the game.
    m->timing = 1.0f / m->_timerCoef;
    harness::Step();
    EXPECT_TRUE(m->isEnded);
    EXPECT_TRUE(m->isPaused);
    // The board's texts are not filled in at once, so wait up to 60 frames for them before reading
    // the others.
    ASSERT_TRUE(StepUntil(
        [&] {
            return !TextOf(m->_CurrentLevel.get()).empty() && TextOf(m->_CurrentScore.get()) == std::to_string(c.score);
        },
        60));
    EXPECT_EQ(TextOf(m->_BestScore.get()), std::to_string(c.storedScore));
    EXPECT_EQ(TextOf(m->_BestLevel.get()), std::to_string(c.storedLevel));
    EXPECT_EQ(TextOf(m->_CurrentLevel.get()), std::to_string(c.level));
    bool markShown = false;
    for (engine::Object* o : Hierarchy(m->_ScoreBoard.get()))
        if (o->name == "NewBest") markShown = o->activeSelf();
    // Only the score earns the mark: in the third case level 4 beats 1, but 300 is below 900 and
    // the mark stays hidden.
    EXPECT_EQ(markShown, c.score > c.highScore) << "the new-best mark";
    EXPECT_EQ(engine::Settings().GetInt("HighScore"), c.storedScore);
    EXPECT_EQ(engine::Settings().GetInt("HighLevel"), c.storedLevel);
    EXPECT_EQ(engine::Settings().GetInt("LastScore"), c.score);
    // Two seconds let the board and buttons finish sliding in before their resting places are
    // compared.
    harness::Step(120);
    ASSERT_NE(m->_ScoreBoard, nullptr);
    EXPECT_NEAR(m->_ScoreBoard->position().y, 5, 1e-3);
    EXPECT_NEAR(m->_MenuButton->position().y, 1.7f, 1e-3);
    EXPECT_NEAR(m->_ReloadButton->position().y, 1.7f, 1e-3);
    EXPECT_NEAR(m->_TimeIsUp->position().y, -0.85f, 1e-3);
    float t = m->timing;
    harness::Step(10);
    EXPECT_FLOAT_EQ(m->timing, t) << "the clock is stopped";
}

INSTANTIATE_TEST_SUITE_P(Bests, EndBoardTest,
                         ::testing::Values(EndCase{0, 0, 120, 1, 120, 1},      // first game on the device
                                           EndCase{500, 3, 700, 2, 700, 3},    // a better score, a lower level
                                           EndCase{900, 1, 300, 4, 900, 4}));  // a worse score, a better level

// The second half reloads the scene with "Tutorial" stored as 1: the card must start out of sight
// and the countdown must finish without a tap.
TEST(TutorialTest, ShownOnlyUntilDismissedOnce) {
    Main* m = StartGame({.tutorialSeen = false});
    engine::Vec3 card = m->_Tutorial->localPosition();
    harness::Step(200);
    EXPECT_TRUE(m->isCountingDown) << "the card waits for a press";
    EXPECT_EQ(m->_Tutorial->localPosition(), card);
    harness::Tap({360, 640});
    EXPECT_EQ(engine::Settings().GetInt("Tutorial"), 1);
    FinishCountdown(*m);
    harness::Step(200);
    EXPECT_NEAR(m->_Tutorial->localPosition().x, 100, 1e-2);

    // The reload destroys the board m points to, so m must not be used after it; the Ref turns
    // null instead.
    engine::Ref<Main> old(m);
    engine::Scenes::ReloadActive();
    harness::Step();
    Main* again = harness::Find<Main>();
    ASSERT_TRUE(old == nullptr);  // a new board (its memory may be the old one's)
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->_Tutorial->localPosition().x, 100, 1e-3) << "out of sight at once";
    FinishCountdown(*again);
}

// Height 16 is where the menu parts wait out of view. They come down on a pause and return there
// on resume.
TEST(PauseTest, PauseButtonIgnoredDuringCountdownAndTogglesTheMenu) {
    Main* m = StartGame();
    Lay(*m, kClockQuiet);
    harness::TapWorld(m->_PauseButton->position());
    EXPECT_FALSE(m->isEnded);
    EXPECT_EQ(m->_PausedBackground->position().y, 16) << "no menu during the countdown";
    FinishCountdown(*m);
    harness::TapWorld(m->_PauseButton->position());
    EXPECT_TRUE(m->isPaused);
    harness::TapWorld(m->_PauseButton->position());
    EXPECT_TRUE(m->isPaused) << "ignored while the menu buttons move";
    // Time must still run while the menu slides in; the scale drops to 0 only after that.
    harness::Step(60);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "time stops once the menu is in place";
    EXPECT_NEAR(m->_PlayButton->position().y, 3.5f, 1e-3);
    // Read while time stands still, so the later comparison shows that the clock runs again after
    // resuming.
    float t = m->timing;
    harness::TapWorld(m->_PlayButton->position());
    EXPECT_FALSE(m->isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    harness::Step(60);
    EXPECT_GT(m->timing, t);
    EXPECT_NEAR(m->_PlayButton->position().y, 16, 1e-3);
}

}  // namespace
}  // namespace jewel::testing
