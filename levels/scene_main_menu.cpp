// Scene "MainMenu": the title, the play control, the sound, music and hint
// toggles and the way back to the hub (Escape too), over slowly drifting figures. The scene
// loader comes with it (the first one stays for the whole program).
#include <cmath>
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/kit/kit.h"
#include "levels/catalogue.h"
#include "levels/escape_back.h"
#include "levels/figure_kinds.h"
#include "levels/hint_setting.h"
#include "levels/load_manager.h"
#include "levels/menu_drift.h"
#include "levels/menu_m3.h"
#include "levels/scenes.h"
#include "levels/ui_parts.h"

namespace puzzle {

using engine::Color;
using engine::Object;
using engine::Shape;
using engine::Vec2;

namespace {

// Twelve figures are laid out by arithmetic on i and a fixed table, as children of one object
// whose MenuDrift moves them. `figures` and `speeds` are matched by index, so a push to one needs
// a push to the other.
void DriftingFigures() {
    Object* field = engine::CreateObject("Figures");
    // The drift range is left at its defaults, 9 to -9, past the menu view's 8 to -8. The largest
    // figure is 1.75 across, so at either end it is wholly out of sight and the wrap is not seen.
    auto* drift = field->AddComponent<MenuDrift>();
    // A fixed scatter, so every visit looks the same.
    const float xs[] = {-3.6f, -1.2f, 1.5f, 3.4f, -2.6f, 0.3f, 2.6f, -0.8f, 3.9f, -3.9f, 1.0f, -2.0f};
    for (int i = 0; i < 12; ++i) {
        const KindLook& look = KindOf(i % kColourKinds).look;
        // 7 and 12 share no factor, so (i * 7) % 12 gives each figure its own height, about 1.33
        // apart from -8 to 6.67: i = 1 gives 7 and y = 1.33, i = 2 gives 2 and y = -5.33.
        float y = -8.0f + 16.0f * static_cast<float>((i * 7) % 12) / 12.0f;
        // 5 leaves 1 when divided by 4, so the sizes run 0.7, 1.05, 1.4, 1.75 and repeat, in step
        // with the speeds below; larger figures therefore fall faster, from 0.25 up to 0.61 units
        // a second.
        float size = 0.7f + 0.35f * static_cast<float>((i * 5) % 4);
        Object* f = engine::kit::Sprite(field, {.name = "Figure",
                                                .pos = {xs[i], y, 0},
                                                .shape = look.shape,
                                                .color = look.color.WithAlpha(0.1f),
                                                .size = {size, size},
                                                .sortingOrder = -5})
                        ->gameObject();
        drift->figures.push_back(f);
        drift->speeds.push_back(0.25f + 0.12f * static_cast<float>(i % 4));
    }
}

}  // namespace

// Builds the whole menu anew for each load of the scene. The Menu object and its components are
// made before the buttons, since each button is given its target as it is created; the icon fields
// are filled last, once the buttons' images exist.
void BuildMainMenuScene() {
    engine::kit::OrthoCamera({.orthographicSize = 8, .backgroundColor = parts::colour::kNight});
    DriftingFigures();

    LoadManager::Build();
    // The level catalogue is read now, so the level select screen opens without that wait.
    ShippedCatalogue();

    Object* canvas = engine::kit::Canvas({.name = "Canvas"});
    Object* menuObj = engine::CreateObject("Menu");
    auto* menu = menuObj->AddComponent<MenuM3>();
    auto* click = menuObj->AddComponent<engine::AudioSource>();
    click->clip = engine::Audio::Clip("click");
    menu->source = click;

    // Title: the colours over the name.
    for (int i = 0; i < kColourKinds; ++i) {
        const KindLook& look = KindOf(i).look;
        // Centres stand 100 apart around zero; with five kinds, say, x would run from -200 to 200.
        // The figures are 84 wide, which leaves 16 between neighbours, and those with odd i sit 18
        // higher.
        float x = 100.0f * (static_cast<float>(i) - static_cast<float>(kColourKinds - 1) / 2);
        float y = 430.0f + (i % 2 ? 18.0f : 0.0f);
        engine::kit::Panel(canvas, {.name = "TitleFigure",
                                    .pos = {x, y},
                                    .size = {84, 84},
                                    .shape = look.shape,
                                    .color = look.color,
                                    .outlineColor = Color::Hex(0xffffff, 0.35f),
                                    .raycastTarget = false});
    }
    engine::kit::Label(canvas, {.name = "Title",
                                .pos = {0, 295},
                                .size = {700, 130},
                                .text = "Shape Drop",
                                .fontSize = 88,
                                .color = parts::colour::kText,
                                .bold = true});
    engine::kit::Label(canvas, {.name = "Subtitle",
                                .pos = {0, 200},
                                .size = {640, 50},
                                .text = "Swap falling shapes into lines of three",
                                .fontSize = 30,
                                .color = parts::colour::kDim});

    // The operation is given by name, here and on the other buttons; it has to match one the
    // target offers, and the compiler does not check it.
    engine::kit::Button(canvas, {.name = "Play",
                                 .pos = {0, 10},
                                 .size = {460, 140},
                                 .text = "Play",
                                 .fontSize = 64,
                                 .textColor = parts::colour::kText,
                                 .cornerRadius = 0.3f,
                                 .outlineColor = parts::colour::kRim,
                                 .target = menu,
                                 .op = "PlayGame"});

    menu->soundOn = parts::SwitchOnFace("soundOn", "\u266A");
    menu->soundOff = parts::SwitchOffFace("soundOff");
    menu->musicOn = parts::SwitchOnFace("musicOn", "\u266B");
    menu->musicOff = parts::SwitchOffFace("musicOff");
    // Hints on the board after a few seconds without a move (the setting "Hints").
    auto* hints = menuObj->AddComponent<HintToggle>();
    // Three round switches, each with its caption under it; the icon on each face says its state.
    const struct {
        const char* name;
        float x;
        engine::Behaviour* target;
        const char* op;
    } switches[] = {
        {"Sound", -190, menu, "SoundOffOn"}, {"Music", 0, menu, "MusicOffOn"}, {"Hints", 190, hints, "Flip"}};
    engine::Image* faces[3] = {};
    // Turns the table above into buttons and keeps each button's Image in `faces` at the same
    // index. The count of three here, the size of `faces` and the rows of the table have to agree.
    for (size_t i = 0; i < 3; ++i) {
        const Vec2 at{switches[i].x, -210};
        faces[i] = engine::kit::Button(canvas, {.name = switches[i].name,
                                                .pos = at,
                                                .size = {130, 130},
                                                .fontSize = 40,
                                                .shape = Shape::Circle,
                                                .color = parts::colour::kButtonAlt,
                                                .textColor = parts::colour::kText,
                                                .cornerRadius = 0.3f,
                                                .outlineColor = parts::colour::kRim,
                                                .target = switches[i].target,
                                                .op = switches[i].op})
                       ->gameObject()
                       ->GetComponent<engine::Image>();
        // The button reaches 65 below its centre and the caption, 40 high, begins 80 below it,
        // which leaves a gap of 15.
        engine::kit::Label(canvas, {.name = std::string(switches[i].name) + "Caption",
                                    .pos = {at.x, at.y - 100},
                                    .size = {170, 40},
                                    .text = switches[i].name,
                                    .fontSize = 28,
                                    .color = parts::colour::kDim});
    }
    // The indices follow the table: 0 is sound, 1 music, 2 hints. Reordering the rows without
    // changing these lines would show a state on the wrong switch.
    menu->soundUI = faces[0];
    menu->musicUI = faces[1];
    hints->icon = faces[2];

    // Anchored to the bottom edge, so it stays 110 above it however tall the canvas is.
    engine::kit::Button(canvas, {.name = "Back",
                                 .anchor = {0.5f, 0},
                                 .pos = {0, 110},
                                 .size = {360, 90},
                                 .text = "All games",
                                 .fontSize = 36,
                                 .color = parts::colour::kButtonAlt,
                                 .textColor = parts::colour::kText,
                                 .cornerRadius = 0.3f,
                                 .outlineColor = parts::colour::kRim,
                                 .target = menu,
                                 .op = "BackToHub"});
    // Same target and operation as the button above, so Escape and the button leave the menu by
    // one path.
    auto* esc = menuObj->AddComponent<EscapeBack>();
    esc->target = menu;
    esc->op = "BackToHub";
}

}  // namespace puzzle
