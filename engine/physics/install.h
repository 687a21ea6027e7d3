#pragma once
// Hooks the 2D and 3D physics worlds into the frame loop (Boot calls these).

namespace engine {
void InstallPhysics2D();
void InstallPhysics3D();
}  // namespace engine
