// levelgen compare A B --out DIR [--catalogues CA,CB]: two reports of the same
// seed and bots, level by level: the change of pass rate with a two-proportion
// test, the record fields that changed, and each world's summary.
#include <fmt/format.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include "engine/core/atomic_file.h"
#include "engine/core/inspect.h"
#include "tools/levelgen/report_dir.h"
#include "tools/levelgen/report_output.h"
#include "tools/levelgen/report_plot.h"
#include "tools/levelgen/site.h"
#include "tools/levelgen/stats.h"

namespace levelgen {
namespace fs = std::filesystem;
namespace {

// A row counts as significant when its q-value is below this. The plot title in Script spells out
// the 5 %, so the two change together.
constexpr double kFalseDiscovery = 0.05;

int Fail(const std::string& why) {
    std::fprintf(stderr, "levelgen: compare: %s\n", why.c_str());
    return 2;
}

// A CSV field in quotes, with each quote inside doubled: 5" becomes "5""". The changed fields need
// it, as they hold JSON text with its own commas and quotes.
std::string Quoted(const std::string& s) {
    std::string o = "\"";
    for (char c : s) o += c == '"' ? std::string("\"\"") : std::string(1, c);
    return o + "\"";
}

// "movesStart 31->24; scoreToWinStart true->false"
std::string ChangedFields(const puzzle::LevelM3& a, const puzzle::LevelM3& b) {
    // Values are compared as dumped JSON text, over the keys of A; a key that B lacks shows as
    // "missing".
    engine::Json ja = puzzle::JsonOf(a), jb = puzzle::JsonOf(b);
    std::string s;
    for (auto& [key, value] : ja.items()) {
        const std::string va = value.dump(), vb = jb.contains(key) ? jb[key].dump() : "missing";
        if (va != vb) s += fmt::format("{}{} {}->{}", s.empty() ? "" : "; ", key, va, vb);
    }
    return s;
}

// One level played by one bot in both reports: n is the runs that ended without error, w the wins
// among them, a and b the report. p comes from the two-proportion test, q from QValues once all
// rows exist.
struct Row {
    int level = 0;
    size_t bot = 0;
    int64_t na = 0, wa = 0, nb = 0, wb = 0;
    double p = 1, q = 1;
    std::string changed;
    // NAN when no run counts, which keeps "not played" apart from a rate of 0.
    double rate(bool b) const {
        const int64_t n = b ? nb : na;
        return n > 0 ? static_cast<double>(b ? wb : wa) / static_cast<double>(n) : NAN;
    }
};

// Benjamini-Hochberg q-values of the rows' p-values.
void QValues(std::vector<Row>& rows) {
    // Sorts indices, not rows: the CSV, the world summary and the plot rely on the rows staying in
    // level order.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return rows[x].p < rows[y].p; });
    double running = 1;
    for (size_t k = order.size(); k-- > 0;) {
        // Goes from the largest p down, scaling each by count / rank and keeping the smallest
        // value so far, so a smaller p never gets a larger q. For p 0.01, 0.03, 0.04: 0.04 * 3/3 =
        // 0.04, then 0.03 * 3/2 = 0.045 is held at 0.04, then 0.01 * 3/1 = 0.03.
        running = std::min(running, rows[order[k]].p * static_cast<double>(order.size()) / static_cast<double>(k + 1));
        rows[order[k]].q = std::min(1.0, running);
    }
}

// Returns the gnuplot script and fills blocks with the data it plots. The script refers to the
// data by file name and block number, so blocks has to be written to the file named in data before
// gnuplot runs.
std::string Script(const std::vector<Row>& rows, const std::vector<std::string>& bots, const std::string& data,
                   const std::string& png, const std::string& titleA, const std::string& titleB, std::string& blocks) {
    const char* const colours[] = {"#1f6fd1", "#e0662a", "#2a9d4b", "#8e44ad"};
    int lo = rows.empty() ? 1 : rows.front().level, hi = lo;
    for (auto& r : rows) lo = std::min(lo, r.level), hi = std::max(hi, r.level);
    int block = 0;
    auto addBlock = [&](const std::string& text) {
        // Two blank lines start a new data set in gnuplot, and the count returned is the number
        // that "index" takes. An empty set gets a line of nan, since without it the numbers of the
        // later blocks would shift.
        if (block) blocks += "\n\n";
        blocks += text.empty() ? "nan nan nan\n" : text;
        return block++;
    };
    std::string g = "set terminal pngcairo size 1600,900 font 'DejaVu Sans,11'\n";
    g += fmt::format("set output '{}'\nset key outside right top\nset grid ytics\nset border 3\nset tics nomirror\n", png);
    g += fmt::format("set xrange [{}:{}]\nset xlabel 'level'\n", lo - 0.5, hi + 0.5);
    g += "set lmargin at screen 0.06\nset rmargin at screen 0.80\nset tmargin 3\n";
    g += fmt::format("set multiplot layout 2,1 title 'A: {}    B: {}'\n", titleA, titleB);
    std::string bounds;
    // A world is 100 levels, and its border is drawn at the half between two levels. For levels 95
    // to 210 the lines stand at 100.5 and 200.5; world 1 gets none, as its start lies left of the
    // plot.
    for (int w = (lo - 1) / 100; w * 100 < hi; ++w)
        if (w * 100 + 1 > lo)
            bounds += fmt::format("set arrow from {0}.5, graph 0 to {0}.5, graph 1 nohead dt 2 lc rgb '#888888'\n", w * 100);
    g += bounds;
    // Each label sits in the middle of the visible part of its world: for levels 95 to 210, world
    // 1 at 97.5, world 2 at 150.5 and world 3 at 205.5.
    for (int w = (lo - 1) / 100; w * 100 < hi; ++w)
        g += fmt::format("set label 'World {}' at {:.1f}, graph 1.04 center tc rgb '#444444'\n", w + 1,
                         (std::max(lo - 0.5, w * 100 + 0.5) + std::min(hi + 0.5, w * 100 + 100.5)) / 2);
    std::string plotRates = "set ylabel 'pass rate: A hollow, B filled'\nset yrange [0:1.05]\nplot ";
    std::string plotChange =
        "unset label\nset title 'Change B - A (filled: significant at a false discovery rate of 5 %; crosses: the "
        "record changed)'\nset ylabel 'change of pass rate'\nset yrange [-1.1:1.05]\n"
        "plot 0 with lines lc rgb '#999999' notitle";
    std::string changedLevels;
    // Each bot's row of a level carries the same change text, so the first bot's rows are enough.
    // -1.05 puts the cross below the lowest possible change, -1, and still inside the y range.
    for (auto& r : rows)
        if (r.bot == 0 && !r.changed.empty()) changedLevels += fmt::format("{} -1.05\n", r.level);
    for (size_t b = 0; b < bots.size(); ++b) {
        std::string ab, sig, plain;
        for (auto& r : rows) {
            if (r.bot != b) continue;
            const double ra = r.rate(false), rb = r.rate(true);
            ab += fmt::format("{} {:.4f} {:.4f}\n", r.level, ra, rb);
            (r.q < kFalseDiscovery ? sig : plain) += fmt::format("{} {:.4f}\n", r.level, rb - ra);
        }
        // Three blocks per bot, added even when empty, so that each plot below has an index to
        // name.
        const int iab = addBlock(ab), isig = addBlock(sig), iplain = addBlock(plain);
        // The colours repeat from the fifth bot on.
        const char* c = colours[b % 4];
        // The vector is a vertical line at the level from A's rate to B's, as its x step is 0 and
        // its y step column 3 minus column 2.
        plotRates += fmt::format(
            "{0}'{1}' index {2} using 1:2:(0):($3-$2) with vectors nohead lw 1.5 lc rgb '{3}' notitle, "
            "'{1}' index {2} using 1:2 with points pt 6 ps 0.7 lc rgb '{3}' title '{4} A', "
            "'{1}' index {2} using 1:3 with points pt 7 ps 0.7 lc rgb '{3}' title '{4} B'",
            b ? ", " : "", data, iab, c, bots[b]);
        plotChange += fmt::format(
            ", '{0}' index {1} using 1:2 with points pt 7 ps 0.8 lc rgb '{3}' title '{4}: significant', '{0}' index {2} "
            "using 1:2 with points pt 6 ps 0.6 lc rgb '{3}' title '{4}: within chance'",
            data, isig, iplain, c, bots[b]);
    }
    if (!changedLevels.empty())
        plotChange += fmt::format(", '{}' index {} using 1:2 with points pt 2 ps 0.6 lc rgb '#444444' title 'record changed'",
                                  data, addBlock(changedLevels));
    g += plotRates + "\n" + plotChange + "\nunset multiplot\n";
    return g;
}

}  // namespace

int CompareVerb(const std::vector<std::string>& args) {
    std::vector<std::string> dirs, catalogues;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // rfind from position 0 tests the prefix alone, so a single dash still counts as a report
        // folder.
        if (a.rfind("--", 0) != 0) {
            dirs.push_back(a);
            continue;
        }
        // Each option takes a value, so this is checked before the option's name is.
        if (i + 1 >= args.size()) return Fail(a + ": needs a value");
        const std::string& v = args[++i];
        if (a == "--out") {
            out = v;
        } else if (a == "--catalogues") {
            // Splits at the first comma, so A's path can't hold one: "a,b,c" gives "a" and "b,c".
            // Both halves must have text.
            auto comma = v.find(',');
            if (comma == std::string::npos || comma == 0 || comma + 1 == v.size())
                return Fail("--catalogues " + v + ": expected CATALOGUE_A,CATALOGUE_B");
            catalogues = {v.substr(0, comma), v.substr(comma + 1)};
        } else {
            return Fail(a + ": unknown option (usage: levelgen compare A B --out DIR [--catalogues CA,CB])");
        }
    }
    if (dirs.size() != 2 || out.empty())
        return Fail("usage: levelgen compare A B --out DIR [--catalogues CA,CB]");
    LoadedReport rep[2];
    for (int k = 0; k < 2; ++k) {
        std::string totals, err;
        ReportTable t;
        // The catalogue the report names, unless one is given.
        std::string cat = catalogues.empty() ? "" : catalogues[static_cast<size_t>(k)];
        // Failing to read the name here is not final: cat stays empty, LoadReport gets a
        // placeholder path, and its error is the one shown, with the hint to give the catalogues.
        if (cat.empty() && ReadWholeFile((fs::path(dirs[k]) / "totals.csv").string(), totals) &&
            ParseTotals(totals, dirs[k], t, err))
            cat = t.settings.catalogue;
        if (!LoadReport(dirs[k], cat.empty() ? dirs[k] + "/(catalogue)" : cat, rep[k], err))
            return Fail(err + (catalogues.empty() ? " (give the catalogues with --catalogues CA,CB)" : ""));
    }
    const ReportSettings &sa = rep[0].table.settings, &sb = rep[1].table.settings;
    // Seed, bots and frame cap must agree for the rates to be comparable. The number of runs may
    // differ, as the test takes both sample sizes.
    if (sa.seed != sb.seed)
        return Fail(fmt::format("{} and {}: reports of different seeds ({} and {}); compare reports of one seed",
                                dirs[0], dirs[1], sa.seed, sb.seed));
    // The order of the bots counts as well, since one bot index is used for the rows of both
    // reports below.
    if (sa.bots != sb.bots) return Fail(dirs[0] + " and " + dirs[1] + ": reports of different bots");
    if (sa.frameCap != sb.frameCap)
        return Fail(fmt::format("{} and {}: reports of different frame caps ({} and {})", dirs[0], dirs[1],
                                sa.frameCap, sb.frameCap));
    std::vector<Row> rows;
    const size_t bots = sa.bots.size();
    for (size_t la = 0; la < sa.levels.size(); ++la) {
        // Levels are matched by number, not by position, so reports of different ranges are
        // compared where they overlap; a level in just one of them is left out.
        auto it = std::find(sb.levels.begin(), sb.levels.end(), sa.levels[la]);
        if (it == sb.levels.end()) continue;
        const size_t lb = static_cast<size_t>(it - sb.levels.begin());
        const std::string changed = ChangedFields(rep[0].records[la], rep[1].records[lb]);
        for (size_t b = 0; b < bots; ++b) {
            // Table rows run level by level with one row per bot: with 2 bots, bot 1 of the fourth
            // level is row 3 * 2 + 1 = 7.
            const Totals &ta = rep[0].table.rows[la * bots + b], &tb = rep[1].table.rows[lb * bots + b];
            Row r;
            r.level = sa.levels[la], r.bot = b, r.changed = changed;
            // Runs that ended in an error say nothing about the level and leave the sample.
            r.na = ta.runs - ta.errors, r.wa = ta.wins, r.nb = tb.runs - tb.errors, r.wb = tb.wins;
            r.p = TwoProportionP(r.wa, r.na, r.wb, r.nb);
            rows.push_back(r);
        }
    }
    // Also covers reports without bots, so the division by bots at the end can't be by zero.
    if (rows.empty()) return Fail(dirs[0] + " and " + dirs[1] + ": no level in both reports");
    // Has to see all levels and bots at once, as the q-value of a row depends on how many rows
    // were tested.
    QValues(rows);

