// Hooks the 2D and 3D physics worlds into the frame loop.
#include "engine/physics/install.h"
#include "engine/physics/world2d.h"
#include "engine/physics/world3d.h"

namespace engine {
void InstallPhysics2D() { World::Get().AddSystem(&phys::World2D::Get()); }
void InstallPhysics3D() { World::Get().AddSystem(&phys::World3D::Get()); }
}  // namespace engine
