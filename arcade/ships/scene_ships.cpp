#include "arcade/ships/scene_ships.h"
#include "arcade/ships/game_start.h"
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/ui/ui.h"

namespace ships {

using namespace engine;

void BuildDuelScene(Scene&) {
    Object* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographic = true;
    c->orthographicSize = 8;  // 9 x 16 units upright
    c->backgroundColor = Color::Hex(0x0b1124);

    DuelField f = BuildDuelField();

    Object* screen = CreateObject("GameStart");
    auto* gs = screen->AddComponent<GameStart>();
    screen->AddComponent<AudioSource>();
    gs->playerAI1 = f.ai1;
    gs->playerAI2 = f.ai2;
    gs->field = f.root;

    Object* canvas = CreateObject("SetupCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    gs->plUI1 = BuildSetupPanel(canvas, gs, 1, *f.ai1);
    gs->plUI2 = BuildSetupPanel(canvas, gs, 2, *f.ai2);
}

}  // namespace ships
