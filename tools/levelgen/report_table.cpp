/*
 * Lays out the work of a report as a flat list of tasks, turns the summed results into CSV text,
 * and reads a totals file back with strict checks. Rows and tasks both run level by level and bot
 * by bot, so the writers look a row up at l * bots + b and the table must hold levels times bots
 * rows. TotalsCsv writes raw integers behind a settings line that ParseTotals takes apart again;
 * rates and means are worked out while writing and are not stored.
 */
#include "tools/levelgen/report_table.h"
#include <fmt/format.h>
#include <sstream>
#include <string_view>
#include "tools/levelgen/stats.h"

namespace levelgen {

void Totals::Add(const Totals& o) {
    runs += o.runs;
    wins += o.wins;
    stars += o.stars;
    movesLeft += o.movesLeft;
    score += o.score;
    frames += o.frames;
    errors += o.errors;
    capHits += o.capHits;
    winScore += o.winScore;
    winScoreSquares += o.winScoreSquares;
}

// Task number i is (l * bots + b) * runs + r: with 2 bots and 100 runs, task 350 is level index 1,
// bot 1, run 50. Shards are ranges of these numbers, so they depend on the loop order.
std::vector<RunTask> AllTasks(const ReportSettings& s) {
    std::vector<RunTask> t;
    t.reserve(s.levels.size() * s.bots.size() * static_cast<size_t>(s.runs));
    for (int l = 0; l < static_cast<int>(s.levels.size()); ++l)
        for (int b = 0; b < static_cast<int>(s.bots.size()); ++b)
            for (int r = 0; r < s.runs; ++r) t.push_back({l, b, r});
    return t;
}

// Multiplying before dividing makes each share begin where the one before it ends: 10 tasks in 3
// shards give [0,3), [3,6) and [6,10). The product count * n must fit in 64 bits.
void ShardRange(int64_t count, int k, int n, int64_t& begin, int64_t& end) {
    begin = count * (k - 1) / n;
    end = count * k / n;
}

// Level and run have different multipliers, so level 2 run 1 and level 1 run 2 start from
// different sums. Changing any step here changes the seeds that an old report seed stands for.
uint64_t RunSeed(uint64_t reportSeed, int level, int run) {
    uint64_t z = reportSeed * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(level) * 0xbf58476d1ce4e5b9ull +
                 static_cast<uint64_t>(run) * 0x94d049bb133111ebull + 0x2545f4914f6cdd1dull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Seeds the command line can take back: --seed S replays a run of the report.
    return z & 0x7fffffffffffffffull;
}

int WorldOf(int level) { return level < 1 ? 0 : (level - 1) / 100; }

namespace {
// ParseTotals compares the second line with this text exactly and reads the columns by position,
// so a new column has to go in here, in TotalsCsv and in the parser together.
constexpr std::string_view kTotalsHeader =
    "level,world,bot,runs,wins,stars,moves_left,score,frames,errors,frame_cap_hits";

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
    return s;
}

// With nothing to divide by, the cell stays empty, which keeps "no data" apart from a real 0.
std::string Ratio(int64_t sum, int64_t n, int decimals) {
    if (n <= 0) return "";
    return fmt::format("{:.{}f}", static_cast<double>(sum) / static_cast<double>(n), decimals);
}
}  // namespace

// The catalogue path with its spaces escaped, so the first line splits on spaces.
static std::string Escaped(const std::string& p) {
    std::string o;
    // The percent sign is escaped too, so a path that already holds "%20" is written as "%2520"
    // and comes back as "%20", not as a space.
    for (char c : p) o += c == ' ' ? std::string("%20") : c == '%' ? std::string("%25") : std::string(1, c);
    return o;
}
static std::string Unescaped(const std::string& p) {
    std::string o;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p.compare(i, 3, "%20") == 0) o += ' ', i += 2;
        else if (p.compare(i, 3, "%25") == 0) o += '%', i += 2;
        else o += p[i];
    }
    return o;
}

// Field reads a value up to the next space, so bot names and the level range must not contain one;
// a comma in a bot name would split it in two.
std::string SettingsKey(const ReportSettings& s) {
    return fmt::format("catalogue={} levels={} level_count={} bots={} runs={} seed={} frames={}", Escaped(s.catalogue),
                       s.levelRange, s.levels.size(), Joined(s.bots), s.runs, s.seed, s.frameCap);
}

