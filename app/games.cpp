/*
 * Registers the demo scenes and the listed games at most once, and puts the scene's name before
 * its game's refusal.
 */
#include "app/games.h"
#include "app/demo_scene.h"
#include "engine/core/game_options.h"

namespace app {

void RegisterAllGames() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterDemoScenes();
    RegisterListedGames();
}

std::string SceneCannotOpen(const std::string& full) {
    std::string why = engine::SceneCheck(full);
    return why.empty() ? "" : "scene " + full + ": " + why;
}

}  // namespace app
