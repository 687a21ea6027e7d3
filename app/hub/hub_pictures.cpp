/*
 * Draws a small picture out of flat interface shapes under one frame. BuildPicture lays a dark
 * plate first and then the shapes of the chosen picture, each through Painter::Put, which makes
 * one panel and greys its colour when the game is not available. The order matters: later shapes
 * lie over earlier ones, so the plate has to come first. Positions are offsets within the frame,
 * with y going up.
 */
#include "app/hub/hub_pictures.h"
#include "engine/kit/kit.h"

namespace hub {
using engine::Color;
using engine::Object;
using engine::Shape;
using engine::Vec2;

namespace {
// Weighs the channels by how bright they look, then squeezes the result into 0.1 to 0.9, with blue
// 0.02 higher for a cool tint. Pure red gives l = 0.3 and so {0.34, 0.34, 0.36}. Alpha is kept, so
// faint shapes stay faint.
Color Grey(Color c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l * 0.8f + 0.1f, l * 0.8f + 0.1f, l * 0.8f + 0.12f, c.a};
}

struct Painter {
    Object* frame;
    bool available;
    // Shapes ignore raycasts, so a tap on the picture reaches the card behind it. The angle is in
    // degrees about z. Only the fill goes through Grey; the glyph colour is the same for both
    // states.
    Object* Put(Shape s, Color c, Vec2 pos, Vec2 size, float angle = 0, const std::string& glyph = "") {
        Object* o = engine::kit::Panel(frame, {.name = "Shape",
                                               .pos = pos,
                                               .size = size,
                                               .shape = s,
                                               .color = available ? c : Grey(c),
                                               .glyph = glyph,
                                               .glyphColor = Color::Hex(0x2b2f3a),
                                               .cornerRadius = 0.22f,
                                               .raycastTarget = false})
                        ->gameObject();
        if (angle != 0) o->SetLocalRotation(engine::Quat::Euler(0, 0, angle));
        return o;
    }
};
}  // namespace

