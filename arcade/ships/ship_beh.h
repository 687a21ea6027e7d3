#pragma once
// A ship's behaviour record for one distance band: how fast it goes, whether
// and how it leads its shots, and where it heads relative to the enemy.
#include "engine/core/inspect.h"

namespace ships {

// A 2D integer vector (a direction made of -1, 0 and 1 steps).
struct Vec2Int {
    int x = 0, y = 0;
    bool operator==(const Vec2Int&) const = default;
};

struct ShipBeh {
    bool shooting = false;
    // Enemy speed the aim assumes: 0 low, 1 middle, 2 high, other values its
    // current target speed; -1 means no shooting.
    int shootDist = 0;
    int speedMove = 0;  // speed step: 0 low, 1 middle, 2 high
    Vec2Int napMove;    // y toward the enemy, x sideways

    ShipBeh() = default;
    ShipBeh(int shootDistance, int speed, int forward, int right)
        : shooting(shootDistance != -1), shootDist(shootDistance), speedMove(speed), napMove{right, forward} {}
    bool operator==(const ShipBeh&) const = default;
};

engine::Json JsonOf(const Vec2Int& v);
bool JsonTo(const engine::Json& j, Vec2Int& v);
engine::Json JsonOf(const ShipBeh& b);
bool JsonTo(const engine::Json& j, ShipBeh& b);

}  // namespace ships
