/*
 * Builds the merge screen in code: camera, title, two rows of cards, board frame with slots,
 * footer, and one manager object that carries the rules, the two components that watch them and
 * the spread for tall views. The labels and rows are made first because the manager's components
 * are handed references to them at the end. No tile is placed here: the manager receives a
 * template and makes its tiles from it.
 */
#include "arcade/merge/scene_merge.h"
#include "arcade/merge/chislo_two.h"
#include "arcade/merge/merge_best.h"
#include "arcade/merge/merge_score.h"
#include "arcade/merge/tile_paint.h"
#include "arcade/merge/two_gm.h"
#include "engine/kit/end_card.h"
#include "engine/kit/kit.h"
#include "engine/kit/stat_card.h"
#include "engine/kit/view_spread.h"

namespace merge {

using namespace engine;

namespace {
// Less than the cell pitch of 1.3, so a gap of 0.14 shows between neighbouring tiles.
constexpr float kTile = 1.16f;
const Color kFrame = Color::Hex(0x2b2f4a);

// The scene's words stand over the board's sprites.
constexpr int kWordsOrder = 5;

// The small cards over and under the board: a caption over a number.
const kit::StatCardDef kCard{
    .face = {.name = "Card", .shape = Shape::RoundedRect, .color = kFrame, .size = {3.0f, 1.1f}},
    .caption = {.name = "Caption",
                .pos = {0, 0.27f, 0},
                .fontSize = 22,
                .color = Color::Hex(0x8d96b8),
                .bold = true,
                .sortingOrder = kWordsOrder},
    .value = {.name = "Value", .pos = {0, -0.14f, 0}, .fontSize = 46, .bold = true, .sortingOrder = kWordsOrder}};
}  // namespace

// Draws the face at order 2, over the slots at 1, and the number at 3, over the face.
TemplateRef MakeTileTemplate() {
    return MakeTemplate("Chislo", [](Object& root) {
        auto* face = root.AddComponent<SpriteRenderer>();
        face->sprite.shape = Shape::RoundedRect;
        face->size = {kTile, kTile};
        face->sortingOrder = 2;

        TextLabel* label = kit::Label(&root, {.name = "Text", .fontSize = 62, .bold = true, .sortingOrder = 3});

        auto* ch = root.AddComponent<ChisloTwo>();
        ch->textTx = label;
        ch->speedMove = 18;

        // The painter reads the value from the tile and colours the face, so both must be set;
        // without a tile it paints nothing.
        auto* paint = root.AddComponent<TilePaint>();
        paint->tile = ch;
        paint->face = face;
    });
}

void BuildMergeScene(Scene&) {
    // Narrow phones see the whole board: the view grows taller instead.
    Camera* cam = kit::OrthoCamera({.backgroundColor = Color::Hex(0x161a2e), .minHalfWidth = 3.6f});

    TextLabel* title = kit::Label(nullptr, {.name = "Title",
                                            .pos = {0, 5.35f, 0},
                                            .text = "MERGE",
                                            .fontSize = 96,
                                            .color = Color::Hex(0xf9c74f),
                                            .bold = true,
                                            .sortingOrder = kWordsOrder});
    // Both score cards are built on this row with positions relative to it, so moving the row
    // moves them together.
    Object* scoreRow = CreateObject("ScoreRow");
    scoreRow->SetPosition({0, 4.2f, 0});
    // Each card starts from a copy, so its name, place and colour leave the shared definition as
    // it was.
    kit::StatCardDef scoreCard = kCard;
    scoreCard.face.name = "ScoreCard";
    // Cards 3.0 wide centred at -1.6 and 1.6 leave a gap of 0.2 and reach 3.1 from the middle,
    // inside the minimum half width of 3.6.
    scoreCard.face.pos = {-1.6f, 0, 0};
    scoreCard.caption.text = "SCORE";
    scoreCard.value.color = Color::Hex(0xffffff);
    TextLabel* score = kit::StatCard(scoreRow, scoreCard);
    kit::StatCardDef scoreBestCard = kCard;
    scoreBestCard.face.name = "ScoreBestCard";
    scoreBestCard.face.pos = {1.6f, 0, 0};
    scoreBestCard.caption.text = "BEST";
    scoreBestCard.value.color = Color::Hex(0xf9c74f);
    TextLabel* scoreBest = kit::StatCard(scoreRow, scoreBestCard);

    // From the board's centre to the centre of an outermost cell: with five cells, 1.3 * 4 / 2 =
    // 2.6, which puts the top-left cell at (-2.6, 2.3).
    const float half = kPitch * (TwoGM::kSize - 1) / 2;
    const Vec3 start{-half, kBoardCentreY + half, 0};

    // 1.3 * 5 + 0.45 = 6.95, so half the frame is 3.475 and still fits the minimum half width.
    const float frame = kPitch * TwoGM::kSize + 0.45f;
    Object* board = kit::Sprite(nullptr, {.name = "BoardFrame",
                                          .pos = {0, kBoardCentreY, 0},
                                          .shape = Shape::RoundedRect,
                                          .color = kFrame,
                                          .size = {frame, frame}})
                        ->gameObject();
    // Slot positions are relative to the frame, so kBoardCentreY is left out; y is subtracted
    // because rows count downward, as in TwoGM::PosInPosition.
    for (int x = 0; x < TwoGM::kSize; ++x)
        for (int y = 0; y < TwoGM::kSize; ++y)
            kit::Sprite(board, {.name = "Slot",
                                .pos = Vec3{-half + kPitch * x, half - kPitch * y, 0},
                                .shape = Shape::RoundedRect,
                                .color = Color::Hex(0x3a3f5e),
                                .size = {kTile, kTile},
                                .sortingOrder = 1});

    Object* tileRow = CreateObject("TileRow");
    tileRow->SetPosition({0, -4.75f, 0});
    kit::StatCardDef tileCard = kCard;
    tileCard.face.name = "TileCard";
    tileCard.face.pos = {-1.6f, 0, 0};
    tileCard.caption.text = "HIGHEST TILE";
    tileCard.value.color = Color::Hex(0xf9c74f);
    TextLabel* tile = kit::StatCard(tileRow, tileCard);
    kit::StatCardDef bestCard = kCard;
    bestCard.face.name = "BestCard";
    bestCard.face.pos = {1.6f, 0, 0};
    bestCard.caption.text = "BEST TILE";
    bestCard.value.color = Color::Hex(0x90e0ef);
    TextLabel* best = kit::StatCard(tileRow, bestCard);
    TextLabel* footer = kit::Label(nullptr, {.name = "Footer",
                                             .pos = {0, -5.8f, 0},
                                             .text = "Drag to slide the tiles. Equal numbers merge.",
                                             .fontSize = 28,
                                             .color = Color::Hex(0x8d96b8),
                                             .sortingOrder = kWordsOrder});

    // TwoGM::Start creates the opening tiles from the start point, pitch and template, so these
    // must be set before it runs.
    Object* gm = CreateObject("TwoGM");
    auto* m = gm->AddComponent<TwoGM>();
    m->pointStart = start;
    m->sizeGrid = {kPitch, kPitch};
    m->chisloPref = MakeTileTemplate();
    m->sensitivity = 1.0f;

    auto* record = gm->AddComponent<MergeBest>();
    record->gm = m;
    // tileTxt here and scoreTxt below are references to the base class's roundTxt, so assigning
    // them sets the label the base holds.
    record->tileTxt = tile;
    record->bestTxt = best;

    auto* round = gm->AddComponent<MergeScore>();
    round->gm = m;
    round->scoreTxt = score;
    round->bestTxt = scoreBest;
    round->endCard = kit::BuildEndCard({.accent = Color::Hex(0xf9c74f)});

    // On a taller view: the title keeps to the top, the hint to the bottom,
    // the rows of cards move out half as far.
    auto* spread = gm->AddComponent<kit::ViewSpread>();
    // The second argument is a signed share of the extra height: for 1 unit more, the score row
    // rises 0.5 and the footer drops 1.
    spread->view = cam;
    spread->Add(title->gameObject(), 1);
    spread->Add(scoreRow, 0.5f);
    spread->Add(tileRow, -0.5f);
    spread->Add(footer->gameObject(), -1);
}

}  // namespace merge
