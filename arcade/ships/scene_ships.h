#pragma once
// The ship duel's scene: the setup screen's two panels over the duel field.
#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace ships {

class GameStart;
class SetupMode;
class ShipsAI;

constexpr int kObstacleLayer = 9;  // what the ships' forward probes see
constexpr int kShipLayer = 10;
constexpr int kBulletLayer = 11;

struct DuelField {
    engine::Object* root = nullptr;
    ShipsAI* ai1 = nullptr;
    ShipsAI* ai2 = nullptr;
};

// A bullet in the shooter's colour: a small 2D trigger that flies along its facing.
engine::TemplateRef MakeBulletTemplate(engine::Color colour);
// The arena with its walls and obstacles, both ships with their aiming
// crosses, and the top bar; hidden until the duel starts.
DuelField BuildDuelField();
// A player's setup panel on `canvas`: one card per distance band with sliders
// for speed, shoot, forward and right, a random program and the accept control.
engine::Object* BuildSetupPanel(engine::Object* canvas, GameStart* gs, int player, const ShipsAI& ai);

// The preset face of a setup panel: a card per preset and the CUSTOM choice.
engine::Object* BuildPresetCards(engine::Object* panel, SetupMode* mode, engine::Color accent, engine::Color enemy);

void BuildDuelScene(engine::Scene&);

}  // namespace ships
