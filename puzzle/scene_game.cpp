#include "puzzle/scene_game.h"
#include "engine/kit/kit.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "levels/figure_kinds.h"
#include "levels/monet_match.h"
#include "levels/sound_master_m3.h"
#include "levels/ui_parts.h"
#include "puzzle/fig_gen.h"
#include "puzzle/game_ui.h"
#include "puzzle/global_m.h"
#include "puzzle/layers.h"
#include "puzzle/match_gm.h"
#include "puzzle/select_m.h"

namespace puzzle {

using engine::Color;
using engine::Object;
using engine::Shape;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {

// The board's backdrop: a panel with a checker of cells, and the incoming row above it.
void BuildBackdrop() {
    Object* board = engine::CreateObject("BoardBackdrop");
    board->SetPosition({0, RowY(0) - 3.5f * kCellPitch, 1});
    engine::kit::AddSprite(
        board, {.shape = Shape::RoundedRect, .color = Color::Hex(0x111833), .size = {8.3f, 8.3f}, .sortingOrder = -10});
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            Object* c = engine::CreateObject("Cell", board);
            c->SetPosition({ColumnX(x), RowY(y), 0.9f});
            engine::kit::AddSprite(c, {.shape = Shape::RoundedRect,
                                       .color = (x + y) % 2 ? Color::Hex(0x1d2750) : Color::Hex(0x243064),
                                       .size = {0.96f, 0.96f},
                                       .sortingOrder = -9});
        }
    Object* tray = engine::CreateObject("IncomingRow");
    tray->SetPosition({0, RowY(-1), 1});
    engine::kit::AddSprite(
        tray,
        {.shape = Shape::RoundedRect, .color = Color::Hex(0x0b1024, 0.9f), .size = {8.3f, 1.0f}, .sortingOrder = -10});
}

}  // namespace

GameScene BuildGameScene(const GameSceneOptions& options) {
    // Cells sit on whole rows and half columns: the physics grid's cells
    // are laid around them, so each figure falls in one.
    engine::Physics2D::SetProbeGridOrigin({0, 0.5f});
    GameScene gs;
    GameTemplates& t = gs.templates;
    t = MakeGameTemplates();

    // On a phone narrower than 9:16 the view grows taller, so the board keeps its width.
    gs.camera = engine::kit::OrthoCamera(
        {.orthographicSize = 8, .backgroundColor = parts::colour::kNight, .minHalfWidth = 4.5f});

    BuildBackdrop();

    Object* soundObj = engine::CreateObject("SoundMaster");
    soundObj->AddComponent<SoundMasterM3>();

    // The manager object: the board controller first, so its creation step
    // (which reads the stored booster counts) runs before the level manager's.
    Object* manager = engine::CreateObject("GameManager");
    MatchGM* m = manager->AddComponent<MatchGM>();
    GlobalM* g = manager->AddComponent<GlobalM>();
    manager->AddComponent<MonetMatch>();
    gs.match = m;
    gs.global = g;

    m->figursPref = t.colours();
    m->ringPref = t.of(FigureKind::Ring);
    m->eye = gs.camera;
    m->ll = kFigureMask;
    m->tmpPref = t.popup;
    m->moveAudio = t.settleSound;
    // A tenth of the points -> a tenth of the font size: 1 point 56, 10 points 70, 50 points 100.
    m->curveTxtSize = Curve{{0, 5.5f}, {1, 7}, {5, 10}};
    m->vertPref = t.vert;
    m->horPref = t.hor;
    m->superPref = t.super;
    m->bombPref = t.of(FigureKind::Bomb);

    g->chainPref = t.chain;
    g->startFigurePref = t.byKind();
    g->offectY = kCellPitch;
    g->offectYUp = kCellPitch;
    g->k1 = kFirstStarShare;
    g->k2 = kSecondStarShare;
    g->nowFigure = std::vector<int>(kTargetKinds, 0);

    for (int x = 0; x < 8; ++x) {
        Object* floor = engine::CreateObject("Floor" + std::to_string(x));
        floor->layer = kFigureLayer;
        floor->SetPosition({ColumnX(x), kFloorY, 0});
        floor->AddComponent<engine::BoxCollider2D>()->size = {kFigureCollider, kFigureCollider};
        g->solidDowns.push_back(floor);
        gs.floors.push_back(floor);

        Object* spawn = engine::CreateObject("Spawn" + std::to_string(x));
        spawn->SetPosition({ColumnX(x), RowY(-1), 0});
        auto* area = spawn->AddComponent<engine::BoxCollider2D>();
        area->size = {kFigureCollider, kFigureCollider};
        area->isTrigger = true;
        engine::kit::AddSprite(spawn,
                               {.shape = Shape::Circle, .color = Color::White().WithAlpha(0.3f), .size = {0.3f, 0.3f}});
        if (options.spawners) spawn->AddComponent<FigGen>();
        g->creUps.push_back(spawn);
        gs.spawners.push_back(spawn);
    }

    Object* marker = engine::CreateObject("SelectMarker");
    marker->SetPosition({0, 0, -0.5f});
    auto* sel = marker->AddComponent<SelectM>();
    sel->GM = m;
    Object* visual = engine::CreateObject("Visual", marker);
    engine::kit::AddSprite(visual,
                           {.shape = Shape::RoundedRect, .color = Color::White().WithAlpha(0.22f), .sortingOrder = 8});
    visual->GetComponent<SpriteRenderer>()->outline = 0.08f;
    visual->GetComponent<SpriteRenderer>()->outlineColor = Color::White();
    visual->SetActive(false);
    sel->visual = visual;

    if (options.interface) BuildGameUI(*g, *m);
    return gs;
}

}  // namespace puzzle
