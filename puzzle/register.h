#pragma once
// The physics match puzzle's scenes, and what its command-line options
// (command_options.h) do to the game.
#include <string>

namespace puzzle {

// The levels the command line may name: the catalogue's thousand.
constexpr int kLevelCount = 1000;

// Registers the scenes "MainMenu", "LevelSelect" and "Game" of game "puzzle"
// and the game itself for the hub (which opens it at the main menu).
void RegisterScenes();
// The command line's --level N: level N of the shipped catalogue becomes the
// next level the game scene builds. Returns why it cannot ("" when it can).
std::string ApplyCommandLineLevel(int n);
// The command line's --ads MODE: how the advert service behaves this run
// ("normal", "never", "fail", "instant"). Returns why it cannot ("" when it can).
std::string ApplyAdsMode(const std::string& mode);

}  // namespace puzzle