std::string ReportCsv(const ReportTable& t) {
    std::string out =
        "level,world,bot,runs,win_rate,mean_stars,mean_moves_left,mean_score,mean_frames,errors,frame_cap_hits\n";
    const auto& s = t.settings;
    for (size_t l = 0; l < s.levels.size(); ++l)
        for (size_t b = 0; b < s.bots.size(); ++b) {
            const Totals& r = t.rows[l * s.bots.size() + b];
            int64_t played = r.runs - r.errors;  // rates and means over the runs that finished
            out +=
                fmt::format("{},{},{},{},{},{},{},{},{},{},{}\n", s.levels[l], WorldOf(s.levels[l]), s.bots[b], r.runs,
                            Ratio(r.wins, played, 3), Ratio(r.stars, played, 2), Ratio(r.movesLeft, played, 2),
                            Ratio(r.score, played, 1), Ratio(r.frames, played, 1), r.errors, r.capHits);
        }
    return out;
}

// Sum of the series p + retry(1-p)p + ...: with p = 0.5 and retry = 0.8 it is 0.5 / 0.6, about
// 0.833. The early return also avoids 0 / 0 when retry is 1.
double EventualPass(double p, double retry) {
    if (p <= 0) return 0;
    return p / (1 - retry * (1 - p));
}

std::string PassCsv(const ReportTable& t) {
    std::string out = "level,world,bot,runs,wins,win_rate,win_low,win_high,attempts_per_win,reach\n";
    const auto& s = t.settings;
    // Running product per bot, printed before the current level is multiplied in: the first level
    // shows 1.0000, and after a pass rate of 0.5 there the second shows 0.8333.
    std::vector<double> reach(s.bots.size(), 1.0);
    for (size_t l = 0; l < s.levels.size(); ++l)
        for (size_t b = 0; b < s.bots.size(); ++b) {
            const Totals& r = t.rows[l * s.bots.size() + b];
            const int64_t played = r.runs - r.errors;
            const Interval ci = WilsonInterval(r.wins, played);
            const double rate = played > 0 ? static_cast<double>(r.wins) / static_cast<double>(played) : 0;
            out += fmt::format("{},{},{},{},{},{},{:.3f},{:.3f},{},{:.4f}\n", s.levels[l], WorldOf(s.levels[l]),
                               s.bots[b], r.runs, r.wins, Ratio(r.wins, played, 3), ci.low, ci.high,
                               Ratio(played, r.wins, 2), reach[b]);
            reach[b] *= EventualPass(rate, kRetryChance);
        }
    return out;
}

std::string TotalsCsv(const ReportTable& t) {
    const auto& s = t.settings;
    std::string out = fmt::format("# levelgen report totals: {} shard={}/{}\n", SettingsKey(s), s.shard, s.shards);
    out += kTotalsHeader;
    out += '\n';
    for (size_t l = 0; l < s.levels.size(); ++l)
        for (size_t b = 0; b < s.bots.size(); ++b) {
            const Totals& r = t.rows[l * s.bots.size() + b];
            out += fmt::format("{},{},{},{},{},{},{},{},{},{},{}\n", s.levels[l], WorldOf(s.levels[l]), s.bots[b],
                               r.runs, r.wins, r.stars, r.movesLeft, r.score, r.frames, r.errors, r.capHits);
        }
    return out;
}

namespace {
// "key=value" out of the first line.
bool Field(const std::string& line, const std::string& key, std::string& value) {
    // The space before and the "=" after make the whole key match, so "levels" is not found inside
    // "level_count". The first key matches too, because a space follows the colon.
    std::string k = " " + key + "=";
    auto at = line.find(k);
    if (at == std::string::npos) return false;
    auto end = line.find(' ', at + k.size());
    value = line.substr(at + k.size(), end == std::string::npos ? std::string::npos : end - at - k.size());
    return true;
}

}  // namespace

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> v;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) v.push_back(cur);
    // getline gives no field after a closing separator, so "a,b," would lose its empty third one.
    // An empty string gives no fields at all.
    if (!s.empty() && s.back() == sep) v.push_back("");
    return v;
}

// stoll stops at the first character it can't use, so "12x" is caught by comparing the length
// used; a value out of range throws and also gives false. v may have been overwritten even then.
bool ToInt64(const std::string& s, int64_t& v) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        v = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size();
}

bool WholeNumber(const std::string& s, long long lo, long long hi, long long& v) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18) return false;
    v = std::stoll(s);
    return v >= lo && v <= hi;
}

