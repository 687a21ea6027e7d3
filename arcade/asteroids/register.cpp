/*
 * Makes the game known to the engine: its invariants, the scene with its builder, and the hub
 * card, which finds the scene by the path "asteroids/Asteroids".
 */
#include "arcade/asteroids/register.h"
#include "arcade/asteroids/invariants.h"
#include "arcade/asteroids/scene_asteroids.h"
#include "engine/core/scene.h"

namespace asteroids {

void RegisterScenes() {
    RegisterInvariants();
    engine::Scenes::Register("asteroids", "Asteroids", BuildAsteroidsScene);
    engine::Scenes::RegisterGame({"asteroids", "Asteroid Hop", "asteroids/Asteroids",
                                  "Tap the drifting rocks and climb the sky", engine::Color::Hex(0x5ee7ff),
                                  engine::CardPicture::Rocks});
}

}  // namespace asteroids
