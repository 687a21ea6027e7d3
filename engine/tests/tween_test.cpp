// Tweens: eases, loops, sequences, kill and complete, text reveal.
#include "engine/core/tween.h"
#include <gtest/gtest.h>
#include "engine/core/richtext.h"
#include "engine/render/tween_targets.h"
#include "support/harness.h"

using namespace engine;

namespace {
// Checks tweens by stepping frames through the harness and reading the object's state back. The
// expected numbers rest on a step of 1/60 s: 30 steps bring a linear one-second tween half way.
// Where a value must be exact, the test steps a little past the end or calls Complete; mid-way
// values get a tolerance. The fixture resets the harness before a test and the world after it, so
// no test builds on another's objects.
class TweenTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(); }
    void TearDown() override { World::Get().Reset(); }
};
}  // namespace

TEST_F(TweenTest, EaseEndsAndShapes) {
    // The streamed number tells which ease failed, since the loop runs them all through the same
    // two lines.
    for (Ease e : {Ease::Linear, Ease::InOutQuart, Ease::OutElastic, Ease::InOutSine, Ease::InQuad, Ease::OutQuad}) {
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-4) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-4) << static_cast<int>(e);
    }
    EXPECT_NEAR(EaseValue(Ease::Linear, 0.25f), 0.25f, 1e-6);
    EXPECT_LT(EaseValue(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(EaseValue(Ease::InOutQuart, 0.5f), 0.5f, 1e-5);
}

TEST_F(TweenTest, MoveScaleKillCompleteAndIsTweening) {
    Object* o = CreateObject("O");
    bool completed = false;
    // Six units in one second, so 30 steps give x = 3. The callback writes to a local by
    // reference, so the tween has to end before the test returns.
    Tweens::Move(o, {6, 0, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { completed = true; });
    harness::Step(30);
    EXPECT_NEAR(o->position().x, 3.0f, 1e-3);
    EXPECT_TRUE(Tweens::IsTweening(o));
    // Takes effect within the call: no frame is stepped before the end position and the callback
    // are checked.
    Tweens::Complete(o);
    EXPECT_FLOAT_EQ(o->position().x, 6.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(Tweens::IsTweening(o));
    Tweens::Scale(o, 2.0f, 1.0f);
    harness::Step(10);
    Tweens::Kill(o);
    // Read after the kill and compared exactly. Left alive, the one-second tween would run to its
    // end in the 60 steps that follow.
    float s = o->localScale().x;
    harness::Step(60);
    EXPECT_EQ(o->localScale().x, s);
}

TEST_F(TweenTest, YoyoLoopsAndPauseAll) {
    Object* o = CreateObject("O");
    // One leg lasts 30 frames: up to 1 in the first 30 steps, back to 0 in the next 30. The last
    // check needs the loop to be still running after both legs.
    Tweens::MoveLocal(o, {0, 1, 0}, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    harness::Step(30);
    EXPECT_NEAR(o->localPosition().y, 1.0f, 0.05f);
    harness::Step(30);
    EXPECT_NEAR(o->localPosition().y, 0.0f, 0.05f);
    Tweens::PauseAll();
    float y = o->localPosition().y;
    harness::Step(10);
    EXPECT_EQ(o->localPosition().y, y);
    Tweens::PlayAll();
    harness::Step(10);
    EXPECT_NE(o->localPosition().y, y);
}

TEST_F(TweenTest, SequenceRunsInOrderAndTargetDestroyedEndsTween) {
    Object* o = CreateObject("O");
    std::vector<int> order;
    auto seq = Tweens::Sequence(o);
    // A quarter second is 15 frames, so the first move ends at 15, the interval at 30 and the
    // second move at 45. The checks at 16 and 46 steps fall just after each callback.
    seq->Append(Tweens::MoveLocal(o, {1, 0, 0}, 0.25f));
    seq->AppendCallback([&] { order.push_back(1); });
    seq->AppendInterval(0.25f);
    seq->Append(Tweens::MoveLocal(o, {1, 1, 0}, 0.25f));
    seq->AppendCallback([&] { order.push_back(2); });
    harness::Step(16);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(o->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(o->localPosition().y, 0.0f);
    harness::Step(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(o->localPosition().y, 1.0f);
    EXPECT_FALSE(seq->active());

    auto t = Tweens::Move(o, {5, 5, 5}, 1.0f);
    // The tween has most of its second left, so only the loss of its target can make it inactive
    // within two steps.
    Destroy(o);
    harness::Step(2);
    EXPECT_FALSE(t->active());
}

TEST_F(TweenTest, TextRevealKeepsTagsWhole) {
    Object* o = CreateObject("O");
    std::string shown;
    Tweens::Text(
        o, [&](const std::string& s) { shown = s; }, "<color=yellow>Hi</color> you", 1.0f);
    harness::Step(15);  // a quarter: 1.5 of 6 characters
    // Both tags must be there although few characters are due: a cut tag would show up as plain
    // text.
    EXPECT_EQ(shown.rfind("<color=yellow>", 0), 0u);
    EXPECT_NE(shown.find("</color>"), std::string::npos);
    harness::Step(50);
    EXPECT_EQ(shown, "<color=yellow>Hi</color> you");
}

TEST_F(TweenTest, ComponentColourFontSizeAndReveal) {
    Object* o = CreateObject("O");
    auto* label = o->AddComponent<TextLabel>();
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->color = Color::White();
    label->fontSize = 10;
    Tweens::Fade(sprite, 0.0f, 0.5f)->SetEase(Ease::Linear);
    Tweens::FontSize(label, 30, 0.5f)->SetEase(Ease::Linear);
    harness::Step(15);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(label->fontSize, 20, 0.5f);
    // 31 steps in all, one past the 30 of the half second, so the end values can be compared
    // exactly.
    harness::Step(16);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
    EXPECT_FLOAT_EQ(label->fontSize, 30);
    // 0.3 s is 18 frames. After the first, less than one character is due, and the leading sprite
    // tag must not appear ahead of its turn.
    Tweens::Reveal(label, "<sprite=2>ab", 0.3f);
    harness::Step(1);
    EXPECT_EQ(label->text, "");
    harness::Step(19);
    EXPECT_EQ(label->text, "<sprite=2>ab");
}

// A callback in a sequence may clear every tween, the sequence included, or
// start new ones: the pass ends safely and the new ones run from the next frame.
TEST_F(TweenTest, CallbacksClearingOrStartingTweensMidPass) {
    Object* o = CreateObject("O");
    TweenRef first = Tweens::Move(o, {1, 0, 0}, 0.05f);
    first->SetEase(Ease::Linear);
    Tweens::Sequence(o)
        ->Append(first)
        ->AppendCallback([o] {
            // Drops the running sequence too, so its last move never starts and x stays at 1
            // instead of going on to 5.
            Tweens::Clear();
            Tweens::Scale(o, 3.0f, 0.5f)->SetEase(Ease::Linear);
        })
        ->Append(Tweens::Move(o, {5, 0, 0}, 1.0f));
    // These wait ten seconds, so they are still pending when the callback clears the list; the
    // later count of 1 shows that they went as well.
    for (int i = 0; i < 20; ++i) Tweens::Delay(o, 10.0f, [] {});
    harness::Step(10);
    EXPECT_FLOAT_EQ(o->position().x, 1.0f);
    EXPECT_EQ(Tweens::Count(), 1u);  // only the scale tween started by the callback
    harness::Step(40);
    EXPECT_FLOAT_EQ(o->localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(o->position().x, 1.0f);
    EXPECT_EQ(Tweens::Count(), 0u);
}
