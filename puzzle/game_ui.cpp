/*
 * Creates the level screen's interface in code and hands the pieces that change during play to the
 * objects that run the level. BuildGameUI works from the top band through the tool band to the
 * windows, the advert curtain and the toast. Labels, windows and stars go into GlobalM, the badge
 * counts into MatchGM, and the glows, window counts, curtain and toast into a ToolBar on the
 * canvas. Buttons reach their targets through an operation's name given as text, so renaming an
 * operation means changing the text here too. Windows, earned stars, curtain and toast are built
 * hidden. BuildBoardHint comes last and makes the hint marker outside the canvas.
 */
#include "puzzle/game_ui.h"
#include <algorithm>
#include <string>
#include "engine/anim/animator.h"
#include "engine/core/tween.h"
#include "engine/kit/kit.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "levels/escape_back.h"
#include "levels/figure_kinds.h"
#include "levels/hint_setting.h"
#include "levels/monet_match.h"
#include "levels/ui_parts.h"
#include "puzzle/booster_tools.h"
#include "puzzle/game_back.h"
#include "puzzle/game_templates.h"
#include "puzzle/global_m.h"
#include "puzzle/hint.h"
#include "puzzle/match_gm.h"
#include "puzzle/star_pop.h"
#include "puzzle/tool_bar.h"

namespace puzzle {

using engine::Color;
using engine::Object;
using engine::Shape;
using engine::Sprite;
using engine::TextLabel;
using engine::Vec2;

namespace {

using namespace parts::colour;

// Anchors are fractions of the parent, with x running from left to right and y from bottom to top,
// so offsets from a top anchor are negative and offsets from a bottom anchor positive.
const Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};

// The look the bands' and windows' buttons share.
const engine::kit::ButtonDef kButtonLook{.fontSize = 38, .textColor = kText, .cornerRadius = 0.3f};

// A gold star that fills in `delay` seconds after it is shown, named and placed by `at`.
Object* EarnedStar(Object* parent, engine::kit::PanelDef at, float delay) {
    // `at` is the function's own copy, so a caller gives just the name, anchor, place and size;
    // shape, colour and raycast setting are overwritten here.
    at.shape = Shape::Star;
    at.color = kGold;
    at.raycastTarget = false;
    Object* s = engine::kit::Panel(parent, at)->gameObject();
    s->AddComponent<StarPop>()->delay = delay;
    // Left inactive because the star's delay counts from the moment it is shown; activating the
    // object is what starts it.
    s->SetActive(false);
    return s;
}

// A window that pops in when its animation parameter "act" becomes 1.
void AddPopAnimation(Object* w) {
    auto* a = w->AddComponent<engine::Animator>();
    // Closed writes a scale of 1 rather than leaving the scale alone, so a window that was cut off
    // halfway through its pop goes back to full size.
    engine::AnimatorState closed{"Closed", 0.1f, false, {}, [](Object& o, float) { o.SetLocalScale({1, 1, 1}); }};
    // The scale runs from 0.85 at t = 0 to 1 at t = 1. OutBack passes its end value before
    // settling, so the window grows slightly beyond full size on the way: an eased value of 1.1
    // gives 0.85 + 0.15 * 1.1 = 1.015.
    engine::AnimatorState open{"Open", 0.25f, false, {}, [](Object& o, float t) {
                                   float s = 0.85f + 0.15f * engine::EaseValue(engine::Ease::OutBack, t);
                                   o.SetLocalScale({s, s, 1});
                               }};
    a->states = {closed, open};
    a->defaultState = "Closed";
    // The two transitions mirror each other on "act". A window pops again only after the parameter
    // has gone back to 0, since that is the one way out of Open.
    a->transitions = {
        {"Closed", "Open", {{engine::AnimatorCondition::Equals, "act", 1}}, false},
        {"Open", "Closed", {{engine::AnimatorCondition::Equals, "act", 0}}, false},
    };
}

// A window on the canvas, shown later: a card with its title at the top.
Object* Window(Object* canvas, const char* name, const std::string& title, Vec2 size) {
    // Every window is centred 40 units above the middle of the canvas. The callers' offsets are
    // relative to this card, not to the screen.
    Object* w = engine::kit::Panel(canvas, {.name = name,
                                            .pos = {0, 40},
                                            .size = size,
                                            .color = kCard,
                                            .cornerRadius = 0.08f,
                                            .outlineColor = Color::Hex(0x8fa6ff, 0.6f)})
                    ->gameObject();
    // The title box is 40 units narrower than the card, so a 560 wide window leaves 20 units free
    // on each side.
    engine::kit::Label(w, {.name = "Title",
                           .anchor = kTop,
                           .pos = {0, -70},
                           .size = {size.x - 40, 80},
                           .text = title,
                           .fontSize = 54,
                           .color = kText,
                           .bold = true});
    // Hidden before the caller adds the buttons and stars; those are attached to the inactive
    // window and appear together with it.
    w->SetActive(false);
    return w;
}

// Three stars in a row, dim placeholders behind the ones that light up.
void EndStars(Object* window, GlobalM& g) {
    // The two arrays are read in parallel: the middle star sits 20 units higher than its
    // neighbours and is also the larger one.
    const float xs[] = {-130, 0, 130};
    const float ys[] = {-170, -150, -170};
    for (int i = 0; i < 3; ++i) {
        // The same size serves the slot and its star, so the gold one covers the dim one exactly.
        // The delays further down come to 0.3, 0.7 and 1.1 seconds for the left, middle and right
        // star.
        const float size = i == 1 ? 120 : 100;
        engine::kit::Panel(window, {.name = "StarSlot",
                                    .anchor = kTop,
                                    .pos = {xs[i], ys[i]},
                                    .size = {size, size},
                                    .shape = Shape::Star,
                                    .color = Color::Hex(0x111629, 0.8f),
                                    .raycastTarget = false});
        // One after another, once the window has popped in.
        Object* s = EarnedStar(window, {.name = "Star", .anchor = kTop, .pos = {xs[i], ys[i]}, .size = {size, size}},
                               0.3f + 0.4f * i);
        (i == 0 ? g.start1End : i == 1 ? g.start2End : g.start3End).push_back(s);
    }
}

}  // namespace

