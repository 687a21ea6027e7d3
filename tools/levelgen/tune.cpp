#include "tools/levelgen/tune.h"
#include <fmt/format.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include "engine/core/atomic_file.h"
#include "levels/catalogue.h"
#include "levels/level_generate.h"
#include "puzzle/bots/bot.h"
#include "tools/levelgen/check.h"
#include "tools/levelgen/report_workers.h"
#include "tools/levelgen/tune_curve.h"

namespace levelgen {
namespace {

constexpr long kFrameCap = 60L * 60 * 10;  // ten minutes of play, as the report
constexpr int kMostMoves = 100;             // the derivation's own cap
constexpr int kFewestPercent = 5;           // targets are never scaled below this share
constexpr double kFirstStar = 0.4;          // the game scene's k1

int Usage(const std::string& why) {
    std::fprintf(stderr, "levelgen: tune: %s (levelgen --help shows the usage)\n", why.c_str());
    return 2;
}

struct Probe {
    int moves = 0, percent = 100;
    Totals totals;
    double pass() const { return totals.runs > 0 ? static_cast<double>(totals.wins) / totals.runs : 0; }
};

// The search of one level: moves first (the pass rate grows with them), then,
// at the most moves, the share of the targets.
struct Search {
    int index = 0;  // into the catalogue
    double target = 0;
    int moves = 0, percent = 100;  // the next probe
    std::vector<Probe> probes;
    int hard = 0, easy = 0;  // moves measured too hard / too easy (0: none yet)
    int hardPercent = 0, easyPercent = 0;
    int fewest = 0;          // the fewest moves with which `levelgen check` finds no wall
    bool targets = false;    // searching the share of the targets
    bool done = false;

    const Probe& Best() const {
        const Probe* best = &probes.front();
        for (const Probe& p : probes)
            if (std::abs(p.pass() - target) < std::abs(best->pass() - target) - 1e-12) best = &p;
        return *best;
    }

