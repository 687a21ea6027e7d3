#pragma once
// Audio sources and clips. Clips are short sounds synthesised at start-up,
// looked up by name (Audio::Clip("click")). In headless runs nothing is heard
// and every play is recorded so tests can read it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine {

struct AudioClip {
    std::string name;
    std::vector<int16_t> samples;  // mono, 44100 Hz
    float length() const { return samples.size() / 44100.0f; }
};
using ClipRef = std::shared_ptr<const AudioClip>;
inline Json JsonOf(const ClipRef& c) { return c ? Json(c->name) : Json(nullptr); }

class AudioSource : public Component {
 public:
    ClipRef clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;
    bool mute = false;
    void Play();
    void PlayOneShot(const ClipRef& c, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    void Visit(Inspector& v) override {
        FIELD(clip);
        FIELD(loop);
        FIELD(volume);
    }
    void OnAttach() override;
    void OnDetach() override;
    // Engine side.
    int channel = -1;
    bool paused = false;
    double startedAt = -1;
    double pausedAt = -1;
    bool awakePlayed = false;  // playOnAwake has fired
};

namespace Audio {
// A synthesised clip by name: "click", "pop", "swap", "match", "boom", "chime",
// "coin", "whoosh", "win", "lose", "tick", "hurt", "jump", "laser", "music".
// Unknown names give a short beep with that name.
ClipRef Clip(const std::string& name);
struct Played {
    std::string clip;
    std::string object;
    long frame;
};
const std::vector<Played>& PlayedLog();
void ClearPlayedLog();
// Opens the audio device (window runs); headless runs stay silent.
bool OpenDevice();
void CloseDevice();
}  // namespace Audio

// Adds the audio system to the frame loop and, unless headless, opens the device (Boot calls it).
void InstallAudio(bool headless);

}  // namespace engine
