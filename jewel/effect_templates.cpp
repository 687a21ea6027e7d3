/*
 * Builds the templates for the jewel effects. Each function gives MakeTemplate a name and a lambda
 * that dresses a root object with sprites, components and child parts. Looks and tuning are set
 * here, while movement comes from the components added, such as Burst, Pulse and Bird. Parts that
 * overlap are layered by small z offsets, the lower z lying in front.
 */
#include "jewel/effect_templates.h"
#include "engine/kit/kit.h"
#include "engine/kit/layout_marks.h"
#include "engine/physics/physics2d.h"
#include "engine/render/text.h"
#include "jewel/bird.h"
#include "jewel/burst.h"
#include "jewel/count_down_step.h"
#include "jewel/layers.h"
#include "jewel/pulse.h"

namespace jewel {

using namespace engine;

TemplateRef MakeBurstTemplate(const std::string& name, Color c, Shape shape, int count, float radius, float pieceSize,
                              float seconds, bool shockwave) {
    // Captured by copy, because the lambda may run after this call has returned and its parameters
    // are gone.
    return MakeTemplate(name, [=](Object& root) {
        auto* b = root.AddComponent<Burst>();
        b->color = c;
        b->shape = shape;
        b->count = count;
        b->radius = radius;
        b->pieceSize = pieceSize;
        b->seconds = seconds;
        b->shockwave = shockwave;
    });
}

// Invisible: a cell waiting for a gem. Its collider lets a tap on it start a refill.
TemplateRef MakeEmptyTemplate() {
    return MakeTemplate("Empty", [](Object& root) {
        // The layer lets code that looks for empty cells tell them from gems.
        root.layer = kEmptyLayer;
        auto* c = root.AddComponent<BoxCollider2D>();
        c->size = {1, 1};
        // A trigger reports overlaps and can be hit by queries without pushing other bodies.
        c->isTrigger = true;
    });
}

TemplateRef MakeIndicatorTemplate() {
    // The ring is slightly wider than a one-unit cell, so it frames the gem instead of covering
    // it, and the pulse swells it further.
    return MakeTemplate("Indicator", [](Object& root) {
        auto* s =
            kit::AddSprite(&root, {.shape = Shape::Ring, .color = Color::Hex(0xffffff, 0.95f), .size = {1.08f, 1.08f}});
        s->outline = 0;
        auto* p = root.AddComponent<Pulse>();
        p->to = 1.1f;
        p->seconds = 0.45f;
    });
}

TemplateRef MakeSparkleTemplate() {
    return MakeTemplate("Sparkle", [](Object& root) {
        kit::AddSprite(&root, {.shape = Shape::Star, .color = Color::Hex(0xffffff, 0.85f), .size = {0.34f, 0.34f}});
        auto* p = root.AddComponent<Pulse>();
        // Starts from nothing and grows to full size in a tenth of a second; with one loop it
        // doesn't go on pulsing like the indicator.
        p->fromZero = true;
        p->to = 1;
        p->seconds = 0.1f;
        p->loops = 1;
    });
}

TemplateRef MakeWhirlTemplate() {
    // Three stacked shapes, each smaller and nearer the viewer than the last: the star at depth 0,
    // the rim at -0.01 and the core at -0.02. Giving them equal depths would leave their drawing
    // order unclear.
    return MakeTemplate("BlackHoleWhirl", [](Object& root) {
        kit::AddSprite(&root, {.shape = Shape::Star, .color = Color::Hex(0x3c096c, 0.92f), .size = {3.2f, 3.2f}});
        kit::Sprite(&root, {.name = "Rim",
                            .pos = {0, 0, -0.01f},
                            .shape = Shape::Ring,
                            .color = Color::Hex(0xc77dff, 0.8f),
                            .size = {2.2f, 2.2f}});
        kit::Sprite(&root, {.name = "Core",
                            .pos = {0, 0, -0.02f},
                            .shape = Shape::Circle,
                            .color = Color::Hex(0x10002b),
                            .size = {0.9f, 0.9f}});
    });
}

TemplateRef MakeBlindnessCoverTemplate() {
    // Alpha 0.97 hides nearly everything beneath; there is no collider here, so the cover itself
    // doesn't catch taps.
    return MakeTemplate("BlindnessCover", [](Object& root) {
        kit::AddSprite(&root, {.shape = Shape::Circle, .color = Color::Hex(0x0d0f1a, 0.97f), .size = {5.6f, 5.6f}});
    });
}

TemplateRef MakeFreezeTileTemplate() {
    return MakeTemplate("FreezeTile", [](Object& root) {
        // Just under one cell wide, so neighbouring tiles show a thin gap, and translucent so that
        // the gem below can still be made out.
        auto* s = kit::AddSprite(
            &root, {.shape = Shape::RoundedRect, .color = Color::Hex(0xbde0fe, 0.6f), .size = {0.96f, 0.96f}});
        s->sprite.glyph = "\u2744";
        s->sprite.glyphColor = Color::Hex(0x1d3557);
    });
}

TemplateRef MakeExplosionTemplate() {
    // A fixed Burst: six pieces leave 60 degrees apart and stop 0.49, 0.56, 0.63 or 0.7 units out,
    // with the shockwave ring on top. Its values are set here rather than passed in as for the
    // removal bursts.
    return MakeTemplate("BombExplosion", [](Object& root) {
        auto* b = root.AddComponent<Burst>();
        b->color = Color::Hex(0xff9f1c);
        b->shape = Shape::Circle;
        b->count = 6;
        b->radius = 0.7f;
        b->pieceSize = 0.3f;
        b->seconds = 0.5f;
        b->shockwave = true;
    });
}

TemplateRef MakeBirdTemplate() {
    // The body, collider and Bird component must all sit on the root: Bird looks up its rigid body
    // on its own object and does nothing without one. The wing, eye, pupil and beak are children,
    // so they tilt along with the root.
    return MakeTemplate("FlappyBird", [](Object& root) {
        root.layer = kBirdLayer;
        kit::AddSprite(&root, {.shape = Shape::Circle, .color = Color::Hex(0xffd60a), .size = {0.8f, 0.8f}});
        kit::Sprite(&root, {.name = "Wing",
                            .pos = {-0.12f, -0.05f, -0.01f},
                            .shape = Shape::Drop,
                            .color = Color::Hex(0xf4a261),
                            .size = {0.38f, 0.3f}});
        kit::Sprite(&root, {.name = "Eye",
                            .pos = {0.16f, 0.14f, -0.01f},
                            .shape = Shape::Circle,
                            .color = Color::White(),
                            .size = {0.24f, 0.24f}});
        kit::Sprite(&root, {.name = "Pupil",
                            .pos = {0.2f, 0.14f, -0.02f},
                            .shape = Shape::Circle,
                            .color = Color::Hex(0x111111),
                            .size = {0.1f, 0.1f}});
        Object* beak = kit::Sprite(&root, {.name = "Beak",
                                           .pos = {0.42f, -0.04f, -0.01f},
                                           .shape = Shape::Triangle,
                                           .color = Color::Hex(0xfb8500),
                                           .size = {0.26f, 0.2f}})
                           ->gameObject();
        // A quarter turn clockwise aims the triangle's top to the right, the side the beak is on.
        beak->SetLocalRotation(Quat::AngleAxis(-90, {0, 0, 1}));
        auto* body = root.AddComponent<Rigidbody2D>();
        body->gravityScale = 0.55f;
        // Bird sets the tilt itself from the vertical speed; physics turning the body as well
        // would fight it.
        body->freezeRotation = true;
        auto* c = root.AddComponent<CircleCollider2D>();
        // Half the 0.8 sprite size, so the collider matches the drawn circle; change the two
        // together.
        c->radius = 0.4f;
        c->isTrigger = true;
        auto* bird = root.AddComponent<Bird>();
        bird->tapForce = 5;
    });
}

TemplateRef MakeMessageTemplate() {
    return MakeTemplate("Message", [](Object& root) {
        root.AddComponent<kit::Effect>();
        root.SetLocalPosition({3, 6.4f, -4.5f});  // over the board, under the menus
        // White letters with a dark edge on a bright ribbon: both read at a
        // glance, and fading swaps green and blue, so the ribbon's green and
        // blue are kept close and white stays white.
        auto* t = root.AddComponent<TextLabel>();
        t->fontSize = 78;
        t->bold = true;
        t->color = Color::White();
        t->outlineColor = Color::Hex(0x1b0a2e);
        t->rich = false;
        Object* ribbon = CreateObject("Ribbon", &root);
        // A positive z puts the ribbon behind the letters, which are drawn by the root at depth 0.
        ribbon->SetLocalPosition({0, 0, 0.05f});
        auto* band =
            kit::AddSprite(ribbon, {.shape = Shape::Capsule, .color = Color::Hex(0xd6336c), .size = {7.0f, 1.35f}});
        band->outline = 0.06f;
        band->outlineColor = Color::Hex(0xffd166);
    });
}

TemplateRef MakeCountDownTemplate() {
    return MakeTemplate("CountDown", [](Object& root) {
        root.AddComponent<kit::Effect>();
        // The label below must share this object, since a newer step finds older ones by this
        // component and then disables the label beside it.
        root.AddComponent<CountDownStep>();
        auto* t = root.AddComponent<TextLabel>();
        t->fontSize = 90;
        t->bold = true;
        t->color = Color::Hex(0xffffff);
        t->outlineColor = Color::Hex(0x1b1f3b);
        t->rich = false;
    });
}

}  // namespace jewel
