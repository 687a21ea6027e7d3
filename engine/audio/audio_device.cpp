#include "engine/audio/audio_device.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <map>
#include <string_view>
#include "engine/core/log.h"

namespace engine {
namespace {
// The sound libraries below SDL (ALSA above all) print their own complaints
// on standard error while a device is looked for; what matters of them comes
// back through SDL_GetError, in one line of ours. Standard error points at
// /dev/null while this lives.
class QuietStderr {
 public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

 private:
    int saved_ = -1;
};

struct Device {
    bool open = false;
    bool triedAndFailed = false;
    // Keyed by clip address. A null entry records a failed conversion, so it is neither tried nor
    // logged again.
    std::map<const AudioClip*, Mix_Chunk*> chunks;
};
Device& D() {
    static Device d;
    return d;
}

// A clip as a mono 16-bit WAV in memory, which the mixer converts to the device format.
Mix_Chunk* ChunkOf(const AudioClip& c) {
    auto& d = D();
    if (auto it = d.chunks.find(&c); it != d.chunks.end()) return it->second;
    // The header takes 44 bytes and each sample two: 100 samples make 244 bytes, with 236 in the
    // RIFF size field and 200 in the data size field.
    std::vector<uint8_t> wav(44 + c.samples.size() * 2);
    auto put32 = [&](size_t at, uint32_t v) {
        // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) wav[at + i] = (v >> (8 * i)) & 255;
    };
    auto put16 = [&](size_t at, uint16_t v) {
        wav[at] = v & 255;
        wav[at + 1] = v >> 8;
    };
    auto putTag = [&](size_t at, std::string_view tag) {
        for (size_t i = 0; i < tag.size(); ++i) wav[at + i] = static_cast<uint8_t>(tag[i]);
    };
    putTag(0, "RIFF");
    put32(4, static_cast<uint32_t>(wav.size() - 8));
    putTag(8, "WAVEfmt ");
    put32(16, 16);
    // Format 1 is uncompressed PCM; the next field is the channel count.
    put16(20, 1);
    put16(22, 1);
    put32(24, 44100);
    // Bytes per second: 44100 frames of one 2-byte sample.
    put32(28, 44100 * 2);
    put16(32, 2);
    put16(34, 16);
    putTag(36, "data");
    put32(40, static_cast<uint32_t>(c.samples.size() * 2));
    for (size_t i = 0; i < c.samples.size(); ++i) put16(44 + 2 * i, static_cast<uint16_t>(c.samples[i]));
    // The final 1 lets the mixer close the stream. The buffer is needed only during this call, as
    // the chunk owns its converted data.
    Mix_Chunk* ch = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!ch) LogWarningf("audio: clip {0} could not be converted: {1}", c.name, Mix_GetError());
    d.chunks[&c] = ch;  // clips live for the whole program (the synth cache keeps them)
    return ch;
}
}  // namespace

namespace Audio {
bool OpenDevice() {
    auto& d = D();
    if (d.open) return true;
    if (d.triedAndFailed) return false;
    bool opened;
    {
        QuietStderr quiet;
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    if (!opened) {
        LogWarningf("audio: no sound device ({0}); running silent", SDL_GetError());
        d.triedAndFailed = true;
        return false;
    }
    Mix_AllocateChannels(32);
    d.open = true;
    return true;
}
void CloseDevice() {
    auto& d = D();
    if (!d.open) return;
    Mix_HaltChannel(-1);
    for (auto& [c, ch] : d.chunks)
        if (ch) Mix_FreeChunk(ch);
    d.chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
}
}  // namespace Audio

namespace AudioDevice {
bool IsOpen() { return D().open; }
int Play(const ClipRef& clip, int loops, float volume) {
    if (!D().open || !clip || clip->samples.empty()) return -1;
    Mix_Chunk* ch = ChunkOf(*clip);
    if (!ch) return -1;
    // Channel -1 asks for the first free one; the result is -1 when all 32 are busy. With loops 0
    // the sound plays once.
    int c = Mix_PlayChannel(-1, ch, loops);
    // A channel keeps the volume of its previous sound, so it is set on every play. Volume 0.5
    // becomes 64 of 128.
    if (c >= 0) Mix_Volume(c, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    return c;
}
void Halt(int c) {
    if (D().open && c >= 0) Mix_HaltChannel(c);
}
void Pause(int c, bool p) {
    if (!D().open || c < 0) return;
    if (p) Mix_Pause(c);
    else Mix_Resume(c);
}
bool Playing(int c) { return D().open && c >= 0 && Mix_Playing(c) != 0; }
void SetVolume(int c, float v) {
    if (D().open && c >= 0) Mix_Volume(c, static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
void StopAll() {
    if (D().open) Mix_HaltChannel(-1);
}
}  // namespace AudioDevice

}  // namespace engine
