#include "app/games.h"
#include "app/demo_scene.h"
#include "engine/core/log.h"
#include "levels/catalogue.h"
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

std::string SceneCannotOpen(const std::string& full) {
    if (full != "puzzle/Game" && full != "puzzle/LevelSelect") return "";
    std::string why;
    // The reason comes back in the one line of the caller, not as the asset loader's warning too.
    engine::SetLogEcho(false);
    const bool ok = puzzle::ShippedCatalogue(&why) != nullptr;
    engine::SetLogEcho(true);
    return ok ? "" : "scene " + full + ": " + why;
}

}  // namespace app
