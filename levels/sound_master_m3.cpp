#include "levels/sound_master_m3.h"
#include <algorithm>
#include "engine/core/random.h"
#include "levels/menu_m3.h"
#include "levels/sound_play_m3.h"

namespace puzzle {

bool SoundMasterM3::Reserved(const engine::ClipRef& c) const {
    return c && std::find(clips.begin(), clips.end(), c) != clips.end();
}

void SoundMasterM3::PlayOrNot(SoundPlayM3* sound) {
    if (!MenuM3::sound || !sound || !sound->source) return;
    if (Reserved(sound->source->clip)) return;
    for (const auto& c : sound->addClip)
        if (Reserved(c)) return;
    StartSequence(Play(sound->source, sound->wait, &sound->addClip));
}

engine::Seq SoundMasterM3::Play(engine::Ref<engine::AudioSource> source, float wait,
                                std::vector<engine::ClipRef>* addClips) {
    // The request's own list grows by its main clip; the play keeps a copy,
    // since the request may be gone before the group is released.
    addClips->push_back(source->clip);
    std::vector<engine::ClipRef> group = *addClips;
    if (group.size() > 1) {
        engine::ClipRef pick = group[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(group.size())))];
        clips.push_back(pick);
        source->clip = pick;
    } else {
        clips.push_back(source->clip);
    }
    source->Play();
    co_await engine::WaitSeconds(wait);
    for (const auto& c : group) {
        auto it = std::find(clips.begin(), clips.end(), c);
        if (it != clips.end()) clips.erase(it);
    }
}

}  // namespace puzzle
