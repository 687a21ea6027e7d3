#pragma once
// Command-line options that only some scenes take (the puzzle's --level N).
// A game declares each such option for the scenes that take it; the command
// line refuses the option for any other scene.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SceneOption {
    std::string game;   // "puzzle"
    std::string scene;  // a scene of that game, or "" for all of them
    std::string name;   // the option without dashes: "level"
    // Checks and applies the value; returns "" or why it was refused
    // ("levels are numbered from 1").
    std::function<std::string(long value)> apply;
};

void RegisterSceneOption(SceneOption option);
// The option `name` as the scene "game/Name" takes it, or null.
const SceneOption* FindSceneOption(const std::string& fullScene, const std::string& name);
// The scenes ("game/Name" or "game/*") that take option `name`, for messages.
std::vector<std::string> ScenesTakingOption(const std::string& name);

}  // namespace engine
