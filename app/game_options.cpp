/*
 * Carries the games' own options from the registry to the run. The functions walk
 * CommandLineGameOptions, so registration order decides which option is applied, asked or refused
 * first. A name can be registered more than once; the command line shows the first, while
 * ApplySceneOptions looks up the one that belongs to the scene.
 */
#include "app/game_options.h"
#include <set>

namespace app {

std::vector<const engine::GameOption*> CommandLineGameOptions() {
    std::vector<const engine::GameOption*> out;
    std::set<std::string> names;
    // insert reports false for a name already seen, which drops later duplicates. The pointers
    // refer to the registry's own entries, so they hold only while those stay in place.
    for (const engine::GameOption& g : engine::GameOptions())
        if (names.insert(g.name).second) out.push_back(&g);
    return out;
}

engine::OptionRun OptionRunOf(const Options& o, const std::string& full) {
    engine::OptionRun run;
    run.given = o.gameOptions;
    run.headless = o.headless;
    run.scene = full;
    run.seed = o.seed;
    run.dt = o.dt;
    run.dataDir = o.dataDir;
    run.record = o.record;
    return run;
}

std::string SceneOpenedByOptions(const Options& o) {
    for (const engine::GameOption* g : CommandLineGameOptions())
        if (!g->opens.empty() && o.gameOptions.count(g->name)) return g->opens;
    return "";
}

std::vector<std::string> SceneOptionNames() {
    std::vector<std::string> out;
    for (const engine::GameOption* g : CommandLineGameOptions())
        if (!engine::ScenesTakingOption(g->name).empty()) out.push_back(g->name);
    return out;
}

std::string ApplySceneOptions(const Options& o, const std::string& full) {
    for (const engine::GameOption* first : CommandLineGameOptions()) {
        auto it = o.gameOptions.find(first->name);
        if (it == o.gameOptions.end()) continue;
        // The scene's own registration may differ from the first one, so its apply is the one to
        // call.
        const engine::GameOption* g = engine::FindGameOption(full, first->name);
        if (!g) {
            std::string takers;
            for (auto& s : engine::ScenesTakingOption(first->name)) takers += (takers.empty() ? "" : ", ") + s;
            return "--" + first->name + ": scene " + full + " does not take it" +
                   (takers.empty() ? "" : " (only " + takers + ")");
        }
        if (!g->apply) continue;
        // Stops at the first refusal; options before it have already been applied. RunHeadless
        // calls this twice, so applying again must be harmless.
        if (std::string err = g->apply(it->second); !err.empty()) return err;
    }
    return "";
}

void ApplyOptionsToSettings(const Options& o) {
    for (const engine::GameOption* g : CommandLineGameOptions()) {
        auto it = o.gameOptions.find(g->name);
        if (it != o.gameOptions.end() && g->applyToSettings) g->applyToSettings(it->second);
    }
}

OptionPlayer MakeOptionPlayer(const Options& o, const std::string& full, std::string& error) {
    error.clear();
    engine::OptionRun run = OptionRunOf(o, full);
    for (const engine::GameOption* g : CommandLineGameOptions()) {
        const engine::OptionValue* v = run.Given(g->name);
        if (!v || !g->player) continue;
        OptionPlayer p{g->name, g->player(*v, run, error)};
        // An option that gives neither a player nor an error lets the next one try. With an error
        // the caller must ignore the player.
        if (!error.empty() || p.player) return p;
    }
    return {};
}

}  // namespace app
