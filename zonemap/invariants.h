#pragma once
// What must hold after every frame of the zone map, whatever the input
// (checked by random play, gamebox --soak).
namespace zonemap {
void RegisterInvariants();
}  // namespace zonemap
