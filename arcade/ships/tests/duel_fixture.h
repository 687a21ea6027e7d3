/*
 * Builds a bare two-ship field in code, so that a test can drive controllers, bodies and bullets
 * frame by frame. SetUp resets the harness with a fixed seed; Make then has to run before the ship
 * and controller pointers are used. It gives each ship a controller aimed at the other, sets both
 * to idle and runs one frame. From there a test swaps records with Program or writes the bodies'
 * fields directly, steps the harness, and reads the bodies and the list from Bullets.
 */
#pragma once
// Test helpers: two bare ships with their controllers, obstacles and bullets
// made to order, no scene decoration and no camera.
#include <gtest/gtest.h>
#include "arcade/ships/bullet_ship.h"
#include "arcade/ships/scene_ships.h"
#include "arcade/ships/ships_ai.h"
#include "arcade/ships/ships_body.h"
#include "engine/core/template.h"
#include "engine/physics/physics2d.h"
#include "support/harness.h"

namespace ships::testing {

inline engine::TemplateRef PlainBullet() {
    return engine::MakeTemplate("Bullet", [](engine::Object& root) {
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        c->radius = 0.1f;
        c->isTrigger = true;
        root.AddComponent<BulletShip>();
    });
}

class Duel : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(21); }

    // Ship 1 at a facing f1, ship 2 at b facing f2; both programmed to stand still.
    void Make(engine::Vec2 a, engine::Vec2 b, engine::Vec3 f1 = {0, 1, 0}, engine::Vec3 f2 = {0, -1, 0}) {
        {
            engine::BuildScope scope;
            s1 = Ship("Ship1", 1, a, f1);
            s2 = Ship("Ship2", 2, b, f2);
            // Both bodies must exist before the first controller, because each controller is
            // handed the two of them.
            ai1 = Controller(s1, s2);
            ai2 = Controller(s2, s1);
        }
        Program(ai1, kIdle);
        Program(ai2, kIdle);
        harness::Step();
    }
    // The same record in all three bands makes the behaviour independent of the distance between
    // the ships.
    static void Program(ShipsAI* ai, const ShipBeh& b) { ai->behClose = ai->behMid = ai->behFar = b; }

    engine::Object* Obstacle(engine::Vec2 at, engine::Vec2 size) {
        engine::Object* o = engine::CreateObject("Obstacle");
        o->layer = kObstacleLayer;
        o->SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
    static std::vector<BulletShip*> Bullets() { return engine::FindObjectsOfType<BulletShip>(); }

    // Standing still comes from the two zero directions at the end. Speed step 0 is the low speed,
    // not a stop.
    static inline const ShipBeh kIdle{-1, 0, 0, 0};

    ShipsBody* s1 = nullptr;
    ShipsBody* s2 = nullptr;
    ShipsAI* ai1 = nullptr;
    ShipsAI* ai2 = nullptr;

 private:
    ShipsBody* Ship(const std::string& name, int number, engine::Vec2 at, engine::Vec3 facing) {
        engine::Object* o = engine::CreateObject(name);
        o->layer = kShipLayer;
        o->SetPosition({at.x, at.y, 0});
        o->SetRotation(FacingRotation(facing));
        o->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        auto* b = o->AddComponent<ShipsBody>();
        b->number = number;
        b->ll = engine::LayerBit(kObstacleLayer);
        b->bulletBS = PlainBullet();
        b->useCross = true;
        b->crossVis = engine::CreateObject(name + "Cross");
        return b;
    }
    static ShipsAI* Controller(ShipsBody* me, ShipsBody* other) {
        auto* ai = me->gameObject()->AddComponent<ShipsAI>();
        ai->ships = me;
        ai->enemy = other;
        return ai;
    }
};

}  // namespace ships::testing
