#pragma once
namespace sandbox {
// Registers the scene "sandbox/World" and lists the game in the hub.
void RegisterScenes();
}  // namespace sandbox
