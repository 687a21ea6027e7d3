#pragma once
// The physics match puzzle's scenes and its command-line level option.
namespace puzzle {

// The levels the command line may name: the catalogue's thousand.
constexpr int kLevelCount = 1000;

// Registers scene "Game" of game "puzzle" and the game itself for the hub.
void RegisterScenes();
// The command line's --level N: level N (a fixed feature list and a fixed
// seed per N) becomes the next level the game scene builds.
void ApplyCommandLineLevel(int n);

}  // namespace puzzle
