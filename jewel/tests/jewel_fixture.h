#pragma once
// Test fixture for the jewel match: starts the real game scene with a fixed
// seed, lets a test shrink the board and change fields before the first frame,
// lays fixed boards and taps cells.
#include <functional>
#include <string>
#include <vector>
#include "jewel/main.h"
#include "support/harness.h"

namespace jewel::testing {

struct GameOptions {
    uint64_t seed = 1;
    int width = 5, height = 5;
    bool tutorialSeen = true;              // "Tutorial" stored as 1 before the game starts
    bool noSpecials = true;                // every spawn threshold 0: refills bring ordinary gems only
    std::function<void(Main&)> configure;  // runs before the first frame
};

// Loads "jewel/Rush", applies the options and runs the first frame (Start).
Main* StartGame(const GameOptions& o = {});

// Lays a board, rows from top to bottom: 'A'..'F' ordinary gems, 'J' Joker,
// '.' empty placeholder; special gems: 'r' randomize, 'c' change fate,
// 'f' flappy bird, 't' reset time, 'h' black hole, 'b' bomb, 'z' freeze,
// 'i' increase time, 'l' blindness. The gems are at rest.
void Lay(Main& m, const std::vector<std::string>& rows);
// The board as letters in the same layout ('?' for anything else, ' ' for none).
std::vector<std::string> Read(Main& m);
// Cells whose object is on `objects`, as 'x' in the board layout.
std::vector<std::string> Mask(Main& m, const std::vector<engine::Ref<engine::Object>>& objects);

// Steps until the countdown is over (or fails the test after a while).
void FinishCountdown(Main& m);
// Steps until `done` holds; false after `maxFrames`.
bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
bool BoardStill(Main& m);
// Steps until the board has stayed still for a few frames (cascades are over).
void Settle(Main& m);

// A tap on cell (x, y): press on one frame, release on the next.
void TapCell(int x, int y);
// Just the press frame of a tap (the release follows with Release()).
void PressCell(int x, int y);
void Release();

// Objects of the scene on the gem layer (gems in and outside the grid).
std::vector<engine::Object*> GemObjects();
// Objects on a layer, not counting those being destroyed.
int CountOnLayer(int layer);
// Gem-layer objects that the grid does not hold (stray gems).
int StrayGems(Main& m);
// The texts of the message pop-ups now in the scene.
std::vector<std::string> MessagesShown();

}  // namespace jewel::testing
