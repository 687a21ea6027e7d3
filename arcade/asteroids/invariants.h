#pragma once
// What must hold after every frame of this game, whatever the input (checked
// by random play, gamebox --soak).
namespace asteroids {
void RegisterInvariants();
}  // namespace asteroids
