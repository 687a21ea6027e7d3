/*
 * Turns a renderer request into a RendererRequest, looks for signs of a GPU, spots a software GL
 * by its name, and paces frames. The free functions keep no state between calls. FramePacer does:
 * AfterPresent has to see the presents in order, since it first collects the gaps between them,
 * may then drop its trust in vsync, and from there on returns waits against a running deadline.
 */
#include "engine/platform/renderer_choice.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine::platform {

bool ParseRendererRequest(const char* value, RendererRequest& out, std::string& why) {
    out = RendererRequest{};
    std::string v = value ? value : "";
    for (auto& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (v.empty() || v == "auto") return true;
    if (v == "software") {
        out.kind = RendererRequest::Software;
        return true;
    }
    if (v == "gpu") {
        out.kind = RendererRequest::Gpu;
        return true;
    }
    // Only the shape of the name is checked: "OpenGLES2" passes as "opengles2", "open-gl" fails on
    // its hyphen.
    bool name = std::all_of(v.begin(), v.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (!name) {
        why = "not auto, software, gpu or an SDL render driver's name (opengl, opengles2, ...)";
        return false;
    }
    out.kind = RendererRequest::Driver;
    out.driver = v;
    return true;
}

bool MayHaveGpu() {
#ifdef __linux__
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidiactl", ec) || std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

bool IsSoftwareGL(const std::string& glRenderer) {
    std::string r = glRenderer;
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
        if (r.find(soft) != std::string::npos) return true;
    return false;
}

FramePacer::FramePacer(bool vsyncClaimed, double refreshHz, double fps)
    : vsyncTrusted_(vsyncClaimed),
      refreshPeriod_(1.0 / (refreshHz > 0 ? refreshHz : 60.0)),
      period_(1.0 / (fps > 0 ? fps : 60.0)) {}

double FramePacer::AfterPresent(double now) {
    if (vsyncTrusted_ && probed_ < kProbeFrames) {
        // A real vsync keeps presents at least about one refresh apart.
        if (lastPresent_ >= 0) {
            gaps_[static_cast<size_t>(probed_)] = now - lastPresent_;
            if (++probed_ == kProbeFrames) {
                auto mid = gaps_.begin() + kProbeFrames / 2;
                // The median decides, once. At 60 Hz the limit is 12.5 ms: a median of 2 ms ends
                // the trust, one of 16 ms keeps it.
                std::nth_element(gaps_.begin(), mid, gaps_.end());
                if (*mid < refreshPeriod_ * 0.75) vsyncTrusted_ = false;
            }
        }
        lastPresent_ = now;
    }
    if (vsyncTrusted_) return 0;
    // Frames start on a steady beat; a frame that ran long does not bring a
    // burst of short ones after it.
    deadline_ = deadline_ < 0 ? now + period_ : deadline_ + period_;
    // With a 16 ms period and a deadline of 100, a `now` of 110 keeps the beat (next deadline
    // 116), while 120 restarts it at 120.
    if (deadline_ < now - period_) deadline_ = now;
    return std::max(0.0, deadline_ - now);
}

}  // namespace engine::platform
