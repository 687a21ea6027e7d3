#include "app/games.h"
#include "app/demo_scene.h"
#include "engine/core/log.h"

#if GAMEBOX_HAS_HUB
#include "app/hub/register.h"
#endif
#if GAMEBOX_HAS_PUZZLE
#include "puzzle/register.h"
#endif
#if GAMEBOX_HAS_JEWEL
#include "jewel/register.h"
#endif
#if GAMEBOX_HAS_ZONEMAP
#include "zonemap/register.h"
#endif
#if GAMEBOX_HAS_MERGE
#include "arcade/merge/register.h"
#endif
#if GAMEBOX_HAS_BLOCKS
#include "arcade/blocks/register.h"
#endif
#if GAMEBOX_HAS_ASTEROIDS
#include "arcade/asteroids/register.h"
#endif
#if GAMEBOX_HAS_SHIPS
#include "arcade/ships/register.h"
#endif
#if GAMEBOX_HAS_SANDBOX
#include "sandbox/register.h"
#endif

namespace app {

void RegisterAllGames() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterDemoScenes();
#if GAMEBOX_HAS_HUB
    hub::RegisterScenes();
#endif
#if GAMEBOX_HAS_PUZZLE
    puzzle::RegisterScenes();
#endif
#if GAMEBOX_HAS_JEWEL
    jewel::RegisterScenes();
#endif
#if GAMEBOX_HAS_ZONEMAP
    zonemap::RegisterScenes();
#endif
#if GAMEBOX_HAS_MERGE
    merge::RegisterScenes();
#endif
#if GAMEBOX_HAS_BLOCKS
    blocks::RegisterScenes();
#endif
#if GAMEBOX_HAS_ASTEROIDS
    asteroids::RegisterScenes();
#endif
#if GAMEBOX_HAS_SHIPS
    ships::RegisterScenes();
#endif
#if GAMEBOX_HAS_SANDBOX
    sandbox::RegisterScenes();
#endif
}

std::string ApplyLevelOption(int level) {
#if GAMEBOX_HAS_PUZZLE
    return puzzle::ApplyCommandLineLevel(level);
#else
    (void)level;
    return "--level: the puzzle is not part of this build";
#endif
}

std::string ApplyAdsOption(const std::string& mode) {
#if GAMEBOX_HAS_PUZZLE
    return puzzle::ApplyAdsMode(mode);
#else
    (void)mode;
    return "--ads: the puzzle is not part of this build";
#endif
}

}  // namespace app
