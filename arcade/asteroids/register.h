#pragma once
namespace asteroids {
// Registers the scene "asteroids/Asteroids" and lists the game in the hub.
void RegisterScenes();
}  // namespace asteroids
