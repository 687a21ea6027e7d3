// The hub: its screenshot, its list of the registered games, and what a tap on a card does.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <set>
#include "app/games.h"
#include "app/hub/hub_entries.h"
#include "app/hub/hub_menu.h"
#include "engine/platform/platform.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

using namespace engine;

namespace {
// Drives the hub the way a player does: each test starts with the games registered and the harness
// reset, loads the hub scene, finds a card by the name "Card " plus the game's id, and taps the
// middle of its rectangle. What should be on screen comes from hub::HubEntries(), so the list and
// the scene are checked against each other. A card has to be scrolled inside "List" before its tap
// can count. Screen size and registered games are shared by the tests, so whatever a test changes
// there is put back when it ends.
class HubTest : public ::testing::Test {
 protected:
    void SetUp() override {
        app::RegisterAllGames();
        harness::Reset();
    }
    void TearDown() override {
        World::Get().Reset();
        Input::SetScreenSize({720, 1280});
    }
    // The object must have a UIRect. A rectangle at 40,300 that is 640 wide and 160 high gives the
    // point 360,380.
    static Vec2 Centre(Object* o) {
        Rect r = o->GetComponent<UIRect>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(HubTest, ScreenshotHasTheScreenSizeAndShowsSomething) {
    for (Vec2 size : {Vec2{720, 1280}, Vec2{360, 640}}) {
        Input::SetScreenSize(size);
        ASSERT_NE(harness::Load("hub/Hub"), nullptr);
        // The process id keeps test processes running side by side from overwriting each other's
        // picture.
        std::string path =
            (std::filesystem::temp_directory_path() / ("hub_test_" + std::to_string(::getpid()) + ".png")).string();
        ASSERT_TRUE(platform::WriteScreenshot(path));
        SDL_Surface* raw = IMG_Load(path.c_str());
        ASSERT_NE(raw, nullptr);
        // The conversion fixes three bytes a pixel in the order red, green, blue, whatever format
        // the loader chose; the x * 3 below relies on it.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
        std::filesystem::remove(path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, static_cast<int>(size.x));
        EXPECT_EQ(s->h, static_cast<int>(size.y));
        std::set<uint32_t> colours;
        // Sampling each seventh pixel both ways still reads 103 by 183 points at 720x1280. A blank
        // screen would give a single colour.
        for (int y = 0; y < s->h; y += 7)
            for (int x = 0; x < s->w; x += 7) {
                // Rows lie pitch bytes apart, which can be more than w * 3 because of padding.
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
                colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        SDL_FreeSurface(s);
        EXPECT_GT(colours.size(), 20u);
    }
}

TEST_F(HubTest, ListsTheEightGamesInOrderAndOpensOnlyRegisteredOnes) {
    std::vector<hub::HubEntry> entries = hub::HubEntries();
    std::vector<std::string> ids;
    for (auto& e : entries) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"puzzle", "jewel", "zonemap", "merge", "blocks", "asteroids", "ships",
                                             "sandbox"}));
    for (auto& e : entries) {
        bool registered = false;
        for (auto& g : Scenes::Games()) registered = registered || g.id == e.id;
        // The rule runs one way: an unregistered game must be unavailable, but a registered one
        // may be unavailable too.
        if (!registered) {
            EXPECT_FALSE(e.available) << e.id;
            EXPECT_EQ(e.blurb, "Coming soon");
        }
        if (e.available) {
            EXPECT_FALSE(Scenes::Resolve(e.entryScene).empty()) << e.id;
        }
    }

