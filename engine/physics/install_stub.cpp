// Placeholder until the physics systems exist.
#include "engine/boot.h"
namespace engine {
void InstallPhysics2D() {}
void InstallPhysics3D() {}
}  // namespace engine
