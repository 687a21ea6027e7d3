/*
 * Paints the island from coordinates written directly into the code. DrawZoneArt looks a zone's
 * name up in a table and hands the caller's pen to the matching paint function, which places its
 * shapes one after another. Within a picture the back comes first: ground or water, then bodies,
 * then the details that sit on them, so the order of the calls is part of the drawing. DrawCoast
 * does not use that table: it makes its own pens for the sea marks and the land, and sizes the
 * coast from the island's half extent.
 */
#include "zonemap/island_art.h"
#include <cmath>
#include <functional>
#include <map>
#include "engine/render/sprite.h"

namespace zonemap {

using namespace engine;

namespace {
namespace paint {  // one picture per zone, named after it

const Color kPine = Color::Hex(0x2d6a4f);
// The bays of SunreachCoast and HarbourTown share this colour, so a change here shows in both.
const Color kWater = Color::Hex(0x4cc9f0);
const Color kShade = Color::Hex(0x000000, 0.16f);

void PineHollow(ArtPen& p) {
    // Translucent ground patches go down before the trees, which would otherwise be tinted by
    // them.
    for (Vec2 at : {Vec2{-1.2f, 0.9f}, Vec2{1.1f, -0.45f}, Vec2{-1.0f, -0.5f}, Vec2{0.4f, 1.2f}})
        p.Flat(Shape::Circle, at, {1.0f, 0.6f}, Color::Hex(0x4e9a5e, 0.55f));
    struct T {
        Vec2 at;
        float h;
    };
    const T trees[] = {{{-1.62f, 0.82f}, 0.6f},  {{1.62f, 0.82f}, 0.6f},    {{-1.68f, -0.35f}, 0.7f},
                       {{1.68f, -0.4f}, 0.7f},   {{-1.66f, -1.72f}, 0.6f},  {{1.66f, -1.72f}, 0.6f},
                       {{-1.2f, -1.8f}, 0.45f},  {{1.2f, -1.82f}, 0.45f},   {{0.0f, 0.02f}, 0.52f},
                       {{-0.02f, 0.66f}, 0.44f}, {{-1.28f, -0.82f}, 0.42f}, {{1.3f, -0.85f}, 0.42f}};
    // The size also picks the green: above 0.5 the dark kPine, otherwise a lighter one. The 0.52
    // tree near the middle is dark and its 0.44 neighbour light; a tree of exactly 0.5 would be
    // light.
    for (const T& t : trees) p.Pine(t.at, t.h, t.h > 0.5f ? kPine : Color::Hex(0x40916c));
}

void OldMill(ArtPen& p) {
    for (float y : {-0.36f, -0.2f, -0.04f})
        p.Flat(Shape::Capsule, {-0.05f, y}, {0.95f, 0.05f}, Color::Hex(0xc9982f, 0.8f));
    p.Add(Shape::Rect, {0.12f, 0.08f}, {0.32f, 0.42f}, Color::Hex(0xf1e3c6));
    p.Add(Shape::Triangle, {0.12f, 0.36f}, {0.42f, 0.2f}, Color::Hex(0x9c6644));
    p.Add(Shape::Rect, {0.12f, -0.05f}, {0.1f, 0.16f}, Color::Hex(0x5c3d2e));
    // Two bars crossed at the hub (0.12, 0.3) make the four arms. Each is 0.82 long, so an arm
    // reaches 0.41 from the hub.
    for (float a : {45.0f, -45.0f}) p.Add(Shape::Rect, {0.12f, 0.3f}, {0.82f, 0.07f}, Color::Hex(0x6b4226), a);
    // One sail per arm, centred 0.25 from the hub along the arm's angle and turned by the same
    // angle. At 45 degrees the offset is about 0.177 on both axes, which puts the sail at (0.297,
    // 0.477). The cosine and sine need radians, while the pen is given degrees.
    for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float r = a * kDeg2Rad;
        p.Add(Shape::Rect, {0.12f + std::cos(r) * 0.25f, 0.3f + std::sin(r) * 0.25f}, {0.24f, 0.1f},
              Color::Hex(0xfdf0d5), a);
    }
    // The hub cap comes last, over the point where the arms cross.
    p.Add(Shape::Circle, {0.12f, 0.3f}, {0.08f, 0.08f}, Color::Hex(0x3d2c1e));
}

void LumberCamp(ArtPen& p) {
    p.Add(Shape::Triangle, {-0.14f, 0.1f}, {0.5f, 0.4f}, Color::Hex(0xe76f51));
    p.Add(Shape::Triangle, {-0.14f, 0.0f}, {0.14f, 0.2f}, Color::Hex(0x6d2e1e));
    // A pile of three logs: two lie side by side at x 0.17 and 0.31, and the third (i == 2) rests
    // at x 0.24, midway between them and 0.08 higher. The pale circle on each is its cut end, so
    // it follows the log's own x and y.
    for (int i = 0; i < 3; ++i) {
        float y = -0.3f + (i == 2 ? 0.08f : 0.0f), x = 0.2f + (i == 2 ? 0.07f : i * 0.14f) - 0.03f;
        p.Add(Shape::Capsule, {x, y}, {0.13f, 0.1f}, Color::Hex(0x8b5a2b));
        p.Add(Shape::Circle, {x + 0.04f, y}, {0.07f, 0.07f}, Color::Hex(0xe0b084));
    }
    // The campfire is built outwards in: the dark base, the orange flame, then a smaller yellow
    // flame inside it.
    p.Add(Shape::Circle, {-0.2f, -0.3f}, {0.2f, 0.08f}, Color::Hex(0x5c3d2e));
    p.Add(Shape::Drop, {-0.2f, -0.24f}, {0.12f, 0.17f}, Color::Hex(0xf77f00));
    p.Flat(Shape::Drop, {-0.2f, -0.25f}, {0.06f, 0.09f}, Color::Hex(0xffd166));
    p.Add(Shape::Circle, {0.3f, 0.22f}, {0.15f, 0.15f}, Color::Hex(0xb08968));
    p.Flat(Shape::Circle, {0.3f, 0.22f}, {0.08f, 0.08f}, Color::Hex(0xe0b084));
}

void FoxGlade(ArtPen& p) {
    const Color petals[] = {Color::Hex(0xff8fab), Color::Hex(0xffffff), Color::Hex(0xffd6a5), Color::Hex(0xcdb4db)};
    const Vec2 at[] = {{-0.62f, 0.16f}, {-0.4f, -0.22f}, {0.58f, 0.2f},
                       {0.66f, -0.16f}, {-0.7f, -0.08f}, {0.4f, -0.28f}};
    // Six flowers share four petal colours, so the index wraps: flowers 4 and 5 take colours 0 and
    // 1 again. The count here must match the length of the position list.
    for (int i = 0; i < 6; ++i) p.Flower(at[i], 0.045f, petals[i % 4]);
    Color fur = Color::Hex(0xf77f00);
    // The fox faces left. Its tail and legs are placed before the body, which covers their inner
    // ends: the legs reach up to y -0.09 while the body starts at -0.12. The head, the muzzle and
    // the eye then follow in that order.
    p.Add(Shape::Drop, {0.25f, 0.05f}, {0.12f, 0.3f}, fur, -105);
    p.Add(Shape::Circle, {0.38f, 0.08f}, {0.07f, 0.07f}, Color::White());
    p.Add(Shape::Rect, {-0.1f, -0.14f}, {0.04f, 0.1f}, Color::Hex(0x3d2c1e));
    p.Add(Shape::Rect, {0.1f, -0.14f}, {0.04f, 0.1f}, Color::Hex(0x3d2c1e));
    p.Add(Shape::Capsule, {0, -0.04f}, {0.36f, 0.16f}, fur);
    p.Add(Shape::Triangle, {-0.26f, 0.15f}, {0.07f, 0.09f}, fur);
    p.Add(Shape::Triangle, {-0.15f, 0.15f}, {0.07f, 0.09f}, fur);
    p.Add(Shape::Circle, {-0.2f, 0.06f}, {0.17f, 0.15f}, fur);
    p.Add(Shape::Circle, {-0.26f, 0.03f}, {0.07f, 0.05f}, Color::White());
    p.Flat(Shape::Circle, {-0.3f, 0.04f}, {0.03f, 0.03f}, Color::Hex(0x1b1b1b));
}

void SunreachCoast(ArtPen& p) {
    for (Vec2 at : {Vec2{-1.0f, 0.0f}, Vec2{-0.4f, 1.0f}})
        p.Flat(Shape::Capsule, at, {1.1f, 0.35f}, Color::Hex(0xe9c46a, 0.6f));
    // The bay stops short of the region's name along the top.
    p.Flat(Shape::RoundedRect, {1.18f, -0.1f}, {1.45f, 2.7f}, kWater);
    // Foam along the shore. The bay is 1.45 wide around x 1.18, so its left edge is at about
    // 0.455, and this strip is centred on it; move the two together.
    p.Flat(Shape::Capsule, {0.46f, -0.1f}, {0.12f, 2.6f}, Color::Hex(0xffffff, 0.65f));
    for (Vec2 at : {Vec2{1.05f, 0.98f}, Vec2{1.25f, -0.85f}, Vec2{0.95f, -1.05f}}) p.Waves(at, 0.34f);
    p.Palm({-1.45f, 0.55f}, 0.8f, 14);
    p.Palm({-0.75f, 0.35f}, 0.62f, -10);
    p.Palm({-1.6f, -0.55f}, 0.6f, 8);
    // The towel and its white stripe share a centre, a width and an angle. Changing one without
    // the other would let the stripe stick out of the cloth.
    p.Add(Shape::Rect, {-0.2f, 1.0f}, {0.42f, 0.2f}, Color::Hex(0x4895ef), 12);
    p.Add(Shape::Rect, {-0.2f, 1.0f}, {0.42f, 0.06f}, Color::Hex(0xffffff), 12);
}

void Lighthouse(ArtPen& p) {
    for (Vec2 at : {Vec2{-0.25f, -0.28f}, Vec2{0.24f, -0.3f}, Vec2{0.3f, 0.12f}})
        p.Add(Shape::Circle, at, {0.32f, 0.24f}, Color::Hex(0x6c757d));
    // The light beams go in before the tower and the lamp, so their inner ends stay behind them. A
    // quarter turn lays the 0.42 side along x, from 0.11 to 0.53 on either side.
    p.Flat(Shape::Triangle, {-0.32f, 0.36f}, {0.2f, 0.42f}, Color::Hex(0xfff3b0, 0.55f), 90);
    p.Flat(Shape::Triangle, {0.32f, 0.36f}, {0.2f, 0.42f}, Color::Hex(0xfff3b0, 0.55f), -90);
    p.Add(Shape::Rect, {0, -0.26f}, {0.3f, 0.08f}, Color::Hex(0x495057));
    // The parts are stacked by hand: the tower ends at y 0.24, the gallery spans 0.225 to 0.275,
    // the lamp starts at 0.265 and the roof at 0.38. Each overlaps the one below a little, so a
    // new height for one part means shifting those above it.
    p.Add(Shape::Rect, {0, 0.0f}, {0.2f, 0.48f}, Color::Hex(0xf8f9fa));
    for (float y : {-0.12f, 0.08f}) p.Add(Shape::Rect, {0, y}, {0.2f, 0.07f}, Color::Hex(0xe63946));
    p.Add(Shape::Rect, {0, 0.25f}, {0.28f, 0.05f}, Color::Hex(0x343a40));
    p.Add(Shape::Circle, {0, 0.33f}, {0.13f, 0.13f}, Color::Hex(0xffd60a));
    p.Add(Shape::Triangle, {0, 0.44f}, {0.22f, 0.12f}, Color::Hex(0xe63946));
}

void ShellBeach(ArtPen& p) {
    p.Add(Shape::Rect, {-0.5f, 0.02f}, {0.44f, 0.22f}, Color::Hex(0x4895ef), 8);
    p.Add(Shape::Rect, {-0.5f, 0.02f}, {0.44f, 0.07f}, Color::Hex(0xffffff), 8);
    p.Add(Shape::Rect, {0.48f, 0.02f}, {0.03f, 0.36f}, Color::Hex(0x6c584c));
    // The parasol is two triangles with the same centre and height. The narrow white one over the
    // wide red one reads as its middle panel.
    p.Add(Shape::Triangle, {0.48f, 0.22f}, {0.56f, 0.18f}, Color::Hex(0xef476f));
    p.Add(Shape::Triangle, {0.48f, 0.22f}, {0.2f, 0.18f}, Color::Hex(0xffffff));
    p.Add(Shape::Star, {0.05f, -0.15f}, {0.22f, 0.22f}, Color::Hex(0xf4845f));
    // Each shell is a round fan with a small hinge 0.07 below its centre, so the hinge follows
    // when a shell is moved.
    for (Vec2 at : {Vec2{-0.2f, 0.2f}, Vec2{0.3f, -0.22f}, Vec2{-0.75f, -0.2f}, Vec2{0.78f, -0.12f}}) {
        p.Add(Shape::Circle, at, {0.13f, 0.12f}, Color::Hex(0xffb4a2));
        p.Add(Shape::Triangle, {at.x, at.y - 0.07f}, {0.06f, 0.05f}, Color::Hex(0xe5989b));
    }
}

void HarbourTown(ArtPen& p) {
    // The water covers x from 0.55 to 1.85 and y from -1.9 to 0.4. The boats and waves below have
    // their points inside that area, and the houses have theirs above it or to its left; check
    // both when resizing the bay.
    p.Flat(Shape::RoundedRect, {1.2f, -0.75f}, {1.3f, 2.3f}, kWater);
    p.Waves({1.45f, -1.0f}, 0.28f);
    p.Waves({1.4f, 0.05f}, 0.24f);
    p.Boat({1.5f, -1.55f}, 0.34f, Color::Hex(0xf8f9fa));
    p.Boat({1.55f, -0.45f}, 0.28f, Color::Hex(0xe63946));
    struct H {
        Vec2 at;
        float w;
        // Kept as a plain 0xRRGGBB number and turned into a Color only when the house is drawn.
        unsigned roof;
    };
    const H houses[] = {{{0.72f, 0.82f}, 0.4f, 0xbc4749},    {{1.42f, 0.82f}, 0.4f, 0x386641},
                        {{-1.66f, 0.72f}, 0.3f, 0x3a86ff},   {{-1.66f, 0.02f}, 0.3f, 0xbc4749},
                        {{-1.64f, -1.12f}, 0.28f, 0x6d597a}, {{0.32f, -1.72f}, 0.26f, 0x386641}};
    for (const H& h : houses) p.House(h.at, h.w, Color::Hex(0xfff1e6), Color::Hex(h.roof));
}

void MarketSquare(ArtPen& p) {
    // A chequered pavement: only cells with an even i + j get a tile, which is 10 of the 20. The
    // steps of 0.28 and 0.3 spread the centres evenly around the origin, from -0.56 to 0.56 across
    // and -0.45 to 0.45 up.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            if ((i + j) % 2 == 0)
                p.Flat(Shape::Rect, {-0.56f + i * 0.28f, -0.45f + j * 0.3f}, {0.2f, 0.2f}, Color::Hex(0xe9b872, 0.55f));
    const Color flags[] = {Color::Hex(0xef476f), Color::Hex(0xffd166), Color::Hex(0x06d6a0), Color::Hex(0x118ab2)};
    p.Flat(Shape::Rect, {0, 0.6f}, {1.36f, 0.015f}, Color::Hex(0x5c3d2e));
    // Seven pennants hang from the string at y 0.6, from x -0.6 to 0.6, inside its ends at 0.68.
    // Each is flipped through the pointer that Add returns, so that its point hangs down.
    for (int i = 0; i < 7; ++i)
        p.Add(Shape::Triangle, {-0.6f + i * 0.2f, 0.55f}, {0.1f, 0.09f}, flags[i % 4])->flipY = true;
    p.Add(Shape::Circle, {-0.58f, -0.5f}, {0.16f, 0.16f}, Color::Hex(0x9c6644));
    p.Add(Shape::Rect, {0.56f, -0.5f}, {0.18f, 0.16f}, Color::Hex(0xb08968));
    p.Add(Shape::Rect, {0.6f, -0.36f}, {0.12f, 0.11f}, Color::Hex(0xddb892));
}

// A striped awning across the top of a stall.
void Awning(ArtPen& p, Color stripe) {
    // The stripes are as wide as the step between them, 0.06, so they meet without gaps from x
    // -0.15 to 0.15. Even ones take the stall's colour, which therefore ends the awning on both
    // sides.
    for (int i = 0; i < 5; ++i)
        p.Flat(Shape::Rect, {-0.12f + i * 0.06f, 0.12f}, {0.06f, 0.07f}, i % 2 ? Color::White() : stripe);
}

void FishStall(ArtPen& p) {
    Awning(p, Color::Hex(0x1d6fa5));
    // Two fish, one above the other, facing left: the eye sits near the left end and the tail
    // overlaps the right end of the body.
    for (float y : {0.0f, -0.1f}) {
        p.Add(Shape::Capsule, {-0.02f, y}, {0.2f, 0.08f}, Color::Hex(0xade8f4));
        p.Add(Shape::Triangle, {0.11f, y}, {0.08f, 0.08f}, Color::Hex(0x90e0ef), -90);
        p.Flat(Shape::Circle, {-0.08f, y + 0.01f}, {0.02f, 0.02f}, Color::Hex(0x1b1b1b));
    }
}

void SpiceStall(ArtPen& p) {
    Awning(p, Color::Hex(0xc1121f));
    const Color spice[] = {Color::Hex(0xd62828), Color::Hex(0xfcbf49), Color::Hex(0x7f5539)};
    for (int i = 0; i < 3; ++i) {
        // The middle bowl sits 0.06 higher than the outer two, so the three form a shallow arch.
        Vec2 at{-0.1f + i * 0.1f, i == 1 ? -0.01f : -0.07f};
        p.Add(Shape::Circle, at, {0.1f, 0.1f}, Color::Hex(0xe0c097));
        // The spice is a flatter oval set 0.03 above the bowl's centre, which leaves the bowl's
        // front rim showing.
        p.Flat(Shape::Circle, {at.x, at.y + 0.03f}, {0.07f, 0.04f}, spice[i]);
    }
}

void ClockTower(ArtPen& p) {
    p.Add(Shape::Rect, {0, -0.03f}, {0.15f, 0.28f}, Color::Hex(0xcdb4db));
    p.Add(Shape::Triangle, {0, 0.16f}, {0.2f, 0.1f}, Color::Hex(0x4a4e69));
    p.Add(Shape::Circle, {0, 0.03f}, {0.1f, 0.1f}, Color::White());
    // Each hand is centred half its length away from the middle of the face (0, 0.03), so that it
    // starts there: this one runs up to y 0.07, the next one right to x 0.03. Together they show
    // three o'clock.
    p.Flat(Shape::Rect, {0, 0.05f}, {0.008f, 0.04f}, Color::Hex(0x1b1b1b));
    p.Flat(Shape::Rect, {0.015f, 0.03f}, {0.03f, 0.008f}, Color::Hex(0x1b1b1b));
}

void Docks(ArtPen& p) {
    // Nine thin seams, 0.19 apart, run from y -0.76 to 0.76 and divide the deck into planks.
    for (int i = 0; i < 9; ++i)
        p.Flat(Shape::Rect, {0, -0.76f + i * 0.19f}, {0.66f, 0.015f}, Color::Hex(0x5d4037, 0.8f));
    for (Vec2 at : {Vec2{-0.28f, 0.75f}, Vec2{0.28f, 0.75f}, Vec2{-0.28f, -0.75f}, Vec2{0.28f, -0.75f}, Vec2{0.28f, 0}})
        p.Add(Shape::Circle, at, {0.09f, 0.09f}, Color::Hex(0x343a40));
    p.Add(Shape::Rect, {-0.08f, 0.4f}, {0.22f, 0.2f}, Color::Hex(0xddb892));
    p.Add(Shape::Rect, {0.1f, 0.46f}, {0.16f, 0.16f}, Color::Hex(0xb08968));
    p.Add(Shape::Ring, {-0.05f, -0.3f}, {0.2f, 0.2f}, Color::Hex(0xe9d8a6));
}

void HarbourInn(ArtPen& p) {
    p.House({0, -0.08f}, 0.6f, Color::Hex(0xfff1e6), Color::Hex(0xbc4749));
    p.Add(Shape::Rect, {0.42f, 0.08f}, {0.04f, 0.26f}, Color::Hex(0x5c3d2e));
    p.Add(Shape::RoundedRect, {0.42f, 0.16f}, {0.2f, 0.13f}, Color::Hex(0x7f5539));
    p.Flat(Shape::Circle, {0.42f, 0.16f}, {0.07f, 0.07f}, Color::Hex(0xffd166));
    p.Add(Shape::Circle, {-0.44f, -0.26f}, {0.14f, 0.14f}, Color::Hex(0x9c6644));
    p.Add(Shape::Circle, {-0.3f, -0.3f}, {0.12f, 0.12f}, Color::Hex(0x9c6644));
}

void EmberPeaks(ArtPen& p) {
    for (Vec2 at : {Vec2{0.3f, 1.2f}, Vec2{-1.3f, -0.9f}, Vec2{1.4f, -1.6f}})
        p.Flat(Shape::Circle, at, {0.7f, 0.4f}, Color::Hex(0x847577, 0.5f));
    p.Mountain({1.3f, -0.05f}, 1.15f, 1.05f, Color::Hex(0x5e4b45), false);
    // The glow, the lava, the halo and the smoke are placed by hand at the top of the first
    // mountain, not derived from it. If that mountain moves or changes size, these five shapes
    // must follow.
    p.Flat(Shape::Capsule, {1.3f, 0.98f}, {0.32f, 0.1f}, Color::Hex(0xff6d00));
    p.Flat(Shape::Capsule, {1.43f, 0.62f}, {0.07f, 0.55f}, Color::Hex(0xff9e00), 18);
    p.Flat(Shape::Circle, {1.3f, 0.98f}, {0.5f, 0.3f}, Color::Hex(0xffba08, 0.35f));
    p.Flat(Shape::Circle, {1.5f, 1.2f}, {0.22f, 0.2f}, Color::Hex(0xced4da, 0.6f));
    p.Flat(Shape::Circle, {1.72f, 1.3f}, {0.16f, 0.15f}, Color::Hex(0xced4da, 0.45f));
    p.Mountain({-1.3f, -1.92f}, 1.15f, 1.25f, Color::Hex(0x8d8087));
    p.Mountain({-0.45f, -1.92f}, 0.85f, 0.85f, Color::Hex(0x7d6f75));
    p.Mountain({-1.62f, -0.32f}, 0.62f, 0.68f, Color::Hex(0x8d8087));
    p.Mountain({1.55f, -1.92f}, 0.7f, 0.55f, Color::Hex(0x7d6f75), false);
}

void CraterLake(ArtPen& p) {
    p.Flat(Shape::Ring, {0, 0}, {1.2f, 1.2f}, Color::Hex(0x6c584c));
    p.Flat(Shape::Circle, {0, 0}, {0.95f, 0.95f}, Color::Hex(0x0096c7, 0.45f));
    p.Flat(Shape::Capsule, {-0.18f, 0.2f}, {0.34f, 0.05f}, Color::Hex(0xffffff, 0.7f));
    p.Flat(Shape::Capsule, {0.12f, -0.16f}, {0.24f, 0.045f}, Color::Hex(0xffffff, 0.55f));
    // The islet and its pine use the same point, so the tree stands on it.
    p.Add(Shape::Circle, {0.2f, 0.12f}, {0.16f, 0.12f}, Color::Hex(0x7d6f75));
    p.Pine({0.2f, 0.12f}, 0.16f);
}

void Watchtower(ArtPen& p) {
    p.Flat(Shape::Circle, {0, -0.3f}, {0.8f, 0.4f}, Color::Hex(0x6a8d73));
    p.Add(Shape::Rect, {0, 0}, {0.26f, 0.58f}, Color::Hex(0xadb5bd));
    // The tower's top is at y 0.29 and the battlements start at 0.285, so no gap shows. Being 0.07
    // wide and 0.09 apart, they leave notches of 0.02 and stay within the tower's width.
    for (float x : {-0.09f, 0.0f, 0.09f}) p.Add(Shape::Rect, {x, 0.32f}, {0.07f, 0.07f}, Color::Hex(0xadb5bd));
    p.Add(Shape::Rect, {0, 0.1f}, {0.06f, 0.1f}, Color::Hex(0x343a40));
    p.Add(Shape::Rect, {0, -0.2f}, {0.1f, 0.16f}, Color::Hex(0x5c3d2e));
    p.Add(Shape::Rect, {0.06f, 0.47f}, {0.02f, 0.22f}, Color::Hex(0x343a40));
    // Turned on its side, the pennant spans x 0.065 to 0.195 and so touches the pole, whose right
    // edge is at 0.07.
    p.Add(Shape::Triangle, {0.13f, 0.53f}, {0.1f, 0.13f}, Color::Hex(0xe63946), -90);
}

}  // namespace paint
}  // namespace

