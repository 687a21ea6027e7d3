// The world around the play area: grass in patches of a few greens,
// hedges along the edge (the walls), meadows running out to
// distant hills, a hazy horizon and clouds in the sky. Only the ground, the
// walls, the blocks and the tree trunks are solid.
#include <cmath>
#include <utility>
#include "engine/physics/physics3d.h"
#include "sandbox/scene_parts.h"

namespace sandbox::scene {

using namespace engine;

namespace {

constexpr float kGroundHalf = 20;  // the ground runs 40 x 40 round the origin

// A fixed pick among `n` for tile (i, j): the same pattern every run, and no
// draw from the random source the game's own play uses.
int Pick(int i, int j, int n) {
    unsigned h = static_cast<unsigned>(i * 73856093) ^ static_cast<unsigned>(j * 19349663);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % static_cast<unsigned>(n));
}

void Sky() {
    // A band of haze round the horizon and a ring of hills under it, far off.
    const int panels = 16;
    const float far = 135, wide = 2 * far * std::tan(kPi / panels) + 1;
    for (int k = 0; k < panels; ++k) {
        float a = k * 360.0f / panels;
        Object* o = CreateObject("Haze");
        o->SetRotation(Quat::AngleAxis(a, {0, 1, 0}) * Quat::AngleAxis(90, {1, 0, 0}));
        o->SetPosition(Quat::AngleAxis(a, {0, 1, 0}) * Vec3{0, 7, far});
        auto* m = o->AddComponent<MeshRenderer>();
        m->mesh = engine::Mesh::Plane;
        m->size = {wide, 1, 16};
        m->color = Color::Hex(0xcfe8f3);
        m->unlit = true;
    }
    // The meadow runs out from the hedges, round the ground and never under it:
    // drawn far to near, a piece of meadow under the grass could come out on top.
    const float inner = kGroundHalf, outer = 130, across = outer - inner;
    struct Piece {
        Vec3 at, size;
    };
    const Piece meadow[] = {{{0, 0, inner + across / 2}, {2 * outer, 1, across}},
                            {{0, 0, -inner - across / 2}, {2 * outer, 1, across}},
                            {{inner + across / 2, 0, 0}, {across, 1, 2 * inner}},
                            {{-inner - across / 2, 0, 0}, {across, 1, 2 * inner}}};
    for (const Piece& m : meadow)
        Mesh(nullptr, "Meadow", engine::Mesh::Plane, m.at + Vec3{0, -0.04f, 0}, m.size, Color::Hex(0x6fbf73));
    const Color hill[] = {Color::Hex(0x7cb987), Color::Hex(0x94c9a0), Color::Hex(0x6aa37a)};
    for (int k = 0; k < 10; ++k) {
        float a = k * 36.0f * kDeg2Rad + 0.3f * (k % 3);
        float r = 70 + 12 * (k % 3), h = 10 + 5 * ((k * 7) % 4);
        Mesh(nullptr, "Hill", engine::Mesh::Sphere, {std::cos(a) * r, -h * 0.35f, std::sin(a) * r},
             {h * 3.2f, h, h * 2.6f}, hill[k % 3]);
    }
    // Clouds: a few lumps of white, high up.
    struct Cloud {
        Vec3 at;
        float s;
    };
    const Cloud clouds[] = {{{-18, 17, 34}, 1.2f}, {{14, 19, 40}, 1.0f}, {{36, 16, 10}, 0.9f},
                            {{-38, 18, -6}, 1.1f}, {{6, 20, -40}, 1.0f}, {{-6, 22, 60}, 1.6f}};
    for (const Cloud& c : clouds) {
        Object* o = CreateObject("Cloud");
        o->SetPosition(c.at);
        o->SetLocalScale({c.s, c.s, c.s});
        Mesh(o, "Puff", engine::Mesh::Sphere, {0, 0, 0}, {6, 2.4f, 3.6f}, Color::White())->unlit = true;
        Mesh(o, "Puff", engine::Mesh::Sphere, {-2.2f, -0.3f, 0.3f}, {3.6f, 1.8f, 2.6f}, Color::Hex(0xf1f7fb))->unlit =
            true;
        Mesh(o, "Puff", engine::Mesh::Sphere, {2.4f, -0.2f, -0.2f}, {4, 2, 2.8f}, Color::Hex(0xf1f7fb))->unlit = true;
    }
}

// The grass: tiles only a hair thick, lying on the ground's top. A thicker
// tile's sides, drawn far to near, could come out over its neighbour's top.
void Grass(Object* ground) {
    const Color greens[] = {Color::Hex(0x8fd19e), Color::Hex(0x82c991), Color::Hex(0x99d6a4)};
    const float thick = 1e-5f, top = 0.5f;  // the ground object's top, in its own units
    for (int i = -4; i < 4; ++i)
        for (int j = -4; j < 4; ++j) {
            Mesh(ground, "Tile", engine::Mesh::Box, {i * 5 + 2.5f, top - thick / 2, j * 5 + 2.5f}, {5, thick, 5},
                 greens[Pick(i, j, 3)]);
        }
}

void Bush(Vec3 at, float s) {
    Object* o = CreateObject("Bush");
    o->SetPosition(at);
    Mesh(o, "Leaves", engine::Mesh::Sphere, {0, 0.45f * s, 0}, {1.4f * s, 1.0f * s, 1.3f * s}, Color::Hex(0x40916c));
    Mesh(o, "Leaves", engine::Mesh::Sphere, {0.5f * s, 0.35f * s, 0.3f * s}, {0.9f * s, 0.7f * s, 0.9f * s},
         Color::Hex(0x52b788));
}

}  // namespace

