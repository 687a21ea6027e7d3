#pragma once
// The sound device behind AudioSource: SDL2_mixer channels, or nothing in
// headless runs and where no device can be opened.
#include "engine/audio/audio.h"

namespace engine::AudioDevice {

bool IsOpen();
// Plays `clip` on a free channel (loops: -1 for ever); -1 when silent.
int Play(const ClipRef& clip, int loops, float volume);
void Halt(int channel);
void Pause(int channel, bool pause);
bool Playing(int channel);
void SetVolume(int channel, float volume);
// Forgets converted chunks and stops every channel (scene resets).
void StopAll();

}  // namespace engine::AudioDevice
