#include "puzzle/game_ui.h"
#include <string>
#include "engine/anim/animator.h"
#include "engine/core/tween.h"
#include "engine/kit/kit.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "levels/escape_back.h"
#include "levels/hint_setting.h"
#include "levels/monet_match.h"
#include "puzzle/game_templates.h"
#include "puzzle/game_back.h"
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

const Color kPanel = Color::Hex(0x1c2540, 0.96f);
const Color kWindow = Color::Hex(0x26305a);
const Color kButton = Color::Hex(0x3c6df0);
const Color kButtonAlt = Color::Hex(0x4a5578);
const Color kGold = Color::Hex(0xFFC83D);
const Color kText = Color::Hex(0xF2F4FA);

const char* const kToolNames[] = {"Bomb", "Shuffle", "Mover", "Delete"};
const Shape kToolShapes[] = {Shape::Circle, Shape::Hexagon, Shape::Arrow, Shape::Cross};

const Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};

Object* Element(const char* name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    return engine::ui::CreateElement(name, parent, anchor, pos, size);
}

engine::Image* AddImage(Object* o, Shape shape, Color c, bool raycast = false) {
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = Sprite{shape};
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

TextLabel* Label(const char* name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
                 float fontSize, engine::TextAlign align = engine::TextAlign::Center, bool bold = false) {
    return engine::kit::Label(parent, {.name = name,
                                       .anchor = anchor,
                                       .pos = pos,
                                       .size = size,
                                       .text = text,
                                       .fontSize = fontSize,
                                       .color = kText,
                                       .align = align,
                                       .bold = bold});
}

Object* MakeButton(const char* name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text, Color c,
                   engine::Behaviour* target, const char* op) {
    engine::Button* btn = engine::kit::Button(parent, {.name = name,
                                                       .anchor = anchor,
                                                       .pos = pos,
                                                       .size = size,
                                                       .text = text,
                                                       .fontSize = 38,
                                                       .color = c,
                                                       .textColor = kText,
                                                       .cornerRadius = 0.3f});
    btn->Bind(target, op);
    return btn->gameObject();
}

Object* StarImage(const char* name, Object* parent, Vec2 anchor, Vec2 pos, float size, Color c) {
    Object* s = Element(name, parent, anchor, pos, {size, size});
    AddImage(s, Shape::Star, c);
    return s;
}

// A gold star that fills in `delay` seconds after it is shown.
Object* EarnedStar(const char* name, Object* parent, Vec2 anchor, Vec2 pos, float size, float delay) {
    Object* s = StarImage(name, parent, anchor, pos, size, kGold);
    s->AddComponent<StarPop>()->delay = delay;
    s->SetActive(false);
    return s;
}

// A window that pops in when its animation parameter "act" becomes 1.
void AddPopAnimation(Object* w) {
    auto* a = w->AddComponent<engine::Animator>();
    engine::AnimatorState closed{"Closed", 0.1f, false, {}, [](Object& o, float) { o.SetLocalScale({1, 1, 1}); }};
    engine::AnimatorState open{"Open", 0.25f, false, {}, [](Object& o, float t) {
                                   float s = 0.85f + 0.15f * engine::EaseValue(engine::Ease::OutBack, t);
                                   o.SetLocalScale({s, s, 1});
                               }};
    a->states = {closed, open};
    a->defaultState = "Closed";
    a->transitions = {
        {"Closed", "Open", {{engine::AnimatorCondition::Equals, "act", 1}}, false},
        {"Open", "Closed", {{engine::AnimatorCondition::Equals, "act", 0}}, false},
    };
}

Object* Window(const char* name, Object* canvas, const std::string& title, Vec2 size) {
    Object* w = Element(name, canvas, kCentre, {0, 40}, size);
    auto* img = AddImage(w, Shape::RoundedRect, kWindow, true);
    img->cornerRadius = 0.08f;
    img->outlineColor = Color::Hex(0x8fa6ff, 0.6f);
    Label("Title", w, kTop, {0, -70}, {size.x - 40, 80}, title, 54, engine::TextAlign::Center, true);
    w->SetActive(false);
    return w;
}

// Three stars in a row, dim placeholders behind the ones that light up.
void EndStars(Object* window, GlobalM& g) {
    const float xs[] = {-130, 0, 130};
    const float ys[] = {-170, -150, -170};
    for (int i = 0; i < 3; ++i) {
        StarImage("StarSlot", window, kTop, {xs[i], ys[i]}, i == 1 ? 120 : 100, Color::Hex(0x111629, 0.8f));
        // One after another, once the window has popped in.
        Object* s = EarnedStar("Star", window, kTop, {xs[i], ys[i]}, i == 1 ? 120 : 100, 0.3f + 0.4f * i);
        (i == 0 ? g.start1End : i == 1 ? g.start2End : g.start3End).push_back(s);
    }
}

}  // namespace

