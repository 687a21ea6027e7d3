// Random play. Each scene starts fresh (world, input, time, an empty settings
// store in memory, the engine's random source seeded with --seed) and gets
// seeded random input: taps, drags, swipes, several fingers, keys, the mouse,
// bursts of events in one frame and pauses. Whatever the input leads to (a
// scene switch through the game's own buttons, an advert) is played on. After
// every frame every registered invariant is checked; the first that fails, an
// error in the log or a sanitizer report ends the run, and the input so far is
// written as a script that replays the fault with --script.
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <random>
#include "app/cli.h"
#include "app/game_options.h"
#include "app/run_setup.h"
#include "app/soak_invariants.h"
#include "engine/core/atomic_file.h"
#include "engine/core/checked_caches.h"
#include "engine/core/input.h"
#include "engine/core/invariants.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"
#include "engine/run/script.h"

#if defined(__SANITIZE_ADDRESS__)
#define GAMEBOX_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAMEBOX_SOAK_SANITIZED 1
#endif
#endif
#ifdef GAMEBOX_SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace app {
namespace {
using engine::Json;

const char* const kKeys[] = {"space", "escape", "return", "left", "right", "up",        "down", "a",
                             "d",     "w",      "s",      "r",    "f",     "left ctrl", "tab",  "1"};
const char* const kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

class RandomInput {
 public:
    RandomInput(uint64_t seed, float w, float h) : rng_(seed), w_(w), h_(h) {}

    // Appends the events of `frame` to `out`.
    void Events(long long frame, Json& out) {
        int kind = Pick(100);
        if (kind < 35) return;                    // a quiet frame
        int count = kind < 90 ? 1 : 2 + Pick(5);  // now and then a burst
        for (int i = 0; i < count; ++i) One(frame, out);
    }

 private:
    std::mt19937_64 rng_;
    float w_, h_;
    bool fingerDown_[4] = {};
    bool keyDown_[sizeof(kKeys) / sizeof(kKeys[0])] = {};

    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    double Unit() { return static_cast<double>(rng_() >> 11) / 9007199254740992.0; }
    Json Pos() {
        // Mostly on the screen, now and then just off it.
        double x = Unit() * 1.1 - 0.05, y = Unit() * 1.1 - 0.05;
        return Json::array({std::round(x * w_), std::round(y * h_)});
    }
    Json Event(long long frame, const char* type) { return Json{{"frame", frame}, {"type", type}}; }

    void One(long long frame, Json& out) {
        int k = Pick(100);
        if (k < 30) {
            Json e = Event(frame, "tap");
            e["pos"] = Pos();
            out.push_back(e);
        } else if (k < 45) {
            Json e = Event(frame, "swipe");
            Json from = Pos();
            e["pos"] = from;
            // Short swipes between neighbours as often as long drags.
            if (Pick(2)) {
                double d = 40 + Unit() * 80;
                int dir = Pick(4);
                double dx = dir == 0 ? d : dir == 1 ? -d : 0, dy = dir == 2 ? d : dir == 3 ? -d : 0;
                e["to"] = Json::array({from[0].get<double>() + dx, from[1].get<double>() + dy});
            } else {
                e["to"] = Pos();
            }
            e["frames"] = 1 + Pick(12);
            out.push_back(e);
        } else if (k < 60) {
            int id = Pick(4);
            Json e = Event(frame, !fingerDown_[id] ? "touch_begin"
                                  : Pick(3)        ? "touch_move"
                                  : Pick(4)        ? "touch_end"
                                                   : "touch_cancel");
            std::string t = e["type"];
            e["id"] = id;
            if (t != "touch_cancel") e["pos"] = Pos();
            fingerDown_[id] = t == "touch_begin" || t == "touch_move";
            out.push_back(e);
        } else if (k < 72) {
            size_t n = Pick(static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0])));
            Json e = Event(frame, keyDown_[n] ? "key_up" : "key_down");
            e["name"] = kKeys[n];
            keyDown_[n] = !keyDown_[n];
            out.push_back(e);
        } else if (k < 80) {
            Json e = Event(frame, "pointer_move");
            e["pos"] = Pos();
            out.push_back(e);
        } else if (k < 88) {
            Json e = Event(frame, "click");
            e["pos"] = Pos();
            e["button"] = Pick(3);
            out.push_back(e);
        } else if (k < 94) {
            Json e = Event(frame, Pick(2) ? "button_down" : "button_up");
            e["button"] = Pick(3);
            out.push_back(e);
        } else if (k < 99) {
            Json e = Event(frame, "axis");
            e["name"] = kAxes[Pick(4)];
            e["value"] = std::round((Unit() * 2 - 1) * 100) / 100;
            out.push_back(e);
        } else {
            // The program was away (a call, the home button) and comes back.
            Json e = Event(frame, "pause");
            e["seconds"] = Pick(4) ? std::round(Unit() * 300) / 100 : 0.0;
            out.push_back(e);
        }
    }
};

