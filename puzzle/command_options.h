#pragma once
// The puzzle's command-line options, registered with the engine's game
// options: --level N, --ads MODE, --bot NAME (a bot plays the level headless)
// and --boosters N. See docs/command-line.md.
namespace puzzle {
void RegisterCommandOptions();
}  // namespace puzzle
