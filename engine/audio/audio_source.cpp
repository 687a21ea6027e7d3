// AudioSource: plays clips through the device (when open) and records every play.
#include <algorithm>
#include <map>
#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {
std::vector<Audio::Played>& Log_() {
    static std::vector<Audio::Played> v;
    return v;
}
// Raw pointers to attached sources: OnAttach adds them and OnDetach must remove them before they
// dangle.
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> v;
    return v;
}
// Which source owns a device channel; a channel reused by another play changes hands.
std::map<int, AudioSource*>& Owners() {
    static std::map<int, AudioSource*> m;
    return m;
}

// Logs a play whether or not a device is open. When the log reaches 20001 entries the oldest 10000
// go, leaving 10001.
void Record(const ClipRef& c, const AudioSource& s) {
    Object* o = s.gameObject();
    Log_().push_back({c ? c->name : "", o ? o->name : "", Time::frameCount()});
    // Bounded: a long windowed run drops its oldest entries.
    if (Log_().size() > 20000) Log_().erase(Log_().begin(), Log_().begin() + 10000);
}

// Makes s the owner of a channel and clears the number from any source that still remembers it, so
// an old owner cannot halt or pause the new sound. One-shots pass null, leaving the channel with
// no controlling source.
void Claim(int channel, AudioSource* s) {
    if (channel < 0) return;
    for (auto* other : Sources())
        if (other != s && other->channel == channel) other->channel = -1;
    Owners()[channel] = s;
}

class AudioSystem : public System {
 public:
    void BeforeUpdate() override {
        // playOnAwake: the first frame a source is active after it was set up.
        auto due = [](const AudioSource* s) { return s->playOnAwake && !s->awakePlayed && s->isActiveAndEnabled(); };
        // Skips copying the list on frames where nothing is due.
        if (std::none_of(Sources().begin(), Sources().end(), due)) return;
        // Walks a copy, so the loop does not depend on the list staying unchanged while sources
        // start.
        for (auto* s : std::vector<AudioSource*>(Sources())) {
            if (due(s)) {
                // Set before Play, so a source without a clip warns once and not every frame.
                s->awakePlayed = true;
                s->Play();
            }
        }
    }
    void Reset() override {
        AudioDevice::StopAll();
        // With no owners recorded, channel numbers still held by sources stop passing the
        // ownership checks.
        Owners().clear();
        Log_().clear();
    }
};
}  // namespace

void AudioSource::OnAttach() { Sources().push_back(this); }
void AudioSource::OnDetach() {
    // The channel may have gone to another sound since, so only its current owner may halt it.
    if (channel >= 0 && Owners()[channel] == this) {
        AudioDevice::Halt(channel);
        Owners().erase(channel);
    }
    Sources().erase(std::remove(Sources().begin(), Sources().end(), this), Sources().end());
}

void AudioSource::Play() {
    if (!clip) {
        LogWarningf("AudioSource on {0}: Play without a clip", gameObject() ? gameObject()->name : "?");
        return;
    }
    if (channel >= 0 && Owners()[channel] == this) AudioDevice::Halt(channel);
    // With no device this is -1, which Claim ignores; the start time and the log entry are still
    // set below.
    channel = AudioDevice::Play(clip, loop ? -1 : 0, mute ? 0.0f : volume);
    Claim(channel, this);
    paused = false;
    startedAt = Time::realtimeSinceStartup();
    Record(clip, *this);
}

// One-shots leave channel, paused and startedAt for the source's own clip, so Pause, Stop and
// isPlaying do not act on them.
void AudioSource::PlayOneShot(const ClipRef& c, float volumeScale) {
    if (!c) return;
    int ch = AudioDevice::Play(c, 0, mute ? 0.0f : volume * volumeScale);
    if (ch >= 0) Claim(ch, nullptr);
    Record(c, *this);
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused = true;
    AudioDevice::Pause(channel, true);
    pausedAt = Time::realtimeSinceStartup();
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    AudioDevice::Pause(channel, false);
    // Moves the start forward by the time spent paused: started at 10, paused at 12 and resumed at
    // 15 gives 13, so 2 s count as played.
    startedAt += Time::realtimeSinceStartup() - pausedAt;
}

void AudioSource::Stop() {
    if (channel >= 0 && Owners()[channel] == this) AudioDevice::Halt(channel);
    channel = -1;
    paused = false;
    startedAt = -1;
}

// With a device the mixer decides, provided this source still owns its channel; otherwise the
// clock does.
bool AudioSource::isPlaying() const {
    if (paused || startedAt < 0 || !clip) return false;
    if (AudioDevice::IsOpen()) {
        // Uses find because indexing the map would insert an entry for an unknown channel.
        auto it = Owners().find(channel);
        return channel >= 0 && it != Owners().end() && it->second == this && AudioDevice::Playing(channel);
    }
    // Silent runs: playing for the clip's length of real frame time (for ever when looping).
    return loop || Time::realtimeSinceStartup() - startedAt < clip->length();
}

namespace Audio {
const std::vector<Played>& PlayedLog() { return Log_(); }
void ClearPlayedLog() { Log_().clear(); }
}  // namespace Audio

void InstallAudio(bool headless) {
    // Static, so the pointer handed to the world stays valid after this function returns.
    static AudioSystem sys;
    World::Get().AddSystem(&sys);
    if (!headless) Audio::OpenDevice();
}

}  // namespace engine
