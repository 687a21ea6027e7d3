#pragma once
// The jewel title scene: pulsing logo, best score and level, play button.
#include "engine/core/scene.h"

namespace jewel {

void BuildTitleScene(engine::Scene& scene);

}  // namespace jewel
