#pragma once
// The jewel game scene: the board behaviour with every template, number and
// sound it plays with, and the frame around the board.
#include "engine/core/scene.h"

namespace jewel {

void BuildGameScene(engine::Scene& scene);

}  // namespace jewel