// Works on local settings and rows and fills `out` at the very end, so a failed parse leaves it as
// it was. The level numbers are not in the first line: they are rebuilt from the rows, one for
// each group of bots.
bool ParseTotals(const std::string& text, const std::string& file, ReportTable& out, std::string& error) {
    std::istringstream in(text);
    std::string first, header;
    auto fail = [&](const std::string& m) {
        error = file + ": " + m;
        return false;
    };
    if (!std::getline(in, first) || first.rfind("# levelgen report totals:", 0) != 0)
        return fail("not a totals file of levelgen report");
    ReportSettings s;
    std::string v, shard;
    int64_t n = 0;
    if (!Field(first, "catalogue", s.catalogue) || !Field(first, "levels", s.levelRange) || !Field(first, "bots", v) ||
        !Field(first, "shard", shard))
        return fail("first line: settings missing");
    s.catalogue = Unescaped(s.catalogue);
    s.bots = Split(v, ',');
    if (!Field(first, "runs", v) || !ToInt64(v, n) || n < 1 || n > kMaxRuns) return fail("first line: bad runs");
    s.runs = static_cast<int>(n);
    if (!Field(first, "seed", v) || !ToInt64(v, n)) return fail("first line: bad seed");
    s.seed = static_cast<uint64_t>(n);
    if (!Field(first, "frames", v) || !ToInt64(v, n)) return fail("first line: bad frames");
    s.frameCap = static_cast<long>(n);
    int64_t k = 0, of = 0;
    auto slash = shard.find('/');
    if (slash == std::string::npos || !ToInt64(shard.substr(0, slash), k) || !ToInt64(shard.substr(slash + 1), of) ||
        of < 1 || k < 1 || k > of || of > kMaxShards)
        return fail("first line: bad shard");
    s.shard = static_cast<int>(k);
    s.shards = static_cast<int>(of);
    if (!std::getline(in, header) || header != kTotalsHeader) return fail("second line: unexpected columns");
    std::vector<Totals> rows;
    std::string line;
    int lineNo = 2;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        auto c = Split(line, ',');
        int64_t x[11] = {};
        if (c.size() != 11) return fail(fmt::format("line {}: expected 11 columns", lineNo));
        for (size_t i = 0; i < 11; ++i)
            if (i != 2 && !ToInt64(c[i], x[i]))
                return fail(fmt::format("line {}: column {} is not a number", lineNo, i + 1));
        size_t idx = rows.size();
        size_t bot = idx % (s.bots.empty() ? 1 : s.bots.size());
        if (bot == 0 && static_cast<int64_t>(s.levels.size()) >= kMaxLevels)
            return fail(fmt::format("line {}: more than {} levels", lineNo, kMaxLevels));
        if (x[0] < 1 || x[0] > kMaxLevels) return fail(fmt::format("line {}: bad level number", lineNo));
        if (bot == 0) s.levels.push_back(static_cast<int>(x[0]));
        // The first row of a group has just pushed its level, so the level test bites on the
        // group's other rows. It also keeps a file with an empty bot list from indexing s.bots.
        if (s.bots.empty() || c[2] != s.bots[bot] || x[0] != s.levels.back())
            return fail(fmt::format("line {}: rows out of order", lineNo));
        Totals t;
        t.runs = x[3], t.wins = x[4], t.stars = x[5], t.movesLeft = x[6], t.score = x[7], t.frames = x[8];
        t.errors = x[9], t.capHits = x[10];
        // Counts of runs: none negative, none above the runs played, at most 3 stars a run.
        const bool counts = t.runs >= 0 && t.runs <= s.runs && t.wins >= 0 && t.stars >= 0 && t.movesLeft >= 0 &&
                            t.score >= 0 && t.frames >= 0 && t.errors >= 0 && t.capHits >= 0;
        if (!counts || t.wins > t.runs || t.errors > t.runs || t.capHits > t.runs || t.stars > 3 * t.runs)
            return fail(fmt::format("line {}: totals that no runs give", lineNo));
        rows.push_back(t);
    }
    // Catches a last group that is cut short: 3 rows with 2 bots make 2 levels, which need 4 rows.
    if (rows.size() != s.levels.size() * s.bots.size()) return fail("rows missing");
    std::string count;
    // A file cut exactly between two levels passes the test above; the written level count gives
    // it away.
    if (!Field(first, "level_count", count) || count != std::to_string(s.levels.size())) return fail("rows missing");
    out.settings = s;
    out.rows = std::move(rows);
    return true;
}

std::vector<std::string> Warnings(const ReportTable& t) {
    std::vector<std::string> w;
    const auto& s = t.settings;
    for (size_t b = 0; b < s.bots.size(); ++b) {
        if (s.bots[b] != "greedy") continue;
        for (size_t l = 0; l < s.levels.size(); ++l) {
            const Totals& r = t.rows[l * s.bots.size() + b];
            // A level whose runs all ended in errors says nothing about difficulty and gets no
            // warning.
            if (r.runs > r.errors && r.wins == 0)
                w.push_back(fmt::format("level {}: greedy won 0 of {} runs", s.levels[l], r.runs - r.errors));
        }
    }
    return w;
}

}  // namespace levelgen
