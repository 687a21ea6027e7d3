#pragma once
// The sound sequencer of a game scene: plays a sound request unless a clip of
// its group is still reserved by an earlier play, so the same effect started
// many times in one moment plays once.
//
// Minimal for now: the members the board and the figures call.
#include <vector>
#include "engine/audio/audio.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace puzzle {

class SoundPlayM3;

class SoundMasterM3 : public engine::Behaviour {
 public:
    // Clips reserved by running plays; a clip may be listed more than once.
    std::vector<engine::ClipRef> clips;

    // Plays `sound` when the sound flag is on and nothing of its group is reserved.
    void PlayOrNot(SoundPlayM3* sound);
    // One play: reserve a clip of the group, play it, release the group after `wait`.
    engine::Seq Play(engine::Ref<engine::AudioSource> source, float wait, std::vector<engine::ClipRef>* addClips);

    void Visit(engine::Inspector& v) override { FIELD(clips); }

 private:
    bool Reserved(const engine::ClipRef& c) const;
};

}  // namespace puzzle
