// Audio in silent runs: synthesised clips, sources' playing state, the played log.
#include "engine/audio/audio.h"
#include <gtest/gtest.h>
#include "support/harness.h"

using namespace engine;

namespace {
class AudioTest : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset();
        Scenes::Create("AudioTest");
        // The log belongs to Audio rather than to a source, and the tests check exact sizes and
        // indices, so each must start from an empty one.
        Audio::ClearPlayedLog();
    }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(AudioTest, NamedClipsAreSynthesisedOnceAndDiffer) {
    const char* names[] = {"click", "pop",  "swap", "match", "boom", "chime", "coin", "whoosh",
                           "win",   "lose", "tick", "hurt",  "jump", "laser", "music"};
    std::vector<ClipRef> clips;
    for (const char* n : names) {
        ClipRef c = Audio::Clip(n);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->name, n);
        EXPECT_GT(c->length(), 0.01f) << n;
        EXPECT_LT(c->length(), 4.0f) << n;
        EXPECT_EQ(Audio::Clip(n), c) << "cached";
        // Compares sample data with every earlier clip, so two names that share one sound fail
        // even if their clips are separate objects.
        for (auto& other : clips) EXPECT_NE(other->samples, c->samples) << n;
        clips.push_back(c);
    }
    // A name outside the list above must still give a clip with samples, not a null reference.
    ClipRef beep = Audio::Clip("doorbell");
    ASSERT_TRUE(beep);
    EXPECT_FALSE(beep->samples.empty());
}

TEST_F(AudioTest, SourcesPlayPauseStopAndLogEveryPlay) {
    Object* o = CreateObject("Speaker");
    auto* src = o->AddComponent<AudioSource>();
    src->clip = Audio::Clip("chime");
    EXPECT_FALSE(src->isPlaying());

    src->Play();
    harness::Step();
    EXPECT_TRUE(src->isPlaying());
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    harness::Step(120);  // paused time does not count
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    // The cast drops the fraction of a step, and the 2 added steps make up for it: a 0.51 s clip
    // gives 30.6, cut to 30, then 32.
    harness::Step(static_cast<int>(src->clip->length() * 60) + 2);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    // At 60 steps a second this is 5 s, longer than the 4 s limit checked for the named clips, so
    // only looping can keep it playing.
    harness::Step(300);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    src->PlayOneShot(Audio::Clip("coin"), 0.5f);
    src->Play();  // no change of clip: plays again
    const auto& log = Audio::PlayedLog();
    // The four entries are the first chime, the looped chime, the coin and the last chime; Pause,
    // UnPause and Stop add none.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].clip, "chime");
    EXPECT_EQ(log[0].object, "Speaker");
    EXPECT_EQ(log[2].clip, "coin");
    EXPECT_GE(log[3].frame, log[0].frame);

    // Without a clip nothing plays and nothing is logged.
    src->clip = nullptr;
    src->Play();
    EXPECT_EQ(Audio::PlayedLog().size(), 4u);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnceWhenActive) {
    Object* o = CreateObject("Music");
    // Switched off before the source is added, so playOnAwake cannot act until the clip and flags
    // are set and the object is activated.
    o->SetActive(false);
    auto* src = o->AddComponent<AudioSource>();
    src->clip = Audio::Clip("music");
    src->loop = true;
    src->playOnAwake = true;
    harness::Step(2);
    EXPECT_TRUE(Audio::PlayedLog().empty());
    o->SetActive(true);
    harness::Step(2);
    ASSERT_EQ(Audio::PlayedLog().size(), 1u);
    EXPECT_EQ(Audio::PlayedLog()[0].clip, "music");
    src->Stop();
    // Further steps after Stop must not start the source again, although playOnAwake and loop are
    // both still set.
    harness::Step(2);
    EXPECT_EQ(Audio::PlayedLog().size(), 1u);
}

}  // namespace