void BuildScenery() {
    Sky();
    // One collider for the ground.
    Object* ground = CreateObject("Ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {2 * kGroundHalf, 1, 2 * kGroundHalf};
    Grass(ground);
    // Hedges round the edge.
    Color hedge = Color::Hex(0x2d6a4f);
    Block("WallN", {0, 0.75f, 20.5f}, {42, 1.5f, 1}, hedge);
    Block("WallS", {0, 0.75f, -20.5f}, {42, 1.5f, 1}, hedge);
    Block("WallE", {20.5f, 0.75f, 0}, {1, 1.5f, 40}, hedge);
    Block("WallW", {-20.5f, 0.75f, 0}, {1, 1.5f, 40}, hedge);
    // Blocks to walk around and climb onto.
    Block("BlueBlock", {-4, 0.75f, -8}, {3, 1.5f, 3}, Color::Hex(0x4895ef));
    Block("YellowBlock", {12, 0.5f, -4}, {2, 1, 4}, Color::Hex(0xffd166));
    Block("Tower", {-11, 1.5f, 10}, {3, 3, 3}, Color::Hex(0x9d4edd));
    Block("Landing", {8, 0.3f, 11}, {3, 0.6f, 2.5f}, Color::Hex(0xf77f00));
    // Trees, and bushes that are only looks.
    for (Vec3 at : {Vec3{-14, 0, -12}, Vec3{14, 0, 13}, Vec3{-15, 0, 2}, Vec3{15, 0, -14}, Vec3{3, 0, 15}}) {
        Object* tree = Block("Trunk", at + Vec3{0, 1, 0}, {0.5f, 2, 0.5f}, Color::Hex(0x7f5539));
        tree->GetComponent<MeshRenderer>()->mesh = engine::Mesh::Cylinder;
        Mesh(tree, "Crown", engine::Mesh::Cone, {0, 2, 0}, {2.4f, 2.6f, 2.4f}, Color::Hex(0x2d6a4f));
        Mesh(tree, "CrownTop", engine::Mesh::Cone, {0, 3.1f, 0}, {1.7f, 1.9f, 1.7f}, Color::Hex(0x40916c));
    }
    for (auto [at, s] : {std::pair{Vec3{-6, 0, 12}, 1.0f}, std::pair{Vec3{11, 0, 4}, 0.8f},
                         std::pair{Vec3{-17, 0, -4}, 1.2f}, std::pair{Vec3{17, 0, 6}, 1.1f}})
        Bush(at, s);
}

}  // namespace sandbox::scene
