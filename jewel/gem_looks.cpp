/*
 * Holds the look tables of the gems and turns a look into objects. Dress draws a look on a given
 * object; MakeGemTemplate adds the tag, layer and collider needed on the board, while MakeGemIcon
 * leaves them out. The tables are built on first use and shared by const reference. FindMatch
 * compares object names, so two kinds must not share a name.
 */
#include "jewel/gem_looks.h"
#include "engine/physics/physics2d.h"
#include "jewel/layers.h"

namespace jewel {

using namespace engine;

namespace {
constexpr float kGemSize = 0.84f;

Color Lighter(Color c, float t) { return Color::Lerp(c, Color::White(), t); }
Color Darker(Color c, float t) { return Color::Lerp(c, Color::Black(), t); }

// Outline and shine scale with size, so an icon keeps the proportions of a board gem: at 0.84 the
// outline is about 0.029 wide and the shine about 0.35 across.
void Dress(Object& root, const GemLook& look, float size) {
    auto* s = root.AddComponent<SpriteRenderer>();
    s->sprite.shape = look.shape;
    s->sprite.glyph = look.glyph;
    s->sprite.glyphColor = look.glyphColor;
    s->sprite.name = look.name;
    s->color = look.color;
    s->size = {size, size};
    s->outline = 0.035f * size;
    s->outlineColor = Darker(look.color, 0.45f);
    // The shine reaches over the middle of the gem, so a gem with a symbol goes without it.
    if (look.glyph.empty()) {
        // A shine in the upper left gives ordinary gems some depth.
        Object* shine = CreateObject("Shine", &root);
        shine->SetLocalPosition({-0.1f * size, 0.1f * size, -0.01f});
        auto* h = shine->AddComponent<SpriteRenderer>();
        h->sprite.shape = look.shape;
        h->size = {size * 0.42f, size * 0.42f};
        h->color = Lighter(look.color, 0.55f).WithAlpha(0.55f);
    }
}
}  // namespace

const std::vector<GemLook>& OrdinaryGemLooks() {
    static const std::vector<GemLook> looks = {
        {"Ruby", Shape::Diamond, Color::Hex(0xe63946)},      {"Sapphire", Shape::Circle, Color::Hex(0x3a86ff)},
        {"Emerald", Shape::Hexagon, Color::Hex(0x2dc653)},   {"Topaz", Shape::Star, Color::Hex(0xffbe0b)},
        {"Amethyst", Shape::Triangle, Color::Hex(0xa24ee8)}, {"Rose", Shape::Heart, Color::Hex(0xff70a6)},
    };
    return looks;
}

const GemLook& JokerLook() {
    static const GemLook look{"Joker",    Shape::Gem, Color::Hex(0xf1f3f5), "\u2605", Color::Hex(0x7b2cbf),
                              "Untagged", "Joker"};
    return look;
}

const std::vector<GemLook>& SpecialGemLooks() {
    // RemoveListed compares several of these tags as text, so a tag changed here has to be changed
    // there too.
    static const std::vector<GemLook> looks = {
        {"RandomizeGem", Shape::Octagon, Color::Hex(0xf72585), "\u21c4", Color::White(), "RandomizeMatch", "Shuffle"},
        {"ChangeFateGem", Shape::Pentagon, Color::Hex(0xffd60a), "\u221e", Color::Hex(0x3d2c00), "Untagged",
         "Clear all"},
        {"FlappyBirdGem", Shape::Drop, Color::Hex(0x4cc9f0), "\u2708", Color::Hex(0x03254c), "Untagged", "Bird"},
        {"ResetTimeGem", Shape::Capsule, Color::Hex(0x06d6a0), "\u21ba", Color::Hex(0x013a2b), "ResetTime",
         "More time"},
        {"BlackHoleGem", Shape::Ring, Color::Hex(0x9d4edd), "\u25c9", Color::White(), "BlackHole", "Black hole"},
        {"BombGem", Shape::RoundedRect, Color::Hex(0x3c4048), "\u2739", Color::Hex(0xff9f1c), "Bomb", "Bomb"},
        {"FreezeGem", Shape::Plus, Color::Hex(0xa8dadc), "\u2744", Color::Hex(0x1d3557), "Untagged", "Freeze"},
        {"IncreaseTimeGem", Shape::Arrow, Color::Hex(0xef476f), "+", Color::White(), "IncreaseTime", "Less time"},
        {"BlindnessGem", Shape::Rect, Color::Hex(0x6c757d), "\u25d0", Color::White(), "Blindness", "Blind"},
    };
    return looks;
}

TemplateRef MakeGemTemplate(const GemLook& look) {
    // Copies the look, so the builder still works when the caller's GemLook is gone.
    return MakeTemplate(look.name, [look](Object& root) {
        root.layer = kGemLayer;
        root.tag = look.tag;
        Dress(root, look, kGemSize);
        auto* c = root.AddComponent<BoxCollider2D>();
        // Larger than the 0.84 sprite: neighbouring colliders meet at the cell edges, so a tap
        // between two gems still hits one.
        c->size = {1, 1};
        c->isTrigger = true;
    });
}

Object* MakeGemIcon(const GemLook& look, Object* parent, Vec3 localPos, float size) {
    Object* o = CreateObject(look.name + "Icon", parent);
    o->SetLocalPosition(localPos);
    Dress(*o, look, size);
    return o;
}

}  // namespace jewel