    std::string csv = "level,world,bot,runs_a,wins_a,rate_a,runs_b,wins_b,rate_b,change,p_value,q_value,significant,"
                      "changed_fields\n";
    // A rate without runs becomes an empty cell, and so does a change with such a rate on either
    // side.
    auto num = [](double v) { return std::isnan(v) ? std::string() : fmt::format("{:.3f}", v); };
    for (auto& r : rows)
        csv += fmt::format("{},{},{},{},{},{},{},{},{},{},{:.4g},{:.4g},{},{}\n", r.level, GameWorld(r.level),
                           sa.bots[r.bot], r.na, r.wa, num(r.rate(false)), r.nb, r.wb, num(r.rate(true)),
                           num(r.rate(true) - r.rate(false)), r.p, r.q, r.q < kFalseDiscovery ? "yes" : "no",
                           Quoted(r.changed));
    // Each world: mean rates, levels up and down beyond chance, levels whose record changed.
    std::string worlds = "world,bot,levels,mean_rate_a,mean_rate_b,change,significantly_up,significantly_down,"
                         "records_changed\n";
    std::string table = fmt::format("{:<9} {:<8} {:>6} {:>7} {:>7} {:>7} {:>5} {:>5} {:>8}\n", "world", "bot",
                                    "levels", "rate A", "rate B", "change", "up", "down", "changed");
    // For each bot, skips to its next row, then takes in the whole stretch of rows of the same
    // world, passing over the other bots. This needs the rows of a world to be adjacent; a world
    // split in two would get two lines.
    for (size_t b = 0; b < bots; ++b)
        for (size_t i = 0; i < rows.size();) {
            while (i < rows.size() && rows[i].bot != b) ++i;
            if (i >= rows.size()) break;
            const int w = GameWorld(rows[i].level);
            double sumA = 0, sumB = 0;
            int n = 0, nA = 0, nB = 0, up = 0, down = 0, changed = 0;
            for (; i < rows.size() && GameWorld(rows[i].level) == w; ++i) {
                const Row& r = rows[i];
                if (r.bot != b) continue;
                ++n;
                // The mean is over levels, each weighing the same however many runs it had. A
                // level without runs in one report is left out of that report's mean alone, hence
                // the separate counts.
                if (r.na > 0) sumA += r.rate(false), ++nA;
                if (r.nb > 0) sumB += r.rate(true), ++nB;
                if (r.q < kFalseDiscovery) (r.rate(true) > r.rate(false) ? up : down) += 1;
                changed += !r.changed.empty();
            }
            const double ma = nA ? sumA / nA : NAN, mb = nB ? sumB / nB : NAN;
            worlds += fmt::format("{},{},{},{},{},{},{},{},{}\n", w, sa.bots[b], n, num(ma), num(mb), num(mb - ma), up,
                                  down, changed);
            table += fmt::format("{:<9} {:<8} {:>6} {:>7} {:>7} {:>7} {:>5} {:>5} {:>8}\n", "World " + std::to_string(w),
                                 sa.bots[b], n, num(ma), num(mb), num(mb - ma), up, down, changed);
        }

