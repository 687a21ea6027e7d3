/*
 * Builds the templates that the game scene's figures, overlays, effects and sound requests are
 * made from. MakeGameTemplates fills the sounds, burst, popup and overlays first, then copies the
 * set and passes that copy to KindTemplate for each row of the kind table. The order matters,
 * because a figure's builder captures the copy by value and FigureBody hands its references to the
 * new FigureM. The finished list is indexed by kind number, which `of`, `colours` and `byKind` all
 * rely on, so the table's rows have to stand in kind order.
 */
#include "puzzle/game_templates.h"
#include <algorithm>
#include <iterator>
#include "engine/audio/audio.h"
#include "engine/kit/kit.h"
#include "engine/kit/layout_marks.h"
#include "engine/physics/physics2d.h"
#include "engine/render/text.h"
#include "levels/sound_play_m3.h"
#include "puzzle/burst_effect.h"
#include "puzzle/figure_m.h"
#include "puzzle/layers.h"
#include "puzzle/score_popup.h"

namespace puzzle {

using engine::Color;
using engine::MakeTemplate;
using engine::Object;
using engine::Shape;
using engine::TemplateRef;
using engine::Vec2;
namespace kit = engine::kit;

// Sorting orders of the board's sprites.
constexpr int kOrderGrid = 2;
// A box's planks and a bomb's spark are drawn at this order plus one, 6, which still leaves them
// under the overlays at 7.
constexpr int kOrderFigure = 5;
constexpr int kOrderOverlay = 7;
// Order 8, between the overlays and the effects, is taken by the ring and arrow of the board hint
// in game_ui.cpp.
constexpr int kOrderEffect = 9;
constexpr int kOrderPopup = 12;

namespace {

// The dark rim of the board's outlined sprites.
constexpr Color kFigureRim = Color::Hex(0x10141f, 0.85f);

Object* Child(Object& parent, const char* name) {
    Object* c = engine::CreateObject(name, &parent);
    c->SetLocalPosition({0, 0, 0});
    return c;
}

// The clip is fetched once, when the template is made, and the builder keeps it by value together
// with the wait and the volume, since this function's parameters are gone by the time a later
// request is built.
TemplateRef SoundTemplate(const char* name, const char* clip, float wait, float volume) {
    // Clips are made once and kept by name: every request gets this one.
    return MakeTemplate(name, [=, sound = engine::Audio::Clip(clip)](Object& root) {
        auto* src = root.AddComponent<engine::AudioSource>();
        src->clip = sound;
        src->volume = volume;
        auto* req = root.AddComponent<SoundPlayM3>();
        req->source = src;
        // The wait also sets the request's lifetime: the fall sound, with a wait of 0.25, is
        // destroyed after 1.25 seconds.
        req->wait = wait;
        // A request removes itself once its sound has played.
        engine::Destroy(&root, wait + 1.0f);
    });
}

TemplateRef OverlayTemplate(const char* name, Shape shape, Vec2 size, Color c) {
    return MakeTemplate(name, [=](Object& root) {
        root.SetLocalPosition({0, 0, -0.01f});
        kit::AddSprite(&root, {.shape = shape,
                               .color = c,
                               .size = size,
                               .sortingOrder = kOrderOverlay,
                               .outline = 0.03f,
                               .outlineColor = kFigureRim});
    });
}

// The fields every figure template shares: probes, speed, masks, effects.
FigureM* FigureBody(Object& root, int kind, const GameTemplates& t) {
    root.layer = kFigureLayer;
    auto* col = root.AddComponent<engine::BoxCollider2D>();
    // At 0.9 in a cell of 1.0, the colliders of figures resting in neighbouring cells stay 0.1
    // apart.
    col->size = {kFigureCollider, kFigureCollider};
    auto* f = root.AddComponent<FigureM>();
    f->tipe = kind;
    // One cell down with a size of 0.3 gives a box from 0.85 to 1.15 below the centre. That lies
    // well inside the collider of a figure in the next cell, which covers 0.55 to 1.45, so a small
    // offset does not miss it.
    f->posOffColl = {0, -1};
    f->sizeOffColl = {kProbeSize, kProbeSize};
    f->checkOffLine = {1, 1};
    f->speedDown = kFallSpeed;
    f->kOffCollDist = kCellPitch;
    f->kOffCollDistStop = kCellPitch;
    f->kof = kScoreWeight;
    // Figures, grid cells and boxes sit on three separate layers, so each has its own mask here.
    f->ll = kFigureMask;
    f->ll2 = kGridMask;
    f->ll3 = kBoxMask;
    // These are copies of references already in `t`; a template filled in after the figure kinds
    // were built would be empty here.
    f->desPref = t.destroy;
    f->movePlay = t.fallSound;
    f->boomPlay = t.blastSound;
    f->chainPlay = t.chainSound;
    f->fonPlay = t.gridSound;
    return f;
}

// The template of one figure kind, from its row: a colour is a plain
// figure; the others are made as the kind is counted.
TemplateRef KindTemplate(const KindRow& row, const GameTemplates& deps) {
    const int kind = KindNumber(row.kind);
    const KindLook look = row.look;
    // Colours are picked by their credit and return before the switch, so they need no case there.
    // A new kind credited as Line would become a plain figure, whatever its kind.
    if (row.credit == Credit::Line)
        return MakeTemplate(row.templateName, [kind, look, deps](Object& root) {
            kit::AddSprite(&root, {.shape = look.shape,
                                   .color = look.color,
                                   .size = {0.8f, 0.8f},
                                   .sortingOrder = kOrderFigure,
                                   .outline = 0.05f,
                                   .outlineColor = kFigureRim});
            FigureBody(root, kind, deps);
        });
    switch (row.kind) {
        case FigureKind::Grid:  // found under a removed figure by the grid layer and its tag
            // A grid cell gets no FigureM, just a sprite, a collider, its layer and its tag, which
            // is why this builder captures neither the kind number nor the shared templates.
            return MakeTemplate(row.templateName, [look](Object& root) {
                root.layer = kGridLayer;
                root.tag = "Grid";
                root.SetLocalPosition({0, 0, 0.05f});
                kit::AddSprite(&root, {.shape = look.shape,
                                       .color = look.color,
                                       .size = {0.96f, 0.96f},
                                       .sortingOrder = kOrderGrid,
                                       .outline = 0.04f,
                                       .outlineColor = kFigureRim});
                auto* col = root.AddComponent<engine::BoxCollider2D>();
                col->size = {kFigureCollider, kFigureCollider};
            });
        case FigureKind::Box:  // broken by a removed neighbour
            return MakeTemplate(row.templateName, [kind, look, deps](Object& root) {
                kit::AddSprite(&root, {.shape = look.shape,
                                       .color = look.color,
                                       .size = {0.9f, 0.9f},
                                       .sortingOrder = kOrderFigure,
                                       .outline = 0.05f,
                                       .outlineColor = kFigureRim});
                Object* cross = Child(root, "Planks");
                kit::AddSprite(cross, {.shape = Shape::Cross,
                                       .color = Color::Hex(0x6b4522),
                                       .size = {0.7f, 0.7f},
                                       .sortingOrder = kOrderFigure + 1});
                FigureM* f = FigureBody(root, kind, deps);
                // Must follow FigureBody, which puts every root on the figure layer; set earlier,
                // the box layer would be overwritten.
                root.layer = kBoxLayer;
                f->box = true;
                f->notSpecial = true;
            });
        case FigureKind::Ring:  // counted on the level's rings when removed
            return MakeTemplate(row.templateName, [kind, look, deps](Object& root) {
                kit::AddSprite(&root, {.shape = look.shape,
                                       .color = look.color,
                                       .size = {0.8f, 0.8f},
                                       .sortingOrder = kOrderFigure,
                                       .outline = 0.04f,
                                       .outlineColor = kFigureRim});
                FigureM* f = FigureBody(root, kind, deps);
                // Unlike a box, a ring stays on the figure layer that FigureBody gave it.
                f->ring = true;
                f->notSpecial = true;
            });
        case FigureKind::Bomb:  // clears every figure of its partner's kind
            return MakeTemplate(row.templateName, [kind, look, deps](Object& root) {
                kit::AddSprite(&root, {.shape = look.shape,
                                       .color = look.color,
                                       .size = {0.78f, 0.78f},
                                       .sortingOrder = kOrderFigure,
                                       .outline = 0.05f,
                                       .outlineColor = kFigureRim});
                Object* spark = Child(root, "Spark");
                // Child starts at the parent's centre; this moves the spark to the bomb's upper
                // right corner.
                spark->SetLocalPosition({0.22f, 0.22f, -0.01f});
                kit::AddSprite(spark, {.shape = Shape::Star,
                                       .color = Color::Hex(0xFF9F1C),
                                       .size = {0.36f, 0.36f},
                                       .sortingOrder = kOrderFigure + 1});
                FigureM* f = FigureBody(root, kind, deps);
                f->almaze = true;
                f->notSpecial = true;
            });
        // The empty reference is still added to the list, so the kinds after it keep their index.
        default: return {};  // a kind without a template: the kinds test names it
    }
}

}  // namespace

// The returned reference points into `kinds`, or to the static empty one when the number is out of
// range. A negative number is covered too: as size_t it becomes huge and fails the size check.
const TemplateRef& GameTemplates::of(FigureKind k) const {
    static const TemplateRef none;
    const auto n = static_cast<size_t>(KindNumber(k));
    return n < kinds.size() ? kinds[n] : none;
}

// Takes the first kColourKinds entries, so the colours must come first in the table. The minimum
// keeps the range inside the list when fewer kinds are loaded, and an unfilled set gives an empty
// result.
std::vector<TemplateRef> GameTemplates::colours() const {
    return {kinds.begin(), kinds.begin() + std::min<std::ptrdiff_t>(kColourKinds, std::ssize(kinds))};
}

std::vector<TemplateRef> GameTemplates::byKind() const {
    return {kinds.begin(), kinds.begin() + std::min<std::ptrdiff_t>(kTargetKinds, std::ssize(kinds))};
}

GameTemplates MakeGameTemplates() {
    GameTemplates t;
    t.settleSound = SoundTemplate("SettleSound", "pop", 0.2f, 0.6f);
    t.fallSound = SoundTemplate("FallSound", "tick", 0.25f, 0.25f);
    t.blastSound = SoundTemplate("BlastSound", "boom", 0.3f, 0.9f);
    t.chainSound = SoundTemplate("ChainSound", "click", 0.2f, 0.8f);
    t.gridSound = SoundTemplate("GridSound", "coin", 0.2f, 0.7f);

    t.destroy = MakeTemplate("Burst", [](Object& root) {
        // The scale reaches the child as well: the ring's 1.3 starts out as 0.78 and the circle's
        // 1 as 0.6.
        root.SetLocalScale({0.6f, 0.6f, 1});
        kit::AddSprite(&root, {.shape = Shape::Circle,
                               .color = Color::White().WithAlpha(0.75f),
                               .size = {1, 1},
                               .sortingOrder = kOrderEffect});
        Object* ring = Child(root, "Ring");
        kit::AddSprite(ring, {.shape = Shape::Ring,
                              .color = Color::Hex(0xFFF3B0, 0.9f),
                              .size = {1.3f, 1.3f},
                              .sortingOrder = kOrderEffect});
        root.AddComponent<BurstEffect>();
    });
    t.popup = MakeTemplate("ScorePopup", [](Object& root) {
        root.AddComponent<ScorePopup>();
        root.AddComponent<engine::kit::Effect>();  // rises and fades over the board
        Object* text = Child(root, "Text");
        auto* label = text->AddComponent<engine::TextLabel>();
        label->bold = true;
        label->color = Color::Hex(0xFFF3B0);
        label->outlineColor = Color::Hex(0x1b1b2b);
        label->sortingOrder = kOrderPopup;
        label->fontSize = 50;
    });
    t.chain = OverlayTemplate("Chain", Shape::Cross, {0.95f, 0.95f}, Color::Hex(0x9aa3b5, 0.9f));
    // A row clearer shows a bar across, a column clearer a bar upright, both a plus.
    t.vert = OverlayTemplate("RowClear", Shape::Capsule, {0.9f, 0.18f}, Color::White());
    // The field names run crosswise to the bars: `hor` holds the upright one, 0.18 wide and 0.9
    // tall, and `vert` the one lying across.
    t.hor = OverlayTemplate("ColumnClear", Shape::Capsule, {0.18f, 0.9f}, Color::White());
    t.super = OverlayTemplate("BothClear", Shape::Plus, {0.8f, 0.8f}, Color::White());

    // The figure kinds, in kind order. Each template holds a copy of the
    // shared templates above.
    const GameTemplates deps = t;
    // Each builder gets `deps`, copied while `kinds` was still empty, so no figure template holds
    // references to the other figure templates.
    for (const KindRow& row : kFigureKinds) t.kinds.push_back(KindTemplate(row, deps));
    return t;
}

}  // namespace puzzle
