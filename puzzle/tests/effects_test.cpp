// The removal effects as a player sees them: the burst swells and fades on
// one curve, the score popup rises on one curve and fades on another.
#include <gtest/gtest.h>
#include <vector>
#include "engine/core/tween.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "puzzle/burst_effect.h"
#include "puzzle/effect_clock.h"
#include "puzzle/game_templates.h"
#include "puzzle/score_popup.h"
#include "support/harness.h"

namespace puzzle {
namespace {

using engine::Ease;
using engine::EaseValue;

constexpr float kDt = 1.0f / 60.0f;

// The templates are a member, built with the fixture and therefore before SetUp resets the
// harness.
class EffectsTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(3); }
    GameTemplates t = MakeGameTemplates();
};

TEST_F(EffectsTest, BurstSwellsAndFadesEverySpriteOnOneCurve) {
    engine::Object* o = engine::Instantiate(t.destroy, {2, -1, 0}, engine::Quat::Identity());
    ASSERT_NE(o, nullptr);
    auto* burst = o->GetComponent<BurstEffect>();
    ASSERT_NE(burst, nullptr);
    // Start values are taken before the first step, because every expected value below is computed
    // from them, not from the previous frame.
    const engine::Vec3 s0 = o->localScale();
    auto sprites = o->GetComponentsInChildren<engine::SpriteRenderer>();
    ASSERT_EQ(sprites.size(), 2u);  // the flash and its ring
    std::vector<engine::Color> c0;
    for (auto* sr : sprites) c0.push_back(sr->color);

    for (int frame = 1; frame <= 12; ++frame) {
        harness::Step(1, kDt);
        SCOPED_TRACE(frame);
        const float e = EaseValue(Ease::OutQuad, static_cast<float>(frame) * kDt / burst->duration);
        EXPECT_NEAR(o->localScale().x, s0.x + (s0.x * burst->grow - s0.x) * e, 1e-5f);
        EXPECT_NEAR(o->localScale().z, s0.z + (s0.z * burst->grow - s0.z) * e, 1e-5f);
        for (size_t i = 0; i < sprites.size(); ++i) {
            // Only alpha may fade, so red must match exactly while alpha gets a rounding
            // tolerance.
            EXPECT_EQ(sprites[i]->color.r, c0[i].r);
            EXPECT_NEAR(sprites[i]->color.a, c0[i].a * (1 - e), 1e-5f);
        }
    }
    // Twenty frames in all, about 0.33 seconds, by which time the burst must have removed itself.
    harness::Step(8, kDt);
    EXPECT_TRUE(engine::FindObjectsOfType<BurstEffect>().empty());
}

TEST_F(EffectsTest, PopupRisesOnOneCurveAndFadesOnAnother) {
    engine::Object* o = engine::Instantiate(t.popup, {1, 2, 0}, engine::Quat::Identity());
    ASSERT_NE(o, nullptr);
    auto* pop = o->GetComponent<ScorePopup>();
    auto* label = o->GetComponentInChildren<engine::TextLabel>();
    ASSERT_TRUE(pop && label);
    const engine::Color c0 = label->color;

    for (int frame = 1; frame <= 40; frame += 1) {
        harness::Step(1, kDt);
        SCOPED_TRACE(frame);
        const float f = static_cast<float>(frame) * kDt / pop->duration;
        // At half the duration OutCubic gives 0.875 and InQuad 0.25: a rise of 0.8 has then
        // covered 0.7 while the label keeps three quarters of its alpha.
        EXPECT_NEAR(o->position().y, 2 + pop->rise * EaseValue(Ease::OutCubic, f), 1e-5f);
        EXPECT_EQ(o->position().x, 1);
        EXPECT_EQ(label->color.g, c0.g);
        EXPECT_NEAR(label->color.a, c0.a * (1 - EaseValue(Ease::InQuad, f)), 1e-5f);
    }
    harness::Step(10, kDt);
    EXPECT_TRUE(engine::FindObjectsOfType<ScorePopup>().empty());
}

// Feeds the same steps to a linear tween and to an EffectClock, and requires both to animate on
// the same frames with exactly equal fractions.
TEST(EffectClockTest, KeepsStepWithATweenOfTheSameDuration) {
    struct Case {
        float duration;
        std::vector<float> steps;
    };
    // Each list runs past its duration so the end is covered too. In the uneven one the sum
    // reaches 0.35 at the fifth step, beyond 0.3, and the sixth falls after the end. Zero and
    // negative durations check that the clock ends as the tween does.
    const Case cases[] = {
        {0.3f, std::vector<float>(25, kDt)},
        {0.8f, std::vector<float>(60, kDt)},
        {kDt, {kDt, kDt}},
        {0.3f, {0, 0.05f, 0.1f, 0, 0.2f, 0.01f}},  // paused frames and uneven ones
        {0.0f, {kDt, kDt}},
        {-1.0f, {0, kDt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        float applied = -1;
        engine::Tween tween(nullptr, c.duration, [&](float e) { applied = e; });
        tween.SetEase(Ease::Linear);
        EffectClock clock(c.duration);
        bool tweenDone = false;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            // Minus one marks a step on which the tween's callback did not run; a leftover value
            // from the step before would look like animation.
            applied = -1;
            // A finished tween is not stepped again, but the clock still is, and it must go on
            // returning false.
            if (!tweenDone) tweenDone = !tween.Step(c.steps[i]);
            float f = -1;
            const bool animates = clock.Advance(c.steps[i], f);
            EXPECT_EQ(animates, applied >= 0);
            if (animates) {
                EXPECT_EQ(f, applied);
            }
        }
        EXPECT_TRUE(tweenDone);
    }
}

}  // namespace
}  // namespace puzzle
