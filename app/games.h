#pragma once
#include <string>
// Every game of the program registers its scenes here. The games are listed
// once, in CMakeLists.txt (gamebox_game); the build generates
// RegisterListedGames() from that list.
namespace app {
void RegisterAllGames();
// Calls NAME::RegisterScenes() of every listed game (generated: registered_games.cxx).
void RegisterListedGames();
// Why scene `full` ("game/Name") cannot be played at all, as its game says
// ("" when it can): the puzzle's game and level select screens need the level catalogue.
std::string SceneCannotOpen(const std::string& full);
}  // namespace app
