/*
 * Builds the whole game scene in code: the objects, their pictures and the wiring between the
 * behaviours. The camera comes first because the stars and the generator are its children and the
 * figure taps through it; the asteroid template comes next, since both the first rocks and the
 * generator clone it. The figure is placed on a starting rock, and the heads-up labels, the look
 * and the end of the run are then connected to it by reference. Once built, the behaviours share
 * the player's state: HeightScore reads its position, FigureLook its flight, and FallEnd disables
 * it.
 */
#include "arcade/asteroids/scene_asteroids.h"
#include <tuple>
#include "arcade/asteroids/asteroid_as.h"
#include "arcade/asteroids/fall_end.h"
#include "arcade/asteroids/figure_look.h"
#include "arcade/asteroids/generator_as.h"
#include "arcade/asteroids/height_score.h"
#include "arcade/asteroids/player_as.h"
#include "arcade/asteroids/star_field.h"
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/kit/end_card.h"
#include "engine/kit/kit.h"
#include "engine/physics/physics3d.h"

namespace asteroids {

using namespace engine;

namespace {
constexpr float kViewHalfHeight = 7;  // the camera shows 14 units upright, about 7.9 across
constexpr float kStartY = -1.6f;      // the first asteroid, the one the figure stands on

// The heads-up labels are bold and outlined, to read against the stars.
const Color kHudOutline = Color::Hex(0x05081a, 0.8f);

// The drawn astronaut, standing on the rock at the figure's position; the flame sits under it.
Object* BuildAstronaut(Object* figure, Object*& flame) {
    // The body is a child, so lifting or leaning the drawing leaves the figure's own position at
    // the rock's centre. The height, the camera and the fall test all work from that position.
    Object* body = CreateObject("Body", figure);
    body->SetLocalPosition({0, 0.5f, 0});  // stands on top of its rock
    // A child of the body, so the flame leans with it. The astronaut's sorting orders run from 10
    // to 17, above the rocks (1 to 4) and the target ring (6).
    flame = CreateObject("Flame", body);
    kit::Sprite(flame, {.name = "Outer",
                        .pos = {0, -0.5f, 0},
                        .shape = Shape::Drop,
                        .color = Color::Hex(0xff7b29),
                        .size = {0.26f, 0.46f},
                        .sortingOrder = 10})
        ->flipY = true;
    kit::Sprite(flame, {.name = "Inner",
                        .pos = {0, -0.44f, 0},
                        .shape = Shape::Drop,
                        .color = Color::Hex(0xffe066),
                        .size = {0.14f, 0.28f},
                        .sortingOrder = 11})
        ->flipY = true;
    // Hidden until the first flight; the caller passes it on to FigureLook, which shows it while
    // flying.
    flame->SetActive(false);
    kit::Sprite(body, {.name = "Pack",
                       .pos = {0, -0.04f, 0},
                       .shape = Shape::RoundedRect,
                       .color = Color::Hex(0x8d99ae),
                       .size = {0.46f, 0.5f},
                       .sortingOrder = 12});
    kit::Sprite(body, {.name = "Suit",
                       .pos = {0, -0.1f, 0},
                       .shape = Shape::Capsule,
                       .color = Color::Hex(0xf1f4fb),
                       .size = {0.38f, 0.52f},
                       .sortingOrder = 13});
    kit::Sprite(body, {.name = "Belt",
                       .pos = {0, -0.16f, 0},
                       .shape = Shape::RoundedRect,
                       .color = Color::Hex(0xff8c42),
                       .size = {0.36f, 0.07f},
                       .sortingOrder = 14});
    kit::Sprite(body, {.name = "Helmet",
                       .pos = {0, 0.22f, 0},
                       .shape = Shape::Circle,
                       .color = Color::Hex(0xffffff),
                       .size = {0.44f, 0.44f},
                       .sortingOrder = 15});
    kit::Sprite(body, {.name = "Visor",
                       .pos = {0.03f, 0.23f, 0},
                       .shape = Shape::Capsule,
                       .color = Color::Hex(0x37b6ff),
                       .size = {0.3f, 0.19f},
                       .sortingOrder = 16});
    kit::Sprite(body, {.name = "Glint",
                       .pos = {0.09f, 0.27f, 0},
                       .shape = Shape::Circle,
                       .color = Color::Hex(0xe8f7ff),
                       .size = {0.06f, 0.06f},
                       .sortingOrder = 17});
    return body;
}

Object* BuildCamera() {
    Object* cam =
        kit::OrthoCamera({.orthographicSize = kViewHalfHeight, .backgroundColor = Color::Hex(0x0b1029)})->gameObject();

    // As a child of the camera the backdrop rises with the view and never has to be moved by hand.
    Object* stars = CreateObject("StarField", cam);
    stars->SetLocalPosition({0, 0, 20});
    auto* sf = stars->AddComponent<StarField>();
    // Reaches about 0.3 past the view on each side: 4.3 against a half width of about 3.95, and
    // 7.3 against a half height of 7. If the view size changes, the width here must be changed by
    // hand.
    sf->halfSize = {4.3f, kViewHalfHeight + 0.3f};
    return cam;
}
}  // namespace

TemplateRef MakeAsteroidTemplate() {
    return MakeTemplate("Asteroid", [](Object& root) {
        // Must match the layer bit given to the figure's `ll`; on another layer the tap ray would
        // pass the rock by.
        root.layer = kAsteroidLayer;
        auto* col = root.AddComponent<SphereCollider>();
        col->radius = 0.62f;  // a little larger than the rock: easy to hit with a finger
        auto* a = root.AddComponent<AsteroidAS>();
        // The same speed as PlayerAS::speedGravity and HeightScore::fieldSpeed. If they differ,
        // the figure slides off the rock it rides, or the climb changes while it merely rides.
        a->speed = 1;
        a->removeBelowView = 1.5f;

        static const Color rocks[] = {Color::Hex(0x8a7767), Color::Hex(0x7d7f8c), Color::Hex(0x94806a),
                                      Color::Hex(0x6f6a78), Color::Hex(0xa08c76)};
        // The upper bound goes with the five entries of the table, so change both together.
        Color base = rocks[Random::Range(0, 5)];
        Color dark = Color::Lerp(base, Color::Black(), 0.35f);
        Color light = Color::Lerp(base, Color::White(), 0.25f);
        // Scale and spin go on this child, which keeps the collider on the root at one size. The
        // face is 1.04 * 0.9 = 0.94 to 1.04 * 1.1 = 1.14 wide, within the collider's 1.24.
        Object* rock = CreateObject("Rock", &root);
        float s = Random::Range(0.9f, 1.1f);
        rock->SetLocalScale({s, s, 1});
        kit::Sprite(rock, {.name = "Shadow",
                           .pos = {0.04f, -0.05f, 0},
                           .shape = Shape::Octagon,
                           .color = dark,
                           .size = {1.1f, 1.06f},
                           .sortingOrder = 1});
        kit::Sprite(rock,
                    {.name = "Face", .shape = Shape::Octagon, .color = base, .size = {1.04f, 1.0f}, .sortingOrder = 2});
        kit::Sprite(rock, {.name = "Light",
                           .pos = {-0.14f, 0.16f, 0},
                           .shape = Shape::Circle,
                           .color = light.WithAlpha(0.3f),
                           .size = {0.56f, 0.52f},
                           .sortingOrder = 3});
        kit::Sprite(rock, {.name = "Crater1",
                           .pos = {0.2f, -0.14f, 0},
                           .shape = Shape::Circle,
                           .color = dark,
                           .size = {0.26f, 0.24f},
                           .sortingOrder = 4});
        kit::Sprite(rock, {.name = "Crater2",
                           .pos = {-0.22f, -0.24f, 0},
                           .shape = Shape::Circle,
                           .color = dark,
                           .size = {0.16f, 0.15f},
                           .sortingOrder = 4});
        kit::Sprite(rock, {.name = "Crater3",
                           .pos = {0.06f, 0.3f, 0},
                           .shape = Shape::Circle,
                           .color = dark,
                           .size = {0.12f, 0.11f},
                           .sortingOrder = 4});

        // A slow spin of the drawing only; the asteroid itself keeps its axes.
        float start = Random::Range(0.0f, 360.0f);
        // Seconds for one full turn: 9 gives 40 degrees a second, 16 gives 22.5.
        float period = Random::Range(9.0f, 16.0f);
        rock->SetLocalRotation(Quat::AngleAxis(start, {0, 0, 1}));
        // A Ref instead of the bare pointer, because the rock goes away once it has sunk out of
        // view, while the tween has no end of its own.
        Ref<Object> r(rock);
        float turn = Random::Value() < 0.5f ? -1.0f : 1.0f;
        // The angle runs from 0 to 360 and is added to or taken from the start: from 90 with turn
        // -1, halfway is 90 - 180 = -90. A lap ends in the position where it began, so the restart
        // shows no jump, and the linear ease keeps the speed even across it.
        Tweens::Float(
            rock, [] { return 0.0f; },
            [r, start, turn](float a) {
                if (r) r->SetLocalRotation(Quat::AngleAxis(start + turn * a, {0, 0, 1}));
            },
            360, period)
            ->SetEase(Ease::Linear)
            ->SetLoops(-1, LoopType::Restart);
    });
}

void BuildAsteroidsScene(Scene&) {
    Object* cam = BuildCamera();
    TemplateRef asteroid = MakeAsteroidTemplate();

    // The generator rides just above the top of the view, so new asteroids
    // drift in from above while the camera climbs.
    Object* gen = CreateObject("Generator", cam);
    // At 8.3 above the camera's centre even the largest rock, about 0.64 from its centre to its
    // lowest point, starts wholly above the view's edge at 7. New rocks also take their z from the
    // generator.
    gen->SetLocalPosition({0, kViewHalfHeight + 1.3f, 10});
    auto* g = gen->AddComponent<GeneratorAS>();
    g->asterPref = asteroid;
    g->offGen = 2.0f;
    // The smallest spacing has to stay above `offGen`. The generator measures the straight
    // distance to its newest rock, so a rock placed 2 to the side would already count as far
    // enough at a spacing of 1.5, and another would follow in the next frame. At 2.4 it must first
    // sink about 1.33.
    g->distGen = {2.4f, 3.2f};

    // A first handful above the start, so there is something to hop to at once;
    // the figure starts low in the view, clear of the bottom edge.
    Object* start = Instantiate(asteroid, {0, kStartY, 0});
    // Starts at -1.6 + 2.6 = 1.0 and stops at 6.5, which makes two or three rocks: steps of 2.2
    // give 1.0, 3.2 and 5.4, steps of 2.8 only 1.0 and 3.8. The sideways range equals `offGen`,
    // which the field invariant demands of these rocks too.
    for (float y = kStartY + 2.6f; y < kViewHalfHeight - 0.5f; y += Random::Range(2.2f, 2.8f))
        Instantiate(asteroid, {Random::Range(-2.0f, 2.0f), y, 0});
    // At y -4.8, so there is a rock beneath the figure as well.
    Instantiate(asteroid, {Random::Range(-2.0f, 2.0f), kStartY - 3.2f, 0});

    // Not a child of the starting rock: the figure sinks by itself at the same speed, which keeps
    // the two together until it flies off.
    Object* fig = CreateObject("Figure");
    fig->SetPosition(start->position());
    auto* p = fig->AddComponent<PlayerAS>();
    p->speedFly = 5;
    p->speedGravity = 1;
    p->ll = LayerBit(kAsteroidLayer);
    p->eye = cam->GetComponent<Camera>();
    fig->AddComponent<AudioSource>();
    Object* flame = nullptr;
    Object* body = BuildAstronaut(fig, flame);

    // A root object, since it circles the asteroid flown to and not the figure. At 1.55 across it
    // clears the widest rock face, 1.14.
    Object* ring = CreateObject("TargetRing");
    kit::Sprite(ring, {.name = "Glow",
                       .shape = Shape::Ring,
                       .color = Color::Hex(0x5ee7ff, 0.45f),
                       .size = {1.55f, 1.55f},
                       .sortingOrder = 6});
    ring->SetActive(false);
    // Also a root object: it stays at the bottom edge of the view while the figure is somewhere
    // below it.
    Object* marker = CreateObject("BelowMarker");
    kit::Sprite(marker, {.name = "Arrow",
                         .shape = Shape::Triangle,
                         .color = Color::Hex(0xff8c42),
                         .size = {0.5f, 0.4f},
                         .sortingOrder = 40})
        ->flipY = true;
    marker->SetActive(false);

    // The heads-up canvas: title, climb and best along the top, the hint under them.
    Object* canvas = kit::Canvas({.name = "Hud", .shrinkToFit = false});
    // A band under the title and the climb: rocks drifting in from above pass
    // under it instead of behind the text.
    for (auto [name, h, c] : {std::tuple{"BandEdge", 176.0f, Color::Hex(0x5ee7ff, 0.35f)},
                              std::tuple{"Band", 172.0f, Color::Hex(0x0b1029, 0.94f)}}) {
        // The edge panel is 4 units taller than the band made after it, so it shows as a thin
        // bright line along the band's lower side. Neither is a raycast target.
        Image* band = kit::Panel(canvas, {.name = name,
                                          .anchor = {0.5f, 1},
                                          .pivot = {0.5f, 1},
                                          .size = {0, h},
                                          .color = c,
                                          .cornerRadius = 0,
                                          .raycastTarget = false});
        // Anchored to both top corners, the band spans the canvas; the width of 0 in its size then
        // adds nothing to that.
        band->GetComponent<UIRect>()->anchorMin = {0, 1};
        band->GetComponent<UIRect>()->anchorMax = {1, 1};
    }
    kit::Label(canvas, {.name = "Title",
                        .anchor = {0.5f, 1},
                        .pos = {0, -62, 0},
                        .size = {600, 72},
                        .text = "ASTEROID HOP",
                        .fontSize = 56,
                        .color = Color::Hex(0xf9c74f),
                        .bold = true,
                        .outlineColor = kHudOutline});
    // Sits on the canvas but needs the player: without one its Update returns early and no climb
    // is counted.
    auto* score = canvas->AddComponent<HeightScore>();
    score->player = p;
    // The position is the label's centre: half its width of 280 plus 26 puts the left edge 26 in
    // from the side. `heightTxt` is another name for the kit's `roundTxt`, so this assignment also
    // gives RoundBest its label.
    score->heightTxt = kit::Label(canvas, {.name = "Height",
                                           .anchor = {0, 1},
                                           .pos = {26 + 140, -132, 0},
                                           .size = {280, 46},
                                           .fontSize = 32,
                                           .color = Color::Hex(0xdfe7ff),
                                           .align = TextAlign::Left,
                                           .bold = true,
                                           .outlineColor = kHudOutline});
    // Mirrors the height label, with its right edge 26 in from the right side.
    score->bestTxt = kit::Label(canvas, {.name = "Best",
                                         .anchor = {1, 1},
                                         .pos = {-26 - 140, -132, 0},
                                         .size = {280, 46},
                                         .fontSize = 32,
                                         .color = Color::Hex(0x5ee7ff),
                                         .align = TextAlign::Right,
                                         .bold = true,
                                         .outlineColor = kHudOutline});
    // FigureLook fades the labels under this element after the first flight, so a further hint
    // belongs in here, and anything meant to stay does not.
    Object* hints = kit::Element(canvas, {.name = "Hints"});
    hints->GetComponent<UIRect>()->Stretch();
    // Its top is at -212 + 23 = -189, clear of the band's edge at -176.
    kit::Label(hints, {.name = "Hint",
                       .anchor = {0.5f, 1},
                       .pos = {0, -212, 0},
                       .size = {600, 46},
                       .text = "Tap an asteroid to fly to it",
                       .fontSize = 30,
                       .color = Color::Hex(0xdfe7ff),
                       .bold = true,
                       .outlineColor = kHudOutline});

    auto* look = fig->AddComponent<FigureLook>();
    look->player = p;
    look->body = body;
    look->flame = flame;
    look->hint = hints;
    look->marker = marker;
    look->ring = ring;

    // Sits beside PlayerAS on the figure. Ending the run disables only the player behaviour, not
    // the object, and HeightScore stops counting because it checks that the player is enabled.
    auto* end = fig->AddComponent<FallEnd>();
    end->player = p;
    end->score = score;
    // Only the accent and the caption are set here; FallEnd supplies the title, the detail, the
    // score and the best when it shows the card.
    end->endCard = kit::BuildEndCard({.accent = Color::Hex(0xf9c74f), .scoreCaption = "HEIGHT"});
}

}  // namespace asteroids