// The run in progress, for the log hook and the sanitizer's last words. Its
// input is not kept: random input depends on the seed alone, so the fault
// script is made again from the seed when it is needed, and a run of any
// length takes the memory of a short one.
struct Run {
    std::string scene;
    uint64_t seed = 0;
    uint64_t inputSeed = 0;
    float width = 0, height = 0;
    long long frame = 0;
    std::string faultPath;
    std::string logError;
};
Run* gRun = nullptr;

void WatchLog(engine::LogLevel level, const std::string& line) {
    if (gRun && level == engine::LogLevel::Error && gRun->logError.empty())
        gRun->logError = "error in the log: " + line;
}

std::string ReplayCommand(const Run& r) {
    return "gamebox --headless --soak --scene " + r.scene + " --seed " + std::to_string(r.seed) + " --frames " +
           std::to_string(r.frame) + " --script " + r.faultPath;
}

// Writes the input of frames 1 to r.frame as a script, made again frame by
// frame from the seed and written as it is made.
bool WriteFault(const Run& r, std::string& err) {
    return engine::WriteViaTemp(
        r.faultPath,
        [&](const std::string& tmp, std::string& error) {
            FILE* f = std::fopen(tmp.c_str(), "wb");
            if (!f) {
                error = "cannot be written";
                return false;
            }
            RandomInput input(r.inputSeed, r.width, r.height);
            bool first = true;
            std::fputs("[", f);
            for (long long frame = 1; frame <= r.frame; ++frame) {
                Json now = Json::array();
                input.Events(frame, now);
                for (auto& e : now) {
                    std::fputs(first ? "\n " : ",\n ", f);
                    std::fputs(engine::JsonText(e, -1).c_str(), f);
                    first = false;
                }
            }
            std::fputs("\n]\n", f);
            bool ok = std::ferror(f) == 0;
            ok = std::fclose(f) == 0 && ok;
            if (!ok) error = "cannot be written (is the disk full?)";
            return ok;
        },
        err);
}

#ifdef GAMEBOX_SOAK_SANITIZED
void OnSanitizerDeath() {
    if (!gRun) return;
    std::string err;
    WriteFault(*gRun, err);
    std::fprintf(stderr, "gamebox: soak: %s seed %llu frame %lld: sanitizer report; replay: %s\n", gRun->scene.c_str(),
                 static_cast<unsigned long long>(gRun->seed), gRun->frame, ReplayCommand(*gRun).c_str());
}
#endif