    harness::Load("hub/Hub");
    auto* menu = harness::Find<hub::HubMenu>();
    ASSERT_NE(menu, nullptr);
    // A game that is not there: the tap does nothing.
    for (auto& e : entries) {
        if (e.available) continue;
        Object* card = FindObjectByName("Card " + e.id);
        ASSERT_NE(card, nullptr);
        Rect list = FindObjectByName("List")->GetComponent<UIRect>()->screenRect();
        // A card outside the visible list is passed over, not scrolled to, so this part checks
        // nothing when no unavailable card is in view.
        if (!list.Contains(Centre(card))) continue;
        harness::Tap(Centre(card));
        EXPECT_EQ(Scenes::Active()->fullName(), "hub/Hub");
        EXPECT_TRUE(menu->opened.empty());
        break;
    }
    // A game that is there opens at its entry scene.
    for (auto& e : entries) {
        if (!e.available) continue;
        Object* card = FindObjectByName("Card " + e.id);
        ASSERT_NE(card, nullptr);
        Object* list = FindObjectByName("List");
        // The limit of 20 steps ends the loop even if the card never comes into view.
        for (int i = 0; i < 20 && !list->GetComponent<UIRect>()->screenRect().Contains(Centre(card)); ++i)
            ui::ScrollAt(Centre(list), {0, 100});
        harness::Tap(Centre(card));
        // Loaded (a game may make a scratch scene of its own the active one).
        EXPECT_NE(Scenes::Find(e.entryScene), nullptr);
        EXPECT_TRUE(LogContains("hub: opening " + e.entryScene));
        // One opened game is enough: the tap has left the hub, so the other cards are not tried.
        return;
    }
    GTEST_SKIP() << "no game is registered in this build";
}

// A game the hub has never heard of gets its card from its registration alone:
// its title, its line and its colour, at the end of the list, and a tap opens it.
TEST_F(HubTest, ANewlyRegisteredGameGetsItsCard) {
    Scenes::Register("ninth", "Start", [](Scene&) {});
    Scenes::RegisterGame({"ninth", "Ninth Game", "ninth/Start", "A game added in one line",
                          Color::Hex(0x123456), CardPicture::Gems});
    // The destructor also runs when an ASSERT returns early. A leftover "ninth" would break the
    // test that expects exactly eight ids.
    struct Forget {
        ~Forget() { Scenes::UnregisterGame("ninth"); }
    } forget;

    std::vector<hub::HubEntry> entries = hub::HubEntries();
    ASSERT_FALSE(entries.empty());
    const hub::HubEntry& e = entries.back();
    EXPECT_EQ(e.id, "ninth");
    EXPECT_EQ(e.title, "Ninth Game");
    EXPECT_EQ(e.blurb, "A game added in one line");
    EXPECT_TRUE(e.color == Color::Hex(0x123456));
    EXPECT_EQ(e.picture, CardPicture::Gems);
    EXPECT_EQ(e.entryScene, "ninth/Start");
    EXPECT_TRUE(e.available);

    harness::Load("hub/Hub");
    Object* card = FindObjectByName("Card ninth");
    ASSERT_NE(card, nullptr);
    std::vector<std::string> texts;
    for (TextLabel* t : card->GetComponentsInChildren<TextLabel>()) texts.push_back(t->text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Ninth Game");
    EXPECT_NE(texts[1].find("A game added"), std::string::npos) << texts[1];
    EXPECT_EQ(card->Find("Accent")->GetComponent<Image>()->color, Color::Hex(0x123456));
    // The header's row of dots has one in its colour too, the last.
    std::vector<Color> dots;
    for (Image* img : FindObjectsOfType<Image>())
        if (img->gameObject()->name == "Dot") dots.push_back(img->color);
    // Each entry has one dot, available or not.
    ASSERT_EQ(dots.size(), entries.size());
    EXPECT_EQ(dots.back(), Color::Hex(0x123456));
    Object* list = FindObjectByName("List");
    for (int i = 0; i < 40 && !list->GetComponent<UIRect>()->screenRect().Contains(Centre(card)); ++i)
        ui::ScrollAt(Centre(list), {0, 100});
    harness::Tap(Centre(card));
    EXPECT_NE(Scenes::Find("ninth/Start"), nullptr);
}

}  // namespace
