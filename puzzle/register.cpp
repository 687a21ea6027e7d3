#include "puzzle/register.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "levels/stand_in_catalogue.h"
#include "puzzle/global_m.h"
#include "puzzle/scene_game.h"

namespace puzzle {

void RegisterScenes() {
    engine::Scenes::Register("puzzle", "Game", [](engine::Scene&) { BuildGameScene(); });
    engine::Scenes::RegisterGame({"puzzle", "Shape Drop", "puzzle/Game",
                                  "Swap falling shapes into lines of three", engine::Color::Hex(0x3c6df0)});
}

void ApplyCommandLineLevel(int n) {
    if (n < 1) {
        engine::Logf("--level {0}: levels start at 1", n);
        return;
    }
    GlobalM::SetNextLevel(StandInLevel(n));
}

}  // namespace puzzle