void BuildGameUI(GlobalM& g, MatchGM& m) {
    // The whole 720 x 1280 layout stays on screen on any phone or tablet; the
    // bands reach across the screen's width.
    Object* canvas = engine::kit::Canvas({});

    // ---- top band: the way back, level, score, moves, targets, score bar ---------
    Object* top = Element("Top", canvas, kTop, {0, -kTopBand / 2}, {0, kTopBand});
    top->GetComponent<engine::UIRect>()->anchorMin = {0, 1};
    top->GetComponent<engine::UIRect>()->anchorMax = {1, 1};
    AddImage(top, Shape::Rect, kPanel, true);
    // The screen's one way back, where the level select screen has its own; Escape does the same.
    auto* goBack = canvas->AddComponent<GameBack>();
    goBack->global = &g;
    engine::kit::Button(top, {.name = "Back",
                              .anchor = kTopLeft,
                              .pos = {94, -60},
                              .size = {160, 84},
                              .text = "\u2039 Back",
                              .fontSize = 34,
                              .color = kButtonAlt,
                              .textColor = kText,
                              .cornerRadius = 0.3f,
                              .outlineColor = Color::Hex(0xffffff, 0.18f)})
        ->Bind(goBack, "Back");
    g.levelTxt = Label("Level", top, kTopLeft, {320, -42}, {260, 56}, "Level", 34, engine::TextAlign::Left);
    g.scoreTxt = Label("Score", top, kTopLeft, {360, -100}, {340, 60}, "Score: 0", 44, engine::TextAlign::Left, true);
    Object* movesBox = Element("MovesBox", top, kTopRight, {-95, -82}, {150, 130});
    auto* mb = AddImage(movesBox, Shape::RoundedRect, Color::Hex(0x34406e));
    mb->cornerRadius = 0.25f;
    Label("Caption", movesBox, kTop, {0, -22}, {150, 36}, "Moves", 26);
    g.movesTxt = Label("Moves", movesBox, kCentre, {0, -14}, {150, 80}, "0", 64, engine::TextAlign::Center, true);

    TextLabel* target = Label("Target", top, kTop, {-20, -172}, {560, 64}, "", 40, engine::TextAlign::Center, true);
    for (int k = 0; k < 8; ++k) {
        const KindLook& look = LookOf(k);
        target->icons.push_back(Sprite{look.shape});
        target->iconColors.push_back(look.color.WithAlpha(1));
    }
    g.targetTxt = target;

    Object* bar = Element("ScoreBar", top, kTop, {-30, -240}, {560, 26});
    auto* barBg = AddImage(bar, Shape::RoundedRect, Color::Hex(0x0e1326));
    barBg->cornerRadius = 0.5f;
    Object* fill = Element("Fill", bar, kCentre, {0, 0}, {560, 26});
    auto* fillImg = AddImage(fill, Shape::RoundedRect, Color::Hex(0x3ddc97));
    fillImg->cornerRadius = 0.5f;
    fillImg->fillMethod = engine::FillMethod::Horizontal;
    fillImg->fillAmount = 0;
    g.scoreBar = fillImg;
    // The stars sit at the fractions of the score they need.
    const float fractions[] = {g.k1, g.k2, 1.0f};
    for (int i = 0; i < 3; ++i) {
        Vec2 at{-280 + 560 * fractions[i], 0};
        StarImage("StarSlot", bar, kCentre, at, 50, Color::Hex(0x47507a));
        Object* s = EarnedStar(i == 0 ? "Star1" : i == 1 ? "Star2" : "Star3", bar, kCentre, at, 50, 0);
        (i == 0 ? g.start1 : i == 1 ? g.start2 : g.start3) = s;
    }

    // ---- bottom band: pause and tools ------------------------------------------
    Object* bottom = Element("Bottom", canvas, kBottom, {0, kBottomBand / 2}, {0, kBottomBand});
    bottom->GetComponent<engine::UIRect>()->anchorMin = {0, 0};
    bottom->GetComponent<engine::UIRect>()->anchorMax = {1, 0};
    AddImage(bottom, Shape::Rect, kPanel, true);
    // A row of the four booster tools, each with its count on a badge; a tool
    // with no charge left offers an advert for one.
    ToolBar* tools = canvas->AddComponent<ToolBar>();
    tools->match = &m;
    const char* ops[] = {"Bomb", "Shuffle", "Mover", "Delete"};
    for (int i = 0; i < 4; ++i) {
        Object* b = Element(kToolNames[i], bottom, kCentre, {-258 + 172.0f * i, 48}, {150, 120});
        auto* img = AddImage(b, Shape::RoundedRect, kButtonAlt, true);
        img->cornerRadius = 0.25f;
        b->AddComponent<engine::Button>()->Bind(tools, ops[i]);
        Object* glow = Element("Armed", b, kCentre, {0, 0}, {158, 128});
        auto* glowImg = AddImage(glow, Shape::RoundedRect, Color::Hex(0xFFC83D, 0.35f));
        glowImg->cornerRadius = 0.25f;
        glowImg->outlineColor = kGold;
        glow->SetActive(false);
        if (i == 2) tools->moverGlow = glow;
        if (i == 3) tools->deliteGlow = glow;
        AddImage(Element("Icon", b, kCentre, {0, 14}, {58, 58}), kToolShapes[i], kGold);
        Label("Name", b, kBottom, {0, 18}, {150, 34}, kToolNames[i], 24);
        Object* badge = Element("Badge", b, kTopRight, {-8, -8}, {52, 52});
        AddImage(badge, Shape::Circle, Color::Hex(0xE8465A));
        TextLabel* count = Label("Count", badge, kCentre, {0, 0}, {52, 52}, "0", 30, engine::TextAlign::Center, true);
        (i == 0 ? m.bombTxt : i == 1 ? m.randomTxt : i == 2 ? m.moverTxt : m.deliteTxt) = count;
    }
    MakeButton("PauseButton", bottom, kCentre, {-170, -68}, {300, 80}, "Pause", kButtonAlt, &g, "PauseOpen");
    MakeButton("ToolsButton", bottom, kCentre, {170, -68}, {300, 80}, "Tools", kButtonAlt, &g, "MonetizationOpen");

    // ---- windows ------------------------------------------------------------------
    Object* back = Element("Backdrop", canvas, kCentre, {0, 0}, {0, 0});
    back->GetComponent<engine::UIRect>()->Stretch();
    AddImage(back, Shape::Rect, Color::Hex(0x05070f, 0.7f), true);
    back->SetActive(false);
    g.backGO = back;

    Object* pauseW = Window("PauseWindow", canvas, "Paused", {560, 720});
    MakeButton("Resume", pauseW, kCentre, {0, 150}, {400, 100}, "Resume", kButton, &g, "CloseAllWindows");
    MakeButton("Replay", pauseW, kCentre, {0, 30}, {400, 100}, "Replay", kButtonAlt, &g, "ClickReplay");
    MakeButton("Menu", pauseW, kCentre, {0, -90}, {400, 100}, "Menu", kButtonAlt, &g, "ClickMenu");
    // The sound and the board's hints (the main menu's setting "Hints") can be switched here too.
    Object* sound = Element("SoundButton", pauseW, kBottom, {-90, 120}, {90, 90});
    g.soundOn = Sprite{Shape::Circle, "", "\u266A", kText};
    g.soundOn.name = "soundOn";
    g.soundOff = Sprite{Shape::Circle, "", "\u2715", Color::Hex(0xff8080)};
    g.soundOff.name = "soundOff";
    auto* soundImg = AddImage(sound, Shape::Circle, Color::Hex(0x34406e), true);
    soundImg->sprite = g.soundOn;
    sound->AddComponent<engine::Button>()->Bind(&g, "SoundOffOn");
    g.soundButt = soundImg;
    Label("SoundCaption", pauseW, kBottom, {-90, 50}, {150, 36}, "Sound", 26);
    Object* hints = Element("HintsButton", pauseW, kBottom, {90, 120}, {90, 90});
    auto* hintToggle = pauseW->AddComponent<HintToggle>();
    hintToggle->onSprite = Sprite{Shape::Circle, "", "?", kText};
    hintToggle->onSprite.name = "hintsOn";
    hintToggle->offSprite = Sprite{Shape::Circle, "", "\u2715", Color::Hex(0xff8080)};
    hintToggle->offSprite.name = "hintsOff";
    hintToggle->icon = AddImage(hints, Shape::Circle, Color::Hex(0x34406e), true);
    hints->AddComponent<engine::Button>()->Bind(hintToggle, "Flip");
    Label("HintsCaption", pauseW, kBottom, {90, 50}, {150, 36}, "Hints", 26);
    AddPopAnimation(pauseW);
    g.pauseGO = pauseW;

    Object* winW = Window("WinWindow", canvas, "Level complete!", {600, 700});
    EndStars(winW, g);
    MakeButton("Next", winW, kBottom, {0, 250}, {420, 100}, "Next level", kButton, &g, "ClickNextLevel");
    MakeButton("Replay", winW, kBottom, {-110, 110}, {200, 100}, "Replay", kButtonAlt, &g, "ClickReplay");
    MakeButton("Menu", winW, kBottom, {110, 110}, {200, 100}, "Menu", kButtonAlt, &g, "ClickMenu");
    g.winGO = winW;

    Object* loseW = Window("LoseWindow", canvas, "Out of moves", {600, 700});
    EndStars(loseW, g);
    MakeButton("Replay", loseW, kBottom, {0, 250}, {420, 100}, "Try again", kButton, &g, "ClickReplay");
    MakeButton("Menu", loseW, kBottom, {0, 110}, {420, 100}, "Menu", kButtonAlt, &g, "ClickMenu");
    g.loseGO = loseW;

    // Both end windows leave room for the score lines under their stars.
    g.hiscoreTxt = Label("ScoreLines", canvas, kCentre, {0, 60}, {520, 130}, "", 40);
    // The lines name their parts in the markup's yellow: drawn in the screens' gold.
    g.hiscoreTxt->markupColours = {{Color::Yellow(), kGold}};

    Object* toolsW = Window("ResourceWindow", canvas, "Tools", {560, 780});
    const char* const* names = kToolNames;
    const Shape* shapes = kToolShapes;
    for (int i = 0; i < 4; ++i) {
        float y = 200 - 85.0f * i;
        Object* row = Element(names[i], toolsW, kCentre, {0, y}, {440, 70});
        Object* icon = Element("Icon", row, {0, 0.5f}, {35, 0}, {56, 56});
        AddImage(icon, shapes[i], kGold);
        Label("Name", row, {0, 0.5f}, {190, 0}, {220, 60}, names[i], 38, engine::TextAlign::Left);
        TextLabel* count = Label("Count", row, {1, 0.5f}, {-40, 0}, {100, 60}, "0", 44, engine::TextAlign::Right, true);
        tools->windowCounts.push_back(count);
    }
    tools->noteTxt = Label("Note", toolsW, kCentre, {0, -120}, {520, 50}, "Counts are kept between levels", 26);
    tools->toolsWindow = toolsW;
    // An advert on request; a finished one grants a tool asked for while none was ready.
    if (g.GetComponent<MonetMatch>())
        MakeButton("Advert", toolsW, kBottom, {0, 190}, {400, 90}, "Watch an advert", kButtonAlt, tools,
                   "WatchAdvert");
    MakeButton("Close", toolsW, kBottom, {0, 70}, {400, 100}, "Close", kButton, &g, "CloseAllWindows");
    AddPopAnimation(toolsW);
    g.monetGO = toolsW;

    // Covers the screen while a rewarded advert plays.
    Object* advert = Element("AdvertCurtain", canvas, kCentre, {0, 0}, {0, 0});
    advert->GetComponent<engine::UIRect>()->Stretch();
    AddImage(advert, Shape::Rect, Color::Hex(0x000000, 0.85f), true);
    Label("Text", advert, kCentre, {0, 0}, {600, 80}, "Advert playing...", 48, engine::TextAlign::Center, true);
    advert->SetActive(false);
    tools->advertGO = advert;

    // What an advert did, over the board just above the tools.
    Object* toast = Element("Toast", canvas, kBottom, {0, kBottomBand + 70}, {640, 84});
    auto* toastImg = AddImage(toast, Shape::RoundedRect, Color::Hex(0x10162c, 0.96f));
    toastImg->cornerRadius = 0.45f;
    toastImg->outlineColor = kGold.WithAlpha(0.8f);
    tools->toastTxt = Label("Text", toast, kCentre, {0, 0}, {620, 60}, "", 28, engine::TextAlign::Center, true);
    toast->SetActive(false);
    tools->toastGO = toast;

    // Escape does what the screen's way back does.
    auto* esc = canvas->AddComponent<EscapeBack>();
    esc->target = goBack;
    esc->op = "Back";

    BuildBoardHint(g, m);
}

