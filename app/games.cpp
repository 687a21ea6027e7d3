/*
 * Registers the demo scene and the listed games once per process, and passes the level and advert
 * options on to the puzzle.
 */
#include "app/games.h"
#include "app/demo_scene.h"
#include "puzzle/register.h"

namespace app {

void RegisterAllGames() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterDemoScenes();
    RegisterListedGames();
}

std::string ApplyLevelOption(int level) { return puzzle::ApplyCommandLineLevel(level); }

std::string ApplyAdsOption(const std::string& mode) { return puzzle::ApplyAdsMode(mode); }

}  // namespace app
