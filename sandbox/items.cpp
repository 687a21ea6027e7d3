#include "sandbox/items.h"
#include "sandbox/game_manager.h"
#include "sandbox/player_controller.h"

namespace sandbox {

using namespace engine;

namespace {
// Takes a used-up item out of the character's inventory and destroys it.
void UseUp(InventoryItemBase* item, PlayerController* player) {
    if (player->Inventory) player->Inventory->RemoveItem(item);
    Destroy(item->gameObject());
}
}  // namespace

void FirstAid::OnUse() {
    GameManager* gm = GameManager::Get();
    if (!gm || !gm->Player) return;
    gm->Player->Rehab(HealthPoints);
    UseUp(this, gm->Player.get());
}

void Food::OnUse() {
    GameManager* gm = GameManager::Get();
    if (!gm || !gm->Player) return;
    gm->Player->Eat(FoodPoints);
    UseUp(this, gm->Player.get());
}

}  // namespace sandbox