    std::string err;
    // Reached after both reports are loaded and compared, so unusable input leaves no output
    // folder behind.
    if (!PrepareDirectory(out, err)) return Fail(err);
    // The process id keeps two compares into one folder apart. Lying in the output folder, the
    // picture can be renamed into place without crossing file systems.
    const std::string base = out + "/compare.tmp-" + std::to_string(getpid());
    std::string blocks;
    const std::string gp = Script(rows, sa.bots, base + ".dat", base + ".png", dirs[0], dirs[1], blocks);
    // The chain stops at the first step that fails, and err then tells about that step.
    bool ok = engine::WriteFileAtomic(base + ".dat", blocks, err) && engine::WriteFileAtomic(base + ".gp", gp, err) &&
              RunGnuplot(base + ".gp", err);
    ok = ok && engine::WriteFileAtomic(out + "/compare.csv", csv, err) &&
         engine::WriteFileAtomic(out + "/worlds.csv", worlds, err);
    // The picture takes its final name last, after gnuplot and both CSV files have succeeded.
    if (ok && std::rename((base + ".png").c_str(), (out + "/compare.png").c_str()) != 0) ok = false, err = "compare.png: cannot be written";
    // Runs on failure too. After a good rename the .png is no longer there, and the failed remove
    // is ignored.
    for (const char* ext : {".dat", ".gp", ".png"}) std::remove((base + ext).c_str());
    if (!ok) {
        std::fprintf(stderr, "levelgen: compare: %s\n", err.c_str());
        return 1;
    }
    std::fwrite(table.data(), 1, table.size(), stdout);
    // Each shared level gave one row per bot, so rows / bots is the number of levels.
    std::fprintf(stderr, "levelgen: compare of %zu levels written to %s (compare.csv, worlds.csv, compare.png)\n",
                 rows.size() / bots, out.c_str());
    return 0;
}

}  // namespace levelgen
