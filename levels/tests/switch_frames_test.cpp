// Every switch between the puzzle's screens, frame by frame: each frame the
// player sees is either the curtain or one whole screen (loaded, its first
// frame run), never two screens at once, a screen still being built, or
// nothing at all.
#include <fmt/format.h>
#include <set>
#include "engine/core/camera.h"
#include "levels/catalogue.h"
#include "levels/tests/flow_fixture.h"

namespace puzzle::testing {
namespace {

// What a frame shows, as the state after it: "curtain", or the screens drawn.
std::string Shown() {
    if (LoadManager::single && LoadManager::single->fon && LoadManager::single->fon->activeInHierarchy())
        return "curtain";
    static const std::set<std::string> screens{"MainMenu", "LevelSelect", "Game"};
    std::string out;
    for (engine::Scene* s : engine::Scenes::Loaded()) {
        if (!screens.count(s->name)) continue;
        bool drawn = false, built = true;
        for (engine::Object* root : s->GetRootGameObjects()) {
            if (root->destroyPending()) continue;
            for (engine::Camera* c : root->GetComponentsInChildren<engine::Camera>())
                if (c->isActiveAndEnabled()) drawn = true;
            for (engine::Canvas* c : root->GetComponentsInChildren<engine::Canvas>())
                if (c->isActiveAndEnabled()) drawn = true;
            for (engine::Behaviour* b : root->GetComponentsInChildren<engine::Behaviour>())
                if (b->isActiveAndEnabled() && !b->started()) built = false;
        }
        if (!drawn) continue;
        out += (out.empty() ? "" : "+") + s->name + (built ? "" : "(building)");
    }
    return out.empty() ? "nothing" : out;
}

class SwitchFrames : public FlowTest {
 protected:
    // Steps until `done` holds, then a few frames more; every frame must show
    // the curtain or one whole screen. The frames as "shown" strings.
    template <class F>
    std::vector<std::string> Watch(F done, int limit = 600) {
        std::vector<std::string> frames;
        int after = -1;
        for (int f = 0; f < limit && after != 0; ++f) {
            harness::Step();
            frames.push_back(Shown());
            if (after < 0 && done()) after = 10;
            if (after > 0) --after;
        }
        EXPECT_EQ(after, 0) << "the switch never ended";
        return frames;
    }
    static std::string Bad(const std::vector<std::string>& frames) {
        std::string out;
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::string& s = frames[i];
            bool ok = s == "curtain" || (s.find('+') == std::string::npos && s.find('(') == std::string::npos &&
                                         s != "nothing");
            if (!ok) out += fmt::format(" frame {}: {};", i + 1, s);
        }
        return out;
    }
    // Presses at `screen`; the release comes in the first watched frame.
    static void Press(engine::Vec2 screen) {
        engine::Input::TouchBegin(0, screen);
        harness::Step();
        engine::Input::TouchEnd(0, screen);
    }
    static engine::Vec2 At(const std::string& path) {
        for (engine::Object* root : AllRoots()) {
            if (root->name != "Canvas" || !root->activeInHierarchy()) continue;
            if (engine::Object* o = root->Find(path); o && o->activeInHierarchy()) {
                engine::Rect r = o->GetComponent<engine::UIRect>()->screenRect();
                return {r.x + r.w / 2, r.y + r.h / 2};
            }
        }
        ADD_FAILURE() << "no control " << path;
        return {};
    }
    static bool On(const char* scene) {
        for (engine::Scene* s : engine::Scenes::Loaded())
            if (s->name == scene) return true;
        return false;
    }
};

TEST_F(SwitchFrames, EverySwitchShowsTheCurtainOrOneWholeScreen) {
    harness::Load("puzzle/MainMenu");
    ASSERT_TRUE(Up<MenuM3>());
    harness::Step(5);

    SCOPED_TRACE("menu to level select");
    Press(At("Play"));
    std::vector<std::string> f = Watch([] {
        auto* m = harness::Find<LeveSelectlManager>();
        return m && m->started() && !On("MainMenu") && World(0) && World(0)->started();
    });
    EXPECT_EQ(Bad(f), "") << "menu to level select";

    ASSERT_TRUE(OpenWorld(0));
    Press(harness::ScreenOf(World(0)->levels[0]->gameObject()->position()));
    f = Watch([] {
        auto* g = harness::Find<GlobalM>();
        return g && g->started() && !On("LevelSelect");
    });
    EXPECT_EQ(Bad(f), "") << "level select to game";

    for (const char* control : {"replay", "next"}) {
        GlobalM* g = harness::Find<GlobalM>();
        ASSERT_NE(g, nullptr);
        engine::Ref<GlobalM> old(g);
        g->Win();
        harness::Step(3);
        Press(At(std::string(control) == "replay" ? "WinWindow/Replay" : "WinWindow/Next"));
        f = Watch([&] {
            auto* now = harness::Find<GlobalM>();
            return now && now != old.get() && now->started() && !On("LevelSelect");
        });
        EXPECT_EQ(Bad(f), "") << control;
    }

    harness::Find<GlobalM>()->PauseOpen();
    harness::Step(3);
    Press(At("PauseWindow/Menu"));
    f = Watch([] {
        auto* m = harness::Find<MenuM3>();
        return m && m->started() && !On("Game") && !On("LevelSelect");
    });
    EXPECT_EQ(Bad(f), "") << "game to menu";

    harness::Step(5);
    Press(At("Play"));
    f = Watch([] {
        auto* m = harness::Find<LeveSelectlManager>();
        return m && m->started() && !On("MainMenu");
    });
    EXPECT_EQ(Bad(f), "") << "menu to level select again";
    harness::Step(30);
    Press(At("Top/Back"));  // no world open: Back goes to the menu
    f = Watch([] {
        auto* m = harness::Find<MenuM3>();
        return m && m->started() && !On("LevelSelect");
    });
    EXPECT_EQ(Bad(f), "") << "level select to menu";
}

// The game opened on its own (no menu before it) and the last level's Next,
// which has no level to start: still the curtain or one whole screen.
TEST_F(SwitchFrames, TheGameOpenedAloneAndNextPastTheLastLevel) {
    LevelM3 last;
    ASSERT_TRUE(CatalogueLevel(1000, last));
    GlobalM::SetNextLevel(last);
    harness::Load("puzzle/Game");
    ASSERT_TRUE(Up<GlobalM>());
    harness::Step(5);
    harness::Find<GlobalM>()->Win();
    harness::Step(3);
    Press(At("WinWindow/Next"));
    std::vector<std::string> f = Watch([] {
        auto* m = harness::Find<LeveSelectlManager>();
        return m && m->started() && !On("Game") && LeveSelectlManager::loadOnStart == -1;
    });
    EXPECT_EQ(Bad(f), "") << "next past the last level";
    EXPECT_EQ(f.back(), "LevelSelect");
}

}  // namespace
}  // namespace puzzle::testing
