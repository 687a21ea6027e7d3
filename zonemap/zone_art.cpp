/*
 * Composes pictures from simple tinted sprites and fades them as one. The shape methods of ArtPen
 * all go through Add, which places a part under the "Art" object and enters it in the ZoneArt
 * together with its opacity. FadeTo later works from those two lists, which must stay in step. The
 * order of the calls decides what covers what, so shadows are drawn first.
 */
#include "zonemap/zone_art.h"
#include "engine/kit/kit.h"
#include "zonemap/zone_tweens.h"

namespace zonemap {

using namespace engine;

void ZoneArt::FadeTo(float alpha, float d, Ease e) {
    for (size_t i = 0; i < parts.size(); ++i) {
        SpriteRenderer* s = parts[i].get();
        // The reference may no longer lead to a sprite, and such a part is skipped while its index
        // still counts.
        if (!s) continue;
        // Scales the recorded opacity, not the current one, so repeated fades don't compound: a
        // shadow of 0.18 faded to 0.5 gets 0.09, and fading to 1 restores 0.18.
        float base = i < baseAlpha.size() ? baseAlpha[i] : 1.0f;
        ZoneTweens::SpriteColour(s, s->color.WithAlpha(base * alpha), d, e);
    }
}

namespace {
// A pen that adds more than 60 parts goes past its depth. With the default 0.02, each step is
// about 0.00033.
constexpr int kMaxParts = 60;  // the depth budget is split into this many steps
}

ArtPen::ArtPen(Object* owner, ZoneArt* art, float depth) : art_(art), step_(depth / kMaxParts) {
    // An existing "Art" object is reused, but each pen counts its parts from 0, so a second pen on
    // the same owner would place its parts at depths already taken.
    root_ = owner->Find("Art");
    if (!root_) root_ = CreateObject("Art", owner);
}

SpriteRenderer* ArtPen::Add(Shape s, Vec2 at, Vec2 size, Color c, float angle) {
    // The counter rises before use, so even the first part lies one step in front of the owner's
    // plane.
    SpriteRenderer* sr = kit::Sprite(
        root_,
        {.name = "Part", .pos = {at.x, at.y, -step_ * static_cast<float>(++n_)}, .shape = s, .color = c, .size = size});
    if (angle != 0) sr->gameObject()->SetLocalRotation(Quat::AngleAxis(angle, {0, 0, 1}));
    // Without a ZoneArt the part is still drawn, but FadeTo will not reach it.
    if (art_) {
        art_->parts.emplace_back(sr);
        art_->baseAlpha.push_back(c.a);
    }
    return sr;
}

SpriteRenderer* ArtPen::Flat(Shape s, Vec2 at, Vec2 size, Color c, float angle) {
    SpriteRenderer* sr = Add(s, at, size, c, angle);
    sr->outline = 0.0001f;  // a hairline of its own colour: no darker rim
    sr->outlineColor = c;
    return sr;
}

// The base is the foot of the tree. For h = 1 the lower tier spans 0.17 to 0.67 and the upper one
// 0.49 to 0.91, so they overlap and leave no gap.
void ArtPen::Pine(Vec2 b, float h, Color leaves) {
    Color dark = Color::Lerp(leaves, Color::Black(), 0.25f);
    Flat(Shape::Circle, {b.x + h * 0.08f, b.y + h * 0.02f}, {h * 0.55f, h * 0.16f}, Color::Hex(0x000000, 0.18f));
    Add(Shape::Rect, {b.x, b.y + h * 0.1f}, {h * 0.1f, h * 0.22f}, Color::Hex(0x6b4226));
    Add(Shape::Triangle, {b.x, b.y + h * 0.42f}, {h * 0.62f, h * 0.5f}, dark);
    Add(Shape::Triangle, {b.x, b.y + h * 0.7f}, {h * 0.46f, h * 0.42f}, leaves);
}

void ArtPen::Palm(Vec2 b, float h, float lean) {
    Flat(Shape::Circle, {b.x + h * 0.1f, b.y}, {h * 0.5f, h * 0.14f}, Color::Hex(0x000000, 0.15f));
    float rad = lean * kDeg2Rad;
    // A positive lean tips the trunk to the left, matching the counterclockwise turn that Add
    // gives it: with h = 1 and 12 degrees the top is about 0.17 left and 0.78 up.
    Vec2 top{b.x - std::sin(rad) * h * 0.8f, b.y + std::cos(rad) * h * 0.8f};
    Add(Shape::Capsule, (b + top) * 0.5f, {h * 0.09f, h * 0.85f}, Color::Hex(0x9c6644), lean);
    Color leaf = Color::Hex(0x40916c);
    for (float a : {-70.0f, -25.0f, 20.0f, 65.0f, 110.0f})
        Add(Shape::Capsule, top + Vec2{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad) * 0.6f} * h * 0.22f,
            {h * 0.5f, h * 0.12f}, leaf, a);
    Add(Shape::Circle, top, {h * 0.12f, h * 0.12f}, Color::Hex(0x7f5539));
}

