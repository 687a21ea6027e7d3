/*
 * Hides the panel until the character's death event shows it, and reloads the active scene on
 * restart; without a player it only hides the panel.
 */
#include "sandbox/death_panel.h"
#include "engine/core/scene.h"
#include "sandbox/player_controller.h"

namespace sandbox {

using namespace engine;

void DeathPanel::Start() {
    if (Panel) Panel->SetActive(false);
    if (!Player) return;
    Ref<DeathPanel> self(this);
    Player->PlayerDied.push_back([self](PlayerController&) {
        if (self && self->Panel) self->Panel->SetActive(true);
    });
}

void DeathPanel::Restart() { Scenes::ReloadActive(); }

}  // namespace sandbox
