#pragma once
// One sound request: a small object cloned where a sound happens, with an
// audio source, a group of alternative clips and a hold time. Before its
// first frame it asks the scene's sound sequencer to play it.
#include <vector>
#include "engine/audio/audio.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

class SoundPlayM3 : public engine::Behaviour {
 public:
    engine::Ref<engine::AudioSource> source;
    std::vector<engine::ClipRef> addClip;
    float wait = 0.5f;

    void Start() override;
    void Visit(engine::Inspector& v) override {
        FIELD(source);
        FIELD(addClip);
        FIELD(wait);
    }
};

}  // namespace puzzle
