#pragma once
#include <string>
// Every game of the program registers its scenes here. The games are listed
// once, in CMakeLists.txt (gamebox_game); the build generates
// RegisterListedGames() from that list.
namespace app {
void RegisterAllGames();
// Calls NAME::RegisterScenes() of every listed game (generated: registered_games.cxx).
void RegisterListedGames();
// Scene-specific command-line options (the puzzle's --level N); returns why
// the option cannot be applied ("" when it is).
std::string ApplyLevelOption(int level);
// The puzzle's --ads MODE: "normal", "never", "fail" or "instant"; returns why not ("" when it is applied).
std::string ApplyAdsOption(const std::string& mode);
// Why scene `full` ("game/Name") cannot be played at all ("" when it can):
// the puzzle's game and level select screens need the level catalogue.
std::string SceneCannotOpen(const std::string& full);
}  // namespace app
