#include "puzzle/command_options.h"
#include <fmt/format.h>
#include "engine/core/game_options.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "levels/catalogue.h"
#include "puzzle/booster_tools.h"
#include "puzzle/bots/bot.h"
#include "puzzle/bots/strong.h"
#include "puzzle/register.h"

namespace puzzle {
namespace {
bool IsStrong(const std::string& name) {
    int n = 0;
    return bots::ParseStrong(name, n);
}

std::string CheckBotName(const std::string& name) {
    if (bots::MakeBot(name, 0)) return "";
    return fmt::format("--bot {}: unknown bot (greedy, random, or strong:N with N from 1 to {})", name,
                       bots::kMaxStrength);
}

// --bot NAME: the bot plays the level. Once the level has ended the run goes
// on until the score has stood still (the cascade, BotRun), so the result says
// the final score; its frames are all the frames stepped, as a report's. The
// line and the dump read the level as it stands then, stars included, as a
// report does (BotRun::AtEnd).
class BotPlayer : public engine::RunPlayer {
 public:
    explicit BotPlayer(const engine::OptionRun& run)
        : bot_(bots::MakeBot(run.Given("bot")->text, run.seed)), run_(*bot_), seed_(run.seed) {
        const engine::OptionValue* level = run.Given("level");
        level_ = level ? level->number : 0;
        bot_->SetFrameTime(run.dt);
        if (auto* strong = dynamic_cast<bots::StrongBot*>(bot_.get())) strong->UseBoosters(run.Given("boosters"));
    }
    long long FrameCap() const override { return bots::kFrameCap; }
    bool BeforeFrame(long frame) override { return run_.BeforeFrame(frame); }
    std::string ResultLine(long frames) const override {
        bots::BotResult r = bot_->Result(frames);
        return fmt::format("level {} seed {} bot {}: {} stars={} moves_left={} score={} frames={}",
                           level_ > 0 ? level_ : 1, seed_, bot_->name(),
                           r.won     ? "won"
                           : r.ended ? "lost"
                                     : "unfinished",
                           r.stars, r.movesLeft, r.score, r.frames);
    }
    engine::Json ResultJson(long frames) const override {
        bots::BotResult r = bot_->Result(frames);
        engine::Json j = {{"bot", bot_->name()},      {"ended", r.ended}, {"won", r.won},       {"stars", r.stars},
                          {"movesLeft", r.movesLeft}, {"score", r.score}, {"frames", r.frames}, {"swipes", r.swipes}};
        if (auto* strong = dynamic_cast<const bots::StrongBot*>(bot_.get())) j["trials"] = strong->trials();
        return j;
    }

 private:
    std::unique_ptr<bots::PuzzleBot> bot_;
    bots::BotRun run_;
    long long level_ = 0;
    uint64_t seed_;
};

std::unique_ptr<engine::RunPlayer> MakeBotPlayer(const engine::OptionValue& v, const engine::OptionRun& run,
                                                 std::string& error) {
    error = CheckBotName(v.text);
    if (!error.empty()) return nullptr;
    // The strong bot plays its candidates in forked copies of the game: a copy
    // must not write the player's settings file or the recording.
    if (IsStrong(v.text) && !run.dataDir.empty()) {
        error = "--bot " + v.text +
                ": plays trial moves in copies of the game, so it keeps the settings in memory (drop --data-dir)";
        return nullptr;
    }
    if (IsStrong(v.text) && !run.record.empty()) {
        error = "--bot " + v.text +
                ": plays trial moves in copies of the game, which cannot share a recording (drop --record)";
        return nullptr;
    }
    if (run.scene != "puzzle/Game") {
        error = "--bot " + v.text + ": bots play the puzzle (scene puzzle/Game), not " + run.scene;
        return nullptr;
    }
    return std::make_unique<BotPlayer>(run);
}

// The game and level select screens need the level catalogue.
std::string CatalogueMissing() {
    std::string why;
    // The reason comes back in the one line of the caller, not as the asset loader's warning too.
    engine::SetLogEcho(false);
    const bool ok = ShippedCatalogue(&why) != nullptr;
    engine::SetLogEcho(true);
    return ok ? "" : why;
}
}  // namespace

void RegisterCommandOptions() {
    engine::RegisterGameOption({.game = "puzzle",
                                .scene = "puzzle/Game",
                                .name = "level",
                                .help = "Puzzle level to play",
                                .whole = true,
                                .min = -1000000000LL,
                                .max = 1000000000LL,
                                .recorded = true,
                                .apply = [](const engine::OptionValue& v) -> std::string {
                                    const std::string at = "--level " + std::to_string(v.number) + ": ";
                                    if (v.number < 1) return at + "levels are numbered from 1";
                                    if (v.number > kLevelCount)
                                        return at + "levels are numbered 1 to " + std::to_string(kLevelCount);
                                    // A level that cannot be had is refused, not played as another.
                                    return ApplyCommandLineLevel(static_cast<int>(v.number));
                                }});
    engine::RegisterGameOption({.game = "puzzle",
                                .name = "ads",
                                .help = "Puzzle adverts: normal, never (never ready), fail, instant",
                                .choices = {"normal", "never", "fail", "instant"},
                                .apply = [](const engine::OptionValue& v) { return ApplyAdsMode(v.text); }});
    engine::RegisterGameOption(
        {.game = "puzzle",
         .name = "bot",
         .help = "Puzzle bot that plays the level headless: greedy, random or strong[:N]",
         .needs = "bot name (greedy, random or strong[:N])",
         .opens = "puzzle/Game",
         .check = [](const engine::OptionValue& v, const engine::OptionRun& run) -> std::string {
             std::string err = CheckBotName(v.text);
             if (err.empty() && !run.headless) err = "--bot " + v.text + ": bots play headless runs (add --headless)";
             return err;
         },
         .player = MakeBotPlayer});
    engine::RegisterGameOption(
        {.game = "puzzle",
         .name = "boosters",
         .help = "With --bot strong: N charges of each booster tool, which the bot uses",
         .whole = true,
         .min = 0,
         .max = 99,
         .check = [](const engine::OptionValue&, const engine::OptionRun& run) -> std::string {
             const engine::OptionValue* bot = run.Given("bot");
             if (!bot || !IsStrong(bot->text)) return "--boosters: only the strong bot uses the tools (add --bot strong)";
             return "";
         },
         // The run starts with N charges of each tool, written into the
         // (in-memory) settings store before the game scene reads them.
         .applyToSettings =
             [](const engine::OptionValue& v) {
                 for (const BoosterTool& tool : kBoosterTools)
                     engine::Settings().SetInt(tool.key, static_cast<int>(v.number));
             }});
    engine::RegisterSceneCheck("puzzle/Game", CatalogueMissing);
    engine::RegisterSceneCheck("puzzle/LevelSelect", CatalogueMissing);
}

}  // namespace puzzle
