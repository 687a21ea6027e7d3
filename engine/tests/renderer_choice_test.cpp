#include <gtest/gtest.h>
#include <cstdlib>
#include "engine/platform/platform.h"
#include "engine/platform/renderer_choice.h"

using engine::platform::FramePacer;
using engine::platform::IsSoftwareGL;
using engine::platform::ParseRendererRequest;
using engine::platform::RendererRequest;

TEST(RendererChoice, RequestsAndSoftwareGL) {
    struct {
        const char* value;
        bool ok;
        RendererRequest::Kind kind;
        const char* driver;
    } cases[] = {
        {nullptr, true, RendererRequest::Auto, ""},    {"", true, RendererRequest::Auto, ""},
        {"AUTO", true, RendererRequest::Auto, ""},     {"software", true, RendererRequest::Software, ""},
        {"gpu", true, RendererRequest::Gpu, ""},       {"opengles2", true, RendererRequest::Driver, "opengles2"},
        {"open gl", false, RendererRequest::Auto, ""}, {"gl;rm", false, RendererRequest::Auto, ""},
    };
    for (const auto& c : cases) {
        RendererRequest r;
        std::string why;
        EXPECT_EQ(ParseRendererRequest(c.value, r, why), c.ok) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(r.kind, c.kind) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(r.driver, c.driver);
        EXPECT_EQ(why.empty(), c.ok);
    }
    EXPECT_TRUE(IsSoftwareGL("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(IsSoftwareGL("softpipe"));
    EXPECT_TRUE(IsSoftwareGL("Software Rasterizer"));
    EXPECT_FALSE(IsSoftwareGL("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"));
    EXPECT_FALSE(IsSoftwareGL("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(IsSoftwareGL(""));
}

// Plays `frames` frames of `work` seconds each, waiting as the pacer asks;
// returns the last wait.
static double PlayFrames(FramePacer& p, double& now, int frames, double work) {
    double wait = 0;
    for (int i = 0; i < frames; ++i) {
        now += work;
        wait = p.AfterPresent(now);
        now += wait;
    }
    return wait;
}

TEST(RendererChoice, FramePacerHoldsTheRateWhenVsyncIsNotThere) {
    // A claimed vsync whose presents come 2 ms apart on a 60 Hz display is not
    // believed: after the probe the pacer waits, and frames start 1/60 s apart.
    FramePacer fake(true, 60);
    double now = 100;
    EXPECT_EQ(PlayFrames(fake, now, FramePacer::kProbeFrames, 0.002), 0);
    PlayFrames(fake, now, 2, 0.002);
    EXPECT_FALSE(fake.vsyncTrusted());
    double start = now;
    PlayFrames(fake, now, 60, 0.002);
    EXPECT_NEAR(now - start, 1.0, 1.0 / 60 + 1e-9);

    // Slow frames while a scene loads do not make a missing vsync look real.
    FramePacer loading(true, 60);
    now = 0;
    PlayFrames(loading, now, 8, 0.1);
    PlayFrames(loading, now, FramePacer::kProbeFrames, 0.002);
    EXPECT_FALSE(loading.vsyncTrusted());

    // A real vsync (presents a refresh apart) is left to do the pacing.
    FramePacer real(true, 60);
    now = 0;
    PlayFrames(real, now, 3 * FramePacer::kProbeFrames, 1.0 / 60);
    EXPECT_TRUE(real.vsyncTrusted());
    EXPECT_EQ(real.AfterPresent(now + 1.0 / 60), 0);

    // No vsync at all: paced from the first frame; a long frame (0.2 s) brings
    // no burst of short ones after it, and a slightly slow one is caught up.
    FramePacer none(false, 60);
    now = 0;
    PlayFrames(none, now, 10, 0.001);
    now += 0.2;
    EXPECT_EQ(none.AfterPresent(now), 0);
    EXPECT_NEAR(none.AfterPresent(now + 0.001), 1.0 / 60 - 0.001, 1e-9);
    FramePacer slow(false, 60);
    now = 0;
    double t0 = now;
    for (int i = 0; i < 120; ++i) {
        now += (i % 2 ? 0.020 : 0.010);  // 15 ms on average: fits into 1/60 s
        now += slow.AfterPresent(now);
    }
    EXPECT_NEAR(now - t0, 2.0, 0.03);
}

TEST(RendererChoice, AWindowWithAnUnknownRendererIsRefusedBeforeItOpens) {
    ::testing::internal::CaptureStderr();
    setenv("GAMEBOX_RENDERER", "open gl", 1);
    int status = engine::platform::RunWindow({});
    unsetenv("GAMEBOX_RENDERER");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "gamebox: GAMEBOX_RENDERER=open gl: not auto, software, gpu or an SDL render driver's name "
                   "(opengl, opengles2, ...)\n");
}
