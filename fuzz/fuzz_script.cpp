// Input scripts: any bytes parse to events or to one error line, never a
// crash; parsed events feed the input without trouble.
#include <cstddef>
#include <cstdint>
#include <string>
#include "engine/core/input.h"
#include "engine/run/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Script s;
    std::string error;
    if (!s.Parse(text, "fuzz.json", error)) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    // Feed the first frames (set/call events find no objects and report so).
    long last = std::min<long>(s.lastFrame(), 50);
    for (long f = 1; f <= last; ++f) {
        (void)s.FrameTime(f, 1.0f / 60);
        (void)s.Apply(f);
        engine::Input::NewFrame();
    }
    engine::Input::Reset();
    return 0;
}
