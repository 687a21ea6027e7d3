/*
 * Makes the duel known to the engine: its invariants, its scene and its hub entry, whose
 * "ships/Duel" must match the scene's group and name.
 */
#include "arcade/ships/register.h"
#include "arcade/ships/invariants.h"
#include "arcade/ships/scene_ships.h"
#include "engine/core/scene.h"

namespace ships {

void RegisterScenes() {
    RegisterInvariants();
    engine::Scenes::Register("ships", "Duel", BuildDuelScene);
    engine::Scenes::RegisterGame({"ships", "Ship Duel", "ships/Duel", "Program two ships, then watch them fight",
                                  engine::Color::Hex(0xf72585), engine::CardPicture::Ships});
}

}  // namespace ships
