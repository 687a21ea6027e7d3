#include <cstdio>
#include <fstream>
#include "app/bot_option.h"
#include "app/cli.h"
#include "app/games.h"
#include "engine/run/boot.h"
#include "engine/run/dump.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/core/scene.h"
#include "engine/run/script.h"
#include "engine/core/world.h"

namespace app {
namespace {
int Fail(const std::string& m) {
    std::fprintf(stderr, "gamebox: %s\n", m.c_str());
    return 2;
}

// Resolves a scene name, with a helpful message when it is unknown or ambiguous.
bool ResolveScene(const std::string& name, std::string& full, std::string& err) {
    full = engine::Scenes::Resolve(name);
    if (!full.empty()) return true;
    std::string matches;
    for (auto& s : engine::Scenes::Registered())
        if (s.name == name) matches += " " + s.game + "/" + s.name;
    err = matches.empty() ? "unknown scene \"" + name + "\" (see --list-scenes)"
                          : "scene \"" + name + "\" is ambiguous; use one of:" + matches;
    return false;
}

std::string ApplySets(const Options& o) {
    for (auto& s : o.sets) {
        std::string path, type, field, js;
        SplitSet(s, path, type, field, js);
        engine::Json v = engine::Json::parse(js, nullptr, false);
        if (v.is_discarded()) v = js;  // a bare word is a string
        std::string err = engine::SetField(path, type, field, v);
        if (!err.empty()) return "--set " + s + ": " + err;
    }
    return "";
}
}  // namespace

int RunHeadless(const Options& o) {
    std::string scene = o.scene;
    if (scene.empty() && !o.bot.empty()) scene = "puzzle/Game";
    if (scene.empty()) scene = engine::Scenes::Resolve("hub/Hub").empty() ? "demo/Touches" : "hub/Hub";
    std::string full, err;
    if (!ResolveScene(scene, full, err)) return Fail(err);
    auto bot = MakeHeadlessBot(o, full, err);
    if (!err.empty()) return Fail(err);
    engine::Script script;
    if (!o.script.empty() && !script.Load(o.script, err)) return Fail(err);

    engine::Input::SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    engine::BootOptions bo;
    bo.headless = true;
    bo.seed = o.seed;
    bo.dataDir = o.dataDir;
    bo.memorySettings = bot && o.dataDir.empty();  // a bot never touches the player's progress
    engine::Boot(bo);
    if (o.level > 0)
        if (std::string why = ApplyLevelOption(o.level); !why.empty()) return Fail(why);
    if (!o.ads.empty())
        if (std::string why = ApplyAdsOption(o.ads); !why.empty()) return Fail(why);
    if (!engine::Scenes::Load(full)) return Fail("scene \"" + full + "\" could not be loaded");
    err = ApplySets(o);
    if (!err.empty()) return Fail(err);
    err = StartRecordOption(o, full);
    if (!err.empty()) return Fail(err);

    long frames = bot && !o.framesGiven ? kBotFrameCap : o.frames, stepped = 0;
    for (long f = 1; f <= frames; ++f) {
        err = script.Apply(f);
        if (!err.empty()) return Fail(err);
        if (bot && !bot->BeforeFrame(f)) break;
        engine::StepFrame(o.dt);
        stepped = f;
        if (engine::Scenes::QuitRequested()) break;
    }
    err = FinishRecordOption(o);
    if (!err.empty()) return Fail(err);

    if (!o.shot.empty() && !engine::platform::WriteScreenshot(o.shot)) return Fail(o.shot + ": screenshot failed");
    if (!o.dump.empty()) {
        engine::Json dump = engine::DumpWorld();
        if (bot) dump["bot"] = bot->ResultJson(stepped);
        std::string text = dump.dump(1);
        if (o.dump == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
        } else {
            std::ofstream out(o.dump, std::ios::binary);
            if (!out) return Fail(o.dump + ": cannot be written");
            out << text << '\n';
        }
    }
    if (bot && o.dump != "-") std::printf("%s\n", bot->ResultLine(stepped).c_str());
    engine::World::Get().Reset();  // every behaviour's OnDestroy, sequences freed
    return 0;
}

int RunWindowed(const Options& o) {
    std::string full = "hub/Hub", err;
    if (!o.scene.empty() && !ResolveScene(o.scene, full, err)) return Fail(err);
    if (o.scene.empty() && engine::Scenes::Resolve(full).empty()) full = "demo/Touches";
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
    if (o.level > 0)
        if (std::string why = ApplyLevelOption(o.level); !why.empty()) return Fail(why);
    if (!o.ads.empty())
        if (std::string why = ApplyAdsOption(o.ads); !why.empty()) return Fail(why);
    err = StartRecordOption(o, full);
    if (!err.empty()) return Fail(err);
    int status = engine::platform::RunWindow(wo);
    err = FinishRecordOption(o);
    if (!err.empty()) {
        std::fprintf(stderr, "gamebox: %s\n", err.c_str());
        if (status == 0) status = 1;
    }
    engine::World::Get().Reset();
    return status;
}

}  // namespace app