    // After the probe at (moves, percent) was played: where to look next.
    void Next(double band) {
        const double p = probes.back().pass();
        if (std::abs(p - target) <= band) {
            done = true;
            return;
        }
        const bool tooHard = p < target;
        if (!targets) {
            if (tooHard) hard = std::max(hard, moves);
            else easy = easy == 0 ? moves : std::min(easy, moves);
            if (tooHard && moves >= kMostMoves) {
                // At the most moves and still too hard: ask for less.
                targets = true;
                hardPercent = percent;
                percent = std::max(kFewestPercent, percent / 2);
                if (percent == hardPercent) done = true;
                return;
            }
            int next;
            if (hard > 0 && easy > 0) next = (hard + easy) / 2;
            else if (tooHard) next = std::min(kMostMoves, moves + std::max(2, moves / 2));
            else next = std::max(fewest, moves - std::max(2, moves / 3));
            if (next == moves || next == hard || next == easy) done = true;
            else moves = next;
            return;
        }
        if (tooHard) hardPercent = percent;
        else easyPercent = percent;
        int next = easyPercent > 0 ? (hardPercent + easyPercent) / 2 : std::max(kFewestPercent, percent / 2);
        if (next == percent || next == easyPercent || next == hardPercent) done = true;
        else percent = next;
    }
};

std::string Targets(const puzzle::LevelM3& l) {
    std::string s;
    for (int v : l.needFigureStart) s += fmt::format("{}{}", s.empty() ? "" : ",", v);
    return fmt::format("[{}]", s);
}

void Changes(const puzzle::LevelM3& a, const puzzle::LevelM3& b, double passA, double passB,
             std::vector<TuneChange>& out) {
    auto add = [&](const char* f, std::string x, std::string y) {
        if (x != y) out.push_back({a.levelGame, f, x, y, passA, passB});
    };
    add("movesStart", std::to_string(a.movesStart), std::to_string(b.movesStart));
    add("winScoreStart", std::to_string(a.winScoreStart), std::to_string(b.winScoreStart));
    add("needFigureStart", Targets(a), Targets(b));
    add("ringsStart", std::to_string(a.ringsStart), std::to_string(b.ringsStart));
}

// Walls that moves and targets decide (the first star is the tuner's own choice).
bool NoWall(const puzzle::LevelM3& l, const PlayRates& play) {
    for (const Wall& w : CheckLevels({l}, play).walls)
        if (w.what != "stars") return false;
    return true;
}

}  // namespace

void FewestMovesAndShare(const puzzle::LevelM3& record, const PlayRates& play, int& moves, int& percent) {
    percent = 100;
    for (moves = puzzle::LevelGenerate::kFewestMoves; moves < kMostMoves; ++moves)
        if (NoWall(Adjusted(record, moves, 100), play)) return;
    while (percent > kFewestPercent && !NoWall(Adjusted(record, kMostMoves, percent), play)) --percent;
}

puzzle::LevelM3 Adjusted(const puzzle::LevelM3& record, int moves, int percent) {
    puzzle::LevelM3 l = record;
    l.movesStart = moves;
    std::vector<int> need = record.needFigureStart.view();
    auto scale = [percent](int v) { return v <= 0 ? v : std::max(1, (v * percent + 50) / 100); };
    for (int& v : need) v = scale(v);
    l.needFigureStart = puzzle::SharedList<int>(need);
    l.ringsStart = scale(record.ringsStart);
    if (record.scoreToWinStart) l.winScoreStart = scale(record.winScoreStart);
    return l;
}

int StarReference(const Totals& t) {
    if (t.wins <= 0) return 0;
    const double n = static_cast<double>(t.wins);
    const double mean = static_cast<double>(t.winScore) / n;
    const double sd = std::sqrt(std::max(0.0, static_cast<double>(t.winScoreSquares) / n - mean * mean));
    // About 19 wins in 20 score more than `low`: it earns the first star.
    const double low = std::max(mean - 1.645 * sd, 0.25 * mean);
    const double reference = std::min(low / kFirstStar, mean + 2 * sd);
    return std::max(1, static_cast<int>(std::floor(reference)));
}

std::string TuneDiff(const std::string& header, const std::vector<TuneChange>& changes) {
    std::string s = "# " + header + "\n";
    s += fmt::format("{:>6}  {:<16} {:>24} {:>24}  {:>11}  {:>10}\n", "level", "field", "before", "after",
                     "pass_before", "pass_after");
    for (const TuneChange& c : changes)
        s += fmt::format("{:>6}  {:<16} {:>24} {:>24}  {:>11.2f}  {:>10.2f}\n", c.level, c.field, c.before, c.after,
                         c.passBefore, c.passAfter);
    return s;
}

int TuneVerb(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string out, diff, bot = "greedy", range;
    long long runs = 50, seed = 1, jobs = CoreCount(), frames = kFrameCap, from = 1, to = 1000000, v = 0;
    double band = 0.05;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            files.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) return Usage(a + ": needs a value");
        const std::string& val = args[++i];
        if (a == "--out") out = val;
        else if (a == "--diff") diff = val;
        else if (a == "--bot") bot = val;
        else if (a == "--runs") {
            if (!WholeNumber(val, 1, 100000, runs)) return Usage("--runs " + val + ": expected a whole number from 1");
        } else if (a == "--seed") {
            if (!WholeNumber(val, 0, kAnyWhole, seed)) return Usage("--seed " + val + ": expected a whole number");
        } else if (a == "--jobs") {
            if (!WholeNumber(val, 1, 4096, jobs)) return Usage("--jobs " + val + ": expected a whole number from 1");
        } else if (a == "--frames") {
            if (!WholeNumber(val, 1, 100000000, frames)) return Usage("--frames " + val + ": expected a whole number");
        } else if (a == "--band") {
            char* end = nullptr;
            band = std::strtod(val.c_str(), &end);
            if (val.empty() || !end || *end || !(band > 0 && band < 1)) return Usage("--band " + val + ": expected 0 < B < 1");
        } else if (a == "--levels") {
            auto dash = val.find('-');
            if (dash == std::string::npos || !WholeNumber(val.substr(0, dash), 1, 1000000, from) ||
                !WholeNumber(val.substr(dash + 1), 1, 1000000, to) || from > to)
                return Usage("--levels " + val + ": expected A-B, for example 1-100");
            range = val;
        } else {
            return Usage(a + ": unknown option");
        }
    }
    (void)v;
    if (files.size() != 2) return Usage("expected RAW and TARGET");
    if (out.empty()) return Usage("--out is missing");
    if (!puzzle::bots::MakeBot(bot, 0)) return Usage("--bot " + bot + ": unknown bot");
    if (diff.empty()) {
        const bool json = out.size() > 5 && out.compare(out.size() - 5, 5, ".json") == 0;
        diff = fmt::format("{}-tune.txt", json ? out.substr(0, out.size() - 5) : out);
    }
    puzzle::Catalogue cat;
    std::string error;
    if (!puzzle::ReadCatalogueFile(files[0], cat, error)) {
        std::fprintf(stderr, "levelgen: %s: %s\n", files[0].c_str(), error.c_str());
        return 2;
    }
    std::string curveText;
    {
        std::ifstream in(files[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "levelgen: %s: cannot be read\n", files[1].c_str());
            return 2;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        curveText = ss.str();
    }
    TargetCurve curve;
    if (!ParseTargetCurve(curveText, curve, error)) {
        std::fprintf(stderr, "levelgen: %s: %s\n", files[1].c_str(), error.c_str());
        return 2;
    }

    const PlayRates play = MeasuredPlayRates();
    std::vector<Search> searches;
    for (size_t i = 0; i < cat.levels.size(); ++i) {
        const puzzle::LevelM3& l = cat.levels[i];
        Search s;
        s.index = static_cast<int>(i);
        if (l.levelGame < from || l.levelGame > to || !curve.Target(l.levelGame, s.target)) continue;
        FewestMovesAndShare(l, play, s.fewest, s.percent);
        s.moves = std::clamp(l.movesStart, s.fewest, kMostMoves);
        searches.push_back(s);
    }
    if (searches.empty()) return Usage(fmt::format("{}: no level to tune{}", files[0], range.empty() ? "" : " in " + range));

    BootForRuns();
    PlayOptions po;
    po.jobs = static_cast<int>(jobs);
    po.progress = isatty(2) != 0;
    for (int round = 1;; ++round) {
        std::vector<Search*> open;
        for (Search& s : searches)
            if (!s.done) open.push_back(&s);
        if (open.empty()) break;
        if (po.progress) std::fprintf(stderr, "round %d: %zu levels\n", round, open.size());
        ReportTable table;
        table.settings.catalogue = files[0];
        table.settings.bots = {bot};
        table.settings.runs = static_cast<int>(runs);
        table.settings.seed = static_cast<uint64_t>(seed);
        table.settings.frameCap = static_cast<long>(frames);
        std::vector<puzzle::LevelM3> records;
        for (Search* s : open) {
            records.push_back(Adjusted(cat.levels[static_cast<size_t>(s->index)], s->moves, s->percent));
            table.settings.levels.push_back(records.back().levelGame);
        }
        table.rows.assign(records.size(), Totals{});
        std::vector<RunTask> tasks = AllTasks(table.settings);
        PlayEnd e = PlayTasks(records, tasks, 0, static_cast<int64_t>(tasks.size()), po, table);
        if (e == PlayEnd::Interrupted) {
            std::fprintf(stderr, "levelgen: tune: interrupted; nothing written\n");
            return 130;
        }
        if (e == PlayEnd::Failed) {
            std::fprintf(stderr, "levelgen: tune: the workers stopped before the work was done; nothing written\n");
            return 1;
        }
        for (size_t i = 0; i < open.size(); ++i) {
            Search& s = *open[i];
            s.probes.push_back({s.moves, s.percent, table.rows[i]});
            s.Next(band);
        }
    }

    std::vector<TuneChange> changes;
    puzzle::Catalogue tuned = cat;
    int inBand = 0;
    for (const Search& s : searches) {
        const puzzle::LevelM3& raw = cat.levels[static_cast<size_t>(s.index)];
        const Probe& best = s.Best();
        puzzle::LevelM3 l = Adjusted(raw, best.moves, best.percent);
        if (!l.scoreToWinStart) {
            if (int ref = StarReference(best.totals); ref > 0) l.winScoreStart = ref;
            // Never beyond the first star's reach as levelgen check sees it, won or not.
            const double most = play.points * l.movesStart / kFirstStar;
            l.winScoreStart = std::min(l.winScoreStart, static_cast<int>(std::floor(most)));
        }
        if (std::abs(best.pass() - s.target) <= band) ++inBand;
        Changes(raw, l, s.probes.front().pass(), best.pass(), changes);
        tuned.levels[static_cast<size_t>(s.index)] = l;
    }
    const std::string header =
        fmt::format("levelgen tune {} {} --bot {} --runs {} --seed {} --band {}{}: {} levels tuned, {} within the band",
                    files[0], files[1], bot, runs, seed, band, range.empty() ? "" : " --levels " + range,
                    searches.size(), inBand);
    if (!engine::WriteFileAtomic(out, puzzle::CatalogueText(tuned), error)) {
        std::fprintf(stderr, "levelgen: %s: %s\n", out.c_str(), error.c_str());
        return 2;
    }
    if (!engine::WriteFileAtomic(diff, TuneDiff(header, changes), error)) {
        std::fprintf(stderr, "levelgen: %s: %s\n", diff.c_str(), error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace levelgen
