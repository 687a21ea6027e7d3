/*
 * Turns the results of each level's runs into gnuplot data and scripts, and has gnuplot draw one
 * picture of two panels per level. PlotHistograms deals the levels out in chunks; for each chunk,
 * Level appends to one script and one data file, and a block counter running through the whole
 * chunk lets every plot find its own data. Pictures are drawn under temporary names and get their
 * final ones only after every process has ended well.
 */
#include "tools/levelgen/site_plots.h"
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include "engine/core/atomic_file.h"
#include "tools/levelgen/report_plot.h"

namespace levelgen {
namespace {

const char* const kBotColours[] = {"#1f6fd1", "#e0662a", "#2a9d4b", "#8e44ad"};

// A bin width of 1, 2 or 5 times a power of ten giving at most `bins` bins over [0, top].
double BinWidth(double top, int bins) {
    // At least 1, since scores and moves are whole numbers. For top 2501 and 25 bins raw is 100.04
    // and p is 100, so the first multiple that is large enough gives 200.
    double raw = std::max(1.0, top / bins);
    double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

// Counts per bin, as "centre count" lines; every bot gets the same bins.
std::string Counts(const std::vector<int>& values, double width, int bins, double offset) {
    std::vector<int> c(static_cast<size_t>(bins), 0);
    // Negative values count in the first bin and the clamp puts anything past the end in the last,
    // so the index stays inside c.
    for (int v : values)
        c[static_cast<size_t>(std::clamp(static_cast<int>(std::max(0, v) / width), 0, bins - 1))]++;
    std::string s;
    for (int i = 0; i < bins; ++i) s += fmt::format("{} {}\n", (i + offset) * width, c[static_cast<size_t>(i)]);
    return s;
}

// One level: two panels side by side. Blocks are appended to `data`.
void Level(const LevelHistograms& h, const std::string& dataPath, std::string& data, int& block, std::string& gp) {
    gp += fmt::format("set output '{}.tmp.png'\n", h.pngPath);
    gp += "set multiplot layout 1,2\n";
    auto panel = [&](const std::vector<std::vector<int>>& values, const char* title, const char* xlabel,
                     bool score) {
        int top = score ? 1 : 5;  // at least moves 0 to 5, so a single bar stays a bar
        for (auto& v : values)
            for (int x : v) top = std::max(top, x);
        // Star lines that no run reached still widen the axis, with 5 % to spare beyond the last.
        if (score)
            for (double l : h.starLines) top = std::max(top, static_cast<int>(l * 1.05));
        // Up to a top of 24, moves get a bin for each whole number: top 5 gives 6 bins of width 1
        // and an axis from -0.5 to 5.5. At top 30 the width becomes 2, and 16 bins run from 0 to
        // 32, laid out like those of a score.
        const int bins = score ? 25 : std::min(25, top + 1);
        const double width = score ? BinWidth(top + 1, bins) : BinWidth(top + 1, bins);
        const int used = static_cast<int>(std::ceil((top + 1) / width));
        // Scores in bins from 0; moves left, whole numbers, centred on their values.
        const double offset = score || width > 1 ? 0.5 : 0;
        gp += fmt::format("set title '{}'\nset xlabel '{}'\nset ylabel 'runs'\nset xrange [{}:{}]\n", title, xlabel,
                          score || width > 1 ? 0.0 : -0.5, score || width > 1 ? used * width : used - 0.5);
        gp += score || width > 1 ? "set xtics autofreq\n" : fmt::format("set xtics 0,{},{}\n", used > 12 ? 2 : 1, used);
        // gnuplot keeps arrows and labels from plot to plot, so those of the panel before must go
        // first.
        gp += "unset arrow\nunset label\n";
        if (score)
            for (size_t i = 0; i < h.starLines.size(); ++i)
                gp += fmt::format(
                    "set arrow from {0}, graph 0 to {0}, graph 1 nohead lw 1.5 lc rgb '#c9a100'\n"
                    "set label '{1} star{2}' at {0}, graph 0.96 offset 0.3,0 tc rgb '#8a6d00'\n",
                    h.starLines[i], i + 1, i ? "s" : "");
        if (score && h.winScore > 0)
            gp += fmt::format(
                "set arrow from {0}, graph 0 to {0}, graph 1 nohead lw 2 dt 2 lc rgb '#000000'\n"
                "set label 'to win' at {0}, graph 0.86 offset 0.3,0\n",
                h.winScore);
        // The bars of a bin fill 0.9 of it, side by side around its centre: two bots at width 200
        // get boxes 90 wide, shifted by -45 and +45.
        const double share = 0.9 / static_cast<double>(std::max<size_t>(1, values.size()));
        std::string plot;
        for (size_t b = 0; b < values.size(); ++b) {
            // In gnuplot two blank lines start a new data set, and index counts the sets from 0,
            // so block must rise once per set written.
            if (block) data += "\n\n";
            data += Counts(values[b], width, used, offset);
            plot += fmt::format("{}'{}' index {} using ($1 + {:.4f}):2:({:.4f}) with boxes lc rgb '{}' title '{}'",
                                plot.empty() ? "plot " : ", ", dataPath, block,
                                (static_cast<double>(b) - (values.size() - 1) / 2.0) * share * width, share * width,
                                kBotColours[b % 4], h.bots[b]);
            ++block;
        }
        gp += plot + "\n";
    };
    panel(h.scores, "Score at the end", "score", true);
    panel(h.movesLeft, "Moves left at the end", "moves left", false);
    gp += "unset multiplot\nset output\n";
}

}  // namespace

bool PlotHistograms(const std::vector<LevelHistograms>& levels, int jobs, std::string& error) {
    if (levels.empty()) return true;
    const size_t chunks = std::min(levels.size(), static_cast<size_t>(std::max(1, jobs)));
    std::vector<std::string> scripts, datas;
    std::vector<pid_t> pids;
    bool ok = true;
    for (size_t c = 0; c < chunks && ok; ++c) {
        const std::string base = levels[0].pngPath + fmt::format(".tmp-{}-{}", getpid(), c);
        std::string data, gp =
                              "set terminal pngcairo size 1000,340 font 'DejaVu Sans,10'\n"
                              "set style fill solid 0.75 noborder\nset key above\nset grid ytics\n"
                              "set yrange [0:*]\nset border 3\nset tics nomirror\n";
        int block = 0;
        // The levels are dealt out in turn: with 10 levels and 4 chunks, chunk 1 draws those at 1,
        // 5 and 9.
        for (size_t i = c; i < levels.size(); i += chunks) Level(levels[i], base + ".dat", data, block, gp);
        // Both names are noted before the files are written, so that the removal at the end also
        // covers a failed write.
        scripts.push_back(base + ".gp");
        datas.push_back(base + ".dat");
        ok = engine::WriteFileAtomic(base + ".dat", data, error) && engine::WriteFileAtomic(base + ".gp", gp, error);
        if (!ok) break;
        pid_t p = SpawnGnuplot(base + ".gp");
        if (p < 0) {
            error = "gnuplot is not installed (scripts/install-deps installs gnuplot-nox)";
            ok = false;
            break;
        }
        pids.push_back(p);
    }
    // Processes already started are waited for even after a failure, since they read the files
    // removed below.
    for (pid_t p : pids) {
        int status = 0;
        while (waitpid(p, &status, 0) < 0 && errno == EINTR) {}
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (ok) error = "gnuplot failed on the histograms";
            ok = false;
        }
    }
    for (const auto& h : levels) {
        const std::string tmp = h.pngPath + ".tmp.png";
        if (ok && std::rename(tmp.c_str(), h.pngPath.c_str()) != 0) {
            error = h.pngPath + ": cannot be written";
            ok = false;
        }
        std::remove(tmp.c_str());
    }
    for (auto& f : scripts) std::remove(f.c_str());
    for (auto& f : datas) std::remove(f.c_str());
    return ok;
}

}  // namespace levelgen
