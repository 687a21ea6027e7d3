#pragma once
// Which SDL renderer the window draws with, and how its frames are paced.
//
// A GL renderer is only worth having on a GPU: a software GL (llvmpipe,
// softpipe, swrast) draws the same frames several times slower than SDL's own
// software renderer, and reports a vsync that does not hold the frame rate.
// GAMEBOX_RENDERER overrides the choice: "auto" (the default), "software",
// "gpu" (the first accelerated driver, even a software GL), or an SDL driver
// name ("opengl", "opengles2", ...).
#include <array>
#include <string>

namespace engine::platform {

struct RendererRequest {
    enum Kind { Auto, Software, Gpu, Driver } kind = Auto;
    std::string driver;  // for Driver
};

// Reads the value of GAMEBOX_RENDERER (null or empty: Auto). False with the
// reason in `why` for a value that names nothing.
bool ParseRendererRequest(const char* value, RendererRequest& out, std::string& why);

// False when the machine plainly has no GPU to draw with (Linux: no DRI render
// node and no NVIDIA device): a GL renderer would then be a software one, and
// is not even tried (loading it costs memory that stays).
bool MayHaveGpu();

// True when a GL renderer string (GL_RENDERER) names a software rasteriser.
bool IsSoftwareGL(const std::string& glRenderer);

// Holds the frame rate at `fps` when the renderer's vsync does not: presents
// that claim vsync yet come far sooner than the display's refresh (the median
// gap of the first frames, so that a few slow frames while a scene loads do
// not hide it) are no vsync, and the pacer then waits for itself. Times in
// seconds, any origin.
class FramePacer {
 public:
    FramePacer(bool vsyncClaimed, double refreshHz, double fps = 60);
    // Called once a frame, right after the present returned at `now`; returns
    // how long to wait before the next frame starts.
    double AfterPresent(double now);
    bool vsyncTrusted() const { return vsyncTrusted_; }
    // The frames a verdict on a claimed vsync is made from.
    static constexpr int kProbeFrames = 30;

 private:
    bool vsyncTrusted_;
    double refreshPeriod_, period_;
    double lastPresent_ = -1, deadline_ = -1;
    int probed_ = 0;
    std::array<double, kProbeFrames> gaps_{};
};

}  // namespace engine::platform
