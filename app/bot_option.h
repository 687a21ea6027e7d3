#pragma once
// The headless run's --bot NAME (a puzzle bot plays the level) and --record
// FILE (the run's input written as an input script).
#include <memory>
#include <string>
#include "app/cli.h"
#include "engine/core/inspect.h"

namespace app {

// Frames a bot may play when --frames is not given.
constexpr long kBotFrameCap = 60L * 60 * 10;

class HeadlessBot {
 public:
    virtual ~HeadlessBot() = default;
    // Before frame `frame` is stepped; false once the level has ended.
    virtual bool BeforeFrame(long frame) = 0;
    // The result as a line ("level 1 seed 5 bot greedy: won stars=3 ...").
    virtual std::string ResultLine(long framesStepped) const = 0;
    // The result as the dump's "bot" entry.
    virtual engine::Json ResultJson(long framesStepped) const = 0;
};

// The bot of --bot (none without it); "" or the reason it cannot play `scene`.
std::unique_ptr<HeadlessBot> MakeHeadlessBot(const Options& o, const std::string& scene, std::string& error);
// "" when --bot names a bot, else the message for a bad name.
std::string CheckBotName(const std::string& name);
// The most charges of each tool --boosters may give.
constexpr long long kMaxBoosters = 99;
// "" when --boosters (if given) goes with a bot that uses the tools, else why not.
std::string CheckBoostersOption(const Options& o);
// --boosters N: writes N charges of each tool into the (in-memory) settings
// store, before the game scene reads them.
void ApplyBoostersOption(const Options& o);

// --record FILE: starts recording the input of a run of `scene`; "" or the
// reason the file cannot be written.
std::string StartRecordOption(const Options& o, const std::string& scene);
// Writes the recording; "" or the reason it failed.
std::string FinishRecordOption(const Options& o);

}  // namespace app