void DrawZoneArt(ArtPen& pen, const std::string& zone) {
    // Built once, on the first call. The keys must equal the scene's object names exactly,
    // including case; a new picture needs an entry here as well as its function.
    static const std::map<std::string, std::function<void(ArtPen&)>> kArt = {
        {"PineHollow", paint::PineHollow},
        {"OldMill", paint::OldMill},
        {"LumberCamp", paint::LumberCamp},
        {"FoxGlade", paint::FoxGlade},
        {"SunreachCoast", paint::SunreachCoast},
        {"Lighthouse", paint::Lighthouse},
        {"ShellBeach", paint::ShellBeach},
        {"HarbourTown", paint::HarbourTown},
        {"MarketSquare", paint::MarketSquare},
        {"FishStall", paint::FishStall},
        {"SpiceStall", paint::SpiceStall},
        {"ClockTower", paint::ClockTower},
        {"Docks", paint::Docks},
        {"HarbourInn", paint::HarbourInn},
        {"EmberPeaks", paint::EmberPeaks},
        {"CraterLake", paint::CraterLake},
        {"Watchtower", paint::Watchtower},
    };
    if (auto it = kArt.find(zone); it != kArt.end()) it->second(pen);
}

void DrawCoast(Object* sea, Vec2 c, float half) {
    // Wave marks over the whole sea, whatever the screen shows of it; none on the island.
    Object* marks = CreateObject("Waves", sea);
    // The marks get a child object of their own, set apart in depth from the land drawn straight
    // on the sea object.
    marks->SetLocalPosition({0, 0, 0.1f});
    ArtPen waves(marks, nullptr, 0);
    for (int i = -7; i <= 7; ++i)
        for (int j = -9; j <= 9; ++j) {
            // Every other row is shifted by half a step, like bricks. For negative odd rows j % 2
            // is -1, so they shift left rather than right, which gives the same pattern: j = 3
            // moves by 0.85, j = -3 by -0.85.
            Vec2 at = c + Vec2{i * 1.7f + (j % 2) * 0.85f, j * 1.25f};
            // A mark is dropped only when it is near the island on both axes. With half = 4 the
            // limit is 4.6: the mark at offset (3.4, 2.5) is skipped, the one at (5.1, 2.5) stays.
            if (std::fabs(at.x - c.x) < half * 1.15f && std::fabs(at.y - c.y) < half * 1.15f) continue;
            waves.Waves(at, 0.5f, Color::Hex(0xcaf0f8, 0.35f));
        }
    ArtPen p(sea, nullptr, 0.05f);
    // Shallows, then the sand: a rounded square with gentle bulges, so the coast is not a square.
    const Vec2 bulges[] = {{-0.92f, 0.35f}, {0.93f, 0.5f},  {-0.9f, -0.45f}, {0.91f, -0.35f},
                           {-0.3f, 0.93f},  {0.45f, 0.92f}, {-0.5f, -0.93f}, {0.25f, -0.92f}};
    // Bulge centres are fractions of `half`, so the outline scales with the island. With half = 4,
    // the bulge at 0.93 is centred 3.72 out and its shallows reach 4.64.
    for (Vec2 b : bulges) p.Flat(Shape::Circle, c + b * half, {half * 0.46f, half * 0.42f}, Color::Hex(0x61b6d6));
    p.Flat(Shape::RoundedRect, c, {half * 2.14f, half * 2.14f}, Color::Hex(0x61b6d6));
    // The same centres with smaller circles: the sand of that bulge ends at 4.52, leaving a rim of
    // shallows around it. Sand drawn before the shallows would be covered.
    for (Vec2 b : bulges) p.Flat(Shape::Circle, c + b * half, {half * 0.4f, half * 0.36f}, Color::Hex(0xe9d8a6));
    p.Flat(Shape::RoundedRect, c, {half * 2.0f, half * 2.0f}, Color::Hex(0xe9d8a6));
    // A crossroads of sand between the four regions.
    p.Flat(Shape::Circle, c, {0.9f, 0.9f}, Color::Hex(0xddc48f));
    // The crossroads and its star have fixed sizes and do not grow with `half`.
    p.Add(Shape::Star, c, {0.42f, 0.42f}, Color::Hex(0xf4a261));
}

}  // namespace zonemap
