// The duel field: arena, walls, obstacles, the two ships with their crosses,
// the bullet templates and the top bar.
#include "arcade/ships/arena_bounds.h"
#include "arcade/ships/bullet_ship.h"
#include "arcade/ships/duel_end.h"
#include "arcade/ships/duel_hud.h"
#include "arcade/ships/scene_ships.h"
#include "arcade/ships/ship_look.h"
#include "arcade/ships/ships_ai.h"
#include "arcade/ships/ships_body.h"
#include "engine/audio/audio.h"
#include "engine/kit/end_card.h"
#include "engine/kit/kit.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"

namespace ships {

using namespace engine;

namespace {

// The arena's inner rectangle, world units; the view is 9 x 16 around the origin.
constexpr float kLeft = -4.2f, kRight = 4.2f, kBottom = -7.1f, kTop = 6.3f;
// Each colour feeds its ship's hull, wings, cross, bullet template and name in the top bar, so one
// edit here recolours all of them.
const Color kShip1 = Color::Hex(0x4cc9f0);
const Color kShip2 = Color::Hex(0xf8961e);

// Ships and bullets face along their forward axis, which lies in the field;
// their drawings sit on a child turned so that its y axis is that facing.
Object* FlatLook(Object* parent) {
    // Parts hung on the returned child use x for sideways and y for ahead, so a negative y is
    // behind the ship or shot. Only the child is turned; the parent keeps the rotation that
    // defines its facing.
    Object* look = CreateObject("Look", parent);
    look->SetLocalRotation(FlatLookRotation());
    return look;
}

void BuildArena(Object* field) {
    // The arena is not centred on the origin vertically: w is 8.4, h is 13.4 and cy is (6.3 - 7.1)
    // / 2 = -0.4. Anything spanning its height has to be placed at cy, not at 0.
    float w = kRight - kLeft, h = kTop - kBottom, cy = (kTop + kBottom) / 2;
    kit::Sprite(field, {.name = "Floor",
                        .pos = {0, cy, 0},
                        .shape = Shape::Rect,
                        .color = Color::Hex(0x111a36),
                        .size = {w, h},
                        .sortingOrder = -20});
    // Lines stand one unit apart, at -3.2, -2.2 and on up to 2.8. The half-unit margin drops the
    // next one, since 3.8 is past 3.7 and would crowd the right wall.
    for (float x = kLeft + 1; x < kRight - 0.5f; x += 1)
        kit::Sprite(field, {.name = "GridX",
                            .pos = {x, cy, 0},
                            .shape = Shape::Rect,
                            .color = Color::Hex(0xffffff, 0.045f),
                            .size = {0.025f, h},
                            .sortingOrder = -19});
    for (float y = kBottom + 1; y < kTop - 0.5f; y += 1)
        kit::Sprite(field, {.name = "GridY",
                            .pos = {0, y, 0},
                            .shape = Shape::Rect,
                            .color = Color::Hex(0xffffff, 0.045f),
                            .size = {w, 0.025f},
                            .sortingOrder = -19});
    struct Wall {
        const char* name;
        Vec2 at, size;
    };
    // Walls are centred on the arena's edges, so half of t, 0.12, reaches inward and half outward.
    // The outer faces, 4.32 either side of the middle, still fit the view's half width of 4.5.
    const float t = 0.24f;
    // Adding t to each length closes the corners: the side walls are 13.64 long and reach from
    // -7.22 to 6.42, exactly as far as the outer faces of the bottom and top walls.
    const Wall walls[] = {{"WallLeft", {kLeft, cy}, {t, h + t}},
                          {"WallRight", {kRight, cy}, {t, h + t}},
                          {"WallBottom", {0, kBottom}, {w + t, t}},
                          {"WallTop", {0, kTop}, {w + t, t}}};
    for (const Wall& wl : walls) {
        SpriteRenderer* sr = kit::Sprite(field, {.name = wl.name,
                                                 .pos = {wl.at.x, wl.at.y, 0},
                                                 .shape = Shape::Rect,
                                                 .color = Color::Hex(0x3d4a7a),
                                                 .size = wl.size,
                                                 .sortingOrder = -5});
        Object* o = sr->gameObject();
        o->layer = kObstacleLayer;
        o->AddComponent<BoxCollider2D>()->size = wl.size;
    }
}

// A rock drawn as a lumpy boulder: a shadow, a few overlapping lobes of
// stone, a lit side and two craters, all inside its collider's circle.
void RockLook(Object* o, float r, float turn) {
    // Offsets and sizes below are multiples of r, so one drawing serves rocks of 0.75 and 0.55.
    // Sorting orders run from the shadow at -4 to the craters at -1, all under the ships' parts,
    // which start at 1.
    const Color stone = Color::Hex(0x6b6478), dark = Color::Hex(0x4a4557), light = Color::Hex(0x8f88a0);
    Object* look = CreateObject("Look", o);
    // Only the child turns, which makes rocks of one shape look different while the round collider
    // on o is unaffected.
    look->SetLocalRotation(Quat::AngleAxis(turn, {0, 0, 1}));
    kit::Sprite(look, {.name = "Shadow",
                       .pos = {r * 0.08f, -r * 0.1f, 0},
                       .shape = Shape::Circle,
                       .color = Color::Hex(0x05070f, 0.45f),
                       .size = {2 * r, 1.9f * r},
                       .sortingOrder = -4});
    kit::Sprite(
        look,
        {.name = "Body", .shape = Shape::Hexagon, .color = stone, .size = {1.9f * r, 1.8f * r}, .sortingOrder = -3});
    // The lobes share the body's colour and sorting order, so the three shapes merge into one
    // uneven outline.
    kit::Sprite(look, {.name = "Lobe",
                       .pos = {-r * 0.35f, r * 0.3f, 0},
                       .shape = Shape::Circle,
                       .color = stone,
                       .size = {1.2f * r, 1.1f * r},
                       .sortingOrder = -3});
    kit::Sprite(look, {.name = "Lobe",
                       .pos = {r * 0.38f, -r * 0.25f, 0},
                       .shape = Shape::Circle,
                       .color = stone,
                       .size = {1.15f * r, 1.2f * r},
                       .sortingOrder = -3});
    kit::Sprite(look, {.name = "Lit",
                       .pos = {-r * 0.3f, r * 0.35f, 0},
                       .shape = Shape::Circle,
                       .color = light.WithAlpha(0.55f),
                       .size = {0.8f * r, 0.7f * r},
                       .sortingOrder = -2});
    kit::Sprite(look, {.name = "Crater",
                       .pos = {r * 0.32f, -r * 0.22f, 0},
                       .shape = Shape::Circle,
                       .color = dark,
                       .size = {0.5f * r, 0.45f * r},
                       .sortingOrder = -1});
    kit::Sprite(look, {.name = "Crater",
                       .pos = {-r * 0.42f, -r * 0.38f, 0},
                       .shape = Shape::Circle,
                       .color = dark,
                       .size = {0.3f * r, 0.28f * r},
                       .sortingOrder = -1});
}

// A ridge of rock along +x, `len` long and `r` thick either side: one long
// lumpy stone with a lit top, knobs along it and a few pits.
void RidgeLook(Object* look, float len, float r) {
    const Color stone = Color::Hex(0x6b6478), dark = Color::Hex(0x4a4557), light = Color::Hex(0x8f88a0);
    kit::Sprite(look, {.name = "Shadow",
                       .pos = {r * 0.1f, -r * 0.15f, 0},
                       .shape = Shape::Capsule,
                       .color = Color::Hex(0x05070f, 0.45f),
                       .size = {len + 0.1f, 2.1f * r},
                       .sortingOrder = -4});
    kit::Sprite(look,
                {.name = "Body", .shape = Shape::Capsule, .color = stone, .size = {len, 2 * r}, .sortingOrder = -3});
    for (int i = 0; i < 3; ++i) {
        // len - 2 * r is the straight part of the capsule, so the outer knobs start from the
        // centres of its round ends, and pos then pushes them r * 0.1 further out. For len 1.3 and
        // r 0.225 the knobs land at about -0.45, 0 and 0.45.
        float x = (i - 1) * (len - 2 * r) * 0.5f;
        kit::Sprite(look, {.name = "Knob",
                           .pos = {x + r * 0.1f * (i - 1), r * (i == 1 ? 0.2f : 0.1f), 0},
                           .shape = Shape::Circle,
                           .color = stone,
                           .size = {2.1f * r * (i == 1 ? 1.1f : 0.95f), 2.1f * r},
                           .sortingOrder = -3});
    }
    kit::Sprite(look, {.name = "Lit",
                       .pos = {-len * 0.05f, r * 0.35f, 0},
                       .shape = Shape::Capsule,
                       .color = light.WithAlpha(0.5f),
                       .size = {len * 0.7f, r * 0.6f},
                       .sortingOrder = -2});
    kit::Sprite(look, {.name = "Pit",
                       .pos = {len * 0.22f, -r * 0.25f, 0},
                       .shape = Shape::Circle,
                       .color = dark,
                       .size = {0.6f * r, 0.5f * r},
                       .sortingOrder = -1});
    kit::Sprite(look, {.name = "Pit",
                       .pos = {-len * 0.28f, -r * 0.1f, 0},
                       .shape = Shape::Circle,
                       .color = dark,
                       .size = {0.4f * r, 0.36f * r},
                       .sortingOrder = -1});
}

void BuildObstacles(Object* field) {
    struct Rock {
        Vec2 at;
        float r, turn;
    };
    // These places are literals and do not follow kLeft, kTop and the rest, so moving an edge
    // means checking them by hand. The first rock covers the arena's centre, (0, -0.4); the other
    // two lie roughly opposite each other across it.
    const Rock rocks[] = {{{0, -0.4f}, 0.75f, 10}, {{-2.3f, 2.9f}, 0.55f, 130}, {{2.4f, -3.4f}, 0.55f, 250}};
    for (const Rock& rk : rocks) {
        Object* o = CreateObject("Rock", field);
        o->SetLocalPosition({rk.at.x, rk.at.y, 0});
        o->layer = kObstacleLayer;
        o->AddComponent<CircleCollider2D>()->radius = rk.r;
        RockLook(o, rk.r, rk.turn);
    }
    // Two long ridges of rock on box colliders.
    struct Ridge {
        Vec2 at, size;
    };
    const Ridge ridges[] = {{{2.5f, 2.5f}, {1.3f, 0.45f}}, {{-2.6f, -3.0f}, {0.45f, 1.3f}}};
    for (const Ridge& b : ridges) {
        Object* o = CreateObject("Ridge", field);
        o->SetLocalPosition({b.at.x, b.at.y, 0});
        o->layer = kObstacleLayer;
        o->AddComponent<BoxCollider2D>()->size = b.size;
        // RidgeLook draws along x, so an upright ridge has its drawing turned a quarter and its
        // sides swapped: size {0.45, 1.3} gives len 1.3 and r 0.225. The turn is on the child
        // because the collider already has the upright size; turning the object would lay it flat.
        bool wide = b.size.x > b.size.y;
        Object* look = CreateObject("Look", o);
        if (!wide) look->SetLocalRotation(Quat::AngleAxis(90, {0, 0, 1}));
        float len = wide ? b.size.x : b.size.y, r = (wide ? b.size.y : b.size.x) / 2;
        RidgeLook(look, len, r);
    }
}

// The cross is a child of the field rather than of its ship, so it does not move or turn with the
// ship. It starts hidden, and DuelEnd::End hides it again through crossVis when the duel is over.
Object* BuildCross(Object* field, const std::string& name, Color c) {
    Object* o = CreateObject(name, field);
    kit::Sprite(
        o,
        {.name = "Ring", .shape = Shape::Ring, .color = c.WithAlpha(0.45f), .size = {0.62f, 0.62f}, .sortingOrder = 4});
    kit::Sprite(
        o,
        {.name = "Mark", .shape = Shape::Cross, .color = c.WithAlpha(0.9f), .size = {0.34f, 0.34f}, .sortingOrder = 5});
    o->SetActive(false);
    return o;
}

// Assembles one ship and returns its body. The cross must already exist, and ShipLook comes last
// since it points at the parts made before it. No ShipsAI is added here, because that also needs
// the enemy's body; BuildDuelField adds it once both ships are built.
ShipsBody* BuildShip(Object* field, const std::string& name, int number, Vec2 at, Vec3 facing, Color c, Object* cross) {
    Object* o = CreateObject(name, field);
    o->layer = kShipLayer;
    o->SetPosition({at.x, at.y, 0});
    o->SetRotation(FacingRotation(facing));
    o->AddComponent<CircleCollider2D>()->radius = 0.4f;
    o->AddComponent<AudioSource>();

    auto* body = o->AddComponent<ShipsBody>();
    body->number = number;
    body->ll = LayerBit(kObstacleLayer);
    body->speedRot = 60;
    body->acceleration = 0.5f;
    body->waitShoot = 1.5f;
    body->speedBullet = 5;
    // Each ship has its own template, because the shot's colour is fixed when the template is
    // made.
    body->bulletBS = MakeBulletTemplate(c);
    body->useCross = true;
    body->crossVis = cross;

    auto* bounds = o->AddComponent<ArenaBounds>();
    // Slightly more than the collider's 0.4 radius, so a centre held in this area keeps the whole
    // circle within the arena's edges. It gives a lower-left corner of (-3.78, -6.68) and a size
    // of 7.56 by 12.56.
    const float m = 0.42f;
    bounds->area = {kLeft + m, kBottom + m, kRight - kLeft - 2 * m, kTop - kBottom - 2 * m};

    Object* look = FlatLook(o);
    // Enlarges the drawing alone: the 0.8 wide wings show 0.96 across, while the collider stays
    // 0.8 across.
    look->SetLocalScale({1.2f, 1.2f, 1.2f});
    Object* flame = CreateObject("Flame", look);
    // The flame's drops reach up to about -0.29 and the hull's tail down to -0.39, so their join
    // is hidden under the hull, which has the higher sorting order.
    flame->SetLocalPosition({0, -0.3f, 0});
    SpriteRenderer* outer = kit::Sprite(flame, {.name = "Outer",
                                                .pos = {0, -0.17f, 0},
                                                .shape = Shape::Drop,
                                                .color = Color::Hex(0xff7b29),
                                                .size = {0.22f, 0.36f},
                                                .sortingOrder = 1});
    outer->flipY = true;
    kit::Sprite(flame, {.name = "Inner",
                        .pos = {0, -0.12f, 0},
                        .shape = Shape::Drop,
                        .color = Color::Hex(0xffe066),
                        .size = {0.11f, 0.22f},
                        .sortingOrder = 2})
        ->flipY = true;
    Object* thrusters = CreateObject("Thrusters", look);
    for (float x : {-0.17f, 0.17f})
        kit::Sprite(thrusters, {.name = "Puff",
                                .pos = {x, 0.3f, 0},
                                .shape = Shape::Circle,
                                .color = Color::Hex(0xdff4ff, 0.85f),
                                .size = {0.13f, 0.13f},
                                .sortingOrder = 6});
    thrusters->SetActive(false);
    kit::Sprite(look, {.name = "Wings",
                       .pos = {0, -0.12f, 0},
                       .shape = Shape::Triangle,
                       .color = Color::Lerp(c, Color::Black(), 0.35f),
                       .size = {0.8f, 0.5f},
                       .sortingOrder = 3});
    SpriteRenderer* hull = kit::Sprite(look, {.name = "Hull",
                                              .pos = {0, 0.02f, 0},
                                              .shape = Shape::Drop,
                                              .color = c,
                                              .size = {0.42f, 0.82f},
                                              .sortingOrder = 4});
    kit::Sprite(look, {.name = "Cockpit",
                       .pos = {0, 0.1f, 0},
                       .shape = Shape::Capsule,
                       .color = Color::Hex(0xeaf6ff),
                       .size = {0.14f, 0.24f},
                       .sortingOrder = 5});

    auto* lk = o->AddComponent<ShipLook>();
    lk->body = body;
    lk->hull = hull;
    lk->hullColor = c;
    lk->flame = flame;
    lk->thrusters = thrusters;
    lk->look = look;
    return body;
}

// Needs both controllers with their ships already set, since DuelEnd takes its ships from them.
// DuelEnd goes on the field itself, so its clock counts only while the field is active.
void BuildHud(Object* field, ShipsAI* ai1, ShipsAI* ai2) {
    auto* end = field->AddComponent<DuelEnd>();
    end->ship1 = ai1->ships;
    end->ship2 = ai2->ships;
    end->endCard =
        kit::BuildEndCard({.accent = Color::Hex(0xf9c74f), .scoreCaption = "TIME", .bestCaption = "QUICKEST WIN"});

    Object* canvas = CreateObject("Hud", field);
    canvas->AddComponent<Canvas>()->shrinkToFit = true;
    // The bar reaches across the screen; its top-left corner is the home control's.
    Image* bar = kit::Panel(canvas, {.name = "Bar",
                                     .anchor = {0.5f, 1},
                                     .pos = {0, -60},
                                     .size = {0, 120},
                                     .color = Color::Hex(0x0d1430, 0.92f),
                                     .raycastTarget = false});
    // Panel is given a single anchor point; spreading the anchors over the full top edge makes the
    // width follow the screen, with a size.x of 0 adding nothing to it. A height of 120 centred 60
    // below the edge keeps the bar flush with the top.
    bar->GetComponent<UIRect>()->anchorMin = {0, 1};
    bar->GetComponent<UIRect>()->anchorMax = {1, 1};
    auto* hud = canvas->AddComponent<DuelHud>();
    hud->ai1 = ai1;
    hud->ai2 = ai2;
    // Copied once, so the bar shows the limit DuelEnd has at this moment; a later change to
    // end->hitsToLose would leave the old number on screen.
    hud->hitsToLose = end->hitsToLose;
    const Color status = Color::Hex(0xdfe6ff);
    kit::Label(canvas, {.name = "Name1",
                        .anchor = {0, 1},
                        .pos = {185, -34},
                        .size = {170, 40},
                        .text = "SHIP 1",
                        .fontSize = 32,
                        .color = kShip1,
                        .align = TextAlign::Left,
                        .bold = true});
    hud->status1 = kit::Label(canvas, {.name = "Status1",
                                       .anchor = {0, 1},
                                       .pos = {185, -84},
                                       .size = {170, 60},
                                       .fontSize = 22,
                                       .color = status,
                                       .align = TextAlign::Left});
    kit::Label(canvas, {.name = "Name2",
                        .anchor = {1, 1},
                        .pos = {-140, -34},
                        .size = {250, 40},
                        .text = "SHIP 2",
                        .fontSize = 32,
                        .color = kShip2,
                        .align = TextAlign::Right,
                        .bold = true});
    hud->status2 = kit::Label(canvas, {.name = "Status2",
                                       .anchor = {1, 1},
                                       .pos = {-140, -84},
                                       .size = {250, 60},
                                       .fontSize = 22,
                                       .color = status,
                                       .align = TextAlign::Right});
    end->clockTxt = kit::Label(canvas, {.name = "Clock",
                                        .anchor = {0.5f, 1},
                                        .pos = {0, -96},
                                        .size = {150, 32},
                                        .fontSize = 26,
                                        .color = Color::Hex(0xf9c74f),
                                        .bold = true});
    // The method is bound by its name as text, which must match the NewDuel operation listed in
    // DuelHud::Visit; renaming one without the other breaks the button.
    kit::Button(canvas, {.name = "NewDuel",
                         .anchor = {0.5f, 1},
                         .pos = {0, -42},
                         .size = {170, 52},
                         .text = "NEW DUEL",
                         .color = Color::Hex(0x2b3766),
                         .textColor = Color::Hex(0xeef1ff)})
        ->Bind(hud, "NewDuel");
}

}  // namespace

// The template leaves playerNumber and speed at their defaults of 0, so both have to be set on
// each shot; with speed 0 it would hang in place. colour is captured by value, so the builder does
// not depend on this call's parameter still existing when it runs.
TemplateRef MakeBulletTemplate(Color colour) {
    return MakeTemplate("Bullet", [colour](Object& root) {
        root.layer = kBulletLayer;
        auto* col = root.AddComponent<CircleCollider2D>();
        col->radius = 0.14f;
        // BulletShip takes its hits in OnTriggerEnter2D, so the collider has to be a trigger.
        col->isTrigger = true;
        root.AddComponent<BulletShip>();
        auto* src = root.AddComponent<AudioSource>();
        src->clip = Audio::Clip("laser");
        src->volume = 0.3f;
        src->playOnAwake = true;
        // A shot: a bright head with a glow, a tail fading out behind it.
        Object* look = FlatLook(&root);
        kit::Sprite(look, {.name = "Tail",
                           .pos = {0, -0.2f, 0},
                           .shape = Shape::Drop,
                           .color = colour.WithAlpha(0.35f),
                           .size = {0.16f, 0.42f},
                           .sortingOrder = 6})
            ->flipY = true;
        kit::Sprite(look, {.name = "Glow",
                           .pos = {0, 0.02f, 0},
                           .shape = Shape::Circle,
                           .color = colour.WithAlpha(0.4f),
                           .size = {0.3f, 0.3f},
                           .sortingOrder = 7});
        kit::Sprite(look, {.name = "Head",
                           .pos = {0, 0.02f, 0},
                           .shape = Shape::Circle,
                           .color = Color::Lerp(colour, Color::White(), 0.65f),
                           .size = {0.15f, 0.15f},
                           .sortingOrder = 8});
    });
}

DuelField BuildDuelField() {
    // The order of the steps matters: crosses come before ships, ships before controllers and
    // controllers before the bar, since each step uses pointers made by an earlier one.
    DuelField f;
    f.root = CreateObject("Field");
    BuildArena(f.root);
    BuildObstacles(f.root);
    Object* cross1 = BuildCross(f.root, "Cross1", kShip1);
    Object* cross2 = BuildCross(f.root, "Cross2", kShip2);
    // The starts mirror each other through the arena's centre at (0, -0.4): each ship is 1.5 to
    // one side and 5.2 above or below it, ship 1 facing up and ship 2 down.
    ShipsBody* s1 = BuildShip(f.root, "Ship1", 1, {-1.5f, -5.6f}, {0, 1, 0}, kShip1, cross1);
    ShipsBody* s2 = BuildShip(f.root, "Ship2", 2, {1.5f, 4.8f}, {0, -1, 0}, kShip2, cross2);
    // Each controller needs its own ship and the other one, so this runs after both exist. The
    // first pass links s1 to s2 and fills f.ai1; the second links s2 to s1 and fills f.ai2.
    for (auto [me, other] : {std::pair{s1, s2}, std::pair{s2, s1}}) {
        auto* ai = me->gameObject()->AddComponent<ShipsAI>();
        ai->ships = me;
        ai->enemy = other;
        (me == s1 ? f.ai1 : f.ai2) = ai;
    }
    BuildHud(f.root, f.ai1, f.ai2);
    f.root->SetActive(false);  // the setup screen shows it once both ships are programmed
    return f;
}

}  // namespace ships
