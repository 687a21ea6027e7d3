/*
 * Keeps two process-wide registries: a list of options in registration order, and a map from scene
 * name to its check. Lookups scan the list from the front, so where several entries fit, the
 * earliest registered wins.
 */
#include "engine/core/game_options.h"

namespace engine {
namespace {
std::vector<GameOption>& OptionList() {
    static std::vector<GameOption> all;
    return all;
}
std::map<std::string, std::function<std::string()>>& SceneChecks() {
    static std::map<std::string, std::function<std::string()>> all;
    return all;
}
}  // namespace

const OptionValue* OptionRun::Given(const std::string& name) const {
    auto it = given.find(name);
    return it == given.end() ? nullptr : &it->second;
}

void RegisterGameOption(GameOption option) {
    for (auto& o : OptionList())
        if (o.game == option.game && o.name == option.name) {
            // Overwriting in place keeps the option's position, and with it the help order and
            // which of two same-named options is found first.
            o = std::move(option);
            return;
        }
    OptionList().push_back(std::move(option));
}

const std::vector<GameOption>& GameOptions() { return OptionList(); }

void UnregisterGameOptions(const std::string& game) {
    auto& all = OptionList();
    std::erase_if(all, [&](const GameOption& o) { return o.game == game; });
    // The slash limits the prefix to whole game names: "puzzle/" matches "puzzle/Game" but not
    // "puzzle2/Game".
    std::erase_if(SceneChecks(), [&](const auto& c) { return c.first.rfind(game + "/", 0) == 0; });
}

const GameOption* FindGameOption(const std::string& fullScene, const std::string& name) {
    // The result points into the list, so it holds only until an option is next registered or
    // unregistered.
    for (auto& o : OptionList())
        if (o.name == name && (o.scene.empty() || o.scene == fullScene)) return &o;
    return nullptr;
}

std::vector<std::string> ScenesTakingOption(const std::string& name) {
    std::vector<std::string> out;
    for (auto& o : OptionList())
        if (o.name == name && !o.scene.empty()) out.push_back(o.scene);
    return out;
}

void RegisterSceneCheck(const std::string& fullScene, std::function<std::string()> whyNot) {
    SceneChecks()[fullScene] = std::move(whyNot);
}

std::string SceneCheck(const std::string& fullScene) {
    auto it = SceneChecks().find(fullScene);
    return it == SceneChecks().end() ? "" : it->second();
}

}  // namespace engine
