/*
 * Wraps the engine's input recorder for --record. The start call stores the run's settings and a
 * command line that repeats it; the finish call writes the file. Without --record both return ""
 * and do nothing.
 */
#include "app/record_option.h"
#include <fmt/format.h>
#include "app/game_options.h"
#include "engine/run/script.h"

namespace app {

std::string StartRecordOption(const Options& o, const std::string& scene) {
    if (o.record.empty()) return "";
    std::string replay = "gamebox --headless --scene " + scene;
    engine::Json meta = {{"scene", scene}, {"seed", o.seed}, {"dt", o.dt}, {"size", {o.width, o.height}}};
    // The games' options that change what is played: the recording names them, the replay repeats them.
    for (const engine::GameOption* g : CommandLineGameOptions()) {
        if (!g->recorded) continue;
        auto it = o.gameOptions.find(g->name);
        // An option not given is left out of the replay command but still noted in meta, as 0 or
        // "".
        const engine::OptionValue* v = it == o.gameOptions.end() ? nullptr : &it->second;
        if (v) replay += " --" + g->name + " " + (g->whole ? std::to_string(v->number) : v->text);
        meta[g->name] = g->whole ? engine::Json(v ? v->number : 0) : engine::Json(v ? v->text : "");
    }
    replay += " --seed " + std::to_string(o.seed);
    // Size and dt are added only when they differ from 720x1280 and 1/60.
    if (o.width != 720 || o.height != 1280) replay += fmt::format(" --size {}x{}", o.width, o.height);
    if (o.dt != 1.0f / 60.0f) replay += fmt::format(" --dt {}", o.dt);
    // {frames} is plain text here, not a format argument, and goes into meta as it stands.
    replay += " --frames {frames} --script " + o.record;
    meta["replay"] = replay;
    std::string err;
    if (!engine::StartRecording(o.record, meta, err)) return "--record: " + err;
    return "";
}

std::string FinishRecordOption(const Options& o) {
    if (o.record.empty()) return "";
    std::string err;
    if (!engine::FinishRecording(err)) return "--record: " + err;
    return "";
}

}  // namespace app
