// Timed sequences, delayed calls and time scale.
#include "engine/core/sequence.h"
#include <gtest/gtest.h>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "support/harness.h"

using namespace engine;

namespace {
// Logs the frame number on each side of every wait in WaitHalf, so a test can compare exact resume
// frames. The flag is the gate for the WaitUntil step, and calls counts the pings.
class Waiter : public Behaviour {
 public:
    std::vector<long> resumedAt;
    int calls = 0;
    bool flag = false;
    // Invoke finds Ping by the name listed here; asking for a name that is not listed logs a
    // missing operation.
    void Visit(Inspector& v) override { OP(Ping); }
    void Ping() { ++calls; }
    Seq WaitHalf() {
        resumedAt.push_back(Time::frameCount());
        co_await WaitSeconds(0.5f);
        resumedAt.push_back(Time::frameCount());
        co_await NextFrame();
        resumedAt.push_back(Time::frameCount());
        co_await WaitUntil([this] { return flag; });
        resumedAt.push_back(Time::frameCount());
        co_await Child();
        resumedAt.push_back(Time::frameCount());
    }
    Seq Child() {
        co_await NextFrame();
        co_await NextFrame();
    }
};

class SequenceTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(); }
    void TearDown() override { World::Get().Reset(); }
};
}  // namespace

// Started on frame 1, the half second ends 30 frames later on 31, and NextFrame gives 32. Five
// steps then pass with the flag down, and raising it resumes on 38. Child takes two more frames,
// and its parent continues on 40, the same frame in which Child ends.
TEST_F(SequenceTest, StepsResumeOnTheRightFrames) {
    auto* w = CreateObject("W")->AddComponent<Waiter>();
    harness::Step();  // frame 1
    w->StartSequence(w->WaitHalf());
    ASSERT_EQ(w->resumedAt, (std::vector<long>{1}));  // first step at once
    harness::Step(29);
    EXPECT_EQ(w->resumedAt.size(), 1u);
    harness::Step();  // frame 31: 30 frames of 1/60 s
    EXPECT_EQ(w->resumedAt.back(), 31);
    harness::Step();
    EXPECT_EQ(w->resumedAt.back(), 32);
    harness::Step(5);
    EXPECT_EQ(w->resumedAt.size(), 3u);
    w->flag = true;
    harness::Step();
    EXPECT_EQ(w->resumedAt.back(), 38);
    harness::Step(2);
    EXPECT_EQ(w->resumedAt.back(), 40);
    EXPECT_EQ(Sequences::Count(), 0u);
}

TEST_F(SequenceTest, StopsWithItsObject) {
    Object* o = CreateObject("W");
    auto* w = o->AddComponent<Waiter>();
    harness::Step();
    w->StartSequence(w->WaitHalf());
    EXPECT_EQ(Sequences::Count(), 1u);
    Destroy(o);
    // 40 frames outlast the 30-frame wait, so a sequence that outlived its object would have
    // resumed by now.
    harness::Step(40);
    EXPECT_EQ(Sequences::Count(), 0u);
}

TEST_F(SequenceTest, TimeScaleZeroHoldsScaledWaitsAndTweensButNotRealWaits) {
    Object* o = CreateObject("W");
    auto* w = o->AddComponent<Waiter>();
    bool real = false;
    struct RealWaiter : Behaviour {
        bool* done;
        Seq Run() {
            co_await WaitRealSeconds(0.25f);
            *done = true;
        }
    };
    auto* rw = CreateObject("R")->AddComponent<RealWaiter>();
    rw->done = &real;
    harness::Step();
    w->StartSequence(w->WaitHalf());
    rw->StartSequence(rw->Run());
    auto t = Tweens::Move(o, {10, 0, 0}, 1.0f);
    Time::setTimeScale(0);
    // 120 frames are two seconds of real time, well past the 0.25 s real wait, but zero scaled
    // seconds.
    harness::Step(120);
    EXPECT_EQ(w->resumedAt.size(), 1u);
    EXPECT_EQ(o->position().x, 0.0f);
    EXPECT_TRUE(real);
    Time::setTimeScale(1);
    harness::Step(30);
    EXPECT_EQ(w->resumedAt.size(), 2u);
    // This makes 61 frames at normal scale, one more than the tween's 60, which leaves room for
    // rounding in the summed frame times.
    harness::Step(31);
    EXPECT_FALSE(t->active());
    EXPECT_FLOAT_EQ(o->position().x, 10.0f);
}

// At 60 frames a second the single call falls on frame 6 after the start, and the repeating ones
// on frames 30 and 45. Cancelling by name stops the repeats still to come.
TEST_F(SequenceTest, InvokeRepeatingAndCancel) {
    auto* w = CreateObject("W")->AddComponent<Waiter>();
    harness::Step();
    w->Invoke("Ping", 0.1f);
    w->InvokeRepeating("Ping", 0.5f, 0.25f);
    harness::Step(6);
    EXPECT_EQ(w->calls, 1);
    harness::Step(24);  // 0.5 s
    EXPECT_EQ(w->calls, 2);
    harness::Step(15);  // 0.75 s
    EXPECT_EQ(w->calls, 3);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    w->CancelInvoke("Ping");
    harness::Step(60);
    EXPECT_EQ(w->calls, 3);
    SetLogEcho(false);
    w->Invoke("Missing", 0);
    EXPECT_TRUE(LogContains("has no operation Missing"));
}

TEST_F(SequenceTest, FixedStepsRunFiftyTimesPerScaledSecond) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = CreateObject("C")->AddComponent<Counter>();
    harness::Step(60);
    // One scaled second holds 50 fixed steps of 0.02 s. The tolerance of 1 covers a step that
    // falls just to either side of the last frame.
    EXPECT_NEAR(c->fixed, 50, 1);
    Time::setTimeScale(0.5f);
    int before = c->fixed;
    harness::Step(60);
    EXPECT_NEAR(c->fixed - before, 25, 1);
    Time::setTimeScale(0);
    before = c->fixed;
    harness::Step(60);
    EXPECT_EQ(c->fixed, before);
}
