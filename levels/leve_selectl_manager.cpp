#include "levels/leve_selectl_manager.h"
#include <string>
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "levels/load_manager.h"
#include "levels/stand_in_catalogue.h"
#include "puzzle/global_m.h"

namespace puzzle {

int LeveSelectlManager::loadOnStart = -1;

void LeveSelectlManager::SaveLevel(int lvl, bool win, int stars, int score) {
    auto& s = engine::Settings();
    const std::string n = std::to_string(lvl);
    if (win && s.GetInt("Win" + n) == 0) s.SetInt("Win" + n, 1);
    if (stars > 0 && s.GetInt("Stars" + n) < stars) s.SetInt("Stars" + n, stars);
    if (s.GetInt("Score" + n) < score) s.SetInt("Score" + n, score);
}

void LeveSelectlManager::LoadLevelNow(int ln) {
    loadOnStart = ln;
    if (ln == GlobalM::levelNow.levelGame && ln > 0)
        GlobalM::SetNextLevel(GlobalM::levelNow);
    else
        GlobalM::SetNextLevel(StandInLevel(ln));
    loadOnStart = -1;
    // In the background, so the game scene being left is gone first.
    engine::AsyncOp op = engine::Scenes::LoadAsync("puzzle/Game", engine::LoadMode::Additive);
    op->completed = [](engine::AsyncOperation&) {
        if (engine::Scene* s = engine::Scenes::Find("puzzle/Game")) engine::Scenes::SetActive(s);
    };
    LoadManager::PauseStart(op);
}

}  // namespace puzzle
