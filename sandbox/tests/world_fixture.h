#pragma once
// The sandbox world loaded fresh for a test, with handles on its pieces.
#include <gtest/gtest.h>
#include <string>
#include "engine/core/input.h"
#include "sandbox/game_manager.h"
#include "sandbox/hud.h"
#include "sandbox/player_controller.h"
#include "sandbox/player_follow.h"
#include "sandbox/register.h"
#include "support/harness.h"

namespace sandbox::testing {

class World : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset(3);
        RegisterScenes();
        ASSERT_NE(harness::Load("sandbox/World"), nullptr);
        player = harness::Find<PlayerController>();
        ASSERT_NE(player, nullptr);
        follow = harness::Find<PlayerFollow>();
        ASSERT_NE(follow, nullptr);
        harness::Step(20);  // settle on the ground
    }
    engine::Object* me() const { return player->gameObject(); }
    // Places the character (and lets the camera catch up).
    void Teleport(engine::Vec3 at, int frames = 2) {
        me()->SetPosition(at);
        harness::Step(frames);
    }
    void Press(const std::string& key, int frames = 1) {
        engine::Input::KeyDown(key);
        harness::Step(frames);
        engine::Input::KeyUp(key);
        harness::Step();
    }
    template <class T>
    T* Named(const std::string& name) {
        for (T* t : engine::FindObjectsOfType<T>(true))
            if (t->gameObject()->name == name) return t;
        return nullptr;
    }

    PlayerController* player = nullptr;
    PlayerFollow* follow = nullptr;
};

}  // namespace sandbox::testing