void BuildPicture(Object* frame, engine::CardPicture picture, Color c, bool available) {
    Painter p{frame, available};
    // About a third of the game's colour plus a small base, so black still gives {0.05, 0.05,
    // 0.08} and white stops at {0.37, 0.37, 0.40}, dark enough for the shapes to stand out.
    Color back{c.r * 0.32f + 0.05f, c.g * 0.32f + 0.05f, c.b * 0.32f + 0.08f, 1};
    p.Put(Shape::RoundedRect, back, {0, 0}, {118, 118});
    const Color yellow = Color::Hex(0xffd54a), blue = Color::Hex(0x4f9cf7), pink = Color::Hex(0xff6f9c),
                white = Color::Hex(0xf4f6fb), grey = Color::Hex(0x9aa3b5);
    switch (picture) {
        case engine::CardPicture::Figures: {
            // The puzzle's own figures, three like circles in a line among them.
            const Color orange = Color::Hex(0xf26b3a), teal = Color::Hex(0x2bb58a), sky = Color::Hex(0x5cc8f0),
                        violet = Color::Hex(0xc99ae0);
            p.Put(Shape::Diamond, sky, {-32, 30}, {30, 30});
            p.Put(Shape::Star, yellow, {0, 32}, {34, 34});
            p.Put(Shape::Triangle, teal, {32, 31}, {30, 28});
            for (int i = 0; i < 3; ++i) p.Put(Shape::Circle, orange, {-32.0f + 32 * i, -4}, {30, 30});
            p.Put(Shape::Hexagon, violet, {-32, -38}, {30, 30});
            p.Put(Shape::Diamond, sky, {0, -38}, {30, 30});
            p.Put(Shape::Triangle, teal, {32, -37}, {30, 28});
            break;
        }
        case engine::CardPicture::Gems: {
            p.Put(Shape::Gem, Color::Hex(0x3fd0e8), {-30, -12}, {38, 34});
            p.Put(Shape::Gem, Color::Hex(0xffc93f), {30, -12}, {38, 34});
            // The middle gem goes in after the side ones because it overlaps both: it spans x -28
            // to 28, while they reach in to -11 and 11.
            p.Put(Shape::Gem, c, {0, 10}, {56, 50});
            p.Put(Shape::Star, white, {30, 36}, {18, 18});
            p.Put(Shape::Star, white, {-34, 30}, {12, 12});
            break;
        }
        case engine::CardPicture::Hexes: {
            Color a = c, b{c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, 1}, d{c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1};
            p.Put(Shape::Hexagon, b, {-22, -14}, {44, 48});
            p.Put(Shape::Hexagon, a, {22, -14}, {44, 48});
            p.Put(Shape::Hexagon, d, {0, 24}, {44, 48});
            p.Put(Shape::Drop, Color::Hex(0xff5a5f), {18, 22}, {26, 36}, 180);
            p.Put(Shape::Circle, white, {18, 26}, {9, 9});
            break;
        }
        case engine::CardPicture::NumberTiles: {
            // Tiles of 44 centred 24 from the middle leave a gap of 4 between them.
            p.Put(Shape::RoundedRect, Color::Hex(0xeee4da), {-24, 24}, {44, 44}, 0, "2");
            p.Put(Shape::RoundedRect, Color::Hex(0xede0c8), {24, 24}, {44, 44}, 0, "4");
            p.Put(Shape::RoundedRect, Color::Hex(0xf2b179), {-24, -24}, {44, 44}, 0, "8");
            p.Put(Shape::RoundedRect, c, {24, -24}, {44, 44}, 0, "16");
            break;
        }
        case engine::CardPicture::BlockPieces: {
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    p.Put(Shape::Rect, Color{1, 1, 1, 0.07f}, {-36.0f + 24 * x, -36.0f + 24 * y}, {21, 21});
            const int cells[][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
            for (auto& q : cells) p.Put(Shape::RoundedRect, c, {-36.0f + 24 * q[0], -36.0f + 24 * q[1]}, {22, 22});
            const int cells2[][2] = {{3, 2}, {3, 3}, {2, 3}};
            for (auto& q : cells2)
                p.Put(Shape::RoundedRect, yellow, {-36.0f + 24 * q[0], -36.0f + 24 * q[1]}, {22, 22});
            break;
        }
        case engine::CardPicture::Rocks: {
            p.Put(Shape::Circle, white, {-40, 40}, {4, 4});
            p.Put(Shape::Circle, white, {36, 44}, {3, 3});
            p.Put(Shape::Circle, white, {44, -6}, {3, 3});
            p.Put(Shape::Circle, c, {-22, -24}, {52, 48});
            p.Put(Shape::Circle, Color{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1}, {-30, -16}, {12, 10});
            p.Put(Shape::Circle, grey, {28, 20}, {30, 28});
            p.Put(Shape::Triangle, Color::Hex(0xffa64a), {6, 8}, {18, 26}, -35);
            break;
        }
        case engine::CardPicture::Ships: {
            p.Put(Shape::Arrow, c, {-26, 16}, {44, 30}, -15);
            // 165 is -15 plus 180, so the two arrows point opposite ways.
            p.Put(Shape::Arrow, blue, {26, -18}, {44, 30}, 165);
            p.Put(Shape::Circle, yellow, {4, 8}, {8, 8});
            p.Put(Shape::Circle, yellow, {-4, -8}, {8, 8});
            break;
        }
        case engine::CardPicture::Walker: {
            p.Put(Shape::RoundedRect, Color::Hex(0x8a6a4a), {0, -38}, {92, 16});
            // The body's lower end, at -31, reaches 1 into this ground, whose top is at -30, so no
            // gap shows.
            p.Put(Shape::Capsule, c, {-12, -6}, {26, 50});
            p.Put(Shape::Circle, white, {-12, 12}, {10, 10});
            p.Put(Shape::Heart, pink, {30, 30}, {24, 22});
            p.Put(Shape::Star, yellow, {28, -16}, {22, 22});
            break;
        }
        // HubEntry starts out with this picture, so it is what an entry shows until another is
        // set.
        case engine::CardPicture::Plain: p.Put(Shape::Circle, c, {0, 0}, {60, 60}); break;
    }
}

}  // namespace hub
