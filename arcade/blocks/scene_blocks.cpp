#include "arcade/blocks/scene_blocks.h"
#include "arcade/blocks/board_look.h"
#include "arcade/blocks/gm_tet.h"
#include "arcade/blocks/lines_record.h"
#include "arcade/blocks/no_room_end.h"
#include "arcade/blocks/piece_shapes.h"
#include "engine/kit/end_card.h"
#include "engine/kit/kit.h"
#include "engine/kit/view_spread.h"

namespace blocks {

using namespace engine;

namespace {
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

// A pill in the row under the title: a caption on the left, the number on the right.
TextLabel* StatCard(const std::string& name, Vec3 pos, const std::string& caption, Color value) {
    const float w = 2.6f;
    Object* card = Panel(name, pos, {w, 0.62f}, Color::Hex(0x222842));
    kit::Label(card, {.name = "Caption",
                      .pos = {-0.5f, 0, 0},
                      .size = {120, 40},
                      .text = caption,
                      .fontSize = 22,
                      .color = Color::Hex(0x8d96b8),
                      .bold = true,
                      .sortingOrder = 2});
    return kit::Label(card, {.name = "Value",
                             .pos = {0.65f, 0, 0},
                             .size = {120, 44},
                             .fontSize = 36,
                             .color = value,
                             .bold = true,
                             .sortingOrder = 2});
}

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
    TextLabel* title = Label(nullptr, "Title", {0, 5.88f, 0}, "BLOCKS", 64, Color::Hex(0x00bbf9), true);
    TextLabel* lines = StatCard("LinesCard", {-1.8f, 5.08f, 0.2f}, "LINES", Color::Hex(0x00bbf9));
    TextLabel* best = StatCard("BestCard", {1.8f, 5.08f, 0.2f}, "BEST", Color::Hex(0xf9c74f));
    Panel("BoardFrame", {0, kBoardTop - board / 2, 0.2f}, {board + 0.36f, board + 0.36f}, Color::Hex(0x222842));
    Panel("Tray", {0, kTrayY, 0.2f}, {board + 0.36f, kTrayHeight}, Color::Hex(0x1b2035));
    for (int i = 0; i < 3; ++i)
        Panel("Slot", {(i - 1) * kSpawnGap, kTrayY, 0.15f}, {kSpawnGap - 0.4f, kTrayHeight - 0.4f},
              Color::Hex(0x222842));
    TextLabel* hint = Label(nullptr, "Hint", {0, -6.13f, 0}, "Drag the pieces in. Full rows and columns clear.", 24,
                            Color::Hex(0x8d96b8), false);

    Object* grid = CreateObject("Grid");
    Object* spawns = CreateObject("Spawns");
    std::vector<Ref<Object>> points;
    for (int i = 0; i < 3; ++i) {
        Object* p = CreateObject("Spawn" + std::to_string(i), spawns);
        p->SetPosition({(i - 1) * kSpawnGap, kSpawnY, 0});
        points.push_back(p);
    }

    Object* gm = CreateObject("GMTet");
    auto* m = gm->AddComponent<GMTet>();
    m->sizeGrid = {kPitch, kPitch};
    m->pointStart = {-board / 2 + kPitch / 2, kBoardTop - kPitch / 2, 0};
    m->figureSpawn = points;
    const TrayFit tray{.scale = 0.58f, .up = kTrayY - kSpawnY, .slot = {kSpawnGap - 0.4f, kTrayHeight - 0.4f}};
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
    spread->Add(title->gameObject(), 1);
    spread->Add(lines->gameObject()->parent(), 0.7f);
    spread->Add(best->gameObject()->parent(), 0.7f);
    spread->Add(hint->gameObject(), -1);

    auto* end = gm->AddComponent<NoRoomEnd>();
    end->gm = m;
    end->record = record;
    end->endCard = kit::BuildEndCard({.accent = Color::Hex(0x00bbf9), .scoreCaption = "LINES"});
}

}  // namespace blocks
