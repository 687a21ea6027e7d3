/*
 * Sets up a level button from stored progress and, when clicked, raises the loading curtain and
 * passes the button's record on to be started.
 */
#include "levels/level_start.h"
#include <string>
#include "engine/core/settings.h"
#include "levels/leve_selectl_manager.h"
#include "levels/load_manager.h"

namespace puzzle {

void LevelStart::Start() {
    if (numTxt) numTxt->text = std::to_string(level.levelGame);
    if (!manager) manager = LeveSelectlManager::Find();
    auto& s = engine::Settings();
    kStarsAct(LeveSelectlManager::StoredStars(numLvl));
    // Level 1 is always open; level 5 opens once "Win4" is stored as 1. The unlock check goes by
    // numLvl, while the label shows the record's own number.
    if (numLvl == 1 || s.GetInt("Win" + std::to_string(numLvl - 1)) == 1) {
        if (green) green->SetActive(true);
        disabled = false;
    }
    if (lockGO) lockGO->SetActive(disabled);
    if (disabled && numTxt) numTxt->color = numTxt->color.WithAlpha(0.4f);
}

void LevelStart::kStarsAct(int kstars) {
    for (int i = 0; i < 3; ++i)
        if (starts[static_cast<size_t>(i)]) starts[static_cast<size_t>(i)]->SetActive(kstars > i);
}

void LevelStart::ClickMe(bool ignore) {
    if (disabled && !ignore) return;
    LoadManager::ShowCurtain(true);
    if (!manager) manager = LeveSelectlManager::Find();
    if (manager) manager->PlayClip();
    // The copy still shares its lists with the button's record.
    LeveSelectlManager::LoadLevel(LevelM3(level));
}

void LevelStart::Visit(engine::Inspector& v) {
    FIELD(numLvl);
    FIELD(disabled);
    FIELD(numTxt);
    FIELD(green);
    FIELD(manager);
}

}  // namespace puzzle
