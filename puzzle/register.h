#pragma once
// The physics match puzzle's scenes and its command-line level option.
namespace puzzle {

// Registers scene "Game" of game "puzzle" and the game itself for the hub.
void RegisterScenes();
// The command line's --level N: level N (a fixed feature list and a fixed
// seed per N) becomes the next level the game scene builds.
void ApplyCommandLineLevel(int n);

}  // namespace puzzle
