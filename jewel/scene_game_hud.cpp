/*
 * Builds the fixed objects around the board and returns pointers to those the game has to move,
 * rewrite or switch. Each builder for the header, pause menu, end and tutorial fills its own part
 * of one GameHud, passed by reference. The pause and end pieces are created out of view and wait
 * there, while the tutorial card is created in place over the board. Veils watch the pause panel
 * and the end banner by height, so the starting heights appear twice and must agree. A smaller z
 * is nearer to the camera, and the layers rely on that.
 */
#include "jewel/scene_game_hud.h"
#include <utility>
#include "jewel/dimmer.h"
#include "jewel/fade.h"
#include "jewel/gem_looks.h"
#include "jewel/hint_toggle.h"
#include "jewel/scene_parts.h"

namespace jewel {

using namespace engine;

namespace {
const Color kInk = Color::Hex(0xe9ecf5);
const Color kMuted = Color::Hex(0x8d95b8);
const Color kGold = Color::Hex(0xffd166);
// Also the dark lettering on the gold NEW BEST! mark. The pause panel and the board frame write
// the same colour out as a literal, so a change here does not reach them.
const Color kPanel = Color::Hex(0x1b1f3b);

// A bar that fills from one end as its x scale goes from 0 to 1: the pivot
// object sits at that end, the sprite hangs off it.
Object* MakeBar(const std::string& name, Vec3 pivot, float width, float height, Color c, bool fromRight) {
    Object* p = CreateObject(name);
    p->SetPosition(pivot);
    // The fill's centre lies half a width from the pivot, so its near edge stays put while the
    // pivot is scaled. The clock cover has its pivot at x 6.5 and width 7: its fill is centred 3.5
    // to the left, and at x scale 0.5 it covers 3 to 6.5.
    kit::Sprite(p, {.name = "Fill",
                    .pos = {fromRight ? -width / 2 : width / 2, 0, -0.01f},
                    .shape = Shape::RoundedRect,
                    .color = c,
                    .size = {width, height}});
    return p;
}

void BuildHeader(GameHud& hud) {
    // Spans y 9.1 to 13.2: from clear of the board frame, which ends at 8.65, to just past the
    // camera's top at 13. BuildDimmer repeats the 9.1 as the top of its veils.
    kit::Sprite(nullptr, {.name = "Header",
                          .pos = {3, 11.15f, -3},
                          .shape = Shape::Rect,
                          .color = Color::Hex(0x161a33),
                          .size = {40, 4.1f}});  // across any screen
    kit::Label(nullptr, {.name = "LevelCaption",
                         .pos = {0.9f, 12.4f, -3.1f},
                         .text = "LEVEL",
                         .fontSize = 30,
                         .color = kMuted,
                         .bold = true,
                         .rich = false});
    hud.levelText = kit::Label(nullptr, {.name = "LevelTextValue",
                                         .pos = {0.9f, 11.6f, -3.1f},
                                         .text = "0",
                                         .fontSize = 72,
                                         .color = kGold,
                                         .bold = true,
                                         .rich = false})
                        ->gameObject();
    // Only the caption is made here. The number below it is the text label on the board's own
    // object, which BuildGameScene sets up.
    kit::Label(nullptr, {.name = "ScoreCaption",
                         .pos = {3.3f, 12.4f, -3.1f},
                         .text = "SCORE",
                         .fontSize = 30,
                         .color = kMuted,
                         .bold = true,
                         .rich = false});
    hud.pause = kit::Sprite(nullptr, {.name = "PauseButton",
                                      .pos = {6.1f, 11.85f, -3.2f},
                                      .shape = Shape::Circle,
                                      .color = kMenuButton,
                                      .size = {1.1f, 1.1f},
                                      .glyph = "II",
                                      .outline = kButtonRim,
                                      .outlineColor = RimOf(kMenuButton),
                                      .button = true,
                                      .layer = kButtonLayer})
                    ->gameObject();

    // Clock: the green bar is the time left; the dark cover grows from the right.
    const float left = -0.5f, width = 7.0f;
    kit::Sprite(nullptr, {.name = "ClockBack",
                          .pos = {3, 10.45f, -3.1f},
                          .shape = Shape::RoundedRect,
                          .color = Color::Hex(0x52b788),
                          .size = {width, 0.46f}});
    hud.time = MakeBar("Time", {left + width, 10.45f, -3.15f}, width, 0.46f, Color::Hex(0x2b2f55), true);
    // With x at 0 the cover has no width and the whole green bar shows. The z of 0 flattens the
    // fill's small offset, which does not matter, as the pivot at -3.15 is already in front of the
    // green bar at -3.1.
    hud.time->SetLocalScale({0, 1, 0});
    // At z -3.3 the caption is in front of both the green bar and the cover, so it stays readable
    // as the cover grows beneath it.
    kit::Label(nullptr, {.name = "ClockCaption",
                         .pos = {3, 10.45f, -3.3f},
                         .text = "TIME",
                         .fontSize = 24,
                         .color = Color::Hex(0xffffff, 0.85f),
                         .bold = true,
                         .rich = false});

    kit::Sprite(nullptr, {.name = "LevelBack",
                          .pos = {3, 9.72f, -3.1f},
                          .shape = Shape::RoundedRect,
                          .color = Color::Hex(0x2b2f55),
                          .size = {width, 0.22f}});
    // Grows the other way from the clock: its pivot is the left end, x -0.5, so a larger x scale
    // moves the gold edge to the right.
    hud.level = MakeBar("Level", {left, 9.72f, -3.15f}, width, 0.22f, kGold, false);
    hud.level->SetLocalScale({0, 1, 0});
}

// A veil over the board below the header (and as far down as a tall screen
// shows), clear until `watched` slides in.
void BuildDimmer(const char* name, Object* watched, float awayY, float shownY, float z, int order) {
    const float top = 9.1f, bottom = -60;  // the header's lower edge; far below any screen
    // Centred at y (9.1 - 60) / 2 = -25.45 with a height of 69.1. The colour starts with zero
    // alpha, so nothing is darkened until the Dimmer raises it.
    SpriteRenderer* s = kit::Sprite(nullptr, {.name = name,
                                              .pos = {3, (top + bottom) / 2, z},
                                              .shape = Shape::Rect,
                                              .color = Color::Hex(0x05060f, 0),
                                              .size = {40, top - bottom},
                                              .sortingOrder = order});
    // The two heights describe the path of `watched`, which is placed by other code. If that
    // object's waiting or resting height changes, the matching number passed in here has to change
    // as well.
    auto* d = s->gameObject()->AddComponent<Dimmer>();
    d->watched = watched;
    d->awayY = awayY;
    d->shownY = shownY;
    d->alpha = 0.62f;
}

void BuildPauseMenu(GameHud& hud) {
    // Centred at y 16 and 6 high, its lower edge is at 13, the top of the camera's view (5 + 8). A
    // taller panel would show at the top of the screen during play unless it also waits higher.
    hud.pausedBackground = kit::Sprite(nullptr, {.name = "PausedBackground",
                                                 .pos = {3, 16, -5},
                                                 .shape = Shape::RoundedRect,
                                                 .color = Color::Hex(0x1b1f3b, 0.98f),
                                                 .size = {6.8f, 6.0f},
                                                 .outline = 0.06f,
                                                 .outlineColor = Color::Hex(0x3a4175)})
                               ->gameObject();
    kit::Label(hud.pausedBackground, {.name = "PausedTitle",
                                      .pos = {0, 2.0f, -0.01f},
                                      .text = "PAUSED",
                                      .fontSize = 84,
                                      .color = kInk,
                                      .bold = true,
                                      .rich = false});
    // The three buttons are not children of the panel, so moving the panel leaves them behind; the
    // code that slides the menu has to move them as well. They wait at the panel's height and one
    // unit nearer, at z -6.
    hud.play = kit::Sprite(nullptr, {.name = "PlayButton",
                                     .pos = {3, 16, -6},
                                     .shape = Shape::Circle,
                                     .color = kGoButton,
                                     .size = {1.5f, 1.5f},
                                     .glyph = "\u25b6",
                                     .outline = kButtonRim,
                                     .outlineColor = RimOf(kGoButton),
                                     .button = true,
                                     .layer = kButtonLayer})
                   ->gameObject();
    hud.reload = kit::Sprite(nullptr, {.name = "ReloadButton",
                                       .pos = {1.2f, 16, -6},
                                       .shape = Shape::Circle,
                                       .color = kAgainButton,
                                       .size = {1.3f, 1.3f},
                                       .glyph = "\u21bb",
                                       .outline = kButtonRim,
                                       .outlineColor = RimOf(kAgainButton),
                                       .button = true,
                                       .layer = kButtonLayer})
                     ->gameObject();
    hud.menu = kit::Sprite(nullptr, {.name = "MenuButton",
                                     .pos = {4.8f, 16, -6},
                                     .shape = Shape::Circle,
                                     .color = kMenuButton,
                                     .size = {1.3f, 1.3f},
                                     .glyph = "\u2261",
                                     .outline = kButtonRim,
                                     .outlineColor = RimOf(kMenuButton),
                                     .button = true,
                                     .layer = kButtonLayer})
                   ->gameObject();
    // A caption under each, part of its button so it goes where the button goes.
    const std::pair<Object*, const char*> captions[] = {
        {hud.play, "Resume"}, {hud.reload, "New game"}, {hud.menu, "Title"}};
    // The label's position is relative to its button: 1.02 below the centre clears the largest
    // button, whose radius is 0.75.
    for (const auto& [button, text] : captions)
        kit::Label(button, {.name = "Caption",
                            .pos = {0, -1.02f, -0.01f},
                            .text = text,
                            .fontSize = 30,
                            .color = kInk,
                            .rich = false});
    // The title's Hints switch, here too; it goes where the panel goes.
    Object* hints = MakeHintSwitch({3, 16 - 2.3f, -6});
    // The switch is made at its place in the world, y 13.7, 2.3 below the panel's centre. It must
    // be under the panel before the loop below, which finds what to raise by walking the
    // hierarchy.
    hints->SetParent(hud.pausedBackground);
    // The menu draws over everything on the board, fading texts included.
    for (Object* o : {hud.pausedBackground, hud.play, hud.reload, hud.menu})
        for (Object* part : Hierarchy(o)) {
            // Done after the captions and the switch are attached, because the order is set part
            // by part on what exists now. A label added to the menu after this loop would keep its
            // own order and could end up behind the texts on the board.
            if (auto* sr = part->GetComponent<SpriteRenderer>()) sr->sortingOrder = 1;
            if (auto* t = part->GetComponent<TextLabel>()) t->sortingOrder = 1;
        }
    // The 16 is the height at which the panel was created above. The veil shares the menu's order
    // 1 and lies at z -4.9, just behind the panel at -5.
    BuildDimmer("PauseVeil", hud.pausedBackground, 16, 4, -4.9f, 1);
}

// The end: the banner rises to crown the results card, which drops in over
// the veiled board with the new-game and title buttons inside it. The
// banner's object waits at y -0.85 and the card's at y 5; their looks hang
// off them where they read best.
void BuildEnd(GameHud& hud) {
    // With the object at -0.85 the banner's centre is at 8.1. The card's top edge is then at 5 -
    // 0.75 + 3.95 = 8.2, so the banner, 1.1 high, straddles that edge.
    constexpr float kBannerLift = 8.95f;  // the banner's look above its object
    hud.timeIsUp = CreateObject("TimeIsUp");
    hud.timeIsUp->SetPosition({3, -40, -6});
    kit::Sprite(hud.timeIsUp, {.name = "Banner",
                               .pos = {0, kBannerLift, -2.5f},  // before the card
                               .shape = Shape::Capsule,
                               .color = Color::Hex(0xe63946),
                               .size = {6.0f, 1.1f},
                               .outline = 0.05f,
                               .outlineColor = Color::Hex(0x8a1c26)});
    kit::Label(hud.timeIsUp, {.name = "TimeIsUpText",
                              .pos = {0, kBannerLift, -2.51f},
                              .text = "TIME'S UP!",
                              .fontSize = 66,
                              .color = Color::White(),
                              .bold = true,
                              .rich = false});

    Object* b = CreateObject("ScoreBoard");
    // The card hangs 0.75 below this object and is 7.9 high, so at y 20 its lower edge is at 15.3,
    // out of view above the camera's top at 13.
    b->SetPosition({3, 20, -7});
    hud.scoreBoard = b;
    kit::Sprite(b, {.name = "Card",
                    .pos = {0, -0.75f, 0},
                    .shape = Shape::RoundedRect,
                    .color = kPanel,
                    .size = {6.8f, 7.9f},
                    .outline = 0.06f,
                    .outlineColor = kGold});
    // `field` points into the caller's hud, so the loop can store each value label where it
    // belongs. The heights leave a gap between 0.85 and -0.8 for the NEW BEST! mark at 0.12, and
    // free space below the last row down to the card's edge at -4.7.
    const struct {
        const char* caption;
        float y;
        Object** field;
        const char* name;
    } rows[] = {
        {"Score", 1.6f, &hud.currentScore, "CurrentScore"},
        {"Best score", 0.85f, &hud.bestScore, "BestScore"},
        {"Level", -0.8f, &hud.currentLevel, "CurrentLevel"},
        {"Best level", -1.55f, &hud.bestLevel, "BestLevel"},
    };
    for (auto& r : rows) {
        kit::Label(b, {.name = std::string(r.name) + "Caption",
                       .pos = {-1.3f, r.y, -0.01f},
                       .text = r.caption,
                       .fontSize = 36,
                       .color = kMuted,
                       .rich = false});
        *r.field = kit::Label(b, {.name = r.name,
                                  .pos = {1.8f, r.y, -0.01f},
                                  .text = "0",
                                  .fontSize = 48,
                                  .color = kInk,
                                  .bold = true,
                                  .rich = false})
                       ->gameObject();
    }
    // Shown when this game beat the stored best score.
    Object* mark = kit::Sprite(b, {.name = "NewBest",
                                   .pos = {0, 0.12f, -0.01f},
                                   .shape = Shape::Capsule,
                                   .color = kGold,
                                   .size = {2.6f, 0.5f}})
                       ->gameObject();
    kit::Label(mark, {.name = "NewBestText",
                      .pos = {0, 0, -0.01f},
                      .text = "NEW BEST!",
                      .fontSize = 30,
                      .color = kPanel,
                      .bold = true,
                      .rich = false});
    // Hidden from the start. GameHud holds no pointer to it, so the code that shows it has to look
    // it up; keep its name and its place under the score board.
    mark->SetActive(false);
    // The -40 repeats the banner's starting height. At z -5.5 the veil is in front of the board
    // and behind the card (-7) and the banner (-8.5).
    BuildDimmer("EndVeil", hud.timeIsUp, -40, -0.85f, -5.5f, 0);
}

void BuildTutorial(GameHud& hud) {
    // Unlike the menus it starts in view, covering y 0.2 to 8.6. At z -10 it is nearer than the
    // end's banner and card.
    Object* card = kit::Sprite(nullptr, {.name = "Tutorial",
                                         .pos = {3, 4.4f, -10},
                                         .shape = Shape::RoundedRect,
                                         .color = kPanel,
                                         .size = {6.8f, 8.4f}})
                       ->gameObject();
    card->GetComponent<SpriteRenderer>()->outline = 0.06f;
    card->GetComponent<SpriteRenderer>()->outlineColor = kGold;
    hud.tutorial = card;
    kit::Label(card, {.name = "Title",
                      .pos = {0, 3.6f, -0.01f},
                      .text = "HOW TO PLAY",
                      .fontSize = 62,
                      .color = kGold,
                      .bold = true,
                      .rich = false});
    const char* lines[] = {"Tap a gem, then a neighbour,", "to swap them. Line up three", "or more alike to score.",
                           "Tap a special gem to use it:"};
    // The bound is written out, so it has to follow the number of lines. They run from 2.75 down
    // to 1.4 in steps of 0.45, which leaves the last one as a heading for the icons.
    for (int i = 0; i < 4; ++i)
        kit::Label(card, {.name = "Line",
                          .pos = {0, 2.75f - 0.45f * i, -0.01f},
                          .text = lines[i],
                          .fontSize = 30,
                          .color = kInk,
                          .rich = false});
    const auto& specials = SpecialGemLooks();
    for (size_t i = 0; i < specials.size(); ++i) {
        // Three to a row, with i / 3 cut to a whole row before the cast. The sixth look, i = 5,
        // gets column 2 and row 1: x 2.2, y -0.9. Nine looks end at y -2.15 with captions at -2.7;
        // a tenth would open a row at -3.4 and run into the start text at -3.55.
        float x = -2.2f + 2.2f * static_cast<float>(i % 3), y = 0.35f - 1.25f * static_cast<float>(i / 3);
        MakeGemIcon(specials[i], card, {x, y, -0.01f}, 0.66f);
        kit::Label(card, {.name = "Caption",
                          .pos = {x, y - 0.55f, -0.01f},
                          .text = specials[i].caption,
                          .fontSize = 24,
                          .color = kMuted,
                          .rich = false});
    }
    kit::Label(card, {.name = "Start",
                      .pos = {0, -3.55f, -0.01f},
                      .text = "Tap anywhere to start",
                      .fontSize = 34,
                      .color = Color::White(),
                      .bold = true,
                      .rich = false});
}
}  // namespace

void BuildBoardBackdrop(int w, int h) {
    // Cells are centred on whole coordinates from 0, so the middle is half of the last index: 3
    // and 4 for a 7 x 9 board. Dividing by 2.0f keeps the half for even sizes, such as 2.5 for six
    // columns.
    const float cx = (w - 1) / 2.0f, cy = (h - 1) / 2.0f;
    Object* frame = kit::Sprite(nullptr, {.name = "BoardFrame",
                                          .pos = {cx, cy, 1},
                                          .shape = Shape::RoundedRect,
                                          .color = Color::Hex(0x1b1f3b),
                                          .size = {w + 0.3f, h + 0.3f}})
                        ->gameObject();
    frame->GetComponent<SpriteRenderer>()->outline = 0.05f;
    frame->GetComponent<SpriteRenderer>()->outlineColor = Color::Hex(0x3a4175);
    // Taking off the centre makes the position relative to the frame, so cell (x, y) ends up at
    // world (x, y), in front of the frame at z 0.5. The size of 0.96 leaves thin gaps where the
    // frame shows through.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            kit::Sprite(frame, {.name = "Cell",
                                .pos = {x - cx, y - cy, -0.5f},
                                .shape = Shape::RoundedRect,
                                .color = (x + y) % 2 ? Color::Hex(0x232850) : Color::Hex(0x282e5c),
                                .size = {0.96f, 0.96f}});
    // A fixed line of advice, not part of the swap hint. Its height does not follow `h`; it counts
    // on the board's bottom row being at y 0.
    kit::Label(nullptr, {.name = "Hint",
                         .pos = {cx, -1.95f, 0},
                         .text = "Line up 3 or more. Beat the clock!",
                         .fontSize = 30,
                         .color = kMuted,
                         .rich = false});
}

// Between them the four calls set every pointer in GameHud. SetHud copies them into Main as they
// are, so a field added to the struct but not filled here would arrive there as null.
GameHud BuildGameHud() {
    GameHud hud;
    BuildHeader(hud);
    BuildPauseMenu(hud);
    BuildEnd(hud);
    BuildTutorial(hud);
    return hud;
}

}  // namespace jewel
