#pragma once
// A level select screen built by hand: a camera, the manager and world
// groups of a given number of buttons, each button with its level number.
#include <gtest/gtest.h>
#include <vector>
#include "engine/core/camera.h"
#include "engine/physics/physics2d.h"
#include "levels/leve_selectl_manager.h"
#include "levels/level_start.h"
#include "levels/world_select_m3.h"
#include "support/harness.h"

namespace puzzle::testing {

struct Worlds {
    LeveSelectlManager* manager = nullptr;
    std::vector<WorldSelectM3*> groups;
};

// World w holds sizes[w] buttons for levels 100w+1 onward; every button is
// hidden, as the generator leaves them.
inline Worlds MakeWorlds(const std::vector<int>& sizes) {
    Worlds out;
    engine::Object* camObj = engine::CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 4;
    engine::Object* m = engine::CreateObject("LevelSelect");
    out.manager = m->AddComponent<LeveSelectlManager>();
    out.manager->eye = cam;
    out.manager->pointStart = {0, 2, 0};
    for (size_t w = 0; w < sizes.size(); ++w) {
        engine::Object* g = engine::CreateObject("World" + std::to_string(w + 1));
        g->SetPosition({0, -1.5f * static_cast<float>(w), 0});
        auto* world = g->AddComponent<WorldSelectM3>();
        world->offectPos = 5;
        g->AddComponent<engine::BoxCollider2D>()->size = {3, 1};
        for (int i = 0; i < sizes[w]; ++i) {
            engine::Object* b = engine::CreateObject("Level", g);
            auto* start = b->AddComponent<LevelStart>();
            start->numLvl = 100 * static_cast<int>(w) + i + 1;
            start->level = LevelM3(start->numLvl);
            b->SetActive(false);
            world->levels.push_back(start);
        }
        out.groups.push_back(world);
    }
    return out;
}

inline int Shown(const WorldSelectM3* w) {
    int n = 0;
    for (auto& b : w->levels) n += b->gameObject()->activeSelf();
    return n;
}

}  // namespace puzzle::testing
