// The sound sequencer: a group of clips is reserved from the start of a play
// until its hold time is over, and requests for a reserved group are dropped.
#include <gtest/gtest.h>
#include "engine/audio/audio.h"
#include "levels/menu_m3.h"
#include "levels/sound_master_m3.h"
#include "levels/sound_play_m3.h"
#include "support/harness.h"

namespace puzzle {
namespace {

class SoundTest : public ::testing::Test {
 protected:
    SoundMasterM3* master = nullptr;
    void SetUp() override {
        harness::Reset(4);
        MenuM3::sound = true;
        master = engine::CreateObject("SoundMaster")->AddComponent<SoundMasterM3>();
        engine::Audio::ClearPlayedLog();
    }
    void TearDown() override {
        MenuM3::sound = true;
        harness::Reset();  // plays still waiting are freed with the world
    }
    // A request object with a main clip and alternatives; it asks the sequencer itself before its first frame.
    SoundPlayM3* Request(const std::string& main, std::vector<std::string> alternatives = {}, float wait = 0.5f) {
        engine::Object* o = engine::CreateObject("Sound");
        auto* src = o->AddComponent<engine::AudioSource>();
        src->clip = engine::Audio::Clip(main);
        auto* r = o->AddComponent<SoundPlayM3>();
        r->source = src;
        r->wait = wait;
        for (auto& a : alternatives) r->addClip.push_back(engine::Audio::Clip(a));
        return r;
    }
    static int Plays() { return static_cast<int>(engine::Audio::PlayedLog().size()); }
};

TEST_F(SoundTest, AGroupPlaysOnceUntilItsHoldTimeIsOver) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::vector<std::string>>> requests;  // all in one frame
        int plays;
    };
    const std::vector<Case> cases{
        {"two requests with the same main clip", {{"pop", {}}, {"pop", {}}}, 1},
        {"different groups both play", {{"pop", {}}, {"boom", {}}}, 2},
        {"the same group twice, whichever clip it drew", {{"pop", {"coin"}}, {"pop", {"coin"}}}, 1},
        {"a request naming a reserved clip as alternative", {{"pop", {}}, {"boom", {"pop"}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (auto& r : c.requests) Request(r.first, r.second);
        harness::Step();
        EXPECT_EQ(Plays(), c.plays);
    }
}

TEST_F(SoundTest, TheReservationEndsAfterTheHoldTimeAndNothingIsQueued) {
    Request("pop", {}, 0.5f);
    harness::Step();
    ASSERT_EQ(Plays(), 1);
    EXPECT_EQ(master->clips.size(), 1u);
    Request("pop");  // reserved: dropped, not queued
    harness::Step(20);
    EXPECT_EQ(Plays(), 1);
    harness::Step(20);  // past the half second
    EXPECT_TRUE(master->clips.empty());
    EXPECT_EQ(Plays(), 1);  // the dropped request never plays later
    Request("pop");
    harness::Step();
    EXPECT_EQ(Plays(), 2);
}

TEST_F(SoundTest, ARequestAskedTwicePlaysOnceAndReleasesItsWholeGroup) {
    SoundPlayM3* r = Request("pop", {"coin", "chime"});
    master->PlayOrNot(r);  // as the figure asks right after cloning
    harness::Step();       // and the request asks again before its first frame
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(r->addClip.size(), 3u);  // the main clip joined its list
    ASSERT_EQ(master->clips.size(), 1u);
    const std::string played = engine::Audio::PlayedLog()[0].clip;
    EXPECT_TRUE(played == "pop" || played == "coin" || played == "chime") << played;
    EXPECT_EQ(r->source->clip->name, played);
    harness::Step(40);
    EXPECT_TRUE(master->clips.empty());
}

TEST_F(SoundTest, NoAlternativesAlwaysPlayTheMainClip) {
    for (int i = 0; i < 5; ++i) {
        Request("boom", {}, 0.01f);
        harness::Step(3);
    }
    ASSERT_EQ(Plays(), 5);
    for (auto& p : engine::Audio::PlayedLog()) EXPECT_EQ(p.clip, "boom");
}

TEST_F(SoundTest, WithSoundOffNothingPlaysAndNothingIsReserved) {
    MenuM3::sound = false;
    Request("pop");
    master->PlayOrNot(Request("boom"));
    harness::Step(2);
    EXPECT_EQ(Plays(), 0);
    EXPECT_TRUE(master->clips.empty());
    MenuM3::sound = true;
    Request("pop");
    harness::Step();
    EXPECT_EQ(Plays(), 1);
}

}  // namespace
}  // namespace puzzle
