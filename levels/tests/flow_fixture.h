#pragma once
// The puzzle's screens as a player goes through them: the real scenes, taps
// on their controls and buttons, frames stepped until a screen is up.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/ui/ui.h"
#include "levels/ad_service.h"
#include "levels/leve_selectl_manager.h"
#include "levels/level_start.h"
#include "levels/load_manager.h"
#include "levels/menu_m3.h"
#include "levels/world_select_m3.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"
#include "puzzle/register.h"
#include "support/harness.h"

namespace puzzle::testing {

class FlowTest : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset(5);
        MenuM3::music = true;
        AdService::startMode = AdMode::Never;
        RegisterScenes();
    }
    void TearDown() override {
        AdService::startMode.reset();
        harness::Reset();
    }

    // The loaded scenes other than the survivors, in load order.
    static std::vector<std::string> Screens() {
        std::vector<std::string> out;
        for (engine::Scene* s : engine::Scenes::Loaded())
            if (!s->keepAlive) out.push_back(s->name);
        return out;
    }
    // Steps until `ok` holds (at most `limit` frames); false when it never did.
    template <class F>
    static bool StepUntil(F ok, int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (ok()) return true;
            harness::Step();
        }
        return ok();
    }
    // The screen named `scene` is loaded and its first frame has run.
    template <class T>
    static bool Up() {
        return StepUntil([] {
            T* t = harness::Find<T>();
            return t && t->started();
        });
    }
    // Taps the interface element at `path` under the canvas named `canvas` of the loaded scenes.
    static void TapUI(const std::string& path) {
        for (engine::Object* root : AllRoots()) {
            if (root->name != "Canvas" || !root->activeInHierarchy()) continue;
            if (engine::Object* o = root->Find(path); o && o->activeInHierarchy()) {
                engine::Rect r = o->GetComponent<engine::UIRect>()->screenRect();
                harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
                return;
            }
        }
        ADD_FAILURE() << "no control " << path;
    }
    static std::vector<engine::Object*> AllRoots() {
        std::vector<engine::Object*> out;
        for (engine::Scene* s : engine::Scenes::Loaded())
            for (engine::Object* o : s->GetRootGameObjects()) out.push_back(o);
        return out;
    }
    // The roots of the scratch scene, by name.
    static std::vector<std::string> ScratchRoots() {
        std::vector<std::string> out;
        if (engine::Scene* s = LoadManager::Scratch())
            for (engine::Object* o : s->GetRootGameObjects())
                if (!o->destroyPending()) out.push_back(o->name);
        return out;
    }
    static WorldSelectM3* World(int w) {
        for (WorldSelectM3* g : engine::FindObjectsOfType<WorldSelectM3>(true))
            if (g->gameObject()->name == "World" + std::to_string(w + 1) + "(Clone)") return g;
        return nullptr;
    }
    // Taps world w's card, then waits until its buttons are all shown.
    static bool OpenWorld(int w) {
        if (!StepUntil([w] { return World(w) && World(w)->started(); })) return false;
        harness::TapWorld(World(w)->gameObject()->position() + engine::Vec3{1.05f, 0, 0});
        return StepUntil([w] { return World(w)->op && !World(w)->busy(); }, 600);
    }
};

}  // namespace puzzle::testing
