/*
 * Checks a run's output paths and --set values before the run, and applies the sets to the world.
 * CommandLineSets tries them twice: BeforeFirstFrame forgives objects that are not there yet, and
 * AfterStarts, as a world system, tries once more and keeps the error. CheckSetValues belongs
 * before both, because Apply does not look at SplitSet's result.
 */
#include "app/run_setup.h"
#include "app/cli.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/run/boot.h"
#include "engine/run/dump.h"
#include "engine/run/input_limits.h"

namespace app {

CommandLineSets::CommandLineSets(std::vector<std::string> sets) : sets_(std::move(sets)) {
    if (sets_.empty()) return;
    engine::World::Get().AddSystem(this);
    installed_ = true;
}

// With no sets the constructor added nothing, so there is nothing to remove.
CommandLineSets::~CommandLineSets() {
    if (installed_) engine::World::Get().RemoveSystem(this);
}

std::string CommandLineSets::Apply(bool final) {
    for (auto& s : sets_) {
        std::string path, type, field, js;
        SplitSet(s, path, type, field, js);
        // Parsing without exceptions: 3 becomes a number, while a bare word such as red is
        // discarded and then kept as a string.
        engine::Json v = engine::Json::parse(js, nullptr, false);
        if (v.is_discarded()) v = js;  // a bare word is a string
        std::string err = engine::SetField(path, type, field, v);
        // Before the first frame only a bad value counts; the object may come later.
        bool missing = err.rfind("no object ", 0) == 0 || err.rfind("no component ", 0) == 0;
        if (!err.empty() && (final || !missing)) return "--set " + s + ": " + err;
    }
    return "";
}

std::string CommandLineSets::BeforeFirstFrame() { return Apply(false); }

std::string CheckOutputs(const Options& o) {
    struct Output {
        const char* option;
        std::string path;
    };
    std::vector<Output> outs;
    if (!o.dump.empty() && o.dump != "-") outs.push_back({"--dump", o.dump});
    if (!o.shot.empty()) outs.push_back({"--shot", o.shot});
    if (!o.record.empty()) outs.push_back({"--record", o.record});
    if (o.soak && !o.faultScript.empty()) outs.push_back({"--fault-script", o.faultScript});
    const std::string store = engine::DefaultSettingsPath(o.dataDir);
    // Each output is compared only with those before it, so a clashing pair is reported once,
    // under the later option.
    for (size_t i = 0; i < outs.size(); ++i) {
        const Output& out = outs[i];
        // The recording's messages have always named their option.
        const std::string what = (std::string(out.option) == "--record" ? "--record: " : "") + out.path;
        std::string why = engine::WhyNotWritable(out.path);
        if (!why.empty()) return what + ": cannot be written (" + why + ")";
        for (size_t j = 0; j < i; ++j)
            if (engine::SameFile(out.path, outs[j].path))
                return what + ": " + out.option + " and " + outs[j].option + " name the same file";
        if (!o.script.empty() && engine::SameFile(out.path, o.script))
            return what + ": " + out.option + " names the input script";
        // The empty suffix is the store itself; the others are files that lie beside it, which an
        // output must not overwrite either.
        for (const char* part : {"", "-wal", "-shm", "-journal", ".lock"})
            if (engine::SameFile(out.path, store + part)) return what + ": " + out.option + " names the settings store";
    }
    return "";
}

std::string CheckSetValues(const Options& o) {
    for (auto& s : o.sets) {
        std::string path, type, field, js;
        if (!SplitSet(s, path, type, field, js)) return "--set " + s + ": expected Path:Type.field=JSON";
        if (std::string deep = engine::JsonNestingProblem(js); !deep.empty()) return "--set " + s + ": " + deep;
    }
    return "";
}

// Tries the sets on a throwaway headless run with settings in memory, closed before and after so
// that the trial's store does not carry over.
std::string CheckSetsOnScene(const Options& o, const std::string& full) {
    if (o.sets.empty()) return "";
    engine::Settings().Close();
    engine::BootOptions bo;
    bo.headless = true;
    bo.seed = o.seed;
    bo.memorySettings = true;
    engine::Boot(bo);
    // What this trial run logs is not the run's: it is kept off the terminal
    // and out of the dump.
    engine::SetLogEcho(false);
    std::string err;
    {
        // Declared before sets, so it is destroyed after them: the system leaves the world before
        // the world is torn down.
        WorldTeardown teardown;
        if (!engine::Scenes::Load(full)) {
            err = "scene \"" + full + "\" could not be loaded";
        } else {
            CommandLineSets sets(o.sets);
            err = sets.BeforeFirstFrame();
            if (err.empty()) {
                // One frame lets AfterStarts run, so a target still missing by then shows up in
                // error().
                engine::StepFrame(o.dt);
                err = sets.error();
            }
        }
    }
    engine::ClearLog();
    engine::SetLogEcho(true);
    engine::Settings().Close();
    return err;
}

// Runs its work once; later frames must not overwrite what the game has changed since.
void CommandLineSets::AfterStarts() {
    if (done_) return;
    done_ = true;
    error_ = Apply(true);
}

}  // namespace app
