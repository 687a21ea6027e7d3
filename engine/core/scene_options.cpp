/*
 * Keeps one program-wide list of scene options, which registration fills and lookups search by
 * option name and scene.
 */
#include "engine/core/scene_options.h"

namespace engine {
namespace {
std::vector<SceneOption>& SceneOptionList() {
    static std::vector<SceneOption> all;
    return all;
}
}  // namespace

void RegisterSceneOption(SceneOption option) {
    for (auto& o : SceneOptionList())
        if (o.game == option.game && o.scene == option.scene && o.name == option.name) {
            // Registering the same game, scene and name again replaces the entry in its old place,
            // so the search order stays the same.
            o = std::move(option);
            return;
        }
    SceneOptionList().push_back(std::move(option));
}

// "puzzle/Main" is split into game "puzzle" and scene "Main", and the first registered match wins.
// The pointer aims into the list, so a later registration may invalidate it.
const SceneOption* FindSceneOption(const std::string& fullScene, const std::string& name) {
    auto slash = fullScene.find('/');
    std::string game = slash == std::string::npos ? "" : fullScene.substr(0, slash);
    std::string scene = slash == std::string::npos ? fullScene : fullScene.substr(slash + 1);
    for (auto& o : SceneOptionList())
        if (o.name == name && o.game == game && (o.scene.empty() || o.scene == scene)) return &o;
    return nullptr;
}

std::vector<std::string> ScenesTakingOption(const std::string& name) {
    std::vector<std::string> out;
    for (auto& o : SceneOptionList())
        if (o.name == name) out.push_back(o.game + "/" + (o.scene.empty() ? "*" : o.scene));
    return out;
}

}  // namespace engine