// Before this runs, `g` needs its star fractions k1 and k2 and, if adverts are to be offered in
// the tools window, its MonetMatch component, because both are read just once during the build.
// Run it once for a given `g`: another call would make a second canvas and append its stars to the
// same end star lists.
void BuildGameUI(GlobalM& g, MatchGM& m) {
    // The whole 720 x 1280 layout stays on screen on any phone or tablet; the
    // bands reach across the screen's width.
    Object* canvas = engine::kit::Canvas({});

    // ---- top band: the way back, level, score, moves, targets, score bar ---------
    Object* top = engine::kit::Panel(canvas, {.name = "Top",
                                              .anchor = kTop,
                                              .pos = {0, -kTopBand / 2},
                                              .size = {0, kTopBand},
                                              .shape = Shape::Rect,
                                              .color = kPanel})
                      ->gameObject();
    // The panel was made with a width of 0. With the anchors spread from the left to the right
    // edge, that width is added to the parent's, so the band is as wide as the screen. The
    // vertical offset of minus half the band's height puts its upper edge on the screen's upper
    // edge.
    top->GetComponent<engine::UIRect>()->anchorMin = {0, 1};
    top->GetComponent<engine::UIRect>()->anchorMax = {1, 1};
    // The screen's one way back, where the level select screen has its own; Escape does the same.
    auto* goBack = canvas->AddComponent<GameBack>();
    // GameBack::Back returns at once while this reference is empty, so without it neither the
    // button nor Escape would do anything.
    goBack->global = &g;
    // "Back" is the operation that GameBack lists with OP in its Visit. The button spans x from 14
    // to 174, which leaves 16 units before the level text.
    engine::kit::Button(top, {.name = "Back",
                              .anchor = kTopLeft,
                              .pos = {94, -60},
                              .size = {160, 84},
                              .text = "\u2039 Back",
                              .fontSize = 34,
                              .color = kButtonAlt,
                              .textColor = kText,
                              .cornerRadius = 0.3f,
                              .outlineColor = kRim})
        ->Bind(goBack, "Back");
    // The position is the box's centre, so 320 with a width of 260 starts at x = 190. The score
    // below, at 360 with a width of 340, starts at 190 too; a change to either width needs a
    // matching shift to keep the left edges in line.
    g.levelTxt = engine::kit::Label(top, {.name = "Level",
                                          .anchor = kTopLeft,
                                          .pos = {320, -42},
                                          .size = {260, 56},
                                          .text = "Level",
                                          .fontSize = 34,
                                          .color = kText,
                                          .align = engine::TextAlign::Left});
    g.scoreTxt = engine::kit::Label(top, {.name = "Score",
                                          .anchor = kTopLeft,
                                          .pos = {360, -100},
                                          .size = {340, 60},
                                          .text = "Score: 0",
                                          .fontSize = 44,
                                          .color = kText,
                                          .align = engine::TextAlign::Left,
                                          .bold = true});
    // Anchored to the right edge, so on a wider screen the box moves outwards while the score
    // stays at the left. At a width of 720 it starts at 550, 20 units past the end of the score
    // text.
    Object* movesBox = engine::kit::Panel(top, {.name = "MovesBox",
                                                .anchor = kTopRight,
                                                .pos = {-95, -82},
                                                .size = {150, 130},
                                                .color = Color::Hex(0x34406e),
                                                .cornerRadius = 0.25f,
                                                .raycastTarget = false})
                           ->gameObject();
    engine::kit::Label(movesBox, {.name = "Caption",
                                  .anchor = kTop,
                                  .pos = {0, -22},
                                  .size = {150, 36},
                                  .text = "Moves",
                                  .fontSize = 26,
                                  .color = kText});
    g.movesTxt = engine::kit::Label(movesBox, {.name = "Moves",
                                               .anchor = kCentre,
                                               .pos = {0, -14},
                                               .size = {150, 80},
                                               .text = "0",
                                               .fontSize = 64,
                                               .color = kText,
                                               .bold = true});

    // The text starts empty, but the icon lists are filled here, so target text set later can
    // refer to an icon by its kind number.
    TextLabel* target = engine::kit::Label(top, {.name = "Target",
                                                 .anchor = kTop,
                                                 .pos = {-20, -172},
                                                 .size = {560, 64},
                                                 .text = "",
                                                 .fontSize = 40,
                                                 .color = kText,
                                                 .bold = true});
    // Icon N shows kind N (levels/figure_kinds.h).
    for (int k = 0; k < kIconCount; ++k) {
        // The lists of icons and colours must grow together, one entry each per kind, or an icon
        // would take another kind's colour. Alpha is forced to 1 so that a kind drawn translucent
        // on the board is solid in the text.
        const KindLook& look = KindOf(k).look;
        target->icons.push_back(Sprite{look.shape});
        target->iconColors.push_back(look.color.WithAlpha(1));
    }
    g.targetTxt = target;

    // The width of 560 appears three times: here, in the fill, and in the formula that places the
    // stars. All three have to change together.
    Object* bar = engine::kit::Panel(top, {.name = "ScoreBar",
                                           .anchor = kTop,
                                           .pos = {-30, -240},
                                           .size = {560, 26},
                                           .color = Color::Hex(0x0e1326),
                                           .cornerRadius = 0.5f,
                                           .raycastTarget = false})
                      ->gameObject();
    engine::Image* fillImg = engine::kit::Panel(bar, {.name = "Fill",
                                                      .size = {560, 26},
                                                      .color = Color::Hex(0x3ddc97),
                                                      .cornerRadius = 0.5f,
                                                      .raycastTarget = false});
    // The fill keeps its full width and is revealed from one side by fillAmount, from 0 for
    // nothing to 1 for the whole bar.
    fillImg->fillMethod = engine::FillMethod::Horizontal;
    fillImg->fillAmount = 0;
    g.scoreBar = fillImg;
    // The stars sit at the fractions of the score they need.
    const float fractions[] = {g.k1, g.k2, 1.0f};
    // k1 and k2 are read now and not followed afterwards; changing them after the build would
    // leave the stars where they are.
    for (int i = 0; i < 3; ++i) {
        // Maps a fraction to an offset from the bar's centre: 0 gives -280, the left end, 0.5
        // gives 0, and the last star's 1.0 gives 280, the right end.
        Vec2 at{-280 + 560 * fractions[i], 0};
        engine::kit::Panel(bar, {.name = "StarSlot",
                                 .pos = at,
                                 .size = {50, 50},
                                 .shape = Shape::Star,
                                 .color = Color::Hex(0x47507a),
                                 .raycastTarget = false});
        // Made after its slot so that it covers it. The delay is 0 because these stars light up
        // during play, with no window to wait for.
        Object* s = EarnedStar(bar,
                               {.name = i == 0   ? "Star1"
                                        : i == 1 ? "Star2"
                                                 : "Star3",
                                .pos = at,
                                .size = {50, 50}},
                               0);
        (i == 0 ? g.start1 : i == 1 ? g.start2 : g.start3) = s;
    }

    // ---- bottom band: pause and tools ------------------------------------------
    Object* bottom = engine::kit::Panel(canvas, {.name = "Bottom",
                                                 .anchor = kBottom,
                                                 .pos = {0, kBottomBand / 2},
                                                 .size = {0, kBottomBand},
                                                 .shape = Shape::Rect,
                                                 .color = kPanel})
                         ->gameObject();
    // Widened in the same way as the top band, but along the lower edge, so the band's offset is
    // plus half its height.
    bottom->GetComponent<engine::UIRect>()->anchorMin = {0, 0};
    bottom->GetComponent<engine::UIRect>()->anchorMax = {1, 0};
    // A row of the booster tools, each with its count on a badge; a tool with
    // no charge left offers an advert for one. The row keeps its centre and
    // its width: more tools make narrower buttons.
    ToolBar* tools = canvas->AddComponent<ToolBar>();
    // One ToolBar serves both the buttons in this band and the tools window built further down,
    // which is why the rest of this function keeps filling it.
    tools->match = &m;
    // Four tools give 688 / 4 = 172, exactly the cap; five give 137.6. With fewer than four the
    // cap holds, so the buttons do not grow and the row just gets shorter. The 688 leaves 16 units
    // free on each side of a 720 wide layout.
    const float pitch = std::min(172.0f, 688.0f / static_cast<float>(kToolCount));
    // The 22 units taken off are the gap between neighbouring buttons: 150 wide at a pitch of 172.
    const float w = pitch - 22;
    for (int i = 0; i < kToolCount; ++i) {
        const BoosterTool& tool = kBoosterTools[i];
        // Subtracting half of the last index centres the row. For four tools the factors are -1.5,
        // -0.5, 0.5 and 1.5, so x is -258, -86, 86 and 258.
        const float x = pitch * (static_cast<float>(i) - static_cast<float>(kToolCount - 1) / 2);
        Object* b = engine::kit::Panel(bottom, {.name = tool.label,
                                                .pos = {x, 48},
                                                .size = {w, 120},
                                                .color = kButtonAlt,
                                                .cornerRadius = 0.25f})
                        ->gameObject();
        // The label has two jobs: it is the text on the button and also the name of the ToolBar
        // operation that a tap runs. Rewording a label in the tool table therefore needs the
        // operation renamed to match.
        b->AddComponent<engine::Button>()->Bind(tools, tool.label);
        // Eight units larger than the button in both directions, so the gold edge shows 4 units
        // all round. It takes no raycasts, which leaves taps to the button.
        Object* glow = engine::kit::Panel(b, {.name = "Armed",
                                              .size = {w + 8, 128},
                                              .color = Color::Hex(0xFFC83D, 0.35f),
                                              .cornerRadius = 0.25f,
                                              .outlineColor = kGold,
                                              .raycastTarget = false})
                           ->gameObject();
        glow->SetActive(false);
        // A tool without an armed state adds a null entry instead of being skipped, so that index
        // i in `glows` stays the tool's index in kBoosterTools. Code that walks the list has to
        // expect nulls.
        tools->glows.push_back(tool.armed ? glow : nullptr);
        engine::kit::Panel(b, {.name = "Icon",
                               .pos = {0, 14},
                               .size = {58, 58},
                               .shape = tool.shape,
                               .color = kGold,
                               .raycastTarget = false});
        engine::kit::Label(b, {.name = "Name",
                               .anchor = kBottom,
                               .pos = {0, 18},
                               .size = {w, 34},
                               .text = tool.label,
                               .fontSize = 24,
                               .color = kText});
        // The centre lies 8 units inside the button's upper right corner and the radius is 26, so
        // the badge sticks out by 18 units at the top and the right.
        Object* badge = engine::kit::Panel(b, {.name = "Badge",
                                               .anchor = kTopRight,
                                               .pos = {-8, -8},
                                               .size = {52, 52},
                                               .shape = Shape::Circle,
                                               .color = Color::Hex(0xE8465A),
                                               .raycastTarget = false})
                            ->gameObject();
        // `badge` in the tool table is a pointer to a MatchGM member, so each row decides which
        // label field of `m` is filled. A new tool needs a field of its own there, or two tools
        // would overwrite each other's label.
        m.*tool.badge = engine::kit::Label(badge, {.name = "Count",
                                                      .anchor = kCentre,
                                                      .pos = {0, 0},
                                                      .size = {52, 52},
                                                      .text = "0",
                                                      .fontSize = 30,
                                                      .color = kText,
                                                      .bold = true});
    }
    // The pair sits below the tools: these buttons reach up to y = -28 and the tool buttons down
    // to -12, which leaves 16 units between the rows.
    engine::kit::Buttons(bottom, kButtonLook,
                         {{.name = "PauseButton",
                           .pos = {-170, -68},
                           .size = {300, 80},
                           .text = "Pause",
                           .color = kButtonAlt,
                           .target = &g,
                           .op = "PauseOpen"},
                          {.name = "ToolsButton",
                           .pos = {170, -68},
                           .size = {300, 80},
                           .text = "Tools",
                           .color = kButtonAlt,
                           .target = &g,
                           .op = "MonetizationOpen"}});

    // ---- windows ------------------------------------------------------------------
    Object* back = engine::kit::Panel(canvas, {.name = "Backdrop",
                                               .size = {0, 0},
                                               .shape = Shape::Rect,
                                               .color = Color::Hex(0x05070f, 0.7f),
                                               .stretch = true})
                       ->gameObject();
    // One backdrop is shared by all the windows. It is created after the bands and before the
    // windows, so it lies over the former and under the latter. Its size of 0 with stretch set
    // makes it fill the canvas.
    back->SetActive(false);
    g.backGO = back;

    Object* pauseW = Window(canvas, "PauseWindow", "Paused", {560, 720});
    // Resume runs CloseAllWindows, the same call that GameBack makes when Back is used while this
    // window is open, so both ways of resuming behave alike.
    engine::kit::Buttons(pauseW, kButtonLook,
                         {{.name = "Resume",
                           .pos = {0, 150},
                           .size = {400, 100},
                           .text = "Resume",
                           .color = kButton,
                           .target = &g,
                           .op = "CloseAllWindows"},
                          {.name = "Replay",
                           .pos = {0, 30},
                           .size = {400, 100},
                           .text = "Replay",
                           .color = kButtonAlt,
                           .target = &g,
                           .op = "ClickReplay"},
                          {.name = "Menu",
                           .pos = {0, -90},
                           .size = {400, 100},
                           .text = "Menu",
                           .color = kButtonAlt,
                           .target = &g,
                           .op = "ClickMenu"}});
    // The sound and the board's hints (the main menu's setting "Hints") can be switched here too.
    // A round switch with its caption under it.
    const engine::kit::PanelDef kSwitch{
        .anchor = kBottom, .size = {90, 90}, .shape = Shape::Circle, .color = Color::Hex(0x34406e)};
    // One working copy places both switches: name and position are set before each Panel call, and
    // anchor, size, shape and colour carry over, so the second switch has to set both again.
    engine::kit::PanelDef switchAt = kSwitch;
    switchAt.name = "SoundButton";
    switchAt.pos = {-90, 120};
    engine::Image* soundImg = engine::kit::Panel(pauseW, switchAt);
    g.soundOn = parts::SwitchOnFace("soundOn", "\u266A");
    g.soundOff = parts::SwitchOffFace("soundOff");
    // Just the face at build time. `g` holds both faces and the image, which is what its
    // SoundOffOn operation needs to swap them.
    soundImg->sprite = g.soundOn;
    soundImg->gameObject()->AddComponent<engine::Button>()->Bind(&g, "SoundOffOn");
    g.soundButt = soundImg;
    engine::kit::Label(pauseW, {.name = "SoundCaption",
                                .anchor = kBottom,
                                .pos = {-90, 50},
                                .size = {150, 36},
                                .text = "Sound",
                                .fontSize = 26,
                                .color = kText});
    switchAt.name = "HintsButton";
    switchAt.pos = {90, 120};
    engine::Image* hintsImg = engine::kit::Panel(pauseW, switchAt);
    // The toggle sits on the window, not on the button, and the button's tap is bound to its Flip.
    // No face is chosen here as it is for the sound; the image is handed over as the toggle's
    // icon.
    auto* hintToggle = pauseW->AddComponent<HintToggle>();
    hintToggle->icon = hintsImg;
    hintsImg->gameObject()->AddComponent<engine::Button>()->Bind(hintToggle, "Flip");
    engine::kit::Label(pauseW, {.name = "HintsCaption",
                                .anchor = kBottom,
                                .pos = {90, 50},
                                .size = {150, 36},
                                .text = "Hints",
                                .fontSize = 26,
                                .color = kText});
    // The animation scales the window object itself, so its title, buttons and switches grow with
    // it.
    AddPopAnimation(pauseW);
    g.pauseGO = pauseW;

    Object* winW = Window(canvas, "WinWindow", "Level complete!", {600, 700});
    // Adds the first entry to each of the three end star lists in `g`; the lose window adds the
    // second.
    EndStars(winW, g);
    // The lower buttons are 200 wide at -110 and 110, so they span -210 to 210 with a gap of 20
    // and line up with the edges of the 420 wide button above.
    engine::kit::Buttons(winW, kButtonLook,
                         {{.name = "Next",
                           .anchor = kBottom,
                           .pos = {0, 250},
                           .size = {420, 100},
                           .text = "Next level",
                           .color = kButton,
                           .target = &g,
                           .op = "ClickNextLevel"},
                          {.name = "Replay",
                           .anchor = kBottom,
                           .pos = {-110, 110},
                           .size = {200, 100},
                           .text = "Replay",
                           .color = kButtonAlt,
                           .target = &g,
                           .op = "ClickReplay"},
                          {.name = "Menu",
                           .anchor = kBottom,
                           .pos = {110, 110},
                           .size = {200, 100},
                           .text = "Menu",
                           .color = kButtonAlt,
                           .target = &g,
                           .op = "ClickMenu"}});
    // GameBack::Back looks at whether this object is active to choose between leaving for the
    // menu, closing a window and pausing, so the pointer must be the window's root and not one of
    // its children.
    g.winGO = winW;

    Object* loseW = Window(canvas, "LoseWindow", "Out of moves", {600, 700});
    // Each end star list now holds two stars, the win window's first and this window's second.
    // Lighting both entries is harmless to the window that is not shown, as a star inside a hidden
    // window stays unseen.
    EndStars(loseW, g);
    // "Try again" runs the same ClickReplay as the Replay buttons of the other windows; just the
    // caption differs.
    engine::kit::Buttons(loseW, kButtonLook,
                         {{.name = "Replay",
                           .anchor = kBottom,
                           .pos = {0, 250},
                           .size = {420, 100},
                           .text = "Try again",
                           .color = kButton,
                           .target = &g,
                           .op = "ClickReplay"},
                          {.name = "Menu",
                           .anchor = kBottom,
                           .pos = {0, 110},
                           .size = {420, 100},
                           .text = "Menu",
                           .color = kButtonAlt,
                           .target = &g,
                           .op = "ClickMenu"}});
    g.loseGO = loseW;

    // Both end windows leave room for the score lines under their stars.
    g.hiscoreTxt = engine::kit::Label(canvas, {.name = "ScoreLines",
                                               .anchor = kCentre,
                                               .pos = {0, 60},
                                               .size = {520, 130},
                                               .text = "",
                                               .fontSize = 40,
                                               .color = kText});
    // The lines name their parts in the markup's yellow: drawn in the screens' gold.
    g.hiscoreTxt->markupColours = {{Color::Yellow(), kGold}};

    Object* toolsW = Window(canvas, "ResourceWindow", "Tools", {560, 780});
    for (int i = 0; i < kToolCount; ++i) {
        const BoosterTool& tool = kBoosterTools[i];
        // Four rows at full height above the note line; more share the room.
        const float y = 200 - std::min(85.0f, 340.0f / static_cast<float>(kToolCount)) * static_cast<float>(i);
        // With four tools the step is 340 / 4 = 85, so the rows stand at 200, 115, 30 and -55;
        // with fewer the step stays at 85 and the list simply ends higher up.
        Object* row =
            engine::kit::Element(toolsW, {.name = tool.label, .anchor = kCentre, .pos = {0, y}, .size = {440, 70}});
        engine::kit::Panel(row, {.name = "Icon",
                                 .anchor = {0, 0.5f},
                                 .pos = {35, 0},
                                 .size = {56, 56},
                                 .shape = tool.shape,
                                 .color = kGold,
                                 .raycastTarget = false});
        engine::kit::Label(row, {.name = "Name",
                                 .anchor = {0, 0.5f},
                                 .pos = {190, 0},
                                 .size = {220, 60},
                                 .text = tool.label,
                                 .fontSize = 38,
                                 .color = kText,
                                 .align = engine::TextAlign::Left});
        // This count is separate from the badge on the tool's button: the badge belongs to MatchGM
        // and this label to ToolBar, so a changed count has to be written in both places.
        TextLabel* count = engine::kit::Label(row, {.name = "Count",
                                                    .anchor = {1, 0.5f},
                                                    .pos = {-40, 0},
                                                    .size = {100, 60},
                                                    .text = "0",
                                                    .fontSize = 44,
                                                    .color = kText,
                                                    .align = engine::TextAlign::Right,
                                                    .bold = true});
        // Added in table order with one entry per tool, so index i here, in `glows` and in
        // kBoosterTools means the same tool.
        tools->windowCounts.push_back(count);
    }
    // Kept by the ToolBar, so the line can show something other than this starting text.
    tools->noteTxt = engine::kit::Label(toolsW, {.name = "Note",
                                                 .anchor = kCentre,
                                                 .pos = {0, -120},
                                                 .size = {520, 50},
                                                 .text = "Counts are kept between levels",
                                                 .fontSize = 26,
                                                 .color = kText});
    // The ToolBar and, as monetGO, GlobalM point to the same window. The advert button that
    // follows depends on a single check for MonetMatch, so a component added to `g` later does not
    // bring the button up.
    tools->toolsWindow = toolsW;
    // An advert on request; a finished one grants a tool asked for while none was ready.
    if (g.GetComponent<MonetMatch>())
        engine::kit::Buttons(toolsW, kButtonLook,
                             {{.name = "Advert",
                               .anchor = kBottom,
                               .pos = {0, 190},
                               .size = {400, 90},
                               .text = "Watch an advert",
                               .color = kButtonAlt,
                               .target = tools,
                               .op = "WatchAdvert"}});
    // Made apart from the advert button, so it exists and keeps its place whether or not adverts
    // are offered. It reaches up to 120 above the window's lower edge, and the advert button
    // starts at 145.
    engine::kit::Buttons(toolsW, kButtonLook,
                         {{.name = "Close",
                           .anchor = kBottom,
                           .pos = {0, 70},
                           .size = {400, 100},
                           .text = "Close",
                           .color = kButton,
                           .target = &g,
                           .op = "CloseAllWindows"}});
    AddPopAnimation(toolsW);
    // With the window stored here, GameBack::Back closes it as it does the pause window, instead
    // of opening the pause window over it.
    g.monetGO = toolsW;

    // Covers the screen while a rewarded advert plays.
    Object* advert = engine::kit::Panel(canvas, {.name = "AdvertCurtain",
                                                 .size = {0, 0},
                                                 .shape = Shape::Rect,
                                                 .color = Color::Hex(0x000000, 0.85f),
                                                 .stretch = true})
                         ->gameObject();
    engine::kit::Label(advert, {.name = "Text",
                                .anchor = kCentre,
                                .pos = {0, 0},
                                .size = {600, 80},
                                .text = "Advert playing...",
                                .fontSize = 48,
                                .color = kText,
                                .bold = true});
    // Hiding the panel hides its text as well, so showing or hiding the curtain takes one
    // SetActive on advertGO.
    advert->SetActive(false);
    // Created after all the windows, including the tools window from which an advert can be
    // started, so the curtain covers them too.
    tools->advertGO = advert;

    // What an advert did, over the board just above the tools.
    Object* toast = engine::kit::Panel(canvas, {.name = "Toast",
                                                .anchor = kBottom,
                                                .pos = {0, kBottomBand + 70},
                                                .size = {640, 84},
                                                .color = Color::Hex(0x10162c, 0.96f),
                                                .cornerRadius = 0.45f,
                                                .outlineColor = kGold.WithAlpha(0.8f),
                                                .raycastTarget = false})
                        ->gameObject();
    // The text and its panel are stored separately: the label to set the message, and the panel,
    // as toastGO, to show or hide the whole toast. The label is 20 units narrower than the panel.
    tools->toastTxt = engine::kit::Label(toast, {.name = "Text",
                                                 .anchor = kCentre,
                                                 .pos = {0, 0},
                                                 .size = {620, 60},
                                                 .text = "",
                                                 .fontSize = 28,
                                                 .color = kText,
                                                 .bold = true});
    // While shown, the toast covers the strip from 28 to 112 units above the bottom band. Its
    // panel takes no raycasts, so the board under it can still be tapped.
    toast->SetActive(false);
    tools->toastGO = toast;

    // Escape does what the screen's way back does.
    auto* esc = canvas->AddComponent<EscapeBack>();
    // Escape goes to the same GameBack object as the button, so both share its checks: no effect
    // during an advert, and none once the level is being left.
    esc->target = goBack;
    esc->op = "Back";

    // Needs nothing from the canvas, just the two managers, so it can also be called apart from
    // the rest of the interface.
    BuildBoardHint(g, m);
}

