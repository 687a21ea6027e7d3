#include "arcade/merge/scene_merge.h"
#include "arcade/merge/chislo_two.h"
#include "arcade/merge/merge_best.h"
#include "arcade/merge/tile_paint.h"
#include "arcade/merge/two_gm.h"
#include "engine/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/view_fit.h"

namespace merge {

using namespace engine;

namespace {
constexpr float kTile = 1.16f;

Object* Sprite(const std::string& name, Object* parent, Vec3 pos, Vec2 size, Color c, int order) {
    Object* o = CreateObject(name, parent);
    o->SetPosition(pos);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite.shape = Shape::RoundedRect;
    sr->size = size;
    sr->color = c;
    sr->sortingOrder = order;
    return o;
}

Object* Label(const std::string& name, Vec3 pos, const std::string& text, float size, Color c, bool bold) {
    Object* o = CreateObject(name);
    o->SetPosition(pos);
    auto* t = o->AddComponent<TextLabel>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->bold = bold;
    t->sortingOrder = 5;
    return o;
}

// A small card under the board: a caption over a number.
TextLabel* StatCard(const std::string& name, Vec3 pos, const std::string& caption, Color value) {
    Object* card = Sprite(name, nullptr, pos, {3.0f, 1.1f}, Color::Hex(0x2b2f4a), 0);
    Object* cap = Label("Caption", pos + Vec3{0, 0.27f, 0}, caption, 22, Color::Hex(0x8d96b8), true);
    cap->SetParent(card, true);
    Object* num = Label("Value", pos + Vec3{0, -0.14f, 0}, "", 46, value, true);
    num->SetParent(card, true);
    return num->GetComponent<TextLabel>();
}
}  // namespace

TemplateRef MakeTileTemplate() {
    return MakeTemplate("Chislo", [](Object& root) {
        auto* face = root.AddComponent<SpriteRenderer>();
        face->sprite.shape = Shape::RoundedRect;
        face->size = {kTile, kTile};
        face->sortingOrder = 2;

        Object* text = CreateObject("Text", &root);
        auto* label = text->AddComponent<TextLabel>();
        label->fontSize = 62;
        label->bold = true;
        label->sortingOrder = 3;

        auto* ch = root.AddComponent<ChisloTwo>();
        ch->textTx = label;
        ch->speedMove = 18;

        auto* paint = root.AddComponent<TilePaint>();
        paint->tile = ch;
        paint->face = face;
    });
}

void BuildMergeScene(Scene&) {
    Object* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographic = true;
    c->orthographicSize = 6.4f;
    c->backgroundColor = Color::Hex(0x161a2e);
    cam->AddComponent<ViewFit>()->halfExtent = {3.6f, 6.4f};  // narrow phones see the whole board

    Label("Title", {0, 5.0f, 0}, "MERGE", 112, Color::Hex(0xf9c74f), true);
    Label("Hint", {0, 4.05f, 0}, "Drag to slide the tiles. Equal numbers merge.", 28, Color::Hex(0xa9b4d0), false);

    const float half = kPitch * (TwoGM::kSize - 1) / 2;
    const Vec3 start{-half, kBoardCentreY + half, 0};

    Object* board = Sprite("BoardFrame", nullptr, {0, kBoardCentreY, 0},
                           {kPitch * TwoGM::kSize + 0.45f, kPitch * TwoGM::kSize + 0.45f}, Color::Hex(0x2b2f4a), 0);
    for (int x = 0; x < TwoGM::kSize; ++x)
        for (int y = 0; y < TwoGM::kSize; ++y)
            Sprite("Slot", board, start + Vec3{kPitch * x, -kPitch * y, 0}, {kTile, kTile}, Color::Hex(0x3a3f5e), 1);

    TextLabel* tile = StatCard("TileCard", {-1.6f, -4.75f, 0}, "HIGHEST TILE", Color::Hex(0xf9c74f));
    TextLabel* best = StatCard("BestCard", {1.6f, -4.75f, 0}, "BEST EVER", Color::Hex(0x90e0ef));
    Label("Footer", {0, -5.8f, 0}, "One slide per swipe. Lift to slide again.", 28, Color::Hex(0x6c7698), false);

    Object* gm = CreateObject("TwoGM");
    auto* m = gm->AddComponent<TwoGM>();
    m->pointStart = start;
    m->sizeGrid = {kPitch, kPitch};
    m->chisloPref = MakeTileTemplate();
    m->sensitivity = 1.0f;

    auto* record = gm->AddComponent<MergeBest>();
    record->gm = m;
    record->tileTxt = tile;
    record->bestTxt = best;
}

}  // namespace merge
