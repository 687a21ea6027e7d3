#include "jewel/scene_game_hud.h"
#include "jewel/fade.h"
#include "jewel/gem_looks.h"
#include "jewel/scene_parts.h"

namespace jewel {

using namespace engine;

namespace {
const Color kInk = Color::Hex(0xe9ecf5);
const Color kMuted = Color::Hex(0x8d95b8);
const Color kGold = Color::Hex(0xffd166);
const Color kPanel = Color::Hex(0x1b1f3b);

// A bar that fills from one end as its x scale goes from 0 to 1: the pivot
// object sits at that end, the sprite hangs off it.
Object* MakeBar(const std::string& name, Vec3 pivot, float width, float height, Color c, bool fromRight) {
    Object* p = CreateObject(name);
    p->SetPosition(pivot);
    MakeSprite("Fill", p, {fromRight ? -width / 2 : width / 2, 0, -0.01f}, Shape::RoundedRect, c, {width, height});
    return p;
}

void BuildHeader(GameHud& hud) {
    MakeSprite("Header", nullptr, {3, 11.15f, -3}, Shape::Rect, Color::Hex(0x161a33), {9.2f, 4.1f});
    MakeLabel("LevelCaption", nullptr, {0.1f, 12.4f, -3.1f}, "LEVEL", 30, kMuted, true);
    hud.levelText = MakeLabel("LevelTextValue", nullptr, {0.1f, 11.6f, -3.1f}, "0", 72, kGold, true);
    MakeLabel("ScoreCaption", nullptr, {3, 12.4f, -3.1f}, "SCORE", 30, kMuted, true);
    hud.pause = MakeButton("PauseButton", {6.1f, 11.85f, -3.2f}, Shape::Circle, {1.1f, 1.1f}, Color::Hex(0x4361ee),
                           "II");

    // Clock: the green bar is the time left; the dark cover grows from the right.
    const float left = -0.5f, width = 7.0f;
    MakeSprite("ClockBack", nullptr, {3, 10.45f, -3.1f}, Shape::RoundedRect, Color::Hex(0x52b788), {width, 0.46f});
    hud.time = MakeBar("Time", {left + width, 10.45f, -3.15f}, width, 0.46f, Color::Hex(0x2b2f55), true);
    hud.time->SetLocalScale({0, 1, 0});
    MakeLabel("ClockCaption", nullptr, {3, 10.45f, -3.3f}, "TIME", 24, Color::Hex(0xffffff, 0.85f), true);

    MakeSprite("LevelBack", nullptr, {3, 9.72f, -3.1f}, Shape::RoundedRect, Color::Hex(0x2b2f55), {width, 0.22f});
    hud.level = MakeBar("Level", {left, 9.72f, -3.15f}, width, 0.22f, kGold, false);
    hud.level->SetLocalScale({0, 1, 0});
}

void BuildPauseMenu(GameHud& hud) {
    hud.pausedBackground = MakeSprite("PausedBackground", nullptr, {3, 16, -5}, Shape::RoundedRect,
                                      Color::Hex(0x14172b, 0.97f), {6.8f, 5.0f});
    MakeLabel("PausedTitle", hud.pausedBackground, {0, 1.5f, -0.01f}, "PAUSED", 84, kInk, true);
    const std::pair<const char*, float> hints[] = {{"new game", -1.8f}, {"resume", 0}, {"title", 1.8f}};
    for (auto& [text, x] : hints) MakeLabel("PausedHint", hud.pausedBackground, {x, -1.55f, -0.01f}, text, 28, kMuted);
    hud.play = MakeButton("PlayButton", {3, 16, -6}, Shape::Circle, {1.5f, 1.5f}, Color::Hex(0x2dc653), "\u25b6");
    hud.reload = MakeButton("ReloadButton", {1.2f, 16, -6}, Shape::Circle, {1.3f, 1.3f}, Color::Hex(0xf77f00),
                            "\u21bb");
    hud.menu = MakeButton("MenuButton", {4.8f, 16, -6}, Shape::Circle, {1.3f, 1.3f}, Color::Hex(0x4361ee), "\u2261");
    // The menu draws over everything on the board, fading texts included.
    for (Object* o : {hud.pausedBackground, hud.play, hud.reload, hud.menu})
        for (Object* part : Hierarchy(o)) {
            if (auto* sr = part->GetComponent<SpriteRenderer>()) sr->sortingOrder = 1;
            if (auto* t = part->GetComponent<TextLabel>()) t->sortingOrder = 1;
        }
}

void BuildEnd(GameHud& hud) {
    hud.timeIsUp = MakeSprite("TimeIsUp", nullptr, {3, -5, -6}, Shape::Capsule, Color::Hex(0xe63946), {6.4f, 1.1f});
    MakeLabel("TimeIsUpText", hud.timeIsUp, {0, 0, -0.01f}, "TIME'S UP!", 66, Color::White(), true);

    Object* b = MakeSprite("ScoreBoard", nullptr, {3, 20, -7}, Shape::RoundedRect, kPanel, {6.6f, 4.6f});
    hud.scoreBoard = b;
    b->GetComponent<SpriteRenderer>()->outline = 0.06f;
    b->GetComponent<SpriteRenderer>()->outlineColor = kGold;
    MakeLabel("BoardTitle", b, {0, 1.65f, -0.01f}, "RESULTS", 60, kGold, true);
    const struct { const char* caption; float y; Object** field; const char* name; } rows[] = {
        {"Score", 0.75f, &hud.currentScore, "CurrentScore"},
        {"Best score", 0.05f, &hud.bestScore, "BestScore"},
        {"Level", -0.8f, &hud.currentLevel, "CurrentLevel"},
        {"Best level", -1.5f, &hud.bestLevel, "BestLevel"},
    };
    for (auto& r : rows) {
        MakeLabel(std::string(r.name) + "Caption", b, {-1.2f, r.y, -0.01f}, r.caption, 36, kMuted);
        *r.field = MakeLabel(r.name, b, {1.8f, r.y, -0.01f}, "0", 48, kInk, true);
    }
}

void BuildTutorial(GameHud& hud) {
    Object* card = MakeSprite("Tutorial", nullptr, {3, 4.4f, -10}, Shape::RoundedRect, kPanel, {6.8f, 8.4f});
    card->GetComponent<SpriteRenderer>()->outline = 0.06f;
    card->GetComponent<SpriteRenderer>()->outlineColor = kGold;
    hud.tutorial = card;
    MakeLabel("Title", card, {0, 3.6f, -0.01f}, "HOW TO PLAY", 62, kGold, true);
    const char* lines[] = {"Tap a gem, then a neighbour,", "to swap them. Line up three", "or more alike to score.",
                           "Tap a special gem to use it:"};
    for (int i = 0; i < 4; ++i) MakeLabel("Line", card, {0, 2.75f - 0.45f * i, -0.01f}, lines[i], 30, kInk);
    const auto& specials = SpecialGemLooks();
    for (size_t i = 0; i < specials.size(); ++i) {
        float x = -2.2f + 2.2f * static_cast<float>(i % 3), y = 0.35f - 1.25f * static_cast<float>(i / 3);
        MakeGemIcon(specials[i], card, {x, y, -0.01f}, 0.66f);
        MakeLabel("Caption", card, {x, y - 0.55f, -0.01f}, specials[i].caption, 24, kMuted);
    }
    MakeLabel("Start", card, {0, -3.55f, -0.01f}, "Tap anywhere to start", 34, Color::White(), true);
}
}  // namespace

void BuildBoardBackdrop(int w, int h) {
    const float cx = (w - 1) / 2.0f, cy = (h - 1) / 2.0f;
    Object* frame = MakeSprite("BoardFrame", nullptr, {cx, cy, 1}, Shape::RoundedRect, Color::Hex(0x1b1f3b),
                               {w + 0.3f, h + 0.3f});
    frame->GetComponent<SpriteRenderer>()->outline = 0.05f;
    frame->GetComponent<SpriteRenderer>()->outlineColor = Color::Hex(0x3a4175);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            MakeSprite("Cell", frame, {x - cx, y - cy, -0.5f}, Shape::RoundedRect,
                       (x + y) % 2 ? Color::Hex(0x232850) : Color::Hex(0x282e5c), {0.96f, 0.96f});
    MakeLabel("Hint", nullptr, {cx, -1.95f, 0}, "Line up 3 or more. Beat the clock!", 30, kMuted);
}

GameHud BuildGameHud() {
    GameHud hud;
    BuildHeader(hud);
    BuildPauseMenu(hud);
    BuildEnd(hud);
    BuildTutorial(hud);
    return hud;
}

}  // namespace jewel
