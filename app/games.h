#pragma once
// Every game of the program registers its scenes here.
namespace app {
void RegisterAllGames();
// Scene-specific command-line options (the puzzle's --level N).
void ApplyLevelOption(int level);
}  // namespace app
