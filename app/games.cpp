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

void ApplyLevelOption(int level) { puzzle::ApplyCommandLineLevel(level); }

}  // namespace app
