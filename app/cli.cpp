/*
 * Turns the command line into an Options value and starts the run it asks for. ParseOptions has
 * CLI11 collect the numbers as text, converts them with the Parse helpers, then checks the options
 * against each other; the first problem ends it through Fail with status 2. The games must
 * register before parsing, because their options become part of the command line. Main then picks
 * a single mode from the finished Options.
 */
#include "app/cli.h"
#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include "app/game_options.h"
#include "app/games.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/version.h"
#include "engine/run/script.h"

namespace app {
namespace {
// A whole number in [lo, hi] written in full ("12", "-3"); else why not.
std::string ParseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    // from_chars takes "-" but not "+", so one plus is skipped by hand. On overflow it still moves
    // past all the digits, so "99999999999999999999" passes the digits test and gets the range
    // message, while "12x" stops early and is no whole number. The value is stored only on
    // success.
    long long v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    bool digits = b != e && p == e;
    if (!digits) return "not a whole number";
    if (ec == std::errc::result_out_of_range || v < lo || v > hi) {
        // With lo 0, "-5" is told it must not be negative; with lo 1 it gets the range instead.
        // text[0] exists here, as an empty text has already been refused.
        if (lo == 0 && text[0] == '-') return "must not be negative";
        return "must be from " + std::to_string(lo) + " to " + std::to_string(hi);
    }
    out = v;
    return "";
}

std::string ParseSeed(const std::string& text, uint64_t& out) {
    // For an unsigned type from_chars accepts no sign, so "-1" stops at its first character and
    // gets its own message, and "+5" is refused. Reading text[0] of an empty string is defined and
    // gives a null character.
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    if (b == e || p != e) return text[0] == '-' ? "must not be negative" : "not a whole number";
    if (ec == std::errc::result_out_of_range) return "must be at most 18446744073709551615";
    return "";
}

std::string ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x: "720x1280" gives "720" and "1280", while "720x1280x2" leaves
    // "1280x2", which ParseWhole refuses. Width and height are written only after both halves
    // pass, so a bad size leaves the defaults whole.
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
    // The end pointer must reach the end of the text, which refuses "0.1s"; isfinite refuses
    // "inf", "nan" and values too large for a double.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(d)) return "not a number";
    if (!(d > 0 && d <= 1)) return "must be above 0 and at most 1 (seconds)";
    out = static_cast<float>(d);
    return "";
}
}  // namespace

