#pragma once
#include <string>
// Every game of the program registers its scenes here.
namespace app {
void RegisterAllGames();
// Scene-specific command-line options (the puzzle's --level N); returns why
// the option cannot be applied ("" when it is).
std::string ApplyLevelOption(int level);
// The puzzle's --ads MODE: "normal", "never", "fail" or "instant"; returns why not ("" when it is applied).
std::string ApplyAdsOption(const std::string& mode);
}  // namespace app
