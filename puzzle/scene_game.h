#pragma once
// The scene "Game": camera, board, spawn points and floor anchors, manager
// object (board controller, level manager, advert glue), sound sequencer and
// the interface.
#include <vector>
#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "puzzle/game_templates.h"

namespace puzzle {

class MatchGM;
class GlobalM;

struct GameSceneOptions {
    bool spawners = true;  // tests build fixed boards without new figures
    bool interface = true;
};

struct GameScene {
    engine::Camera* camera = nullptr;
    MatchGM* match = nullptr;
    GlobalM* global = nullptr;
    std::vector<engine::Object*> spawners;  // one per column
    std::vector<engine::Object*> floors;    // one per column
    GameTemplates templates;
};

// Builds the scene's objects into the active scene.
GameScene BuildGameScene(const GameSceneOptions& options = {});

// The shares of a level's score reference that earn its first and second
// star (the level manager's k1 and k2); the whole reference earns the third.
constexpr float kFirstStarShare = 0.4f;
constexpr float kSecondStarShare = 0.7f;

// Board geometry: column x's centre, the floor anchors' height and the cell pitch.
constexpr float kBoardLeft = -3.5f;
constexpr float kFloorY = -5.0f;
inline float ColumnX(int x) { return kBoardLeft + static_cast<float>(x) * kCellPitch; }
// Centre of row y (0 top, 7 bottom) when the column's floor is not raised.
inline float RowY(int y) { return kFloorY + kCellPitch * static_cast<float>(8 - y); }

}  // namespace puzzle
