/*
 * Puts one scene, built by BuildWorldScene, under "sandbox/World" and adds a hub card naming that
 * same path, so the two strings must match.
 */
#include "sandbox/register.h"
#include "engine/core/scene.h"
#include "sandbox/invariants.h"
#include "sandbox/scene_world.h"

namespace sandbox {

void RegisterScenes() {
    RegisterInvariants();
    engine::Scenes::Register("sandbox", "World", BuildWorldScene);
    engine::Scenes::RegisterGame({"sandbox", "Sandbox", "sandbox/World", "Roam, ride platforms, gather and survive",
                                  engine::Color::Hex(0x7bd389), engine::CardPicture::Walker});
}

}  // namespace sandbox