void Progress(const std::string& scene, long long done, long long total) {
    int width = 30;
    int filled = total > 0 ? static_cast<int>(width * done / total) : width;
    std::fprintf(stderr, "\r%-24s [%s%s] %lld/%lld", scene.c_str(), std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Fresh engine state for one scene's run, as a new headless process has it.
void FreshStart(const Options& o) {
    // The first scene starts in the world as booted, exactly as a headless
    // run does, so the fault script replays it frame for frame.
    static bool first = true;
    if (!first) engine::World::Get().Reset();
    first = false;
    engine::Input::Reset();
    engine::Input::SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    engine::Time::setTimeScale(1);
    engine::Settings().Close();
    engine::Random::Seed(o.seed);
    ResetGameStatics();
}

// Runs one scene; returns 0 clean, 1 on a fault, 2 when it cannot start.
// With a script (a fault script written earlier) its events replace the
// random input, so the fault shows again with the same check.
int SoakScene(const Options& o, const std::string& scene, bool progress, const engine::Script* replay) {
    FreshStart(o);
    Run run;
    run.scene = scene;
    run.seed = o.seed;
    std::string safe = scene;
    for (auto& c : safe)
        if (c == '/') c = '-';
    run.faultPath =
        !o.faultScript.empty() ? o.faultScript : "soak-fault-" + safe + "-" + std::to_string(o.seed) + ".json";
    gRun = &run;
    engine::SetLogHook(WatchLog);
    engine::InvariantSet invariants = engine::MakeInvariants();
    engine::Script script;
    if (replay) script = *replay;
    run.inputSeed = o.seed ^ std::hash<std::string>{}(scene);
    run.width = static_cast<float>(o.width);
    run.height = static_cast<float>(o.height);
    RandomInput input(run.inputSeed, run.width, run.height);
    auto finish = [&](int status) {
        engine::SetLogHook(nullptr);
        gRun = nullptr;
        engine::World::Get().Reset();
        return status;
    };
    if (!engine::Scenes::Load(scene)) return finish(Fail("soak: scene \"" + scene + "\" could not be loaded"));
    std::string fault, err;
    long long step = std::max<long long>(1, o.frames / 200);
    for (long long f = 1; f <= o.frames && fault.empty(); ++f) {
        run.frame = f;
        Json now = Json::array();
        if (!replay) input.Events(f, now);
        for (auto& e : now)
            if (!script.Append(e, "soak", err)) return finish(Fail("soak: made a bad event: " + err));
        float dt = script.FrameTime(f, o.dt);
        if (!(err = script.Apply(f)).empty()) fault = err;
        if (!replay && f % 1024 == 0) script.ForgetFed();
        if (fault.empty()) engine::StepFrame(dt);
        if (fault.empty() && !run.logError.empty()) fault = run.logError;
        if (fault.empty()) fault = invariants.CheckAll();
        if (fault.empty()) fault = CheckEngineState();
        if (progress && (f % step == 0 || f == o.frames)) Progress(scene, f, o.frames);
        if (engine::Scenes::QuitRequested()) {
            // A game's own quit: start it again and play on.
            engine::World::Get().quit = false;
            if (!engine::Scenes::Load(scene)) fault = "the scene could not be loaded again after quitting";
        }
    }
    if (fault.empty()) {
        engine::Logf("soak: {0}: {1} frames clean", scene, o.frames);
        return finish(0);
    }
    if (progress) std::fputc('\n', stderr);
    if (replay) {
        std::fprintf(stderr, "gamebox: soak: %s seed %llu frame %lld: %s (replayed %s)\n", scene.c_str(),
                     static_cast<unsigned long long>(o.seed), run.frame, fault.c_str(), o.script.c_str());
        return finish(1);
    }
    if (!WriteFault(run, err)) std::fprintf(stderr, "gamebox: soak: %s: %s\n", run.faultPath.c_str(), err.c_str());
    std::fprintf(stderr, "gamebox: soak: %s seed %llu frame %lld: %s\nreplay: %s\n", scene.c_str(),
                 static_cast<unsigned long long>(o.seed), run.frame, fault.c_str(), ReplayCommand(run).c_str());
    return finish(1);
}
}  // namespace

int RunSoak(const Options& o) {
    std::vector<std::string> scenes;
    if (o.scene.empty() || o.scene == "all") {
        for (auto& s : engine::Scenes::Registered()) scenes.push_back(s.game + "/" + s.name);
    } else {
        std::string full, err;
        if (!ResolveScene(o.scene, full, err)) return Fail(err);
        scenes.push_back(full);
    }
    // Options that only some scenes take, and --set fields, do not go with random play of any scene.
    bool sceneBound = !o.sets.empty();
    std::string names;
    for (const std::string& n : SceneOptionNames()) {
        names += (names.empty() ? "--" : ", --") + n;
        sceneBound = sceneBound || o.gameOptions.count(n) > 0;
    }
    if (sceneBound)
        return Fail("--soak: plays every scene as it starts; " +
                    (names.empty() ? std::string("--set does") : names + " and --set do") + " not go with it");
    if (std::string err = CheckOutputs(o); !err.empty()) return Fail(err);
    engine::BootOptions bo;
    bo.headless = true;
    bo.seed = o.seed;
    bo.memorySettings = true;  // random play never touches the player's store
    engine::Boot(bo);
    // Every kept answer is checked against a fresh one; a stale one is an
    // error line, which ends the run as a fault with its replay.
    engine::CheckedCaches::SetMode(engine::CheckedCaches::Mode::Report);
#ifdef GAMEBOX_SOAK_SANITIZED
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
    engine::Script replay;
    if (!o.script.empty()) {
        std::string err;
        if (scenes.size() != 1) return Fail("--soak --script: replays one scene; name it with --scene");
        if (!replay.Load(o.script, err)) return Fail(err);
    }
    bool progress = isatty(2) && o.frames >= 10000;
    for (auto& s : scenes) {
        int r = SoakScene(o, s, progress, o.script.empty() ? nullptr : &replay);
        if (r != 0) return r;
    }
    std::fprintf(stderr, "soak: %zu scenes, %lld frames each, seed %llu: clean\n", scenes.size(), o.frames,
                 static_cast<unsigned long long>(o.seed));
    return 0;
}

}  // namespace app
