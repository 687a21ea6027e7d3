/*
 * Composes the zone pictures as lists of coloured shapes. Each function starts a Builder with a
 * caption and a sky colour, chains calls that append parts, and hands the result over with Done.
 * Coordinates are reference pixels from the frame's centre, so x runs from -300 to 300 and y from
 * -200 to 200. The order of the calls matters, because the pictures count on later parts covering
 * earlier ones.
 */
#include "zonemap/pictures.h"

namespace zonemap::Pictures {

using engine::Color;
using engine::Shape;
using engine::Vec2;

namespace {
constexpr float kBottom = -kPictureHeight / 2;

// Collects one picture. The adding methods return the builder itself so that calls can be chained,
// and the composite ones (sun, tree, cloud, boat) are built on Add, back layer first.
struct Builder {
    Picture p;
    Builder(std::string name, Color sky) {
        p.name = std::move(name);
        p.sky = sky;
    }
    Builder& Add(Shape s, Vec2 pos, Vec2 size, Color c, float angle = 0) {
        p.parts.push_back({s, pos, size, c, angle});
        return *this;
    }
    // A band of ground from the bottom of the frame up to `top`.
    Builder& Ground(float top, Color c) {
        // A part is placed by its centre, hence the average: with top = -90 the band is centred at
        // -145 and is 110 high, from -200 to -90.
        return Add(Shape::Rect, {0, (kBottom + top) / 2}, {kPictureWidth, top - kBottom}, c);
    }
    // The faint halo goes in before the disc so that it lies behind it. For r = 30 the halo is 78
    // across and the disc 60.
    Builder& Sun(Vec2 at, float r, Color c = Color::Hex(0xffd166)) {
        Add(Shape::Circle, at, {r * 2.6f, r * 2.6f}, c.WithAlpha(0.25f));
        return Add(Shape::Circle, at, {r * 2, r * 2}, c);
    }
    // The base is the foot of the trunk. The two crowns overlap, the lower from 0.2h to 0.7h and
    // the upper from 0.51h to 0.93h, so a tree of h = 200 reaches 186 above its base.
    Builder& Tree(Vec2 base, float h, Color leaves = Color::Hex(0x2d6a4f)) {
        Add(Shape::Rect, {base.x, base.y + h * 0.12f}, {h * 0.12f, h * 0.25f}, Color::Hex(0x6b4226));
        Add(Shape::Triangle, {base.x, base.y + h * 0.45f}, {h * 0.6f, h * 0.5f}, leaves);
        return Add(Shape::Triangle, {base.x, base.y + h * 0.72f}, {h * 0.45f, h * 0.42f}, leaves);
    }
    Builder& Cloud(Vec2 at, float w) {
        Color c = Color::Hex(0xffffff, 0.9f);
        Add(Shape::Capsule, at, {w, w * 0.32f}, c);
        return Add(Shape::Circle, {at.x - w * 0.1f, at.y + w * 0.14f}, {w * 0.45f, w * 0.42f}, c);
    }
    // The position is the centre of the hull, and everything else scales with w. The mast stands
    // from 0.05w to 0.65w above it, and the sail's left edge falls on the mast.
    Builder& Boat(Vec2 at, float w, Color sail) {
        Add(Shape::Capsule, at, {w, w * 0.22f}, Color::Hex(0x7f4f24));
        Add(Shape::Rect, {at.x, at.y + w * 0.35f}, {w * 0.04f, w * 0.6f}, Color::Hex(0x4a3020));
        return Add(Shape::Triangle, {at.x + w * 0.15f, at.y + w * 0.4f}, {w * 0.35f, w * 0.5f}, sail);
    }
    // Moves the picture out, since returning a member would copy it. The builder is spent
    // afterwards, so call this last and once.
    Picture Done() { return std::move(p); }
};
}  // namespace

Picture Forest() {
    Builder b("Deep woods", Color::Hex(0xb7e4c7));
    b.Sun({200, 130}, 30).Ground(-90, Color::Hex(0x52b788));
    // Trees stand 85 apart from x = -260 to 250. The two remainders vary them: feet at -120 or
    // -106, both below the ground's edge at -90, and heights of 170, 200 or 230.
    for (int i = 0; i < 7; ++i) b.Tree({-260.0f + i * 85, -120.0f + (i % 2) * 14}, 170 + (i % 3) * 30.0f);
    return b.Done();
}

Picture Mill() {
    Builder b("The old mill", Color::Hex(0xa9def9));
    b.Cloud({-170, 120}, 140).Ground(-80, Color::Hex(0x95d5b2));
    b.Add(Shape::Rect, {0, -20}, {110, 170}, Color::Hex(0xe9c46a));
    b.Add(Shape::Triangle, {0, 95}, {140, 70}, Color::Hex(0x9c6644));
    b.Add(Shape::RoundedRect, {0, -80}, {40, 60}, Color::Hex(0x6b4226));
    // The sails and the hub after them share the centre (0, 60), so moving one means moving the
    // other.
    b.Add(Shape::Cross, {0, 60}, {230, 230}, Color::Hex(0xf8f9fa, 0.95f), 10);
    b.Add(Shape::Circle, {0, 60}, {24, 24}, Color::Hex(0x6b4226));
    return b.Done();
}

Picture Meadow() {
    Builder b("Fox glade", Color::Hex(0xfde2e4));
    b.Sun({-200, 110}, 36, Color::Hex(0xffb703)).Ground(-40, Color::Hex(0x74c69d));
    b.Tree({-230, -60}, 200).Tree({240, -70}, 180);
    for (int i = 0; i < 9; ++i)
        b.Add(Shape::Star, {-200.0f + i * 50, -120.0f - (i % 3) * 20}, {26, 26},
              Color::Hex(i % 2 ? 0xffd6ff : 0xffffff));
    b.Add(Shape::Triangle, {10, -60}, {90, 60}, Color::Hex(0xe76f51));  // the fox's ears and head
    b.Add(Shape::Capsule, {60, -95}, {130, 50}, Color::Hex(0xf4a261));
    b.Add(Shape::Drop, {140, -80}, {40, 70}, Color::Hex(0xf4a261), -60);
    return b.Done();
}

Picture Lighthouse() {
    Builder b("Lighthouse at dusk", Color::Hex(0x3d405b));
    b.Add(Shape::Star, {-220, 140}, {16, 16}, Color::Hex(0xffffff))
        .Add(Shape::Star, {-120, 110}, {10, 10}, Color::Hex(0xffffff));
    b.Add(Shape::Star, {210, 150}, {12, 12}, Color::Hex(0xffffff));
    b.Ground(-110, Color::Hex(0x1d3557));
    // The light beam: a quarter turn counter-clockwise lays the tall triangle on its side with its
    // tip to the left. It then spans x from -120 to 240, so the tip meets the lamp at (-120, 110).
    b.Add(Shape::Triangle, {60, 110}, {90, 360}, Color::Hex(0xffe066, 0.22f), 90);
    b.Add(Shape::Rect, {-120, -20}, {70, 220}, Color::Hex(0xf1faee));
    b.Add(Shape::Rect, {-120, -20}, {70, 30}, Color::Hex(0xe63946));
    b.Add(Shape::Rect, {-120, 50}, {70, 30}, Color::Hex(0xe63946));
    b.Add(Shape::Circle, {-120, 110}, {50, 50}, Color::Hex(0xffe066));
    b.Add(Shape::Triangle, {-120, 150}, {80, 40}, Color::Hex(0xe63946));
    // The rock comes last to cover the tower's foot, which ends at y = -130.
    b.Add(Shape::Capsule, {-110, -140}, {260, 60}, Color::Hex(0x6c757d));
    return b.Done();
}

Picture Beach() {
    Builder b("Shell beach", Color::Hex(0x8ecae6));
    b.Sun({190, 120}, 40).Cloud({-150, 130}, 150);
    // The sea reaches from -85 to 5, and the sand drawn next ends at -80, so they overlap by 5 and
    // no sky shows between them.
    b.Add(Shape::Rect, {0, -40}, {kPictureWidth, 90}, Color::Hex(0x219ebc));
    b.Ground(-80, Color::Hex(0xffe8a3));
    b.Add(Shape::Heart, {-150, -140}, {40, 36}, Color::Hex(0xffafcc), 180);
    b.Add(Shape::Pentagon, {40, -130}, {34, 34}, Color::Hex(0xff8fab));
    b.Add(Shape::Star, {180, -150}, {40, 40}, Color::Hex(0xf28482));
    b.Boat({-40, -20}, 110, Color::Hex(0xffffff));
    return b.Done();
}

Picture Harbour() {
    Builder b("Boats in the harbour", Color::Hex(0xcaf0f8));
    // Here the ground band serves as the water. The quay added next has its lower edge on the
    // waterline at -40, and the house stands on the quay's top at 20.
    b.Cloud({150, 130}, 170).Ground(-40, Color::Hex(0x0077b6));
    b.Add(Shape::Rect, {-210, -10}, {180, 60}, Color::Hex(0x8d6e63));
    b.Boat({-20, -70}, 150, Color::Hex(0xffffff)).Boat({170, -110}, 120, Color::Hex(0xe76f51));
    b.Add(Shape::Rect, {-250, 60}, {60, 80}, Color::Hex(0xe07a5f))
        .Add(Shape::Triangle, {-250, 120}, {76, 40}, Color::Hex(0x81312f));
    return b.Done();
}

Picture Market() {
    Builder b("Market day", Color::Hex(0xffe5b4));
    b.Ground(-100, Color::Hex(0xbc6c25));
    // One colour for each stall, so the loop below must not run past the length of this array.
    const unsigned awnings[] = {0xe63946, 0x2a9d8f, 0xf4a261};
    for (int i = 0; i < 3; ++i) {
        float x = -190.0f + i * 190;
        b.Add(Shape::Rect, {x, -60}, {150, 90}, Color::Hex(0xdda15e));
        b.Add(Shape::Triangle, {x, 20}, {170, 70}, Color::Hex(awnings[i]));
        for (int k = 0; k < 3; ++k)
            b.Add(Shape::Circle, {x - 40 + k * 40.0f, -30}, {28, 28}, Color::Hex(k == 1 ? 0xffd166 : 0x90be6d));
    }
    return b.Done();
}

Picture Tower() {
    Builder b("The clock tower", Color::Hex(0xbde0fe));
    b.Cloud({-180, 120}, 130).Ground(-130, Color::Hex(0xadb5bd));
    b.Add(Shape::Rect, {0, -10}, {120, 250}, Color::Hex(0xd4a373));
    b.Add(Shape::Triangle, {0, 150}, {150, 80}, Color::Hex(0x6d597a));
    b.Add(Shape::Circle, {0, 60}, {84, 84}, Color::Hex(0xfefae0));
    // The hands start near the dial's centre (0, 60): the long one points up to 92 and the short
    // one right to x = 25, which reads three o'clock.
    b.Add(Shape::Rect, {0, 75}, {6, 34}, Color::Hex(0x333333))
        .Add(Shape::Rect, {12, 60}, {26, 6}, Color::Hex(0x333333));
    b.Add(Shape::RoundedRect, {0, -100}, {50, 70}, Color::Hex(0x6b4226));
    return b.Done();
}

Picture Peaks() {
    Builder b("Ember Peaks", Color::Hex(0xffcad4));
    b.Sun({-200, 120}, 30, Color::Hex(0xff6b6b));
    b.Add(Shape::Triangle, {-120, -40}, {320, 260}, Color::Hex(0x6d6875));
    b.Add(Shape::Triangle, {120, -20}, {360, 300}, Color::Hex(0x4a4e69));
    b.Add(Shape::Triangle, {120, 100}, {90, 60}, Color::Hex(0xff7b00));
    b.Add(Shape::Drop, {120, 160}, {30, 50}, Color::Hex(0xffb703));
    // Added after the mountains, whose feet lie at -170, so that the band up to -150 hides their
    // bottom edges.
    b.Ground(-150, Color::Hex(0x22223b));
    return b.Done();
}

Picture Lake() {
    Builder b("Crater lake", Color::Hex(0xe0fbfc));
    b.Add(Shape::Triangle, {0, 0}, {560, 260}, Color::Hex(0x5c677d));
    b.Add(Shape::Capsule, {0, -100}, {420, 90}, Color::Hex(0x48cae4));
    b.Add(Shape::Capsule, {-40, -95}, {160, 16}, Color::Hex(0xffffff, 0.6f));
    b.Tree({-230, -170}, 130).Tree({230, -170}, 120);
    return b.Done();
}

Picture Night() {
    Builder b("Lanterns at night", Color::Hex(0x14213d));
    for (int i = 0; i < 8; ++i)
        b.Add(Shape::Star, {-260.0f + i * 75, 150.0f - (i % 3) * 25}, {14, 14}, Color::Hex(0xffffff));
    b.Ground(-90, Color::Hex(0x3c096c));
    for (int i = 0; i < 5; ++i) {
        // Lanterns hang alternately at y = -10 and 20, 100 apart, each with its glow added first
        // so that it stays behind.
        Vec2 at{-200.0f + i * 100, -10.0f + (i % 2) * 30};
        b.Add(Shape::Circle, at, {70, 70}, Color::Hex(0xffb703, 0.25f))
            .Add(Shape::Capsule, at, {34, 46}, Color::Hex(0xffb703));
    }
    return b.Done();
}

}  // namespace zonemap::Pictures
