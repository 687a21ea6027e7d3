#pragma once
// What must hold after every frame of the hub, whatever the input (checked by
// random play, gamebox --soak).
namespace hub {
void RegisterInvariants();
}  // namespace hub
