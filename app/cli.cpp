#include "app/cli.h"
#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include "app/bot_option.h"
#include "app/games.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_options.h"
#include "engine/run/script.h"

namespace app {
namespace {
// A whole number in [lo, hi] written in full ("12", "-3"); else why not.
std::string ParseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    bool digits = b != e && p == e;
    if (!digits) return "not a whole number";
    if (ec == std::errc::result_out_of_range || v < lo || v > hi) {
        if (lo == 0 && text[0] == '-') return "must not be negative";
        return "must be from " + std::to_string(lo) + " to " + std::to_string(hi);
    }
    out = v;
    return "";
}

std::string ParseSeed(const std::string& text, uint64_t& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    if (b == e || p != e) return text[0] == '-' ? "must not be negative" : "not a whole number";
    if (ec == std::errc::result_out_of_range) return "must be at most 18446744073709551615";
    return "";
}

std::string ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    long long a = 0, b = 0;
    if (x == std::string::npos || !ParseWhole(text.substr(0, x), 64, 8192, a).empty() ||
        !ParseWhole(text.substr(x + 1), 64, 8192, b).empty())
        return "expected WxH, each from 64 to 8192, for example 720x1280";
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return "";
}

std::string ParseSeconds(const std::string& text, float& out) {
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(d)) return "not a number";
    if (!(d > 0 && d <= 1)) return "must be above 0 and at most 1 (seconds)";
    out = static_cast<float>(d);
    return "";
}
}  // namespace

int Fail(const std::string& m) {
    std::fprintf(stderr, "gamebox: %s\n", engine::OneLine(m).c_str());
    return 2;
}

bool SplitSet(const std::string& s, std::string& path, std::string& type, std::string& field, std::string& json) {
    auto eq = s.find('=');
    if (eq == std::string::npos) return false;
    std::string lhs = s.substr(0, eq);
    json = s.substr(eq + 1);
    auto colon = lhs.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    path = lhs.substr(0, colon);
    std::string tf = lhs.substr(colon + 1);
    auto dot = tf.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= tf.size()) return false;
    type = tf.substr(0, dot);
    field = tf.substr(dot + 1);
    return !json.empty();
}

int ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"gamebox: casual games for touch-screen phones"};
    // Numbers are taken as text and checked here, so every complaint reads the same way.
    std::string frames, seed, dt, size, level, stress;
    cli.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
    cli.add_flag("--list-scenes", o.listScenes, "Print the names of the scenes players can open");
    cli.add_flag("--verbose", o.verbose, "Print debug and info lines of the log too");
    auto* sceneOpt = cli.add_option("--scene", o.scene, "Scene to open: game/Name or a name that is unique")
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // the last one given counts
    auto* framesOpt = cli.add_option("--frames", frames, "Frames to run headless (each, with --soak)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
    auto* scriptOpt = cli.add_option("--script", o.script, "JSON input script (headless)");
    auto* dumpOpt = cli.add_option("--dump", o.dump, "Write the state dump to FILE, or - for standard output");
    cli.add_option("--data-dir", o.dataDir, "Directory of the settings store");
    auto* shotOpt = cli.add_option("--shot", o.shot, "Write a PNG of the last frame (headless)");
    auto* dtOpt = cli.add_option("--dt", dt, "Frame time of headless runs, seconds");
    auto* sizeOpt = cli.add_option("--size", size, "Screen size WxH (default 720x1280)");
    auto* levelOpt = cli.add_option("--level", level, "Puzzle level to play");
    cli.add_option("--ads", o.ads, "Puzzle adverts: normal, never (never ready), fail, instant")
        ->check(CLI::IsMember({"normal", "never", "fail", "instant"}));
    cli.add_option("--bot", o.bot, "Puzzle bot that plays the level headless: greedy, random or strong[:N]");
    std::string boosters;
    auto* boostersOpt =
        cli.add_option("--boosters", boosters, "With --bot strong: N charges of each booster tool, which the bot uses");
    cli.add_option("--record", o.record, "Write the run's input to FILE as an input script");
    cli.add_option("--set", o.sets, "Set a field from the first frame on: Path:Type.field=JSON (repeatable)");
    cli.add_flag("--soak", o.soak,
                 "Random play: --scene NAME or all, --frames N each, --seed S (headless); with --script, replays it");
    auto* faultOpt = cli.add_option("--fault-script", o.faultScript, "With --soak: where a failing run's input goes");
    auto* stressOpt =
        cli.add_option("--settings-stress", stress, "Kill test: write N settings, print \"ack N\" after each");
    std::string verify;
    auto* verifyOpt = cli.add_option("--settings-verify", verify, "Kill test: check the writes up to \"ack N\"");
    stressOpt->group("");  // testing tools, not for players
    verifyOpt->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        while (!what.empty() && (what.back() == '\n' || what.back() == '.')) what.pop_back();
        return Fail(what + " (see --help)");
    }
    auto bad = [](const std::string& opt, const std::string& text, const std::string& why) {
        return Fail(opt + " " + text + ": " + why);
    };
    for (auto* opt : {sceneOpt, scriptOpt, dumpOpt, shotOpt, faultOpt})
        if (opt->count() > 0 && opt->as<std::string>().empty())
            return Fail(opt->get_name() + ": needs a " +
                        (opt == sceneOpt ? "scene name (see --list-scenes)" : "file name"));
    std::string why;
    if (framesOpt->count()) {
        long long f = 0;
        if (!(why = ParseWhole(frames, 0, engine::kMaxScriptFrame, f)).empty()) return bad("--frames", frames, why);
        o.frames = f;
    }
    if (seedOpt->count() && !(why = ParseSeed(seed, o.seed)).empty()) return bad("--seed", seed, why);
    o.seedGiven = seedOpt->count() > 0;
    o.framesGiven = framesOpt->count() > 0;
    if (boostersOpt->count()) {
        long long n = 0;
        if (!(why = ParseWhole(boosters, 0, kMaxBoosters, n)).empty()) return bad("--boosters", boosters, why);
        o.boosters = static_cast<int>(n);
    }
    if (std::string err = CheckBoostersOption(o); !err.empty()) return Fail(err);
    if (!o.bot.empty()) {
        std::string err = CheckBotName(o.bot);
        if (err.empty() && !o.headless) err = "--bot " + o.bot + ": bots play headless runs (add --headless)";
        if (!err.empty()) return Fail(err);
    }
    if (dtOpt->count() && !(why = ParseSeconds(dt, o.dt)).empty()) return bad("--dt", dt, why);
    if (sizeOpt->count() && !(why = ParseSize(size, o.width, o.height)).empty()) return bad("--size", size, why);
    if (levelOpt->count()) {
        long long l = 0;
        if (!(why = ParseWhole(level, -1000000000LL, 1000000000LL, l)).empty()) return bad("--level", level, why);
        o.level = static_cast<long>(l);
        o.levelGiven = true;
    }
    if (stressOpt->count()) {
        long long n = 0;
        if (!(why = ParseWhole(stress, 1, 1000000000LL, n)).empty()) return bad("--settings-stress", stress, why);
        o.settingsStress = n;
    }
    if (verifyOpt->count()) {
        long long n = 0;
        if (!(why = ParseWhole(verify, 0, 1000000000LL, n)).empty()) return bad("--settings-verify", verify, why);
        o.settingsVerify = n;
    }
    for (auto& s : o.sets) {
        std::string p, t, f, j;
        if (!SplitSet(s, p, t, f, j)) return Fail("--set " + s + ": expected Path:Type.field=JSON");
    }
    if (o.soak && !o.headless) return Fail("--soak: runs headless only; add --headless");
    if (o.soak && (!o.dump.empty() || !o.shot.empty()))
        return Fail("--soak: checks, it does not record; --dump and --shot do not go with it");
    return -1;
}

std::string ApplySceneOptions(const Options& o, const std::string& full) {
    if (!o.levelGiven) return "";
    const engine::SceneOption* opt = engine::FindSceneOption(full, "level");
    if (!opt) {
        std::string takers;
        for (auto& s : engine::ScenesTakingOption("level")) takers += (takers.empty() ? "" : ", ") + s;
        return "--level: scene " + full + " does not take it" + (takers.empty() ? "" : " (only " + takers + ")");
    }
    std::string why = opt->apply(o.level);
    return why.empty() ? "" : "--level " + std::to_string(o.level) + ": " + why;
}

bool ResolveScene(const std::string& name, std::string& full, std::string& err) {
    full = engine::Scenes::Resolve(name);
    if (!full.empty()) return true;
    std::string matches;
    for (auto& s : engine::Scenes::Registered())
        if (s.name == name) matches += " " + s.game + "/" + s.name;
    err = matches.empty() ? "unknown scene \"" + name + "\" (see --list-scenes)"
                          : "scene \"" + name + "\" is ambiguous; use one of:" + matches;
    return false;
}

int Main(int argc, char** argv) {
    Options o;
    int r = ParseOptions(argc, argv, o);
    if (r >= 0) return r;
    engine::SetLogVerbose(o.verbose);
    RegisterAllGames();
    if (o.listScenes) {
        for (auto& s : engine::Scenes::Registered())
            if (!s.developer) std::printf("%s/%s\n", s.game.c_str(), s.name.c_str());
        return 0;
    }
    if (o.settingsStress >= 0) return RunSettingsStress(o);
    if (o.settingsVerify >= 0) return RunSettingsVerify(o);
    if (o.soak) return RunSoak(o);
    if (o.headless) return RunHeadless(o);
    return RunWindowed(o);
}

}  // namespace app
