#include "app/cli.h"
#include <CLI/CLI.hpp>
#include <cstdio>
#include "app/bot_option.h"
#include "app/games.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace app {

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
    cli.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
    cli.add_flag("--list-scenes", o.listScenes, "Print the names of the scenes players can open");
    cli.add_option("--scene", o.scene, "Scene to open: game/Name or a name that is unique");
    auto* frames = cli.add_option("--frames", o.frames, "Frames to run headless")->check(CLI::NonNegativeNumber);
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--script", o.script, "JSON input script (headless)");
    cli.add_option("--dump", o.dump, "Write the state dump to FILE, or - for standard output");
    cli.add_option("--data-dir", o.dataDir, "Directory of the settings store");
    cli.add_option("--shot", o.shot, "Write a PNG of the last frame (headless)");
    cli.add_option("--dt", o.dt, "Frame time of headless runs, seconds")->check(CLI::PositiveNumber);
    std::string size;
    cli.add_option("--size", size, "Screen size WxH (default 720x1280)");
    cli.add_option("--level", o.level, "Puzzle level to play")->check(CLI::PositiveNumber);
    cli.add_option("--ads", o.ads, "Puzzle adverts: normal, never (never ready), fail, instant")
        ->check(CLI::IsMember({"normal", "never", "fail", "instant"}));
    cli.add_option("--set", o.sets, "Set a field after loading: Path:Type.field=JSON (repeatable)");
    cli.add_option("--bot", o.bot, "Puzzle bot that plays the level headless: greedy or random");
    cli.add_option("--record", o.record, "Write the run's input to FILE as an input script");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    o.seedGiven = seed->count() > 0;
    o.framesGiven = frames->count() > 0;
    if (!o.bot.empty()) {
        std::string err = CheckBotName(o.bot);
        if (err.empty() && !o.headless) err = "--bot " + o.bot + ": bots play headless runs (add --headless)";
        if (!err.empty()) {
            std::fprintf(stderr, "gamebox: %s\n", err.c_str());
            return 2;
        }
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
            w > 8192 || h > 8192) {
            std::fprintf(stderr, "gamebox: --size %s: expected WxH, for example 720x1280\n", size.c_str());
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    for (auto& s : o.sets) {
        std::string p, t, f, j;
        if (!SplitSet(s, p, t, f, j)) {
            std::fprintf(stderr, "gamebox: --set %s: expected Path:Type.field=JSON\n", s.c_str());
            return 2;
        }
    }
    return -1;
}

int Main(int argc, char** argv) {
    Options o;
    int r = ParseOptions(argc, argv, o);
    if (r >= 0) return r;
    RegisterAllGames();
    if (o.listScenes) {
        for (auto& s : engine::Scenes::Registered())
            if (!s.developer) std::printf("%s/%s\n", s.game.c_str(), s.name.c_str());
        return 0;
    }
    if (o.headless) return RunHeadless(o);
    return RunWindowed(o);
}

}  // namespace app
