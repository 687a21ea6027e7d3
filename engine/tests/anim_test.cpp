// Animation state machines: conditions, triggers, exit time, callbacks, hashes.
#include <gtest/gtest.h>
#include "engine/anim/animator.h"
#include "support/harness.h"

using namespace engine;

namespace {
// Each test starts with five half-second states whose onEnter callbacks append the state's name to
// entered, so a test can check the full order of entries as well as the current state.
class AnimatorTest : public ::testing::Test {
 protected:
    Animator* anim = nullptr;
    std::vector<std::string> entered;
    void SetUp() override {
        harness::Reset();
        Scenes::Create("AnimTest");
        anim = CreateObject("Hero")->AddComponent<Animator>();
        for (const char* n : {"Idle", "Run", "Jump", "Hurt", "Dead"}) {
            AnimatorState s;
            s.name = n;
            s.length = 0.5f;
            // The callback owns a copy of the name but holds the fixture by address, so it may run
            // only while the fixture exists; TearDown resets the world before that ends.
            s.onEnter = [this, name = std::string(n)](Object&) { entered.push_back(name); };
            anim->states.push_back(s);
        }
        anim->defaultState = "Idle";
        using C = AnimatorCondition;
        anim->transitions = {
            {"Idle", "Run", {{C::Greater, "speed", 0.1f}}},
            {"Run", "Idle", {{C::Less, "speed", 0.1f}}},
            {"Any", "Jump", {{C::If, "jump"}}},
            {"Jump", "Idle", {}, true},  // back after its length
            {"Idle", "Hurt", {{C::Equals, "hits", 2}}},
            {"Hurt", "Dead", {{C::IfNot, "alive"}}},
        };
    }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(AnimatorTest, ConditionsTriggersAndExitTimeMoveBetweenStates) {
    harness::Step();
    EXPECT_EQ(anim->currentState(), "Idle");

    anim->SetFloat("speed", 1);
    harness::Step();
    EXPECT_EQ(anim->currentState(), "Run");
    anim->SetFloat("speed", 0);
    harness::Step();
    EXPECT_EQ(anim->currentState(), "Idle");

    // A trigger fires one transition and is used up by it.
    anim->SetTrigger("jump");
    harness::Step();
    EXPECT_EQ(anim->currentState(), "Jump");
    harness::Step(10);  // less than the state's length: still jumping, not re-entered
    EXPECT_EQ(anim->currentState(), "Jump");
    // At 60 steps a second, 10 and then 30 steps make about 0.67 s, past the 0.5 s length. The
    // Jump row has no conditions, so elapsed time alone brings Idle back.
    harness::Step(30);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "Jump"), 1);

    // Must be true before hits reaches 2: the row out of Hurt fires when "alive" is not set, so
    // Hurt would otherwise lead straight on to Dead.
    anim->SetBool("alive", true);
    anim->SetInteger("hits", 1);
    harness::Step();
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetInteger("hits", 2);
    harness::Step();
    EXPECT_EQ(anim->currentState(), "Hurt");
    harness::Step(3);
    EXPECT_EQ(anim->currentState(), "Hurt");
    anim->SetBool("alive", false);
    harness::Step();
    EXPECT_EQ(anim->currentState(), "Dead");
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Run", "Idle", "Jump", "Idle", "Hurt", "Dead"}));
}

TEST_F(AnimatorTest, StateInfoHashesAndProgress) {
    EXPECT_EQ(AnimatorStringToHash("Base Layer.Run"), AnimatorStringToHash("Base Layer.Run"));
    EXPECT_NE(AnimatorStringToHash("Base Layer.Run"), AnimatorStringToHash("Base Layer.Idle"));
    harness::Step();
    anim->Play("Dead");            // a state with no way out
    // 15 steps of 1/60 s are 0.25 s, or 0.5 of the length. The tolerance of 0.05 is 0.025 s, so
    // being one step out still passes.
    harness::Step(15, 1.0f / 60);  // a quarter second of a half-second state
    AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Dead"));
    EXPECT_TRUE(info.IsName("Base Layer.Dead"));
    EXPECT_EQ(info.fullPathHash, AnimatorStringToHash("Base Layer.Dead"));
    EXPECT_EQ(info.shortNameHash, AnimatorStringToHash("Dead"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 0.05f);

    // Playing a state that is not there changes nothing.
    anim->Play("Fly");
    EXPECT_EQ(anim->currentState(), "Dead");
    EXPECT_TRUE(LogContains("no state \"Fly\""));
}

TEST_F(AnimatorTest, OnUpdateDrivesTheObject) {
    AnimatorState pulse;
    pulse.name = "Pulse";
    pulse.length = 0.5f;
    pulse.onUpdate = [](Object& o, float t) { o.SetLocalScale({1 + t, 1 + t, 1}); };
    anim->states.push_back(pulse);
    harness::Step();
    anim->Play("Pulse");
    // Sixty steps last about twice the state's length. Progress has to stop at 1, giving a scale
    // of 1 + 1 = 2; if it ran on, the scale would be near 3.
    harness::Step(60);
    EXPECT_NEAR(anim->gameObject()->localScale().x, 2.0f, 1e-3f);  // held at the end of a one-shot state
}

}  // namespace
