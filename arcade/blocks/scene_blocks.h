#pragma once
// The block puzzle scene: camera, board, background cells, tray with three
// spawn points, the piece templates and the manager.
#include "engine/core/scene.h"

namespace blocks {

constexpr float kPitch = 0.66f;     // cell pitch, world units
constexpr float kBoardTop = 4.5f;   // upper edge of the board
constexpr float kSpawnY = -5.75f;   // spawn points, under the board
constexpr float kSpawnGap = 2.35f;  // spawn points apart
constexpr float kTrayY = -4.15f;    // middle of the tray
constexpr float kTrayHeight = 3.3f;

void BuildBlocksScene(engine::Scene& scene);

}  // namespace blocks
