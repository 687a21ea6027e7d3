#include <cstdio>
#include <fstream>
#include "app/cli.h"
#include "app/game_options.h"
#include "app/games.h"
#include "app/record_option.h"
#include "app/run_setup.h"
#include "app/save_notice.h"
#include "engine/core/atomic_file.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/run/boot.h"
#include "engine/run/dump.h"
#include "engine/run/script.h"

namespace app {

int RunHeadless(const Options& o) {
    std::string scene = o.scene;
    if (scene.empty()) scene = SceneOpenedByOptions(o);
    if (scene.empty()) scene = engine::Scenes::Resolve("hub/Hub").empty() ? "demo/Touches" : "hub/Hub";
    std::string full, err;
    if (!ResolveScene(scene, full, err)) return Fail(err);
    if (!(err = SceneCannotOpen(full)).empty()) return Fail(err);
    // A game's option may put a player in the run: the puzzle's --bot.
    OptionPlayer played = MakeOptionPlayer(o, full, err);
    if (!err.empty()) return Fail(err);
    engine::RunPlayer* bot = played.player.get();
    engine::Script script;
    if (!o.script.empty() && !script.Load(o.script, err)) return Fail(err);
    // Every option and input is checked before the settings store is opened,
    // so a refused command changes no file (not even a damaged store, which
    // opening would move aside).
    if (!(err = CheckOutputs(o)).empty()) return Fail(err);
    if (!(err = CheckSetValues(o)).empty()) return Fail(err);
    if (!(err = ApplySceneOptions(o, full)).empty()) return Fail(err);

    engine::Input::SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    if (!(err = CheckSetsOnScene(o, full)).empty()) return Fail(err);
    engine::BootOptions bo;
    bo.headless = true;
    bo.seed = o.seed;
    bo.dataDir = o.dataDir;
    bo.memorySettings = bot && o.dataDir.empty();  // a bot never touches the player's progress
    engine::Boot(bo);
    // From here on every way out tears the world down, so nothing is left behind.
    WorldTeardown teardown;
    // The trial run of the --set fields started the world afresh: set the scene's options again.
    if (!(err = ApplySceneOptions(o, full)).empty()) return Fail(err);
    ApplyOptionsToSettings(o);
    ShowSaveNoticeIfNeeded();
    if (!engine::Scenes::Load(full)) return Fail("scene \"" + full + "\" could not be loaded");
    CommandLineSets sets(o.sets);
    if (!(err = sets.BeforeFirstFrame()).empty()) return Fail(err);
    err = StartRecordOption(o, full);
    if (!err.empty()) return Fail(err);

    long long frames = bot && !o.framesGiven ? bot->FrameCap() : o.frames, stepped = 0;
    for (long long f = 1; f <= frames; ++f) {
        float dt = script.FrameTime(f, o.dt);
        err = script.Apply(f);
        if (!err.empty()) return Fail(err);
        if (bot && !bot->BeforeFrame(static_cast<long>(f))) break;
        engine::StepFrame(dt);
        stepped = f;
        if (!(err = sets.error()).empty()) return Fail(err);
        if (engine::Scenes::QuitRequested()) break;
    }
    err = FinishRecordOption(o);
    if (!err.empty()) return Fail(err);

    if (!o.shot.empty() && !engine::platform::WriteScreenshot(o.shot, &err)) return Fail(err);
    if (!o.dump.empty()) {
        engine::Json dump = engine::DumpWorld();
        if (bot) dump[played.name] = bot->ResultJson(static_cast<long>(stepped));
        std::string text = engine::JsonText(dump, 1) + "\n";
        if (o.dump == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
        } else if (!engine::WriteFileAtomic(o.dump, text, err)) {
            return Fail(o.dump + ": " + err);
        }
    }
    if (bot && o.dump != "-") std::printf("%s\n", bot->ResultLine(static_cast<long>(stepped)).c_str());
    return 0;
}

int RunWindowed(const Options& given) {
    Options o = given;
    o.seed = WindowSeed(given);  // a --record script names it, so its replay deals the same game
    std::string full = "hub/Hub", err;
    if (!o.scene.empty() && !ResolveScene(o.scene, full, err)) return Fail(err);
    if (o.scene.empty() && engine::Scenes::Resolve(full).empty()) full = "demo/Touches";
    if (!(err = SceneCannotOpen(full)).empty()) return Fail(err);
    if (!o.sets.empty()) return Fail("--set: takes effect in headless runs only; add --headless");
    // Every option is checked before the display is looked for and the sound device opens.
    if (!(err = CheckOutputs(o)).empty()) return Fail(err);
    if (!(err = ApplySceneOptions(o, full)).empty()) return Fail(err);
    if (!engine::platform::HasDisplay())
        return Fail("no display (DISPLAY and WAYLAND_DISPLAY are unset); try --headless");
    engine::platform::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.startScene = full;
    if (!o.record.empty()) wo.fixedDt = o.dt;  // a recording replays headless at the same frame time
    engine::BootOptions bo;
    bo.headless = false;
    bo.seed = o.seed;
    bo.dataDir = o.dataDir;
    engine::Boot(bo);
    WorldTeardown teardown;
    engine::Logf("window: seed {0}", o.seed);
    ShowSaveNoticeIfNeeded();
    err = StartRecordOption(o, full);
    if (!err.empty()) return Fail(err);
    int status = engine::platform::RunWindow(wo);
    err = FinishRecordOption(o);
    if (!err.empty()) {
        std::fprintf(stderr, "gamebox: %s\n", err.c_str());
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace app