void BuildBoardHint(GlobalM& g, MatchGM& m) {
    Object* root = engine::CreateObject("Hint");
    auto* hint = root->AddComponent<BoardHint>();
    hint->match = &m;
    hint->global = &g;
    Object* marker = engine::CreateObject("Marker", root);
    Object* ring = engine::CreateObject("Ring", marker);
    auto* ringSr = ring->AddComponent<engine::SpriteRenderer>();
    ringSr->sprite = Sprite{Shape::Ring};
    ringSr->color = Color::Hex(0xFFF3B0, 0);
    ringSr->size = {1.12f, 1.12f};
    ringSr->sortingOrder = 8;
    Object* arrow = engine::CreateObject("Arrow", marker);
    auto* arrowSr = arrow->AddComponent<engine::SpriteRenderer>();
    arrowSr->sprite = Sprite{Shape::Arrow};
    arrowSr->color = Color::Hex(0xFFF3B0, 0);
    arrowSr->size = {0.7f, 0.5f};
    arrowSr->sortingOrder = 8;
    arrowSr->outline = 0.03f;
    arrowSr->outlineColor = Color::Hex(0x10141f, 0.8f);
    marker->SetActive(false);
    hint->marker = marker;
    hint->ring = ringSr;
    hint->arrow = arrowSr;
}

}  // namespace puzzle
