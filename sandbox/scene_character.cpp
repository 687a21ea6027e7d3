// The character's model: a round head with hair, a face (eyes with a shine,
// brows, nose, a smile) toward its forward (+z), a shirt, arms with hands,
// two legs with shoes, and a small backpack. The right arm ends in the hand
// that holds items.
#include "sandbox/scene_parts.h"

namespace sandbox::scene {

using namespace engine;

namespace {
const Color kSkin = Color::Hex(0xf4c99b), kShirt = Color::Hex(0xe76f51), kPants = Color::Hex(0x264653),
            kShoe = Color::Hex(0x3d2c24), kHair = Color::Hex(0x5b3a29), kDark = Color::Hex(0x1b1b1b);
}

Object* BuildCharacterModel(Object* model) {
    // Legs and shoes.
    for (float x : {-0.15f, 0.15f}) {
        Mesh(model, x < 0 ? "LegL" : "LegR", engine::Mesh::Capsule, {x, 0.42f, 0}, {0.24f, 0.78f, 0.26f}, kPants);
        Mesh(model, x < 0 ? "ShoeL" : "ShoeR", engine::Mesh::Box, {x, 0.07f, 0.06f}, {0.24f, 0.14f, 0.38f}, kShoe);
    }
    // Body: shirt, belt, backpack.
    Mesh(model, "Body", engine::Mesh::Capsule, {0, 1.06f, 0}, {0.66f, 0.78f, 0.44f}, kShirt);
    Mesh(model, "Belt", engine::Mesh::Cylinder, {0, 0.78f, 0}, {0.58f, 0.08f, 0.4f}, Color::Hex(0x6d4c41));
    Mesh(model, "Pack", engine::Mesh::Box, {0, 1.1f, -0.28f}, {0.42f, 0.46f, 0.18f}, Color::Hex(0x8d6a4f));
    Mesh(model, "PackFlap", engine::Mesh::Box, {0, 1.28f, -0.33f}, {0.44f, 0.12f, 0.14f}, Color::Hex(0x6f5238));

    // Head and face.
    Mesh(model, "Neck", engine::Mesh::Cylinder, {0, 1.42f, 0}, {0.16f, 0.1f, 0.16f}, kSkin);
    Mesh(model, "Head", engine::Mesh::Sphere, {0, 1.66f, 0}, {0.5f, 0.5f, 0.48f}, kSkin);
    Mesh(model, "Hair", engine::Mesh::Sphere, {0, 1.76f, -0.04f}, {0.54f, 0.36f, 0.5f}, kHair);
    Mesh(model, "Fringe", engine::Mesh::Box, {0, 1.86f, 0.17f}, {0.38f, 0.08f, 0.12f}, kHair);
    for (float x : {-0.1f, 0.1f}) {
        Mesh(model, "Eye", engine::Mesh::Sphere, {x, 1.68f, 0.22f}, {0.09f, 0.1f, 0.05f}, Color::White());
        Mesh(model, "Pupil", engine::Mesh::Sphere, {x, 1.68f, 0.245f}, {0.05f, 0.06f, 0.03f}, kDark);
        Mesh(model, "Brow", engine::Mesh::Box, {x, 1.77f, 0.225f}, {0.1f, 0.025f, 0.02f}, kHair);
        Mesh(model, "Ear", engine::Mesh::Sphere, {x * 2.5f, 1.66f, 0}, {0.08f, 0.13f, 0.08f}, kSkin);
    }
    Mesh(model, "Nose", engine::Mesh::Sphere, {0, 1.62f, 0.25f}, {0.07f, 0.07f, 0.06f}, Color::Hex(0xe8a97e));
    Mesh(model, "Mouth", engine::Mesh::Box, {0, 1.54f, 0.225f}, {0.12f, 0.025f, 0.02f}, Color::Hex(0xa23b3b));

    // Arms hang at the sides, sleeves over them; the right one ends in the hand.
    for (float x : {-0.43f, 0.43f}) {
        Mesh(model, x < 0 ? "ArmL" : "ArmR", engine::Mesh::Capsule, {x, 1.1f, 0.04f}, {0.16f, 0.52f, 0.16f}, kSkin);
        Mesh(model, x < 0 ? "SleeveL" : "SleeveR", engine::Mesh::Capsule, {x * 0.98f, 1.27f, 0.03f},
             {0.2f, 0.28f, 0.2f}, kShirt);
    }
    Mesh(model, "FistL", engine::Mesh::Sphere, {-0.44f, 0.84f, 0.06f}, {0.16f, 0.16f, 0.16f}, kSkin);
    Object* hand = CreateObject("Hand", model);
    hand->SetLocalPosition({0.44f, 0.84f, 0.06f});
    Mesh(hand, "Fist", engine::Mesh::Sphere, {0, 0, 0}, {0.16f, 0.16f, 0.16f}, kSkin);
    return hand;
}

}  // namespace sandbox::scene