// The position is the centre of the wall, not its foot. For w = 1 the wall ends at 0.35 and the
// roof starts at 0.325, which hides the seam.
void ArtPen::House(Vec2 at, float w, Color wall, Color roof) {
    Flat(Shape::Rect, {at.x + w * 0.08f, at.y - w * 0.05f}, {w, w * 0.72f}, Color::Hex(0x000000, 0.15f));
    Add(Shape::Rect, at, {w, w * 0.7f}, wall);
    Add(Shape::Triangle, {at.x, at.y + w * 0.6f}, {w * 1.2f, w * 0.55f}, roof);
    Add(Shape::Rect, {at.x - w * 0.18f, at.y - w * 0.12f}, {w * 0.22f, w * 0.42f}, Color::Hex(0x5c3d2e));
    Add(Shape::Rect, {at.x + w * 0.22f, at.y + w * 0.06f}, {w * 0.22f, w * 0.2f}, Color::Hex(0xffe8a3));
}

void ArtPen::Mountain(Vec2 b, float w, float h, Color rock, bool snow) {
    Add(Shape::Triangle, {b.x, b.y + h * 0.5f}, {w, h}, rock);
    Flat(Shape::Triangle, {b.x + w * 0.14f, b.y + h * 0.42f}, {w * 0.42f, h * 0.84f},
         Color::Lerp(rock, Color::Black(), 0.2f).WithAlpha(0.6f));
    // The cap spans 0.68 h to h, so its tip meets the peak. The rock is 0.32 w wide at that
    // height, and the cap's 0.33 w just covers it.
    if (snow) Add(Shape::Triangle, {b.x, b.y + h * 0.84f}, {w * 0.33f, h * 0.32f}, Color::Hex(0xf8f9fa));
}

void ArtPen::Waves(Vec2 at, float w, Color c) {
    Flat(Shape::Capsule, at, {w, w * 0.12f}, c);
    Flat(Shape::Capsule, {at.x + w * 0.35f, at.y - w * 0.22f}, {w * 0.6f, w * 0.1f}, c);
}

void ArtPen::Boat(Vec2 at, float w, Color sail) {
    Add(Shape::Capsule, at, {w, w * 0.26f}, Color::Hex(0x7f4f24));
    Add(Shape::Rect, {at.x, at.y + w * 0.38f}, {w * 0.05f, w * 0.62f}, Color::Hex(0x4a3020));
    // Shifted by half its own width, so the sail's left edge runs along the middle of the mast.
    Add(Shape::Triangle, {at.x + w * 0.17f, at.y + w * 0.42f}, {w * 0.34f, w * 0.5f}, sail);
}

void ArtPen::Flower(Vec2 at, float r, Color petals) {
    Add(Shape::Circle, at, {r * 2, r * 2}, petals);
    Flat(Shape::Circle, at, {r * 0.8f, r * 0.8f}, Color::Hex(0xffd166));
}

}  // namespace zonemap
