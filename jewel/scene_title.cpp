/*
 * Lays out the title screen as free-standing objects: camera, glow, logo, the two bests, the
 * buttons and the footer. The logo, the play and back buttons and the two value labels are kept as
 * pointers while the rest is placed. A MainMenu component comes last and is given those pointers,
 * along with the scene to start and a click sound. The layout is decided here and the menu works
 * on the objects it is handed, so they have to exist before it is wired.
 */
#include "jewel/scene_title.h"
#include "engine/audio/audio.h"
#include "jewel/gem_looks.h"
#include "jewel/hint_toggle.h"
#include "jewel/main_menu.h"
#include "jewel/scene_parts.h"

namespace jewel {

using namespace engine;

namespace {
// Shared by both captions and both footer lines, so a change here recolours all four.
const Color kTitleMuted = Color::Hex(0x8d95b8);

// Gems and words hang under one root at (3, 8.3), so scaling that root, as the pulse does, resizes
// them together.
Object* BuildLogo() {
    Object* logo = CreateObject("Logo");
    logo->SetPosition({3, 8.3f, -1});
    const auto& looks = OrdinaryGemLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
        // One unit per gem from -2.5: the row is centred on the root when there are six looks, the
        // last at 2.5. A seventh would land at 3.5, off to the right.
        float x = -2.5f + static_cast<float>(i);
        // A shallow peak over the middle: 1.55 at x = -2.5, 1.65 at -1.5 and 1.75 at -0.5, then
        // the same steps down.
        float y = 1.55f + 0.25f * (1.0f - std::abs(x) / 2.5f);
        MakeGemIcon(looks[i], logo, {x, y, 0}, 0.8f);
    }
    kit::Label(logo, {.name = "Jewel",
                      .pos = {0, 0.35f, -0.01f},
                      .text = "JEWEL",
                      .fontSize = 150,
                      .color = Color::Hex(0xffd166),
                      .bold = true,
                      .rich = false});
    kit::Label(logo, {.name = "Rush",
                      .pos = {0, -1.4f, -0.01f},
                      .text = "RUSH",
                      .fontSize = 120,
                      .color = Color::Hex(0xf72585),
                      .bold = true,
                      .rich = false});
    return logo;
}
}  // namespace

void BuildTitleScene(Scene&) {
    kit::OrthoCamera(kCamera);
    kit::Sprite(nullptr, {.name = "Glow",
                          .pos = {3, 8, 2},
                          .shape = Shape::Circle,
                          .color = Color::Hex(0x1d2250),
                          .size = {8.5f, 8.5f}});
    Object* logo = BuildLogo();

    // Both captions sit 0.7 above their value (4.55 over 3.85, 2.95 over 2.25), so move a caption
    // and its value together.
    kit::Label(nullptr, {.name = "BestScoreCaption",
                         .pos = {3, 4.55f, 0},
                         .text = "BEST SCORE",
                         .fontSize = 34,
                         .color = kTitleMuted,
                         .bold = true,
                         .rich = false});
    // The menu's fields take the object, not the label component, hence gameObject(). An empty
    // store leaves "0" on show.
    Object* bestScore = kit::Label(nullptr, {.name = "BestScore",
                                             .pos = {3, 3.85f, 0},
                                             .text = "0",
                                             .fontSize = 80,
                                             .color = Color::White(),
                                             .bold = true,
                                             .rich = false})
                            ->gameObject();
    kit::Label(nullptr, {.name = "BestLevelCaption",
                         .pos = {3, 2.95f, 0},
                         .text = "BEST LEVEL",
                         .fontSize = 34,
                         .color = kTitleMuted,
                         .bold = true,
                         .rich = false});
    Object* bestLevel = kit::Label(nullptr, {.name = "BestLevel",
                                             .pos = {3, 2.25f, 0},
                                             .text = "0",
                                             .fontSize = 80,
                                             .color = Color::White(),
                                             .bold = true,
                                             .rich = false})
                            ->gameObject();

    Object* play = kit::Sprite(nullptr, {.name = "PlayButton",
                                         .pos = {3, 0.55f, -1},
                                         .shape = Shape::Capsule,
                                         .color = kGoButton,
                                         .size = {3.8f, 1.4f},
                                         .outline = kButtonRim,
                                         .outlineColor = RimOf(kGoButton),
                                         .button = true,
                                         .layer = kButtonLayer})
                       ->gameObject();
    // A child of the button, so it moves with it; -0.01 sets the text just off the button's own
    // depth.
    kit::Label(play, {.name = "PlayText",
                      .pos = {0, 0, -0.01f},
                      .text = "PLAY",
                      .fontSize = 70,
                      .color = Color::White(),
                      .bold = true,
                      .rich = false});

    // The menu below is not told of this switch: a tap on it flips the hints setting and leaves
    // the title open.
    MakeHintSwitch({3, -0.85f, -1});

    // The one way back out of the game (Escape too): to the hub it was opened from.
    Object* back = kit::Sprite(nullptr, {.name = "BackButton",
                                         .pos = {0.05f, 12.35f, -1},
                                         .shape = Shape::Capsule,
                                         .color = kBackButton,
                                         .size = {2.7f, 0.8f},
                                         .outline = kButtonRim,
                                         .outlineColor = RimOf(kBackButton),
                                         .button = true,
                                         .layer = kButtonLayer})
                       ->gameObject();
    kit::Label(back, {.name = "BackText",
                      .pos = {0, 0, -0.01f},
                      .text = "\u2039 All games",
                      .fontSize = 32,
                      .color = Color::White(),
                      .bold = true,
                      .rich = false});

    kit::Label(nullptr, {.name = "Footer",
                         .pos = {3, -1.75f, 0},
                         .text = "Swap gems, tap the specials,",
                         .fontSize = 30,
                         .color = kTitleMuted,
                         .rich = false});
    // Second half of the sentence begun in "Footer", 0.45 lower: the line break is made by hand,
    // so reword the two labels together.
    kit::Label(nullptr, {.name = "Footer2",
                         .pos = {3, -2.2f, 0},
                         .text = "beat the clock.",
                         .fontSize = 30,
                         .color = kTitleMuted,
                         .rich = false});

    Object* menu = CreateObject("MainMenu");
    menu->AddComponent<AudioSource>();
    auto* m = menu->AddComponent<MainMenu>();
    // These are set after AddComponent has returned, so nothing that runs inside that call can
    // rely on them.
    m->_Logo = logo;
    m->_PlayButton = play;
    m->_BackButton = back;
    m->_BestScore = bestScore;
    m->_BestLevel = bestLevel;
    // Given without the "jewel/" prefix; pressing play ends up in the scene whose full name is
    // "jewel/Rush".
    m->_NextScene = "Rush";
    m->MenuSound = Audio::Clip("click");
}

}  // namespace jewel
