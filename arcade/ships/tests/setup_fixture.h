#pragma once
// Test helper: the duel scene on its setup screen, with its controls found
// by path and tapped where they are on screen.
#include <gtest/gtest.h>
#include <string>
#include "arcade/ships/game_start.h"
#include "arcade/ships/register.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

namespace ships::testing {

class SetupFixture : public ::testing::Test {
 protected:
    void SetUp() override { Open(9); }
    void Open(uint64_t seed) {
        harness::Reset(seed);
        RegisterScenes();
        ASSERT_NE(harness::Load("ships/Duel"), nullptr);
        gs = harness::Find<GameStart>();
        ASSERT_NE(gs, nullptr);
        canvas = engine::FindObjectByName("SetupCanvas");
        ASSERT_NE(canvas, nullptr);
    }
    engine::Object* Control(int player, const std::string& path) const {
        engine::Object* o = canvas->Find("Setup" + std::to_string(player) + "/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void TapButton(int player, const std::string& name) {
        engine::Object* o = Control(player, name);
        ASSERT_NE(o, nullptr);
        engine::Rect r = o->GetComponent<engine::UIRect>()->screenRect();
        harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    }

    GameStart* gs = nullptr;
    engine::Object* canvas = nullptr;
};

}  // namespace ships::testing
