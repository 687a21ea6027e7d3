#pragma once
// The games' own command-line options (engine/core/game_options.h) as the
// runs of the command line hand them over: app/ knows none of them by name.
#include <memory>
#include <string>
#include <vector>
#include "app/cli.h"
#include "engine/core/game_options.h"

namespace app {

// The options the command line reads: the first registration of each name,
// in the order they registered.
std::vector<const engine::GameOption*> CommandLineGameOptions();
// What the games' options see of the run of scene `full` ("" while the options are read).
engine::OptionRun OptionRunOf(const Options& o, const std::string& full);
// The scene a headless run opens without --scene as a given option names it ("" when none does).
std::string SceneOpenedByOptions(const Options& o);
// The names of the options that only some scenes take ("level").
std::vector<std::string> SceneOptionNames();
// Checks the given options against scene `full` and applies them to their
// games; "" or the one-line message of the first refusal.
std::string ApplySceneOptions(const Options& o, const std::string& full);
// Hands the given options to their games once the settings store is open.
void ApplyOptionsToSettings(const Options& o);

// The player a given option puts in a headless run (the puzzle's --bot).
struct OptionPlayer {
    std::string name;  // its option's name: the dump's entry
    std::unique_ptr<engine::RunPlayer> player;
};
// The player of the run of scene `full`, if an option gives one; `error` says
// why the option cannot play it.
OptionPlayer MakeOptionPlayer(const Options& o, const std::string& full, std::string& error);

}  // namespace app
