#pragma once
// The merge scene: camera, board frame, empty slots, the tile template and the manager.
#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace merge {

// Cell pitch and the top-left cell centre of the scene's board.
constexpr float kPitch = 1.3f;
constexpr float kBoardCentreY = -0.3f;

engine::TemplateRef MakeTileTemplate();
void BuildMergeScene(engine::Scene& scene);

}  // namespace merge