uint64_t WindowSeed(const Options& o) {
    if (o.seedGiven) return o.seed;
    // Nanoseconds of the wall clock and of the steady clock, mixed (splitmix64).
    uint64_t z = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                 (static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 1);
    // Unsigned arithmetic wraps modulo 2^64, so the overflow in these steps is well defined.
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Fail(const std::string& m) {
    // Goes to standard error, which keeps it out of a dump written to standard output. The fixed
    // return value lets callers write return Fail(...).
    std::fprintf(stderr, "gamebox: %s\n", engine::OneLine(m).c_str());
    return 2;
}

bool SplitSet(const std::string& s, std::string& path, std::string& type, std::string& field, std::string& json) {
    // The first '=' ends the left side, so the JSON may hold more of them. The last ':' before it
    // ends the path, so "a:b:T.f=1" gives path "a:b", type "T", field "f". The first '.' ends the
    // type, so "T.pos.x" gives field "pos.x". On false some outputs may already be written, so
    // callers must not use them.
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
    cli.set_version_flag("--version", std::string("gamebox ") + engine::kVersion, "Print the version and exit");
    // Numbers are taken as text and checked here, so every complaint reads the same way.
    std::string frames, seed, dt, size, stress;
    cli.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
    cli.add_flag("--list-scenes", o.listScenes, "Print the names of the scenes players can open");
    cli.add_flag("--verbose", o.verbose, "Print debug and info lines of the log too");
    auto* sceneOpt = cli.add_option("--scene", o.scene, "Scene to open: game/Name or a name that is unique")
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // the last one given counts
    auto* framesOpt = cli.add_option("--frames", frames, "Frames to run headless (each, with --soak)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
    auto* scriptOpt = cli.add_option("--script", o.script, "JSON input script (headless)");
    auto* dumpOpt = cli.add_option("--dump", o.dump, "Write the state dump to FILE, or - for standard output");
    auto* dataDirOpt = cli.add_option("--data-dir", o.dataDir, "Directory of the settings store");
    auto* shotOpt = cli.add_option("--shot", o.shot, "Write a PNG of the last frame (headless)");
    auto* dtOpt = cli.add_option("--dt", dt, "Frame time of headless runs, seconds");
    auto* sizeOpt = cli.add_option("--size", size, "Screen size WxH (default 720x1280)");
    // The games' own options, in the order they registered (the games register
    // before anything is parsed); their values are read below.
    RegisterAllGames();
    // CLI11 keeps a reference to each text and fills it during parse. Map entries stay in place
    // when others are added; a vector of strings could move them and leave those references
    // dangling.
    std::map<std::string, std::string> gameText;
    std::vector<std::pair<const engine::GameOption*, CLI::Option*>> gameOpts;
    for (const engine::GameOption* g : CommandLineGameOptions()) {
        auto* opt = cli.add_option("--" + g->name, gameText[g->name], g->help);
        // A value outside the choices fails inside parse and is reported by the ParseError handler
        // below.
        if (!g->choices.empty()) opt->check(CLI::IsMember(g->choices));
        gameOpts.push_back({g, opt});
    }
    auto* recordOpt = cli.add_option("--record", o.record, "Write the run's input to FILE as an input script");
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
        // Help and version also arrive as exceptions. Both derive from ParseError, so their
        // handlers must come first, or --help would be reported as a mistake.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Trailing dots and line breaks are cut so that the hint can follow on the same line.
        std::string what = e.what();
        while (!what.empty() && (what.back() == '\n' || what.back() == '.')) what.pop_back();
        return Fail(what + " (see --help)");
    }
    auto bad = [](const std::string& opt, const std::string& text, const std::string& why) {
        return Fail(opt + " " + text + ": " + why);
    };
    // An empty value is never "the default": `--data-dir ''` would quietly use the player's own store.
    for (auto* opt : {sceneOpt, scriptOpt, dumpOpt, shotOpt, faultOpt, dataDirOpt, recordOpt}) {
        if (opt->count() == 0 || !opt->as<std::string>().empty()) continue;
        const char* what = opt == sceneOpt     ? "scene name (see --list-scenes)"
                           : opt == dataDirOpt ? "folder name"
                                               : "file name";
        return Fail(opt->get_name() + ": needs a " + what);
    }
    // The same rule for the games' options: one that declares what it needs refuses an empty
    // value.
    for (auto& [g, opt] : gameOpts)
        if (opt->count() > 0 && !g->needs.empty() && gameText[g->name].empty())
            return Fail(opt->get_name() + ": needs a " + g->needs);
    std::string why;
    if (framesOpt->count()) {
        long long f = 0;
        // Each helper's answer is assigned and tested in one step: empty means the number is good,
        // otherwise why holds the reason for the message.
        if (!(why = ParseWhole(frames, 0, engine::kMaxScriptFrame, f)).empty()) return bad("--frames", frames, why);
        o.frames = f;
    }
    if (seedOpt->count() && !(why = ParseSeed(seed, o.seed)).empty()) return bad("--seed", seed, why);
    o.seedGiven = seedOpt->count() > 0;
    o.framesGiven = framesOpt->count() > 0;
    if (dtOpt->count() && !(why = ParseSeconds(dt, o.dt)).empty()) return bad("--dt", dt, why);
    if (sizeOpt->count() && !(why = ParseSize(size, o.width, o.height)).empty()) return bad("--size", size, why);
    for (auto& [g, opt] : gameOpts) {
        if (opt->count() == 0) continue;
        engine::OptionValue v{gameText[g->name]};
        // Only whole-number options fill v.number; the others are passed on as text alone.
        if (g->whole && !(why = ParseWhole(v.text, g->min, g->max, v.number)).empty())
            return bad(opt->get_name(), v.text, why);
        // Only options that were given are stored, so being in the map is itself the sign that the
        // user gave one.
        o.gameOptions[g->name] = v;
    }
    // Each game checks its values against the rest of the command line.
    const engine::OptionRun run = OptionRunOf(o, "");
    // run was built after the loop above, so a check can look at the other given options too. Its
    // scene is empty, as none has been resolved yet. The first refusal in registration order is
    // the one shown.
    for (auto& [g, opt] : gameOpts)
        if (const engine::OptionValue* v = run.Given(g->name); v && g->check)
            if (std::string err = g->check(*v, run); !err.empty()) return Fail(err);
    if (stressOpt->count()) {
        long long n = 0;
        if (!(why = ParseWhole(stress, 1, 1000000000LL, n)).empty()) return bad("--settings-stress", stress, why);
        o.settingsStress = n;
    }
    if (verifyOpt->count()) {
        long long n = 0;
        // Unlike the stress count, 0 is allowed here. It still starts the mode, because Main tests
        // for 0 or more and the default is -1.
        if (!(why = ParseWhole(verify, 0, 1000000000LL, n)).empty()) return bad("--settings-verify", verify, why);
        o.settingsVerify = n;
    }
    // Only the shape is checked; the split parts are dropped.
    for (auto& s : o.sets) {
        std::string p, t, f, j;
        if (!SplitSet(s, p, t, f, j)) return Fail("--set " + s + ": expected Path:Type.field=JSON");
    }
    // From here on --soak implies --headless, which Main relies on when it picks the mode.
    if (o.soak && !o.headless) return Fail("--soak: runs headless only; add --headless");
    // What only a headless run does is refused in the window, never silently dropped.
    if (!o.headless && !o.soak)
        for (auto* opt : {scriptOpt, dumpOpt, shotOpt, framesOpt})
            if (opt->count() > 0) return Fail(opt->get_name() + ": takes effect in headless runs only; add --headless");
    // RunWindowed uses the frame time only when recording, so in other windows the option would do
    // nothing.
    if (!o.headless && o.record.empty() && dtOpt->count() > 0)
        return Fail("--dt: takes effect in headless runs and recording windows only; add --headless or --record");
    if (!o.soak && faultOpt->count() > 0) return Fail("--fault-script: goes with --soak");
    if (o.soak && (!o.dump.empty() || !o.shot.empty()))
        return Fail("--soak: checks, it does not record; --dump and --shot do not go with it");
    // 0 is the exit status after help or version, so going on needs a value outside the exit
    // statuses.
    return -1;
}

bool ResolveScene(const std::string& name, std::string& full, std::string& err) {
    full = engine::Scenes::Resolve(name);
    if (!full.empty()) return true;
    // An empty answer from Resolve covers both unknown and ambiguous names. Collecting the scenes
    // with this short name tells them apart: with a/Game and b/Game registered, "Game" lists both,
    // while no match means unknown.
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
    // The list is filled by now because ParseOptions registers the games. Developer scenes are
    // left out, though ResolveScene can still name them as matches.
    if (o.listScenes) {
        for (auto& s : engine::Scenes::Registered())
            if (!s.developer) std::printf("%s/%s\n", s.game.c_str(), s.name.c_str());
        return 0;
    }
    // The first match wins. Soak must be tested before headless, since a soak run has both flags
    // set and would otherwise start as a plain headless run.
    if (o.settingsStress >= 0) return RunSettingsStress(o);
    if (o.settingsVerify >= 0) return RunSettingsVerify(o);
    if (o.soak) return RunSoak(o);
    if (o.headless) return RunHeadless(o);
    return RunWindowed(o);
}

}  // namespace app
