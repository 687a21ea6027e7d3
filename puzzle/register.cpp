/*
 * Enters the game's scenes and hub card in the engine's registries, and turns the command line's
 * level and advert choices into state kept by GlobalM and AdService. Both Apply functions return a
 * message on failure and leave that state as it was.
 */
#include "puzzle/register.h"
#include "engine/core/scene.h"
#include "levels/ad_service.h"
#include "levels/catalogue.h"
#include "levels/level_handoff.h"
#include "levels/scenes.h"
#include "puzzle/command_options.h"
#include "puzzle/global_m.h"
#include "puzzle/invariants.h"
#include "puzzle/scene_game.h"

namespace puzzle {

void RegisterScenes() {
    RegisterInvariants();
    // The same setter that --level calls below, so a level handed over by either route ends up in
    // one place.
    SetLevelTaker(&GlobalM::SetNextLevel);
    RegisterFlowScenes();
    // Default options, so spawners and interface are built; the returned GameScene is dropped.
    engine::Scenes::Register("puzzle", "Game", [](engine::Scene&) { BuildGameScene(); });
    engine::GameInfo game{"puzzle",
                          "Shape Drop",
                          "puzzle/MainMenu",
                          "Swap falling shapes into lines of three",
                          engine::Color::Hex(0x3c6df0),
                          engine::CardPicture::Figures};
    // Every screen has one labelled way back, and Escape means the same.
    game.usesEscape = true;
    game.ownsBack = true;
    engine::Scenes::RegisterGame(game);
    RegisterCommandOptions();
}

std::string ApplyCommandLineLevel(int n) {
    std::string why;
    const Catalogue* c = ShippedCatalogue(&why);
    if (!c) return "--level " + std::to_string(n) + ": no level catalogue (" + why + ")";
    LevelM3 level;
    // The message takes its upper bound from the loaded catalogue, not from kLevelCount.
    if (!CatalogueLevel(n, level))
        return "--level " + std::to_string(n) + ": the catalogue has levels 1 to " + std::to_string(c->count());
    GlobalM::SetNextLevel(level);
    return "";
}

std::string ApplyAdsMode(const std::string& mode) {
    AdMode m;
    if (!AdModeFromName(mode, m)) return "--ads " + mode + ": expected normal, never, fail or instant";
    AdService::startMode = m;
    return "";
}

}  // namespace puzzle
