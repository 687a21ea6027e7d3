/*
 * Builds the duel scene: camera, field, the GameStart object, then a canvas with both setup
 * panels. The order matters, since GameStart takes the controllers and the root from the finished
 * field, and the panels read the controllers' distances and bind to GameStart.
 */
#include "arcade/ships/scene_ships.h"
#include "arcade/ships/game_start.h"
#include "engine/audio/audio.h"
#include "engine/kit/kit.h"
#include "engine/ui/ui.h"

namespace ships {

using namespace engine;

void BuildDuelScene(Scene&) {
    // 9 x 16 units upright; on a narrower screen the view grows taller.
    kit::OrthoCamera({.orthographicSize = 8, .backgroundColor = Color::Hex(0x0b1124), .minHalfWidth = 4.5f});

    DuelField f = BuildDuelField();

    Object* screen = CreateObject("GameStart");
    auto* gs = screen->AddComponent<GameStart>();
    screen->AddComponent<AudioSource>();
    gs->playerAI1 = f.ai1;
    gs->playerAI2 = f.ai2;
    gs->field = f.root;

    Object* canvas = kit::Canvas({.name = "SetupCanvas", .sortingOrder = 10});
    gs->plUI1 = BuildSetupPanel(canvas, gs, 1, *f.ai1);
    gs->plUI2 = BuildSetupPanel(canvas, gs, 2, *f.ai2);
}

}  // namespace ships
