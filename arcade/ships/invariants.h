#pragma once
// What must hold after every frame of this game, whatever the input (checked
// by random play, gamebox --soak).
namespace ships {
void RegisterInvariants();
}  // namespace ships
