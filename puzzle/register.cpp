#include "puzzle/register.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene_options.h"
#include "levels/stand_in_catalogue.h"
#include "puzzle/global_m.h"
#include "puzzle/scene_game.h"

namespace puzzle {

void RegisterScenes() {
    engine::Scenes::Register("puzzle", "Game", [](engine::Scene&) { BuildGameScene(); });
    engine::Scenes::RegisterGame({"puzzle", "Shape Drop", "puzzle/Game",
                                  "Swap falling shapes into lines of three", engine::Color::Hex(0x3c6df0)});
    engine::RegisterSceneOption({"puzzle", "Game", "level", [](long n) -> std::string {
                                     if (n < 1) return "levels are numbered from 1";
                                     if (n > kLevelCount) return "levels are numbered 1 to " + std::to_string(kLevelCount);
                                     ApplyCommandLineLevel(static_cast<int>(n));
                                     return "";
                                 }});
}

void ApplyCommandLineLevel(int n) {
    if (n < 1) {
        engine::LogErrorf("--level {0}: levels start at 1", n);
        return;
    }
    GlobalM::SetNextLevel(StandInLevel(n));
}

}  // namespace puzzle
