#pragma once
// Every game of the program registers its scenes here. The games are listed
// once, in CMakeLists.txt (gamebox_game); the build generates
// RegisterListedGames() from that list.
namespace app {
void RegisterAllGames();
// Calls NAME::RegisterScenes() of every listed game (generated: registered_games.cxx).
void RegisterListedGames();
// Scene-specific command-line options (the puzzle's --level N).
void ApplyLevelOption(int level);
}  // namespace app
