/*
 * Draws a report's table as a picture, leaving the drawing itself to gnuplot. Script() turns the
 * rows into numbered data blocks and into a script that refers to them by number; PlotDifficulty
 * writes both to files, has RunGnuplot run the script and wait for it, and renames the picture
 * into place once it is whole. The optional PlotExtras add marks by feature and winning condition
 * to the first bot's points, the spread of the stars and a target line. Without them the plot
 * shows plain points and means from the totals.
 */
#include "tools/levelgen/report_plot.h"
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include "engine/core/atomic_file.h"
#include "tools/levelgen/stats.h"

// POSIX leaves this declaration to the program. SpawnGnuplot passes it on, so gnuplot runs in the
// same environment as its parent.
extern char** environ;

namespace levelgen {

// A level can hold several features but gets one group, the first that fits in the order rings,
// chains, grid, colours: one with both Box and Chain counts as "chains". Script() compares the
// names with kGroups, so the two must be spelled alike.
std::string FeatureGroup(const puzzle::LevelM3& record) {
    bool rings = false, chains = false, grid = false, colours = false;
    for (puzzle::Fishka f : record.fishkas) {
        using F = puzzle::Fishka;
        rings |= f == F::Rings || f == F::Rings_Box;
        chains |= f == F::Chain || f == F::Chain_Box;
        grid |= f == F::Fon || f == F::Box || f == F::Fon_Box;
        colours |= f == F::Figur1 || f == F::Figur2 || f == F::Figur3;
    }
    return rings ? "rings" : chains ? "chains" : grid ? "grid and boxes" : colours ? "colours" : "no target feature";
}

// Script() loops over these same two words, so a level with any other answer would lose its mark.
std::string ConditionOf(const puzzle::LevelM3& record) { return record.scoreToWinStart ? "score" : "targets"; }

int GameWorld(int level) { return WorldOf(level) + 1; }

namespace {

const char* const kBotColours[] = {"#1f6fd1", "#e0662a", "#2a9d4b", "#8e44ad"};
// Runs parallel to kGroupColours, and Script() walks both with a fixed count of 5: a new group
// needs an entry in each and a higher count there.
const char* const kGroups[] = {"colours", "grid and boxes", "rings", "chains", "no target feature"};
const char* const kGroupColours[] = {"#1f6fd1", "#8a5a2b", "#d4a017", "#7b3fb0", "#777777"};
// Odd, so the window reaches equally far to both sides: 4 levels before and 4 after.
constexpr int kWindow = 9;  // levels in the moving mean

// The data blocks the script plots, by name; written into one file, two blank lines apart.
struct Blocks {
    std::string text;
    int count = 0;
    // Returns the number by which the script's `index` finds the block. An empty block gets a
    // filler line because otherwise gnuplot would not count it, and the numbers of the blocks
    // after it would be off by one.
    int Add(const std::string& block) {
        if (count) text += "\n\n";
        text += block.empty() ? "nan nan nan nan\n" : block;  // gnuplot wants something in every block
        return count++;
    }
};

// The gnuplot script: two panels sharing the level axis.
std::string Script(const ReportTable& t, const PlotExtras* x, const std::string& data, const std::string& png,
                   Blocks& b) {
    const auto& s = t.settings;
    const size_t bots = s.bots.size();
    int lo = s.levels.empty() ? 1 : s.levels.front(), hi = lo;
    for (int l : s.levels) lo = std::min(lo, l), hi = std::max(hi, l);
    // Extras count only when they match the table in size, since they are read below with the
    // table's own level and row indexes.
    const bool haveRecords = x && x->records.size() == s.levels.size();
    const bool haveStars = x && x->starCounts.size() == t.rows.size();

    // Per bot: the band and the moving mean, the world means, the stars.
    std::vector<int> band(bots), worldMean(bots), stars(bots);
    std::vector<std::vector<int>> points(bots);  // the first bot's points, by group and condition
    std::vector<std::string> pointTitles;
    for (size_t bot = 0; bot < bots; ++bot) {
        // NAN marks a level without a finished run, so that it is left out of the means instead of
        // counting as a pass rate of 0. Runs that ended in an error are not counted: 50 runs with
        // 2 errors and 24 wins give 24 / 48 = 0.5.
        std::vector<double> rate(s.levels.size(), NAN);
        for (size_t l = 0; l < s.levels.size(); ++l) {
            const Totals& r = t.rows[l * bots + bot];
            const int64_t played = r.runs - r.errors;
            if (played > 0) rate[l] = static_cast<double>(r.wins) / static_cast<double>(played);
        }
        std::string bandText, starText;
        for (size_t l = 0; l < s.levels.size(); ++l) {
            const Totals& r = t.rows[l * bots + bot];
            const int64_t played = r.runs - r.errors;
            if (played <= 0) continue;
            double sum = 0;
            int n = 0;
            // The window is cut at the ends of the list: l = 2 takes indexes 0 to 6. The test
            // before the subtraction keeps the unsigned index from wrapping below zero. `n` ends
            // at 1 or more, as the level itself has a rate here.
            for (size_t k = l >= kWindow / 2 ? l - kWindow / 2 : 0; k < std::min(s.levels.size(), l + kWindow / 2 + 1);
                 ++k)
                if (!std::isnan(rate[k])) sum += rate[k], ++n;
            Interval w = WilsonInterval(r.wins, played);
            // Columns: level, rate, low and high end of the interval, moving mean. The script
            // picks them by position (1:3:4 for the band, 1:2 for points, 1:5 for the mean), so a
            // new one belongs at the end.
            bandText += fmt::format("{} {:.4f} {:.4f} {:.4f} {:.4f}\n", s.levels[l], rate[l], w.low, w.high, sum / n);
            double mean = static_cast<double>(r.stars) / static_cast<double>(played), sd = 0;
            if (haveStars) {
                const auto& c = x->starCounts[l * bots + bot];
                double sq = 0, m = 0, cnt = 0;
                // Standard deviation from the counts, as the mean of the squares less the square
                // of the mean: one run with 0 stars and one with 3 give 9 / 2 - 1.5 * 1.5 = 2.25,
                // so sd = 1.5. The max() catches a rounding error just below zero, which sqrt
                // would turn into NAN.
                for (int k = 0; k < 4; ++k) cnt += c[k], m += k * c[k], sq += k * k * c[k];
                if (cnt > 0) sd = std::sqrt(std::max(0.0, sq / cnt - (m / cnt) * (m / cnt)));
            }
            starText += fmt::format("{} {:.4f} {:.4f} {:.4f}\n", s.levels[l], mean, std::max(0.0, mean - sd),
                                    std::min(3.0, mean + sd));
        }
        band[bot] = b.Add(bandText);
        stars[bot] = b.Add(starText);
        // Each world's mean as a step over its levels.
        std::string steps;
        for (size_t l = 0; l < s.levels.size();) {
            const int w = WorldOf(s.levels[l]);
            size_t e = l;
            double sum = 0;
            int n = 0;
            // Takes neighbours only, so the levels of one world must stand together in the list.
            // The first pass always matches, hence `e` moves past `l` and the outer loop ends.
            while (e < s.levels.size() && WorldOf(s.levels[e]) == w) {
                if (!std::isnan(rate[e])) sum += rate[e], ++n;
                ++e;
            }
            // A flat line reaching half a level beyond both ends: levels 1 to 100 give 0.5 to
            // 100.5. The single blank line after it makes gnuplot lift the pen, so two worlds are
            // not joined.
            if (n) steps += fmt::format("{} {:.4f}\n{} {:.4f}\n\n", s.levels[l] - 0.5, sum / n, s.levels[e - 1] + 0.5,
                                        sum / n);
            l = e;
        }
        worldMean[bot] = b.Add(steps);
        if (bot == 0 && haveRecords)
            for (int g = 0; g < 5; ++g)
                for (const char* cond : {"score", "targets"}) {
                    std::string pts;
                    for (size_t l = 0; l < s.levels.size(); ++l)
                        if (!std::isnan(rate[l]) && FeatureGroup(x->records[l]) == kGroups[g] &&
                            ConditionOf(x->records[l]) == cond)
                            pts += fmt::format("{} {:.4f}\n", s.levels[l], rate[l]);
                    // A group without points gets neither a block nor an entry in the key.
                    if (pts.empty()) continue;
                    points[0].push_back(b.Add(pts));
                    // Title, colour and point type in one string, split again at the '|' signs
                    // when the plot command is built.
                    pointTitles.push_back(fmt::format("{}: {}, {}|{}|{}", s.bots[0], kGroups[g], cond,
                                                      kGroupColours[g], cond == std::string("score") ? 7 : 9));
                }
    }
    int target = -1;
    if (x && !x->targets.empty()) {
        std::string tt;
        for (auto& [level, rate] : x->targets)
            if (level >= lo && level <= hi) tt += fmt::format("{} {:.4f}\n", level, rate);
        if (!tt.empty()) target = b.Add(tt);
    }

    std::string g;
    g += "set terminal pngcairo size 1600,1000 font 'DejaVu Sans,11'\n";
    g += fmt::format("set output '{}'\n", png);
    g += "set key outside right top spacing 1.1\nset grid ytics\nset border 3\nset tics nomirror\n";
    g += fmt::format("set xrange [{}:{}]\n", lo - 0.5, hi + 0.5);
    // On a short axis a tick at every level keeps gnuplot from choosing steps between whole
    // levels.
    if (hi - lo <= 20) g += "set xtics 1\n";
    g += "set multiplot layout 2,1 title 'Level difficulty: " +
         fmt::format("{} runs per level and bot, seed {}", s.runs, s.seed) + "'\n";
    // Worlds as the game counts them: World 1 holds levels 1-100.
    std::string marks;
    // For levels 95 to 130, World 1 is labelled at (94.5 + 100.5) / 2 = 97.5 and World 2 at (100.5
    // + 130.5) / 2 = 115.5, with one line between them at 100.5. A world that starts at or before
    // the first level gets no line.
    for (int w = (lo - 1) / 100; w * 100 < hi; ++w) {
        if (w * 100 + 1 > lo)
            marks += fmt::format("set arrow from {0}.5, graph 0 to {0}.5, graph 1 nohead dt 2 lc rgb '#888888'\n", w * 100);
        const double from = std::max(lo - 0.5, w * 100 + 0.5), to = std::min(hi + 0.5, w * 100 + 100.5);
        marks += fmt::format("set label 'World {}' at {:.1f}, graph 1.03 center tc rgb '#444444'\n", w + 1,
                             (from + to) / 2);
    }
    auto style = [&](size_t bot) { return kBotColours[bot % 4]; };
    g += marks;
    // Both panels the same width whatever their keys, so their levels line up.
    g += "set lmargin at screen 0.06\nset rmargin at screen 0.76\nset tmargin 3\n";
    g += "set ylabel 'pass rate'\nset yrange [0:1.05]\nset xlabel 'level'\n";
    g += "set style fill transparent solid 0.18 noborder\n";
    std::string plot;
    // The first part opens the plot command and later ones continue it, so `plot` has to be
    // cleared before the second panel.
    auto add = [&](const std::string& part) { plot += (plot.empty() ? "plot " : ", \\\n     ") + part; };
    // gnuplot draws in the order given: the bands come first so that lines and points lie on top
    // of them.
    for (size_t bot = 0; bot < bots; ++bot)
        add(fmt::format("'{}' index {} using 1:3:4 with filledcurves fs transparent solid {} noborder lc rgb '{}' "
                        "title '{}: 95 % interval'",
                        data, band[bot], bot ? "0.10" : "0.20", style(bot), s.bots[bot]));
    // The target under the measured points; over many levels thin and light, so the rates still show.
    if (target >= 0)
        add(fmt::format("'{}' index {} using 1:2 with lines lw {} lc rgb '{}' title '{}'", data, target,
                        hi - lo > 200 ? 1 : 2, hi - lo > 200 ? "#B0000000" : "#000000", x->targetLabel));
    for (size_t i = 0; i < points[0].size(); ++i) {
        auto p1 = pointTitles[i].find('|'), p2 = pointTitles[i].rfind('|');
        add(fmt::format("'{}' index {} using 1:2 with points pt {} ps 1.1 lc rgb '{}' title '{}'", data, points[0][i],
                        pointTitles[i].substr(p2 + 1), pointTitles[i].substr(p1 + 1, p2 - p1 - 1),
                        pointTitles[i].substr(0, p1)));
    }
    for (size_t bot = 0; bot < bots; ++bot) {
        // The first bot's points are already drawn if they were sorted into groups; the other
        // bots, or all of them without records, get plain ones.
        if (bot > 0 || points[0].empty())
            add(fmt::format("'{}' index {} using 1:2 with points pt 7 ps 0.6 lc rgb '{}' notitle", data, band[bot],
                            style(bot)));
        add(fmt::format("'{}' index {} using 1:5 with lines lw 2 lc rgb '{}' title '{}: moving mean of {} levels'", data,
                        band[bot], style(bot), s.bots[bot], kWindow));
        add(fmt::format("'{}' index {} using 1:2 with lines lw 4 dt 2 lc rgb '{}' title '{}: world mean'", data,
                        worldMean[bot], style(bot), s.bots[bot]));
    }
    g += plot + "\n";
    // Arrows and labels last from one panel to the next. Both are cleared here and only the world
    // borders set again, so the world names stand above the upper panel alone.
    g += "unset arrow\nunset label\n";
    for (int w = (lo - 1) / 100; w * 100 < hi; ++w)
        if (w * 100 + 1 > lo)
            g += fmt::format("set arrow from {0}.5, graph 0 to {0}.5, graph 1 nohead dt 2 lc rgb '#888888'\n", w * 100);
    g += "set title 'Stars: the mean of each level, its bar from mean - sd to mean + sd of the runs'\n";
    // The range ends a little above 3, so that a mark at the full three stars is not cut by the
    // edge.
    g += "set ylabel 'stars'\nset yrange [0:3.15]\nset ytics 0,1,3\n";
    plot.clear();
    for (size_t bot = 0; bot < bots; ++bot) {
        if (haveStars)
            add(fmt::format("'{}' index {} using 1:2:3:4 with yerrorbars pt 7 ps 0.6 lc rgb '{}' title '{}'", data,
                            stars[bot], style(bot), s.bots[bot]));
        else
            add(fmt::format("'{}' index {} using 1:2 with points pt 7 ps 0.6 lc rgb '{}' title '{}'", data, stars[bot],
                            style(bot), s.bots[bot]));
    }
    g += plot + "\nunset multiplot\n";
    return g;
}

}  // namespace

// `script` is the path of a script file, not its text. Standard output is thrown away while
// standard error stays open for gnuplot's messages. On success the caller has to wait for the
// returned pid, or the child stays a zombie.
int SpawnGnuplot(const std::string& script) {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("gnuplot"), const_cast<char*>(script.c_str()), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid, "gnuplot", &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

bool RunGnuplot(const std::string& script, std::string& error) {
    const pid_t pid = SpawnGnuplot(script);
    if (pid < 0) {
        error = "gnuplot is not installed (scripts/install-deps installs gnuplot-nox)";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while gnuplot is still running, so EINTR just waits again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) break;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // posix_spawnp may succeed and the program still not start; the child then exits with 127,
        // which therefore means the same as a failed spawn.
        error = WIFEXITED(status) && WEXITSTATUS(status) == 127
                    ? "gnuplot is not installed (scripts/install-deps installs gnuplot-nox)"
                    : "gnuplot failed";
        return false;
    }
    return true;
}

bool PlotDifficulty(const ReportTable& t, const std::string& pngPath, std::string& error, const PlotExtras* extras) {
    // The process id keeps two processes drawing the same picture apart. The temporary files lie
    // beside the target, so the final rename stays within one file system.
    std::string base = pngPath + ".tmp-" + std::to_string(getpid());
    std::string data = base + ".dat", script = base + ".gp", png = base + ".png";
    Blocks blocks;
    const std::string gp = Script(t, extras, data, png, blocks);
    auto write = [&](const std::string& path, const std::string& text) {
        if (engine::WriteFileAtomic(path, text, error)) return true;
        error = path + ": " + error;
        return false;
    };
    // Stops at the first step that fails, so `error` keeps the message of that step.
    bool ok = write(data, blocks.text) && write(script, gp) && RunGnuplot(script, error);
    if (ok && !engine::IsWholePng(png)) {
        // gnuplot says nothing when the disk fills under it.
        error = "gnuplot's picture is not whole (is the disk full?)";
        ok = false;
    }
    if (ok && std::rename(png.c_str(), pngPath.c_str()) != 0) {
        error = "cannot be written";
        ok = false;
    }
    // Runs after success and failure alike. Once the rename has worked the picture's temporary
    // name is gone, and the last remove finds nothing.
    std::remove(data.c_str());
    std::remove(script.c_str());
    std::remove(png.c_str());
    // WriteReport relies on this prefix: it cuts off as many characters as `pngPath` has and puts
    // the final file name there instead.
    if (!ok) error = pngPath + ": " + error;
    return ok;
}

}  // namespace levelgen