void BuildBoardHint(GlobalM& g, MatchGM& m) {
    // Created without a parent, because the marker is drawn among the board's sprites and not on
    // the canvas.
    Object* root = engine::CreateObject("Hint");
    // BoardHint sits on the root and not on the marker, so switching the marker off does not
    // switch off the component that has to bring it back.
    auto* hint = root->AddComponent<BoardHint>();
    hint->match = &m;
    hint->global = &g;
    Object* marker = engine::CreateObject("Marker", root);
    // The colour starts at alpha 0, so the ring is invisible until its alpha is raised, even once
    // the marker is active. At 1.12 it is wider than a cell of 1.0 and surrounds a figure of 0.8.
    // Order 8 puts it above the overlays at 7 and below the effects at 9.
    engine::SpriteRenderer* ringSr = engine::kit::Sprite(marker, {.name = "Ring",
                                                                  .shape = Shape::Ring,
                                                                  .color = Color::Hex(0xFFF3B0, 0),
                                                                  .size = {1.12f, 1.12f},
                                                                  .sortingOrder = 8});
    // Has the same order and starting alpha as the ring; the two differ in shape and size and are
    // kept apart so that BoardHint can handle each by itself.
    engine::SpriteRenderer* arrowSr = engine::kit::Sprite(marker, {.name = "Arrow",
                                                                   .shape = Shape::Arrow,
                                                                   .color = Color::Hex(0xFFF3B0, 0),
                                                                   .size = {0.7f, 0.5f},
                                                                   .sortingOrder = 8,
                                                                   .outline = 0.03f,
                                                                   .outlineColor = Color::Hex(0x10141f, 0.8f)});
    // Ring and arrow are both children of the marker, so this one call hides them together.
    marker->SetActive(false);
    hint->marker = marker;
    hint->ring = ringSr;
    hint->arrow = arrowSr;
}

}  // namespace puzzle
