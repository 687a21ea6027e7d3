#include "app/run_setup.h"
#include "app/cli.h"
#include "engine/run/dump.h"

namespace app {

CommandLineSets::CommandLineSets(std::vector<std::string> sets) : sets_(std::move(sets)) {
    if (sets_.empty()) return;
    engine::World::Get().AddSystem(this);
    installed_ = true;
}

CommandLineSets::~CommandLineSets() {
    if (installed_) engine::World::Get().RemoveSystem(this);
}

std::string CommandLineSets::Apply(bool final) {
    for (auto& s : sets_) {
        std::string path, type, field, js;
        SplitSet(s, path, type, field, js);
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

void CommandLineSets::AfterStarts() {
    if (done_) return;
    done_ = true;
    error_ = Apply(true);
}

}  // namespace app
