/*
 * Builds the block puzzle scene in code: camera, texts, panels, spawn points and the object that
 * carries the game. Positions follow from the pitch and the board top, so the frame, the cells and
 * the dealt pieces fit together. GMTet, BoardLook and LinesRecord share one object, and the latter
 * two are given the GMTet they work with.
 */
#include "arcade/blocks/scene_blocks.h"
#include "arcade/blocks/board_look.h"
#include "arcade/blocks/gm_tet.h"
#include "arcade/blocks/lines_record.h"
#include "arcade/blocks/piece_shapes.h"
#include "engine/kit/kit.h"

namespace blocks {

using namespace engine;

namespace {
// Shared by the cell template and BoardLook, so both start from the same colour.
const Color kCell = Color::Hex(0x2e3656);

Object* Panel(const std::string& name, Vec3 pos, Vec2 size, Color c) {
    return kit::Sprite(nullptr, {.name = name, .pos = pos, .shape = Shape::RoundedRect, .color = c, .size = size})
        ->gameObject();
}

TextLabel* Label(Object* parent, const std::string& name, Vec3 at, const std::string& text, float size, Color c,
                 bool bold) {
    return kit::Label(
        parent, {.name = name, .pos = at, .text = text, .fontSize = size, .color = c, .bold = bold, .sortingOrder = 2});
}

// A small card beside the title, clear of the home control in the top-left corner: a caption over a number.
TextLabel* StatCard(const std::string& name, Vec3 pos, const std::string& caption, Color value) {
    Object* card = Panel(name, pos, {1.05f, 1.0f}, Color::Hex(0x222842));
    Label(card, "Caption", {0, 0.24f, 0}, caption, 20, Color::Hex(0x8d96b8), true);
    // The caller gets the number label, not the card; it stays blank until LinesRecord writes to
    // it.
    return Label(card, "Value", {0, -0.13f, 0}, "", 40, value, true);
}

TemplateRef CellTemplate() {
    return MakeTemplate("Cell", [](Object& root) {
        auto* sr = root.AddComponent<SpriteRenderer>();
        sr->sprite.shape = Shape::RoundedRect;
        sr->size = {kPitch * 0.9f, kPitch * 0.9f};
        sr->color = kCell;
        // Below the order of placed squares, which is 4, so they cover the cell.
        sr->sortingOrder = 1;
    });
}
}  // namespace

void BuildBlocksScene(Scene&) {
    // Looks along +z at the board plane z = 0; narrow phones see the whole board (the view grows taller).
    kit::OrthoCamera({.backgroundColor = Color::Hex(0x141827), .minHalfWidth = 3.6f});

    // Ten cells of 0.66 make 6.6 units. The frame adds 0.36, so its half width of 3.48 stays
    // inside the camera's minimum of 3.6.
    const float board = kPitch * GMTet::kSize;
    Label(nullptr, "Title", {0, 5.62f, 0}, "BLOCKS", 68, Color::Hex(0x00bbf9), true);
    Label(nullptr, "Hint", {0, 4.95f, 0}, "Drag the pieces in. Full rows and columns clear.", 26, Color::Hex(0xa9b4d0),
          false);
    Panel("BoardFrame", {0, kBoardTop - board / 2, 0.2f}, {board + 0.36f, board + 0.36f}, Color::Hex(0x222842));
    Panel("Tray", {0, -4.45f, 0.2f}, {board + 0.36f, 3.7f}, Color::Hex(0x1b2035));

    TextLabel* lines = StatCard("LinesCard", {-2.25f, 5.62f, 0.2f}, "LINES", Color::Hex(0x00bbf9));
    TextLabel* best = StatCard("BestCard", {2.25f, 5.62f, 0.2f}, "BEST", Color::Hex(0xf9c74f));

    Object* grid = CreateObject("Grid");
    Object* spawns = CreateObject("Spawns");
    std::vector<Ref<Object>> points;
    for (int i = 0; i < 3; ++i) {
        Object* p = CreateObject("Spawn" + std::to_string(i), spawns);
        // Spawn points lie at x = -2.35, 0 and 2.35. The widest shape is three cells, 1.98 units,
        // so neighbouring pieces do not overlap.
        p->SetPosition({(i - 1) * 2.35f, kSpawnY, 0});
        points.push_back(p);
    }

    Object* gm = CreateObject("GMTet");
    auto* m = gm->AddComponent<GMTet>();
    // Must equal the pitch given to the piece templates below, or the squares of a piece would not
    // line up with the cells.
    m->sizeGrid = {kPitch, kPitch};
    // Half a pitch in from the top-left corner, because positions name cell centres: (-2.97,
    // 4.17).
    m->pointStart = {-board / 2 + kPitch / 2, kBoardTop - kPitch / 2, 0};
    m->figureSpawn = points;
    for (const auto& s : PieceShapes()) m->figuresPref.push_back(MakePieceTemplate(s, kPitch));
    m->cellPref = CellTemplate();
    m->gridTr = grid;

    auto* look = gm->AddComponent<BoardLook>();
    look->gm = m;
    look->cellColour = kCell;

    auto* record = gm->AddComponent<LinesRecord>();
    record->gm = m;
    record->linesTxt = lines;
    record->bestTxt = best;
}

}  // namespace blocks
