// The preset face of a setup panel: a card per ready-made program, each with
// a picture of the ship at work, its name and a line on how it fights, and a
// wide CUSTOM choice that opens the sliders.
#include <fmt/format.h>
#include <cmath>
#include "arcade/ships/presets.h"
#include "arcade/ships/scene_ships.h"
#include "arcade/ships/setup_mode.h"
#include "engine/kit/kit.h"

namespace ships {

using namespace engine;

namespace {

// Cards stand two by two around the view's middle. With a 16 gap between columns, two cards span
// 652, just under the 664 of the CUSTOM choice below them.
constexpr float kCardW = 318, kCardH = 360;

// A ship as the arena draws it, pointing along `angle` degrees (0: up,
// counter-clockwise). Each part is turned and placed on its own: the
// interface turns an element's drawing, not the places of its children.
void Ship(Object* parent, const std::string& name, Vec2 at, float angle, Color c, float scale = 1) {
    // This holder stays unturned and gives the parts a common origin; `at` is its centre and
    // `scale` shrinks both its box and everything placed in it.
    Object* s = kit::Element(parent, {.name = name, .pos = at, .size = {80 * scale, 80 * scale}});
    float a = angle * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    auto part = [&](const char* n, Shape shape, Vec2 off, Vec2 size, Color col, float turn = 0) {
        // Standard counter-clockwise rotation of the part's offset. With `angle` 90 the cosine is
        // 0 and the sine 1, so the flame's {0, -40} lands at {40, 0}: the ship points left and its
        // flame trails to the right.
        Vec2 p{(off.x * cs - off.y * sn) * scale, (off.x * sn + off.y * cs) * scale};
        // Position and turn both have to use `angle`; with one of them left out, the parts would
        // come apart or face the wrong way. No part takes raycasts, so a click on the picture is
        // left to the card beneath it.
        kit::Panel(s, {.name = n,
                       .pos = p,
                       .size = {size.x * scale, size.y * scale},
                       .shape = shape,
                       .color = col,
                       .raycastTarget = false})
            ->gameObject()
            ->SetLocalRotation(Quat::AngleAxis(angle + turn, {0, 0, 1}));
    };
    // The parts are added from back to front: the cockpit lies inside the hull's outline and would
    // be covered if the hull came after it. The flame's extra 180 turns the same drop shape as the
    // hull's to point backwards.
    part("Flame", Shape::Drop, {0, -40}, {16, 26}, Color::Hex(0xff9f43), 180);
    part("Wings", Shape::Triangle, {0, -10}, {64, 40}, Color::Lerp(c, Color::Black(), 0.35f));
    part("Hull", Shape::Drop, {0, 2}, {34, 66}, c);
    part("Cockpit", Shape::Capsule, {0, 8}, {11, 19}, Color::Hex(0xeaf6ff));
}

// A line of shots from `a` to `b`.
void Shots(Object* parent, Vec2 a, Vec2 b, Color c, int n) {
    for (int i = 1; i <= n; ++i) {
        // Dividing by n + 1 leaves both ends free, so no shot sits on the ship or on its target:
        // four shots stand at 0.2, 0.4, 0.6 and 0.8 of the way. With n at 0 nothing is drawn.
        float t = static_cast<float>(i) / (n + 1);
        Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        kit::Panel(parent, {.name = "Shot",
                            .pos = p,
                            .size = {12, 12},
                            .shape = Shape::Circle,
                            .color = c.WithAlpha(0.35f),
                            .raycastTarget = false});
        kit::Panel(parent, {.name = "ShotCore",
                            .pos = p,
                            .size = {6, 6},
                            .shape = Shape::Circle,
                            .color = Color::Lerp(c, Color::White(), 0.6f),
                            .raycastTarget = false});
    }
}

// Gives the angle that Ship expects, 0 for up and counter-clockwise positive, which is why x is
// negated and comes first in atan2. From {-95, -45} to {85, 45} the differences are 180 and 90,
// giving about -63 degrees: up and to the right. Two equal points give 0.
float Heading(Vec2 from, Vec2 to) { return std::atan2(-(to.x - from.x), to.y - from.y) * kRad2Deg; }

// Draws one preset's scene around the centre of `area`, which is 290 by 200 here, so coordinates
// have to stay within about 145 sideways and 100 up or down. There is no default case: a new
// PresetPicture value leaves the area with just its grid until it gets a case of its own.
void Picture(Object* area, PresetPicture pic, Color me, Color enemy) {
    switch (pic) {
        case PresetPicture::Hunter: {
            // The shots run to the ring at `lead` and not to the enemy, while the ship's nose is
            // turned to `foe`. The ship is added after its shots, so that it lies over the start
            // of their line.
            Vec2 ship{-95, -45}, foe{85, 45}, lead{118, 28};
            Ship(area, "Enemy", foe, 100, enemy, 0.6f);
            kit::Panel(area, {.name = "Lead",
                              .pos = lead,
                              .size = {26, 26},
                              .shape = Shape::Ring,
                              .color = me.WithAlpha(0.7f),
                              .raycastTarget = false});
            Shots(area, ship, lead, me, 4);
            Ship(area, "Ship", ship, Heading(ship, foe), me, 0.8f);
            break;
        }
        case PresetPicture::Circler: {
            // The ring has no position of its own and so shares the centre with the enemy. Its
            // diameter of 150 gives a radius of 75, which is why the ship at x = -75 sits on the
            // line; change one and the other must follow.
            kit::Panel(area, {.name = "Orbit",
                              .size = {150, 150},
                              .shape = Shape::Ring,
                              .color = me.WithAlpha(0.3f),
                              .raycastTarget = false});
            Ship(area, "Enemy", {0, 0}, 0, enemy, 0.55f);
            Vec2 ship{-75, 0};
            Shots(area, ship, {0, 0}, me, 2);
            // An angle of 180 points the ship down. On the left side of the ring that is along the
            // circle, counter-clockwise, and not towards the enemy.
            Ship(area, "Ship", ship, 180, me, 0.75f);
            kit::Panel(area, {.name = "Turn",
                              .pos = {-54, 62},
                              .size = {30, 22},
                              .shape = Shape::Arrow,
                              .color = me.WithAlpha(0.8f),
                              .raycastTarget = false});
            break;
        }
        case PresetPicture::Sniper: {
            Vec2 ship{-120, -55}, foe{115, 60};
            Ship(area, "Enemy", foe, 160, enemy, 0.45f);
            Shots(area, ship, foe, me, 7);
            Ship(area, "Ship", ship, Heading(ship, foe), me, 0.7f);
            // The arrow shows the ship backing off. Heading counts from up, so a shape pointing
            // right at 0 needs 90 more to match it, and the 180 reverses it. Here Heading is about
            // -64, the sum about 206, which is down and to the left, straight away from the enemy.
            kit::Panel(area, {.name = "Back",
                              .pos = {-70, -70},
                              .size = {26, 20},
                              .shape = Shape::Arrow,
                              .color = Color::Hex(0x8f9bc4),
                              .raycastTarget = false})
                ->gameObject()
                ->SetLocalRotation(Quat::AngleAxis(180 + Heading(ship, foe) + 90, {0, 0, 1}));
            break;
        }
        case PresetPicture::Brawler: {
            // The enemy at 180 faces down and the ship at 0 faces up, so they meet nose to nose
            // with the burst between them.
            Ship(area, "Enemy", {0, 48}, 180, enemy, 0.65f);
            kit::Panel(area, {.name = "Burst",
                              .pos = {0, 8},
                              .size = {46, 46},
                              .shape = Shape::Star,
                              .color = Color::Hex(0xffe066, 0.9f),
                              .raycastTarget = false});
            Ship(area, "Ship", {0, -40}, 0, me, 0.85f);
            for (float x : {-70.0f, 70.0f})
                kit::Panel(area, {.name = "Rush",
                                  .pos = {x, -40},
                                  .size = {8, 44},
                                  .shape = Shape::Capsule,
                                  .color = me.WithAlpha(0.35f),
                                  .raycastTarget = false});
            break;
        }
    }
}

}  // namespace

// Fills `mode->presetCards` in the order of Presets(), which Pick relies on to match a card to its
// preset. `mode` must not be null, and a second call for the same mode would append a second set
// of cards. The caller has to store the returned view as `presetsView` for the switch between
// faces to work.
Object* BuildPresetCards(Object* panel, SetupMode* mode, Color accent, Color enemy) {
    Object* view = kit::Element(panel, {.name = "Presets"});
    view->GetComponent<UIRect>()->Stretch();
    const std::vector<Preset>& all = Presets();
    // The click listeners stay with the buttons after this function returns, so they hold a Ref
    // and test it before use instead of keeping the raw pointer.
    Ref<SetupMode> m(mode);
    for (size_t i = 0; i < all.size(); ++i) {
        const Preset& p = all[i];
        // Even indices go left and odd ones right, at x = -167 and 167; the first two take the
        // upper row. The grid has room for four: index 4 would come out at the same place as index
        // 2.
        float x = (i % 2 == 0 ? -1 : 1) * (kCardW / 2 + 8);
        float y = i < 2 ? 276 : -100;
        // The fill and the outline's 0.25 alpha are the values Pick gives a card that is not
        // chosen. Keep them the same in both places, or a card changes its look once another one
        // is picked.
        Image* face = kit::Panel(view, {.name = fmt::format("Preset{0}", i),
                                        .pos = {x, y},
                                        .size = {kCardW, kCardH},
                                        .color = Color::Hex(0x18213d),
                                        .cornerRadius = 0.08f,
                                        .outlineColor = accent.WithAlpha(0.25f)});
        Object* card = face->gameObject();
        auto* b = card->AddComponent<engine::Button>();
        int index = static_cast<int>(i);
        b->AddListener([m, index] {
            if (m) m->Pick(index);
        });
        Image* area = kit::Panel(card, {.name = "Picture",
                                        .pos = {0, 64},
                                        .size = {kCardW - 28, 200},
                                        .color = Color::Hex(0x0d1430),
                                        .cornerRadius = 0.1f,
                                        .raycastTarget = false});
        // Five lines each way, at -112 to 112 across and -88 to 88 up and down. They are added
        // before the picture so that the ships lie over them.
        for (int g = -2; g <= 2; ++g) {
            kit::Panel(area->gameObject(), {.name = "GridX",
                                            .pos = {g * 56.0f, 0},
                                            .size = {2, 200},
                                            .shape = Shape::Rect,
                                            .color = Color::Hex(0xffffff, 0.04f),
                                            .raycastTarget = false});
            kit::Panel(area->gameObject(), {.name = "GridY",
                                            .pos = {0, g * 44.0f},
                                            .size = {kCardW - 28, 2},
                                            .shape = Shape::Rect,
                                            .color = Color::Hex(0xffffff, 0.04f),
                                            .raycastTarget = false});
        }
        Picture(area->gameObject(), p.picture, accent, enemy);
        kit::Label(card, {.name = "Name",
                          .pos = {0, -66},
                          .size = {kCardW - 30, 40},
                          .text = p.name,
                          .fontSize = 30,
                          .color = accent,
                          .bold = true});
        kit::Label(card, {.name = "Blurb",
                          .pos = {0, -128},
                          .size = {kCardW - 30, 64},
                          .text = p.blurb,
                          .fontSize = 22,
                          .color = Color::Hex(0xc9d1ec)});
        // Pick finds this tick by the name "Chosen", so renaming it here alone would leave it
        // hidden for good. It starts inactive because no preset is chosen yet.
        Image* mark = kit::Panel(card, {.name = "Chosen",
                                        .anchor = {1, 1},
                                        .pos = {-30, -30},
                                        .size = {40, 40},
                                        .shape = Shape::Circle,
                                        .color = accent,
                                        .glyph = "\u2713",
                                        .glyphColor = Color::Hex(0x0b1124),
                                        .raycastTarget = false});
        mark->gameObject()->SetActive(false);
        mode->presetCards.push_back(card);
    }
    engine::Button* custom = kit::Button(view, {.name = "Custom",
                                                .pos = {0, -340},
                                                .size = {664, 80},
                                                .text = "CUSTOM: SET EVERY VALUE",
                                                .fontSize = 28,
                                                .color = Color::Hex(0x18213d),
                                                .textColor = Color::Lerp(accent, Color::White(), 0.45f),
                                                .cornerRadius = 0.3f,
                                                .outlineColor = accent.WithAlpha(0.35f)});
    // The name must match the operation that SetupMode::Visit lists.
    custom->Bind(mode, "ShowCustom");
    return view;
}

}  // namespace ships
