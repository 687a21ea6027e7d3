#include <cstdio>
#include "app/cli.h"
#include "app/games.h"
#include "app/run_setup.h"
#include "app/save_notice.h"
#include "engine/atomic_file.h"
#include "engine/run/boot.h"
#include "engine/run/dump.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/core/scene.h"
#include "engine/run/script.h"
#include "engine/core/world.h"

namespace app {

int RunHeadless(const Options& o) {
    std::string scene = o.scene.empty() ? "demo/Touches" : o.scene;
    std::string full, err;
    if (!ResolveScene(scene, full, err)) return Fail(err);
    engine::Script script;
    if (!o.script.empty() && !script.Load(o.script, err)) return Fail(err);
    // Refuse an output that cannot be written before anything runs.
    for (const std::string* out : {&o.dump, &o.shot}) {
        if (out->empty() || *out == "-") continue;
        std::string why = engine::WhyNotWritable(*out);
        if (!why.empty()) return Fail(*out + ": cannot be written (" + why + ")");
    }

    engine::Input::SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    engine::BootOptions bo;
    bo.headless = true;
    bo.seed = o.seed;
    bo.dataDir = o.dataDir;
    engine::Boot(bo);
    // From here on every way out tears the world down, so nothing is left behind.
    WorldTeardown teardown;
    if (!(err = ApplySceneOptions(o, full)).empty()) return Fail(err);
    ShowSaveNoticeIfNeeded();
    if (!engine::Scenes::Load(full)) return Fail("scene \"" + full + "\" could not be loaded");
    CommandLineSets sets(o.sets);
    if (!(err = sets.BeforeFirstFrame()).empty()) return Fail(err);

    for (long long f = 1; f <= o.frames; ++f) {
        float dt = script.FrameTime(f, o.dt);
        err = script.Apply(f);
        if (!err.empty()) return Fail(err);
        engine::StepFrame(dt);
        if (!(err = sets.error()).empty()) return Fail(err);
        if (engine::Scenes::QuitRequested()) break;
    }

    if (!o.shot.empty() && !engine::platform::WriteScreenshot(o.shot, &err)) return Fail(err);
    if (!o.dump.empty()) {
        std::string text = engine::JsonText(engine::DumpWorld(), 1) + "\n";
        if (o.dump == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
        } else if (!engine::WriteFileAtomic(o.dump, text, err)) {
            return Fail(o.dump + ": " + err);
        }
    }
    return 0;
}

int RunWindowed(const Options& o) {
    std::string full = "hub/Hub", err;
    if (!o.scene.empty() && !ResolveScene(o.scene, full, err)) return Fail(err);
    if (o.scene.empty() && engine::Scenes::Resolve(full).empty()) full = "demo/Touches";
    if (!o.sets.empty()) return Fail("--set: takes effect in headless runs only; add --headless");
    if (!engine::platform::HasDisplay())
        return Fail("no display (DISPLAY and WAYLAND_DISPLAY are unset); try --headless");
    engine::platform::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.startScene = full;
    engine::BootOptions bo;
    bo.headless = false;
    bo.seed = o.seed;
    bo.dataDir = o.dataDir;
    engine::Boot(bo);
    WorldTeardown teardown;
    if (!(err = ApplySceneOptions(o, full)).empty()) return Fail(err);
    ShowSaveNoticeIfNeeded();
    return engine::platform::RunWindow(wo);
}

}  // namespace app
