/*
 * Builds a small world for rule tests: SetUp makes an orthographic camera at height 0 and a figure
 * with no asteroid near it, Rock adds asteroids where a test wants them, and FlyUntilArrived runs
 * frames until a flight ends.
 */
#pragma once
// Test helpers: a bare asteroid field (camera, figure, asteroids made to
// order) without the scene's decoration.
#include <gtest/gtest.h>
#include "arcade/asteroids/asteroid_as.h"
#include "arcade/asteroids/generator_as.h"
#include "arcade/asteroids/player_as.h"
#include "arcade/asteroids/scene_asteroids.h"
#include "engine/core/camera.h"
#include "engine/core/template.h"
#include "engine/physics/physics3d.h"
#include "support/harness.h"

namespace asteroids::testing {

// With asteroid false the rock keeps its collider but gets no AsteroidAS, so speed is ignored; it
// can stop a tap without being a target.
inline engine::TemplateRef RockTemplate(float speed, int layer = kAsteroidLayer, bool asteroid = true) {
    return engine::MakeTemplate("Rock", [=](engine::Object& root) {
        root.layer = layer;
        root.AddComponent<engine::SphereCollider>()->radius = 0.5f;
        if (asteroid) root.AddComponent<AsteroidAS>()->speed = speed;
    });
}

class AsteroidField : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset(11);
        engine::BuildScope scope;
        engine::Object* c = engine::CreateObject("Main Camera");
        c->tag = "MainCamera";
        c->SetPosition({0, 0, -10});
        cam = c->AddComponent<engine::Camera>();
        // Half the view height: with the camera at y 0 the view spans -7 to 7, which the removal
        // test counts on.
        cam->orthographicSize = 7;
        figure = engine::CreateObject("Figure");
        player = figure->AddComponent<PlayerAS>();
        player->ll = engine::LayerBit(kAsteroidLayer);
    }

    engine::Object* Rock(engine::Vec3 at, float speed = 1, int layer = kAsteroidLayer, bool asteroid = true) {
        return engine::Instantiate(RockTemplate(speed, layer, asteroid), at);
    }
    // Steps until the figure has arrived (at most `limit` frames); false if it never does.
    bool FlyUntilArrived(int limit = 600) {
        // fly is tested before each step, so a figure already at rest returns true without running
        // a frame.
        for (int i = 0; i < limit && player->fly; ++i) harness::Step();
        return !player->fly;
    }
    engine::Vec3 Pos() const { return figure->position(); }
    float CamY() const { return cam->gameObject()->position().y; }

    engine::Camera* cam = nullptr;
    engine::Object* figure = nullptr;
    PlayerAS* player = nullptr;
};

}  // namespace asteroids::testing
