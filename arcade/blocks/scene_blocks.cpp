/*
 * Builds the whole block puzzle scene in code: the camera, words and panels first, then the spawn
 * points, then one object that carries the manager and the behaviours working with it. BoardLook,
 * LinesRecord and NoRoomEnd each receive the manager, and NoRoomEnd also receives the record, so
 * the manager is made first and the record before the end. Layout follows the constants in the
 * header: with ten cells a side the board is 6.6 wide and runs from y = 4.5 down to -2.1, and the
 * tray runs from -2.5 to -5.8.
 */
#include "arcade/blocks/scene_blocks.h"
#include "arcade/blocks/board_look.h"
#include "arcade/blocks/gm_tet.h"
#include "arcade/blocks/lines_record.h"
#include "arcade/blocks/no_room_end.h"
#include "arcade/blocks/piece_shapes.h"
#include "engine/kit/end_card.h"
#include "engine/kit/kit.h"
#include "engine/kit/stat_card.h"
#include "engine/kit/view_spread.h"

namespace blocks {

using namespace engine;

namespace {
// Used both for the cell template and for BoardLook's cellColour; the two must agree, so change
// the colour here only.
const Color kCell = Color::Hex(0x2e3656);

// The scene's words stand over the panels.
constexpr int kWordsOrder = 2;

// The pills in the row under the title: a caption on the left, the number on the right.
const kit::StatCardDef kCard{
    .face = {.name = "Card", .shape = Shape::RoundedRect, .color = Color::Hex(0x222842), .size = {2.6f, 0.62f}},
    .caption = {.name = "Caption",
                .pos = {-0.5f, 0, 0},
                .size = {120, 40},
                .fontSize = 22,
                .color = Color::Hex(0x8d96b8),
                .bold = true,
                .sortingOrder = kWordsOrder},
    .value = {.name = "Value",
              .pos = {0.65f, 0, 0},
              .size = {120, 44},
              .fontSize = 36,
              .bold = true,
              .sortingOrder = kWordsOrder}};

// One background cell, 0.594 wide at the 0.66 pitch, which leaves a gap of 0.066 between
// neighbours. Its sorting order 1 keeps it under placed squares, which SquareLook draws from 4 up.
TemplateRef CellTemplate() {
    return MakeTemplate("Cell", [](Object& root) {
        auto* sr = root.AddComponent<SpriteRenderer>();
        sr->sprite.shape = Shape::RoundedRect;
        sr->size = {kPitch * 0.9f, kPitch * 0.9f};
        sr->color = kCell;
        sr->sortingOrder = 1;
    });
}
}  // namespace

void BuildBlocksScene(Scene&) {
    // Looks along +z at the board plane z = 0; narrow phones see the whole board (the view grows taller).
    Camera* cam = kit::OrthoCamera({.backgroundColor = Color::Hex(0x141827), .minHalfWidth = 3.6f});

    // From the top: the title (clear of the home control in the corner), a row
    // with the lines and the best, the board, the tray, the hint.
    const float board = kPitch * GMTet::kSize;
    TextLabel* title = kit::Label(nullptr, {.name = "Title",
                                            .pos = {0, 5.88f, 0},
                                            .text = "BLOCKS",
                                            .fontSize = 64,
                                            .color = Color::Hex(0x00bbf9),
                                            .bold = true,
                                            .sortingOrder = kWordsOrder});
    // Each card is a copy of kCard, so name, place, caption and colour can be set per card without
    // touching the shared layout.
    kit::StatCardDef linesCard = kCard;
    linesCard.face.name = "LinesCard";
    linesCard.face.pos = {-1.8f, 5.08f, 0.2f};
    linesCard.caption.text = "LINES";
    linesCard.value.color = Color::Hex(0x00bbf9);
    TextLabel* lines = kit::StatCard(nullptr, linesCard);
    kit::StatCardDef bestCard = kCard;
    bestCard.face.name = "BestCard";
    bestCard.face.pos = {1.8f, 5.08f, 0.2f};
    bestCard.caption.text = "BEST";
    bestCard.value.color = Color::Hex(0xf9c74f);
    TextLabel* best = kit::StatCard(nullptr, bestCard);
    // Centred at y = 4.5 - 3.3 = 1.2, with a rim of 0.18 on each side. The frame is 6.96 wide,
    // inside the 7.2 that the camera's minHalfWidth keeps in view.
    kit::Sprite(nullptr, {.name = "BoardFrame",
                          .pos = {0, kBoardTop - board / 2, 0.2f},
                          .shape = Shape::RoundedRect,
                          .color = Color::Hex(0x222842),
                          .size = {board + 0.36f, board + 0.36f}});
    kit::Sprite(nullptr, {.name = "Tray",
                          .pos = {0, kTrayY, 0.2f},
                          .shape = Shape::RoundedRect,
                          .color = Color::Hex(0x1b2035),
                          .size = {board + 0.36f, kTrayHeight}});
    // Slots stand at x = -2.35, 0 and 2.35, the same columns as the spawn points. The camera looks
    // along +z, so z = 0.15 puts them in front of the tray panel at 0.2.
    for (int i = 0; i < 3; ++i)
        kit::Sprite(nullptr, {.name = "Slot",
                              .pos = {(i - 1) * kSpawnGap, kTrayY, 0.15f},
                              .shape = Shape::RoundedRect,
                              .color = Color::Hex(0x222842),
                              .size = {kSpawnGap - 0.4f, kTrayHeight - 0.4f}});
    TextLabel* hint = kit::Label(nullptr, {.name = "Hint",
                                           .pos = {0, -6.13f, 0},
                                           .text = "Drag the pieces in. Full rows and columns clear.",
                                           .fontSize = 24,
                                           .color = Color::Hex(0x8d96b8),
                                           .sortingOrder = kWordsOrder});

    Object* grid = CreateObject("Grid");
    Object* spawns = CreateObject("Spawns");
    std::vector<Ref<Object>> points;
    // The number of points sets the size of a deal: a new set comes after as many placements as
    // there are spawn points.
    for (int i = 0; i < 3; ++i) {
        Object* p = CreateObject("Spawn" + std::to_string(i), spawns);
        p->SetPosition({(i - 1) * kSpawnGap, kSpawnY, 0});
        points.push_back(p);
    }

    Object* gm = CreateObject("GMTet");
    auto* m = gm->AddComponent<GMTet>();
    m->sizeGrid = {kPitch, kPitch};
    // Centre of cell (0, 0), the top-left one: (-2.97, 4.17) for a 6.6 board. Columns go right
    // from here and rows go down.
    m->pointStart = {-board / 2 + kPitch / 2, kBoardTop - kPitch / 2, 0};
    m->figureSpawn = points;
    // The slot is 1.95 by 2.9, the same sums as the "Slot" sprites, and its centre lies 1.6 above
    // the spawn point. At scale 0.58 five cells in a row span about 1.91, just within the width.
    const TrayFit tray{.scale = 0.58f, .up = kTrayY - kSpawnY, .slot = {kSpawnGap - 0.4f, kTrayHeight - 0.4f}};
    // Templates use the same pitch as sizeGrid; with another pitch the squares of a piece would
    // not line up with the cells.
    for (const auto& s : PieceShapes()) m->figuresPref.push_back(MakePieceTemplate(s, kPitch, &tray));
    m->cellPref = CellTemplate();
    m->gridTr = grid;

    auto* look = gm->AddComponent<BoardLook>();
    look->gm = m;
    look->cellColour = kCell;

    auto* record = gm->AddComponent<LinesRecord>();
    record->gm = m;
    record->linesTxt = lines;
    record->bestTxt = best;

    // On a taller view the title and its row keep to the top, the hint to the
    // bottom (the board and the tray, with the spawn points, stay put).
    auto* spread = gm->AddComponent<kit::ViewSpread>();
    spread->view = cam;
    // The last argument is the share of the spread each object takes: 1 for the title, 0.7 for the
    // row beneath it, -1 for the hint, which goes the other way.
    spread->Add(title->gameObject(), 1);
    // The parent is moved, not the number's label alone, which would slide off its pill.
    spread->Add(lines->gameObject()->parent(), 0.7f);
    spread->Add(best->gameObject()->parent(), 0.7f);
    spread->Add(hint->gameObject(), -1);

    auto* end = gm->AddComponent<NoRoomEnd>();
    end->gm = m;
    end->record = record;
    end->endCard = kit::BuildEndCard({.accent = Color::Hex(0x00bbf9), .scoreCaption = "LINES"});
}

}  // namespace blocks
