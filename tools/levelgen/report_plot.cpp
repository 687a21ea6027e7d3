#include "tools/levelgen/report_plot.h"
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include "engine/core/atomic_file.h"

extern char** environ;

namespace levelgen {
namespace {

// The gnuplot script: two panels sharing the level axis.
std::string Script(const ReportTable& t, const std::string& data, const std::string& png) {
    const auto& s = t.settings;
    int lo = s.levels.empty() ? 1 : s.levels.front(), hi = lo;
    for (int l : s.levels) lo = std::min(lo, l), hi = std::max(hi, l);
    std::string g;
    g += "set terminal pngcairo size 1400,900 font 'DejaVu Sans,11'\n";
    g += fmt::format("set output '{}'\n", png);
    g += "set datafile separator ','\n";
    g += "set key outside right top\nset grid ytics\n";
    g += fmt::format("set xrange [{}:{}]\n", lo - 0.5, hi + 0.5);
    if (hi - lo <= 20) g += "set xtics 1\n";
    g += "set multiplot layout 2,1 title 'Level difficulty: " +
         fmt::format("{} runs per level and bot, seed {}", s.runs, s.seed) + "'\n";
    // World boundaries: between level 100 and 101, 200 and 201, ...
    std::string arrows;
    for (int w = (lo - 1) / 100 + 1; w * 100 < hi; ++w)
        arrows += fmt::format(
            "set arrow from {0}.5, graph 0 to {0}.5, graph 1 nohead dt 2 lc rgb '#888888'\n"
            "set label 'world {1}' at {0}.5, graph 0.97 offset 0.5,0 tc rgb '#666666'\n",
            w * 100, w);
    const char* colours[] = {"#1f6fd1", "#e0662a", "#2a9d4b", "#8e44ad"};
    auto panel = [&](const char* title, const char* ylabel, const char* yrange, int column) {
        g += "unset arrow\nunset label\n" + arrows;
        g += fmt::format("set title '{}'\nset ylabel '{}'\nset yrange {}\nset xlabel 'level'\n", title, ylabel, yrange);
        g += "plot ";
        for (size_t b = 0; b < s.bots.size(); ++b)
            g += fmt::format("{}'{}' index {} using 1:{} with linespoints pt 7 ps 0.6 lw 1.5 lc rgb '{}' title '{}'",
                             b ? ", " : "", data, b, column, colours[b % 4], s.bots[b]);
        g += "\n";
    };
    panel("Win rate", "win rate", "[0:1.05]", 2);
    panel("Mean stars", "stars", "[0:3.15]", 3);
    g += "unset multiplot\n";
    return g;
}

bool RunGnuplot(const std::string& script, std::string& error) {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("gnuplot"), const_cast<char*>(script.c_str()), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid, "gnuplot", &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        error = "gnuplot is not installed (scripts/install-deps installs gnuplot-nox)";
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) break;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = WIFEXITED(status) && WEXITSTATUS(status) == 127
                    ? "gnuplot is not installed (scripts/install-deps installs gnuplot-nox)"
                    : "gnuplot failed";
        return false;
    }
    return true;
}
}  // namespace

bool PlotDifficulty(const ReportTable& t, const std::string& pngPath, std::string& error) {
    std::string base = pngPath + ".tmp-" + std::to_string(getpid());
    std::string data = base + ".csv", script = base + ".gp", png = base + ".png";
    // One block per bot (level, win rate, mean stars), blocks apart by two blank lines.
    const auto& s = t.settings;
    std::string csv;
    for (size_t b = 0; b < s.bots.size(); ++b) {
        if (b) csv += "\n\n";
        for (size_t l = 0; l < s.levels.size(); ++l) {
            const Totals& r = t.rows[l * s.bots.size() + b];
            int64_t played = r.runs - r.errors;
            if (played <= 0) continue;
            csv += fmt::format("{},{:.4f},{:.4f}\n", s.levels[l], static_cast<double>(r.wins) / played,
                               static_cast<double>(r.stars) / played);
        }
    }
    auto write = [&](const std::string& path, const std::string& text) {
        if (engine::WriteFileAtomic(path, text, error)) return true;
        error = path + ": " + error;
        return false;
    };
    bool ok = write(data, csv) && write(script, Script(t, data, png)) && RunGnuplot(script, error);
    if (ok && !engine::IsWholePng(png)) {
        // gnuplot says nothing when the disk fills under it.
        error = "gnuplot's picture is not whole (is the disk full?)";
        ok = false;
    }
    if (ok && std::rename(png.c_str(), pngPath.c_str()) != 0) {
        error = "cannot be written";
        ok = false;
    }
    std::remove(data.c_str());
    std::remove(script.c_str());
    std::remove(png.c_str());
    if (!ok) error = pngPath + ": " + error;
    return ok;
}

}  // namespace levelgen
