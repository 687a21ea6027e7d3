/*
 * Connects a puzzle bot to a headless run and carries out the bot, booster and recording options.
 * MakeHeadlessBot checks the options and only then builds the PuzzleBotOption adapter, which
 * passes frames to the bot and turns its result into text or JSON. The string checks share one
 * convention: an empty string means go on, anything else is the message to show. StartRecordOption
 * and FinishRecordOption bracket the run and do nothing without a file name.
 */
#include "app/bot_option.h"
#include <fmt/format.h>
#include "engine/core/settings.h"
#include "engine/run/script.h"
#include "puzzle/bots/bot.h"
#include "puzzle/bots/strong.h"

namespace app {
namespace {
class PuzzleBotOption : public HeadlessBot {
 public:
    // bot_ is used at once without a null check, so the name must already have passed
    // CheckBotName, as it has in MakeHeadlessBot.
    PuzzleBotOption(const Options& o) : bot_(puzzle::bots::MakeBot(o.bot, o.seed)), level_(o.level), seed_(o.seed) {
        bot_->SetFrameTime(o.dt);
        // The cast gives null for the other bots, which skip this. A count of 0 still turns
        // boosters on; only a negative one, meaning not given, turns them off.
        if (auto* strong = dynamic_cast<puzzle::bots::StrongBot*>(bot_.get())) strong->UseBoosters(o.boosters >= 0);
    }
    bool BeforeFrame(long frame) override { return bot_->BeforeFrame(frame); }
    std::string ResultLine(long frames) const override {
        puzzle::bots::BotResult r = bot_->Result(frames);
        return fmt::format("level {} seed {} bot {}: {} stars={} moves_left={} score={} frames={}",
                           level_ > 0 ? level_ : 1, seed_, bot_->name(),
                           r.won     ? "won"
                           : r.ended ? "lost"
                                     : "unfinished",
                           r.stars, r.movesLeft, r.score, r.frames);
    }
    engine::Json ResultJson(long frames) const override {
        puzzle::bots::BotResult r = bot_->Result(frames);
        engine::Json j = {{"bot", bot_->name()},      {"ended", r.ended}, {"won", r.won},       {"stars", r.stars},
                          {"movesLeft", r.movesLeft}, {"score", r.score}, {"frames", r.frames}, {"swipes", r.swipes}};
        // Only the strong bot adds "trials", so readers of the JSON must accept its absence.
        if (auto* strong = dynamic_cast<const puzzle::bots::StrongBot*>(bot_.get())) j["trials"] = strong->trials();
        return j;
    }

 private:
    std::unique_ptr<puzzle::bots::PuzzleBot> bot_;
    int level_;
    uint64_t seed_;
};
}  // namespace

std::string CheckBotName(const std::string& name) {
    // Builds a throwaway bot with seed 0, so the names accepted here are exactly those MakeBot can
    // build.
    if (puzzle::bots::MakeBot(name, 0)) return "";
    return fmt::format("--bot {}: unknown bot (greedy, random, or strong:N with N from 1 to {})", name,
                       puzzle::bots::kMaxStrength);
}

static bool IsStrong(const std::string& name) {
    int n = 0;
    return puzzle::bots::ParseStrong(name, n);
}

std::string CheckBoostersOption(const Options& o) {
    // Negative means not given; 0 counts as given and still needs the strong bot.
    if (o.boosters < 0) return "";
    if (o.bot.empty() || !IsStrong(o.bot)) return "--boosters: only the strong bot uses the tools (add --bot strong)";
    return "";
}

void ApplyBoostersOption(const Options& o) {
    if (o.boosters < 0) return;
    for (const char* key : {"bomb", "random", "mover", "delite"}) engine::Settings().SetInt(key, o.boosters);
}

std::unique_ptr<HeadlessBot> MakeHeadlessBot(const Options& o, const std::string& scene, std::string& error) {
    // A null result has two meanings: with an empty error no bot was asked for, with a message the
    // bot was refused. Clearing first keeps an old message from turning the first into the second.
    error.clear();
    if (o.bot.empty()) return nullptr;
    error = CheckBotName(o.bot);
    if (!error.empty()) return nullptr;
    // The strong bot plays its candidates in forked copies of the game: a copy
    // must not write the player's settings file or the recording.
    if (IsStrong(o.bot) && !o.dataDir.empty()) {
        error = "--bot " + o.bot +
                ": plays trial moves in copies of the game, so it keeps the settings in memory (drop --data-dir)";
        return nullptr;
    }
    if (IsStrong(o.bot) && !o.record.empty()) {
        error = "--bot " + o.bot +
                ": plays trial moves in copies of the game, which cannot share a recording (drop --record)";
        return nullptr;
    }
    if (scene != "puzzle/Game") {
        error = "--bot " + o.bot + ": bots play the puzzle (scene puzzle/Game), not " + scene;
        return nullptr;
    }
    return std::make_unique<PuzzleBotOption>(o);
}

std::string StartRecordOption(const Options& o, const std::string& scene) {
    if (o.record.empty()) return "";
    std::string replay = "gamebox --headless --scene " + scene;
    if (o.level > 0) replay += " --level " + std::to_string(o.level);
    // The seed is written even when it is the default, while size and frame time are added only
    // when they differ from the defaults.
    replay += " --seed " + std::to_string(o.seed);
    if (o.width != 720 || o.height != 1280) replay += fmt::format(" --size {}x{}", o.width, o.height);
    if (o.dt != 1.0f / 60.0f) replay += fmt::format(" --dt {}", o.dt);
    // This piece is joined, not formatted, so {frames} stays in the text as it stands; passing it
    // through fmt::format would treat it as an argument.
    replay += " --frames {frames} --script " + o.record;
    engine::Json meta = {
        {"scene", scene},  {"level", o.level}, {"seed", o.seed}, {"dt", o.dt}, {"size", {o.width, o.height}},
        {"replay", replay}};
    std::string err;
    if (!engine::StartRecording(o.record, meta, err)) return "--record: " + err;
    return "";
}

std::string FinishRecordOption(const Options& o) {
    if (o.record.empty()) return "";
    std::string err;
    if (!engine::FinishRecording(err)) return "--record: " + err;
    return "";
}

}  // namespace app
