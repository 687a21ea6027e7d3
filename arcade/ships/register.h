#pragma once
namespace ships {
// Registers the scene "ships/Duel" and lists the game in the hub.
void RegisterScenes();
}  // namespace ships
