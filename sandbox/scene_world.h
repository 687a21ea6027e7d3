#pragma once
#include "engine/core/scene.h"

namespace sandbox {
// The sandbox world: ground, blocks, items, a crate, damage zones, moving
// platforms, the character with its follow camera and the heads-up display.
void BuildWorldScene(engine::Scene& scene);
}  // namespace sandbox
