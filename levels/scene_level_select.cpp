// Scene "LevelSelect": the worlds of the shipped catalogue as world groups,
// each with its level buttons, spawned one after another by delayed cloners;
// a camera that scrolls by dragging; a top band with the one way back (which
// closes an open world, or goes back to the main menu) and the title.
#include <algorithm>
#include <string>
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/kit/kit.h"
#include "engine/physics/physics2d.h"
#include "levels/catalogue.h"
#include "levels/escape_back.h"
#include "levels/leve_selectl_manager.h"
#include "levels/level_generate.h"
#include "levels/level_start.h"
#include "levels/load_ob_m3.h"
#include "levels/scenes.h"
#include "levels/ui_parts.h"
#include "levels/world_select_m3.h"

namespace puzzle {

using engine::Color;
using engine::Object;
using engine::Shape;
using engine::Vec3;

namespace {

// The world height of the view's top edge.
constexpr float kViewTop = 4.27f;
// Button and card sizes, world units.
constexpr float kButton = 1.1f;
constexpr float kCardW = 3.7f, kCardH = 0.95f;
// The card is drawn centred on the screen; the group's own point is where the
// generator's grid starts (the button grid is then centred too).
float CardShift(float offRight) { return offRight - 0.25f; }

// One hue per world.
Color WorldColour(int w) {
    // Ten hues; w % 10 starts the list again, so the eleventh world (w = 10) has the first world's
    // blue.
    static const unsigned hues[] = {0x3c6df0, 0x2bb58a, 0xe8603c, 0xc77cc0, 0x56b4e9,
                                    0xf0a030, 0x4fc3a1, 0xe84a7f, 0x8c7cf0, 0x7fb03c};
    return Color::Hex(hues[w % 10]);
}

// Screen-space sizes follow the camera: the view keeps at least 4.8 units across.
float ViewHalfHeight() {
    // A 9:16 screen has aspect 0.5625, and 2.4 / 0.5625 gives about 4.27; at 1:2 it is 4.8. Wider
    // screens stop at 4.2 and show more at the sides. Without a screen height 9:16 is assumed,
    // which avoids a division by zero, and the 0.1 caps the result at 24.
    engine::Vec2 s = engine::Input::screenSize();
    float aspect = s.y > 0 ? s.x / s.y : 0.5625f;
    return std::max(4.2f, 2.4f / std::max(aspect, 0.1f));
}

// Makes one level button as the newest child of the world's root. `index` counts from zero through
// the whole catalogue, while the name, the number shown and numLvl are one higher: index 100 is
// level 101. The open face, padlock and stars are built switched off and handed to LevelStart.
void BuildButton(Object& world, const LevelM3& level, int index, Vec3 local, Color hue) {
    Object* b = engine::CreateObject("Level" + std::to_string(index + 1), &world);
    b->SetLocalPosition(local);
    auto* start = b->AddComponent<LevelStart>();
    start->level = level;
    start->numLvl = index + 1;
    b->AddComponent<engine::BoxCollider2D>()->size = {kButton, kButton};
    engine::kit::AddSprite(b, {.shape = Shape::RoundedRect,
                               .color = Color::Hex(0x262d4a),
                               .size = {kButton, kButton},
                               .sortingOrder = 10,
                               .outline = 0.03f,
                               .outlineColor = Color::Hex(0x3a4470)});
    start->numTxt = engine::kit::AddLabel(b, {.text = std::to_string(index + 1),
                                              .fontSize = 44,
                                              .color = parts::colour::kText,
                                              .bold = true,
                                              .sortingOrder = 13});
    // Drawn over the dark base (10) but under the stars (12), the number (13) and the padlock (14
    // and 15), so the open face covers only the base.
    Object* green = engine::kit::Sprite(b, {.name = "Open",
                                            .shape = Shape::RoundedRect,
                                            .color = hue,
                                            .size = {kButton, kButton},
                                            .sortingOrder = 11,
                                            .outline = 0.04f,
                                            .outlineColor = Color::Hex(0xffffff, 0.35f)})
                        ->gameObject();
    green->SetActive(false);
    start->green = green;
    // A locked level shows a padlock over its dimmed number.
    Object* lock = engine::CreateObject("Lock", b);
    lock->SetLocalPosition({0.34f, 0.33f, 0});
    engine::kit::Sprite(lock, {.name = "Shackle",
                               .pos = {0, 0.06f, 0},
                               .shape = Shape::Ring,
                               .color = parts::colour::kDim,
                               .size = {0.16f, 0.2f},
                               .sortingOrder = 14});
    engine::kit::Sprite(lock, {.name = "Body",
                               .pos = {0, -0.04f, 0},
                               .shape = Shape::RoundedRect,
                               .color = parts::colour::kDim,
                               .size = {0.22f, 0.16f},
                               .sortingOrder = 15,
                               .outline = 0.015f,
                               .outlineColor = Color::Hex(0x262d4a)});
    lock->SetActive(false);
    start->lockGO = lock;
    for (int s = 0; s < 3; ++s) {
        Object* star = engine::kit::Sprite(b, {.name = "Star",
                                               .pos = {-0.3f + 0.3f * static_cast<float>(s), -0.36f, 0},
                                               .shape = Shape::Star,
                                               .color = parts::colour::kGold,
                                               .size = {0.26f, 0.26f},
                                               .sortingOrder = 12})
                           ->gameObject();
        star->SetActive(false);
        start->starts[static_cast<size_t>(s)] = star;
    }
    b->SetActive(false);
}

// Wraps the building of one world group in a template that a LoadObM3 clones later. The builder
// keeps `cat` as a plain pointer, so the catalogue has to stay alive for as long as the builder
// may run. `w` counts from zero, the names and labels from one.
engine::TemplateRef WorldTemplate(const Catalogue* cat, int w) {
    const std::string name = "World" + std::to_string(w + 1);
    return engine::MakeTemplate(name, [cat, w](Object& root) {
        const float shift = CardShift(cat->offRight);
        const Color hue = WorldColour(w);
        auto* world = root.AddComponent<WorldSelectM3>();
        world->openWait = 0.02f;
        world->closeWait = 0.012f;
        world->offectPos = 7;
        world->speedMove = 14;
        // The collider takes the same shift as the card's drawing, so the touch area matches what
        // is seen although the root's own point lies elsewhere.
        auto* col = root.AddComponent<engine::BoxCollider2D>();
        col->size = {kCardW, kCardH};
        col->offset = {shift, 0};

        engine::kit::Sprite(&root, {.name = "Card",
                                    .pos = {shift, 0, 0},
                                    .shape = Shape::RoundedRect,
                                    .color = Color::Hex(0x1c2442),
                                    .size = {kCardW, kCardH},
                                    .sortingOrder = 4,
                                    .outline = 0.035f,
                                    .outlineColor = hue.WithAlpha(0.9f)});
        engine::kit::Sprite(&root, {.name = "Badge",
                                    .pos = {shift - 1.38f, 0, 0},
                                    .shape = Shape::Circle,
                                    .color = hue,
                                    .size = {0.7f, 0.7f},
                                    .sortingOrder = 5});
        engine::kit::Label(&root, {.name = "Number",
                                   .pos = {shift - 1.38f, 0, 0},
                                   .text = std::to_string(w + 1),
                                   .fontSize = 40,
                                   .color = parts::colour::kText,
                                   .bold = true,
                                   .sortingOrder = 6});
        // A world holds up to 100 levels. With 250 levels in the catalogue, w = 2 gives first =
        // 201 and last = min(250, 300) = 250. The same `last` ends the button loop below, where i
        // counts from zero and so runs from 200 to 249.
        const int first = 100 * w + 1;
        const int last = std::min(cat->count(), 100 * w + 100);
        engine::kit::Label(&root, {.name = "Title",
                                   .pos = {shift - 0.88f, 0.15f, 0},
                                   .text = "World " + std::to_string(w + 1),
                                   .fontSize = 32,
                                   .color = parts::colour::kText,
                                   .align = engine::TextAlign::Left,
                                   .bold = true,
                                   .sortingOrder = 6});
        engine::kit::Label(&root, {.name = "Range",
                                   .pos = {shift - 0.88f, -0.19f, 0},
                                   .text = "Levels " + std::to_string(first) + "\u2013" + std::to_string(last),
                                   .fontSize = 24,
                                   .color = parts::colour::kDim,
                                   .align = engine::TextAlign::Left,
                                   .sortingOrder = 6});
        for (int s = 0; s < 3; ++s) {
            // On the title's row, clear of the level range below it.
            Vec3 at{shift + 0.96f + 0.3f * static_cast<float>(s), 0.17f, 0};
            engine::kit::Sprite(&root, {.name = "StarSlot",
                                        .pos = at,
                                        .shape = Shape::Star,
                                        .color = Color::Hex(0x3a4266),
                                        .size = {0.27f, 0.27f},
                                        .sortingOrder = 5});
            Object* star = engine::kit::Sprite(&root, {.name = "Star",
                                                       .pos = at,
                                                       .shape = Shape::Star,
                                                       .color = parts::colour::kGold,
                                                       .size = {0.27f, 0.27f},
                                                       .sortingOrder = 6})
                               ->gameObject();
            star->SetActive(false);
            world->stars[static_cast<size_t>(s)] = star;
        }
        for (int i = 100 * w; i < last; ++i) {
            Vec3 local = LevelGenerate::GridOffset(i, cat->offRight, cat->k_offRight);
            BuildButton(root, cat->levels[static_cast<size_t>(i)], i, local, hue);
            // BuildButton returns nothing, so the new button is fetched as the last child of the
            // root. This holds only while BuildButton adds exactly one child to the root. The list
            // keeps catalogue order.
            world->levels.push_back(root.GetChild(root.childCount() - 1)->GetComponent<LevelStart>());
        }
    });
}

// Hung on the camera, so the glows stay in place while the view scrolls; z = 10 cancels the
// camera's own -10. Heights are given for a half height of 4.27 and scaled from there: at 4.8 the
// glow at 2.8 moves to about 3.15.
void Backdrop(Object* camera, float half) {
    const struct {
        float x, y, size;
        unsigned colour;
        float alpha;
    } blobs[] = {{-2.4f, 2.8f, 5.5f, 0x3c6df0, 0.10f},
                 {2.6f, -1.0f, 6.5f, 0xc77cc0, 0.08f},
                 {-1.5f, -3.8f, 5.0f, 0x2bb58a, 0.07f}};
    for (const auto& b : blobs)
        engine::kit::Sprite(camera, {.name = "Glow",
                                     .pos = {b.x, b.y * half / 4.27f, 10},
                                     .shape = Shape::Circle,
                                     .color = Color::Hex(b.colour, b.alpha),
                                     .size = {b.size, b.size},
                                     .sortingOrder = -20});
}

}  // namespace

// Sets up the camera, the manager with its scroll limits, one delayed loader per world, and the
// top band. The manager comes before the loaders and the band since both are tied to it. No world
// group is cloned here: each loader does that after its own wait.
void BuildLevelSelectScene() {
    // The camera's centre is kViewTop - half: for a half height of 4.8 it sits at -0.53, so the
    // top edge is at 4.27 and the bottom at -5.33.
    const float half = ViewHalfHeight();
    // The view's top edge stays put on every screen; a taller screen shows more below.
    engine::Camera* cam = engine::kit::OrthoCamera(
        {.pos = {0, kViewTop - half, -10}, .orthographicSize = half, .backgroundColor = parts::colour::kNight});
    Backdrop(cam->gameObject(), half);

    Object* managerObj = engine::CreateObject("LevelSelect");
    auto* manager = managerObj->AddComponent<LeveSelectlManager>();
    managerObj->AddComponent<LevelGenerate>();
    auto* click = managerObj->AddComponent<engine::AudioSource>();
    click->clip = engine::Audio::Clip("click");
    manager->source = click;
    manager->eye = cam;
    manager->speedLine = 16;
    manager->sensLine = 1.2f;

    std::string why;
    const Catalogue* cat = ShippedCatalogue(&why);
    if (cat && cat->worldCount() > 0) {
        manager->oneLine = cat->offRight;
        manager->pointStart = cat->worlds.front();
        // Scroll room for a full world of 100: the last row ends just above the screen's bottom.
        const float lastRow = manager->pointStart.y - 1.8f - cat->offRight * 33.0f;
        // The camera height at which the bottom edge, goal - half, lies 0.3 below the last
        // button's lower edge, itself half a button (0.55) under its centre.
        const float goal = lastRow - kButton * 0.5f - 0.3f + half;
        // The distance from the starting camera height to the goal, with 34 lines added back. As
        // oneLine equals offRight, this comes down to pointStart.y + oneLine - 6.92 + 2 * half, so
        // the 33 and the 34 have to change together if the row count does.
        manager->offCamY = goal - (kViewTop - half) + manager->oneLine * 34.0f;
        // Room to scroll through the closed worlds.
        const float lowest = cat->worlds.back().y - kCardH * 0.5f - 0.3f + half;
        // `lowest` is the camera height that leaves 0.3 below the last card, so worlds.back() has
        // to be the lowest world. With half = 4.27 the camera starts at 0: a last world at y = -6
        // gives lowest = -2.505 and a scroll of 2.505; one at y = -3 gives 0.495, and the max
        // keeps the scroll at zero.
        manager->oneWorldY = std::max(0.0f, (kViewTop - half) - lowest);
        // Stops at whichever runs out first, worlds or levels: three worlds with 200 levels make
        // two loaders, as 100 * 2 < 200 fails, so no card is made without levels.
        for (int w = 0; w < cat->worldCount() && 100 * w < cat->count(); ++w) {
            Object* l = engine::CreateObject("World" + std::to_string(w + 1) + "Loader");
            // The clone takes the loader's position and rotation, so this is what places the world
            // group.
            l->SetPosition(cat->worlds[static_cast<size_t>(w)]);
            auto* loader = l->AddComponent<LoadObM3>();
            loader->pref = WorldTemplate(cat, w);
            // Waits of 0.03, 0.06, 0.09 seconds and so on spread the cloning over time and bring
            // the worlds in from first to last.
            loader->wait = 0.03f + 0.03f * static_cast<float>(w);
            manager->loads.push_back(loader);
        }
    } else {
        // A catalogue that is there but lists no worlds can leave `why` empty, so a text is filled
        // in for both the log and the screen. No loaders are made in this branch, but the band
        // below still is, so the way back remains.
        if (why.empty()) why = "the level catalogue has no worlds";
        engine::LogErrorf("LevelSelect: no levels ({0})", why);
        ShowCatalogueProblem(why, manager, "ClickMenu");
    }

    Object* canvas = engine::kit::Canvas({.name = "Canvas"});
    engine::Image* band = engine::kit::Panel(canvas, {.name = "Top",
                                                      .anchor = {0.5f, 1},
                                                      .pos = {0, -80},
                                                      .size = {720, 160},
                                                      .shape = Shape::Rect,
                                                      .color = parts::colour::kPanel,
                                                      .raycastTarget = true});
    // Anchors at both sides and a zero width in sizeDelta tie the band to the canvas width in
    // place of the fixed 720 given above. Its centre is 80 below the top edge, half its height of
    // 160, so it sits flush with the edge.
    band->gameObject()->GetComponent<engine::UIRect>()->anchorMin = {0, 1};
    band->gameObject()->GetComponent<engine::UIRect>()->anchorMax = {1, 1};
    band->gameObject()->GetComponent<engine::UIRect>()->sizeDelta = {0, 160};
    manager->titleTxt = engine::kit::Label(band->gameObject(), {.name = "Title",
                                                                .pos = {0, 0},
                                                                .size = {300, 70},
                                                                .text = "Levels",
                                                                .fontSize = 46,
                                                                .color = parts::colour::kText,
                                                                .bold = true});
    // One way back: an open world closes, else the main menu; Escape does the same.
    auto* select = band->gameObject()->AddComponent<SelectBack>();
    select->manager = manager;
    // This button and the Escape handler below both call the operation named "Back" on the same
    // component. The name is plain text, so renaming the operation means changing both places by
    // hand.
    engine::kit::Button(band->gameObject(), {.name = "Back",
                                             .anchor = {0, 0.5f},
                                             .pos = {100, 0},
                                             .size = {160, 84},
                                             .text = "\u2039 Back",
                                             .fontSize = 34,
                                             .color = parts::colour::kButtonAlt,
                                             .textColor = parts::colour::kText,
                                             .cornerRadius = 0.3f,
                                             .outlineColor = parts::colour::kRim,
                                             .target = select,
                                             .op = "Back"});
    auto* esc = band->gameObject()->AddComponent<EscapeBack>();
    esc->target = select;
    esc->op = "Back";
}

// Stores a builder under each scene name; a scene is built when it is loaded, not here. The
// builders make no use of the Scene they are handed. "LevelSelect" has to match the name the scene
// loader uses for its held-back load.
void RegisterFlowScenes() {
    engine::Scenes::Register("puzzle", "MainMenu", [](engine::Scene&) { BuildMainMenuScene(); });
    engine::Scenes::Register("puzzle", "LevelSelect", [](engine::Scene&) { BuildLevelSelectScene(); });
}

}  // namespace puzzle
