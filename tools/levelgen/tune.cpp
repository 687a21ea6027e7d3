/*
 * Tunes levels until a bot's pass rate comes close to a target curve, then sets the scores at
 * which stars are earned. TuneVerb reads the catalogue and the curve and makes one Search for each
 * level chosen. In rounds, each open Search names one setting of moves and target share, Adjusted
 * turns it into a record, all are played together, and the results tell each Search where to look
 * next. The best probe becomes the level's record, and a second bot's runs help SkillStarReference
 * pick its star score. Output is written after all play, so an interrupted run writes nothing.
 */
#include "tools/levelgen/tune.h"
#include <fmt/format.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>
#include "engine/core/atomic_file.h"
#include "levels/catalogue.h"
#include "levels/level_generate.h"
#include "puzzle/bots/bot.h"
#include "puzzle/scene_game.h"
#include "tools/levelgen/check.h"
#include "tools/levelgen/report_workers.h"
#include "tools/levelgen/tune_curve.h"

namespace levelgen {
namespace {

constexpr int kMostMoves = 100;             // the derivation's own cap
// Scale with it the lower end of the share search: reaching it without a new value to try ends the
// search.
constexpr int kFewestPercent = 5;           // targets are never scaled below this share
constexpr int kPercentStep = 15;            // the first step down in the targets between two moves
constexpr double kNearBand = 0.1;           // what a level's pass rate must come within, at the least
// Both shares are floats because StarsOf compares in single precision. With a double 0.7 a score
// of 7 out of 10 would lose its second star, as the float quotient lies just below it.
constexpr float kFirstStar = puzzle::kFirstStarShare;
constexpr float kSecondStar = puzzle::kSecondStarShare;
constexpr double kStarredWins = 0.95;       // the share of a tuned bot's wins that earns a star

// Hands back status 2, so a caller can report and leave in one return statement.
int Usage(const std::string& why) {
    std::fprintf(stderr, "levelgen: tune: %s (levelgen --help shows the usage)\n", why.c_str());
    return 2;
}

// Walls that moves and targets decide (the first star is the tuner's own choice).
bool NoWall(const puzzle::LevelM3& l, const PlayRates& play) {
    for (const Wall& w : CheckLevels({l}, play).walls)
        if (w.what != "stars") return false;
    return true;
}

// One setting that was played, with its result. The single runs are kept beside the totals because
// the star reference needs each score, not just sums.
struct Probe {
    int moves = 0, percent = 100;
    Totals totals;
    std::vector<RunScore> runs;  // every run's end, in run order
    // Gives 0 when nothing was played, which also avoids dividing by zero.
    double pass() const { return totals.runs > 0 ? static_cast<double>(totals.wins) / totals.runs : 0; }
};

// The search of one level: moves first (the pass rate grows with them), then,
// at the most moves, the share of the targets.
struct Search {
    int index = 0;  // into the catalogue
    double target = 0;
    // Set by whichever step chose the next setting; the main loop plays exactly this pair and
    // files the result under it.
    int moves = 0, percent = 100;  // the next probe
    std::vector<Probe> probes;
    // The bracket around the target: hard is the largest number of moves found too hard, easy the
    // smallest found too easy. As pass rates are samples, the two can meet or cross, and Next has
    // to cope with that.
    int hard = 0, easy = 0;  // moves measured too hard / too easy (0: none yet)
    // The same for the share, but the other way round: a larger share is harder, so hardPercent
    // normally lies above easyPercent.
    int hardPercent = 0, easyPercent = 0;
    int fewest = 0;          // the fewest moves with which `levelgen check` finds no wall
    bool targets = false;    // searching the share of the targets
    bool done = false;
    // Neighbours of the best probe still to try when the search ended more
    // than kNearBand from the target (then `rescue` is set).
    std::vector<std::pair<int, int>> neighbours;
    bool rescue = false;

    bool Probed(int m, int p) const {
        for (const Probe& x : probes)
            if (x.moves == m && x.percent == p) return true;
        return false;
    }

    // One probe's pass rate is a sample of its runs: near a jump, the moves or
    // the share beside the best one may land nearer. Each is tried in turn
    // (those levelgen check finds a wall in are left out) until one lies
    // within kNearBand or none is left.
    void StartRescue(const puzzle::LevelM3& raw, const PlayRates& rates) {
        rescue = true;
        // Best returns a reference into probes, so the moves and share are copied and nothing is
        // added to probes here.
        const Probe& best = Best();
        const int m = best.moves, p = best.percent;
        const int d = best.pass() < target ? 1 : -1;  // toward easier: more moves, a smaller share
        // Ordered from small changes to large ones. From 20 moves and 100 percent, too hard, the
        // candidates are 21/100, 20/95, 22/100, 20/90, 21/95, 20/85, 23/100 and 20/80. For a level
        // that is too easy d is -1 and each step turns round.
        const std::pair<int, int> steps[] = {{d, 0},      {0, -5 * d},  {2 * d, 0},  {0, -10 * d},
                                             {d, -5 * d}, {0, -15 * d}, {3 * d, 0}, {0, -20 * d}};
        for (auto [dm, dp] : steps) {
            const int nm = m + dm, np = p + dp;
            // A setting already played is skipped: playing it again would cost a round and add
            // nothing to the choice of neighbours.
            if (nm < fewest || nm > kMostMoves || np < kFewestPercent || Probed(nm, np)) continue;
            if (!NoWall(Adjusted(raw, nm, np), rates)) continue;
            neighbours.emplace_back(nm, np);
        }
        NextNeighbour();
    }
    // Loads the next setting to play. Next had already marked the search as done when the rescue
    // began, so done must be cleared here or the main loop would never play the neighbour.
    void NextNeighbour() {
        if (neighbours.empty()) {
            done = true;
            return;
        }
        done = false;
        std::tie(moves, percent) = neighbours.front();
        neighbours.erase(neighbours.begin());
    }
    // Judges the best probe so far, not the latest. The slack covers rounding: 0.4 - 0.3 comes out
    // just above 0.1 in double precision and should still count.
    bool Near() const { return std::abs(Best().pass() - target) <= kNearBand + 1e-9; }

    // Needs at least one probe. On equal distance the earlier probe stays, since a later one must
    // be nearer by more than 1e-12.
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
            // Taking the maximum and minimum keeps the bracket at its tightest, whatever order the
            // probes came in.
            if (tooHard) hard = std::max(hard, moves);
            else easy = easy == 0 ? moves : std::min(easy, moves);
            if (tooHard && moves >= kMostMoves) {
                // At the most moves and still too hard: ask for less.
                targets = true;
                hardPercent = percent;
                // Halved from where the share stands, for example 100 to 50. At the lowest share
                // the value does not change, and the search ends with what it has.
                percent = std::max(kFewestPercent, percent / 2);
                if (percent == hardPercent) done = true;
                return;
            }
            int next;
            // With both bounds known, take the middle; until then step out from the current moves,
            // at least 2 at a time. Too hard goes up by half, 20 to 30 to 45; too easy goes down
            // by a third, 30 to 20, but not below fewest.
            if (hard > 0 && easy > 0) next = (hard + easy) / 2;
            else if (tooHard) next = std::min(kMostMoves, moves + std::max(2, moves / 2));
            else next = std::max(fewest, moves - std::max(2, moves / 3));
            // Only a value that is not yet a bound brings something new. With hard 20 and easy 21
            // the middle is 20 again, and control falls through.
            if (next != moves && next != hard && next != easy) {
                moves = next;
                return;
            }
            // Ends the search when nothing was ever too hard, so even the fewest moves are too
            // easy, or when noise made the bounds meet or cross. Going on to the share makes sense
            // just when the bounds are neighbours.
            if (hard == 0 || easy != hard + 1) {
                done = true;
                return;
            }
            // One move more jumps from too hard to too easy: the harder
            // moves, with a little less asked.
            targets = true;
            // Back to the harder of the two neighbours, since lowering the share can only make a
            // level easier. From 100 percent the first try is 85.
            moves = hard;
            hardPercent = percent;
            percent = std::max(kFewestPercent, percent - kPercentStep);
            if (percent == hardPercent) done = true;
            return;
        }
        if (tooHard) hardPercent = percent;
        else easyPercent = percent;
        // Middle of the bracket once some share was too easy. Until then go down by halves at the
        // most moves, where the way may be long, or by 15 points between two neighbouring moves:
        // 100, 85, 70. If 70 is too easy, 77 follows.
        int next = easyPercent > 0              ? (hardPercent + easyPercent) / 2
                   : moves >= kMostMoves        ? std::max(kFewestPercent, percent / 2)
                                                : std::max(kFewestPercent, percent - kPercentStep);
        // Integer halving ends on a bound: hard 78 and easy 77 give 77 again, so there is no share
        // left between them.
        if (next == percent || next == easyPercent || next == hardPercent) done = true;
        else percent = next;
    }
};

// Text such as [40,-1,3], used both to compare two records' targets and to print them in the diff.
std::string Targets(const puzzle::LevelM3& l) {
    std::string s;
    for (int v : l.needFigureStart) s += fmt::format("{}{}", s.empty() ? "" : ",", v);
    return fmt::format("[{}]", s);
}

// Adds one entry for each field whose text differs, so an unchanged level leaves no line in the
// diff. All entries of a level carry the same two pass rates.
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

}  // namespace

// Tries the moves upward at full targets, so the first number without a wall is the fewest. If
// none below 100 will do, moves ends at 100 and the share goes down a point at a time until the
// wall is gone or 5 percent is reached. A share below 100 therefore always comes with 100 moves.
void FewestMovesAndShare(const puzzle::LevelM3& record, const PlayRates& play, int& moves, int& percent) {
    percent = 100;
    for (moves = puzzle::LevelGenerate::kFewestMoves; moves < kMostMoves; ++moves)
        if (NoWall(Adjusted(record, moves, 100), play)) return;
    while (percent > kFewestPercent && !NoWall(Adjusted(record, kMostMoves, percent), play)) --percent;
}

puzzle::LevelM3 Adjusted(const puzzle::LevelM3& record, int moves, int percent) {
    puzzle::LevelM3 l = record;
    l.movesStart = moves;
    // Scales a copy and builds a new list from it, so the catalogue's record keeps its own
    // numbers; later probes of the level start from that record again.
    std::vector<int> need = record.needFigureStart.view();
    // Rounds halves up, and a positive target never falls to 0: 3 at 5 percent would round to 0
    // and becomes 1. Zero and negative entries pass through unchanged.
    auto scale = [percent](int v) { return v <= 0 ? v : std::max(1, (v * percent + 50) / 100); };
    for (int& v : need) v = scale(v);
    l.needFigureStart = puzzle::SharedList<int>(need);
    l.ringsStart = scale(record.ringsStart);
    // On other levels this score is the star reference, which is worked out separately after the
    // search.
    if (record.scoreToWinStart) l.winScoreStart = scale(record.winScoreStart);
    return l;
}

// The fallback for star scores, from the totals of one bot. Returns 0 without wins, and at least 1
// otherwise, so 0 can be read as no answer.
int StarReference(const Totals& t) {
    if (t.wins <= 0) return 0;
    const double n = static_cast<double>(t.wins);
    const double mean = static_cast<double>(t.winScore) / n;
    // Rounding can make the difference slightly negative when all wins score the same, and the
    // root would then not be a number.
    const double sd = std::sqrt(std::max(0.0, static_cast<double>(t.winScoreSquares) / n - mean * mean));
    // About 19 wins in 20 score more than `low`: it earns the first star.
    const double low = std::max(mean - 1.645 * sd, 0.25 * mean);
    // The smaller of two bounds: the first star within reach of `low`, the third within two
    // spreads of the mean. For wins of 900 and 1100 these are 835.5 / 0.4, about 2088, and 1200,
    // so 1200 is taken.
    const double reference = std::min(low / kFirstStar, mean + 2 * sd);
    return std::max(1, static_cast<int>(std::floor(reference)));
}

// The reference must be at least 1, as it is divided by; SkillStarReference skips smaller ones
// before it calls this.
int StarsOf(int score, int reference) {
    // As the level manager counts them, in single precision.
    const float r = static_cast<float>(score) / static_cast<float>(reference);
    return r >= 1.0f ? 3 : r >= kSecondStar ? 2 : r >= kFirstStar ? 1 : 0;
}

// Picks the reference that puts the strong bot's mean stars furthest ahead of the tuned bot's, on
// two conditions: nearly all wins of the tuned bot earn a star, and a strong bot that won has a
// win with three. Returns 0 if no candidate from 1 to `most` meets both.
int SkillStarReference(const std::vector<RunScore>& tuned, const std::vector<RunScore>& strong, int most) {
    // Where the stars of some run change: the largest reference at which a
    // score still reaches a star's share, and one more.
    std::vector<int> cuts;
    for (const auto* runs : {&tuned, &strong})
        for (const RunScore& r : *runs)
            for (float share : {kFirstStar, kSecondStar, 1.0f}) {
                // The division is an estimate; the two loops settle it with the same float
                // comparison as StarsOf. For 1000 points at the share 0.4 it gives 2499, and the
                // second loop lifts it to 2500. A score of 0 yields the cut 1.
                int ref = std::max(1, static_cast<int>(static_cast<double>(r.score) / share));
                while (ref > 1 && static_cast<float>(r.score) / static_cast<float>(ref) < share) --ref;
                while (static_cast<float>(r.score) / static_cast<float>(ref + 1) >= share) ++ref;
                cuts.push_back(ref);
                // Between two cuts no run changes its stars, so trying the last reference of one
                // stretch and the first of the next covers the outcomes.
                cuts.push_back(ref + 1);
            }
    int bestRef = 0;
    double bestGap = 0;
    for (int ref : cuts) {
        if (ref < 1 || ref > most) continue;
        int64_t tunedStars = 0, strongStars = 0, wins = 0, starred = 0;
        bool three = false, strongWon = false;
        for (const RunScore& r : tuned) {
            const int st = StarsOf(r.score, ref);
            tunedStars += st;
            wins += r.won;
            // Losses add to the mean stars above but have no say in the condition on wins.
            starred += r.won && st > 0;
        }
        for (const RunScore& r : strong) {
            const int st = StarsOf(r.score, ref);
            strongStars += st;
            strongWon = strongWon || r.won;
            three = three || (r.won && st == 3);
        }
        // Of 10 wins 9.5 are needed, so all ten must earn a star; of 20 wins one may miss. With no
        // wins the test reads 0 < 0 and lets the candidate through.
        if (static_cast<double>(starred) < kStarredWins * static_cast<double>(wins)) continue;
        if (strongWon && !three) continue;
        // Without strong runs, as with --star-runs 0, the gap is minus the tuned bot's mean, so
        // the choice goes to a reference where it earns the fewest stars the conditions allow.
        const double gap = (strong.empty() ? 0.0 : static_cast<double>(strongStars) / strong.size()) -
                           (tuned.empty() ? 0.0 : static_cast<double>(tunedStars) / tuned.size());
        // The first candidate is taken even with a negative gap. Gaps within 1e-12 count as equal
        // and the larger reference wins, whatever the order of the cuts.
        if (bestRef == 0 || gap > bestGap + 1e-12 || (gap > bestGap - 1e-12 && ref > bestRef))
            bestRef = ref, bestGap = gap;
    }
    return bestRef;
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

// Returns 0 when both files are written, 2 for bad input or a failed write, 1 if the workers
// stopped early and 130 after an interruption. Arguments and input files are all checked before
// anything is played.
int TuneVerb(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string out, diff, bot = "greedy", starBot = "strong", range;
    long long runs = 100, starRuns = 20, seed = 1, jobs = CoreCount(), frames = puzzle::bots::kFrameCap, from = 1,
              to = 1000000;
    double band = 0.05;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            files.push_back(a);
            continue;
        }
        // Each option takes a value, so the value is fetched here once, and a last option without
        // one is refused before its name is looked at.
        if (i + 1 >= args.size()) return Usage(a + ": needs a value");
        const std::string& val = args[++i];
        if (a == "--out") out = val;
        else if (a == "--diff") diff = val;
        else if (a == "--bot") bot = val;
        else if (a == "--star-bot") starBot = val;
        else if (a == "--runs") {
            if (!WholeNumber(val, 1, 100000, runs)) return Usage("--runs " + val + ": expected a whole number from 1");
        } else if (a == "--star-runs") {
            if (!WholeNumber(val, 0, 100000, starRuns))
                return Usage("--star-runs " + val + ": expected a whole number from 0");
        } else if (a == "--seed") {
            if (!WholeNumber(val, 0, kAnyWhole, seed)) return Usage("--seed " + val + ": expected a whole number");
        } else if (a == "--jobs") {
            if (!WholeNumber(val, 1, 4096, jobs)) return Usage("--jobs " + val + ": expected a whole number from 1");
        } else if (a == "--frames") {
            if (!WholeNumber(val, 1, 100000000, frames)) return Usage("--frames " + val + ": expected a whole number");
        } else if (a == "--band") {
            char* end = nullptr;
            band = std::strtod(val.c_str(), &end);
            // Refuses trailing text such as 0.1x. The range is written as a negated test so that
            // "nan", which strtod accepts, fails it too.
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
    if (files.size() != 2) return Usage("expected RAW and TARGET");
    if (out.empty()) return Usage("--out is missing");
    // The bot made here is thrown away; it serves to find an unknown name before the runs start.
    if (!puzzle::bots::MakeBot(bot, 0)) return Usage("--bot " + bot + ": unknown bot");
    if (!puzzle::bots::MakeBot(starBot, 0)) return Usage("--star-bot " + starBot + ": unknown bot");
    if (diff.empty()) {
        // a.json gives a-tune.txt, and any other name gets the ending added whole. The length test
        // keeps a file called just ".json" from leaving an empty stem.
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

    const PlayRates rates = MeasuredPlayRates();
    std::vector<Search> searches;
    for (size_t i = 0; i < cat.levels.size(); ++i) {
        const puzzle::LevelM3& l = cat.levels[i];
        Search s;
        s.index = static_cast<int>(i);
        // Levels outside --levels or without a rule in the curve get no Search and stay as they
        // are in the output. The call to Target also fills in s.target for the others.
        if (l.levelGame < from || l.levelGame > to || !curve.Target(l.levelGame, s.target)) continue;
        FewestMovesAndShare(l, rates, s.fewest, s.percent);
        // Starts from the level's own moves, so a level that already meets its target is done
        // after one probe. The clamp is valid because fewest never exceeds kMostMoves.
        s.moves = std::clamp(l.movesStart, s.fewest, kMostMoves);
        // From here on the code keeps pointers into searches and works out positions from them, so
        // nothing may be added once this loop is over.
        searches.push_back(s);
    }
    if (searches.empty()) return Usage(fmt::format("{}: no level to tune{}", files[0], range.empty() ? "" : " in " + range));

    BootForRuns();
    PlayOptions po;
    po.jobs = static_cast<int>(jobs);
    po.progress = isatty(2) != 0;
    // Plays `records` with `name`, `n` runs each: their totals and every run's end.
    auto play = [&](const std::string& name, long long n, const std::vector<puzzle::LevelM3>& records,
                    std::vector<Totals>& totals, std::vector<std::vector<RunScore>>& ends) {
        ReportTable table;
        table.settings.catalogue = files[0];
        table.settings.bots = {name};
        table.settings.runs = static_cast<int>(n);
        table.settings.seed = static_cast<uint64_t>(seed);
        table.settings.frameCap = static_cast<long>(frames);
        // There is one bot, so the table has one row for each record, in the order of records;
        // callers match totals[i] to records[i].
        for (const puzzle::LevelM3& r : records) table.settings.levels.push_back(r.levelGame);
        table.rows.assign(records.size(), Totals{});
        std::vector<RunTask> tasks = AllTasks(table.settings);
        std::vector<RunRecord> played;
        PlayEnd e = PlayTasks(records, tasks, 0, static_cast<int64_t>(tasks.size()), po, table, &played);
        if (e == PlayEnd::Interrupted) {
            std::fprintf(stderr, "levelgen: tune: interrupted; nothing written\n");
            return 130;
        }
        if (e == PlayEnd::Failed) {
            std::fprintf(stderr, "levelgen: tune: the workers stopped before the work was done; nothing written\n");
            return 1;
        }
        totals = table.rows;
        ends.assign(records.size(), {});
        // A task's level is used as a position in records, not as the level's number, which is why
        // it can index ends.
        for (size_t t = 0; t < tasks.size() && t < played.size(); ++t)
            ends[static_cast<size_t>(tasks[t].level)].push_back({played[t].score, played[t].won != 0});
        return 0;
    };
    // One round plays one probe of each level that is still open, so the workers get all of them
    // as one batch. Each round uses the same seed and number of runs, so settings are compared
    // under the same conditions.
    for (int round = 1;; ++round) {
        std::vector<Search*> open;
        for (Search& s : searches)
            if (!s.done) open.push_back(&s);
        if (open.empty()) break;
        if (po.progress) std::fprintf(stderr, "round %d: %zu levels\n", round, open.size());
        std::vector<puzzle::LevelM3> records;
        for (Search* s : open) records.push_back(Adjusted(cat.levels[static_cast<size_t>(s->index)], s->moves, s->percent));
        std::vector<Totals> totals;
        std::vector<std::vector<RunScore>> ends;
        if (int rc = play(bot, runs, records, totals, ends); rc != 0) return rc;
        for (size_t i = 0; i < open.size(); ++i) {
            Search& s = *open[i];
            // Must come before Next and Near, which read the result from probes.
            s.probes.push_back({s.moves, s.percent, totals[i], std::move(ends[i])});
            // During a rescue the bracket is left alone; the fixed list of neighbours is worked
            // through until the best probe is near or the list is empty.
            if (s.rescue) {
                if (s.Near()) s.done = true;
                else s.NextNeighbour();
                continue;
            }
            s.Next(band);
            // Next may give up far from the target, and that is when the neighbours are tried.
            // With a --band above 0.1 a level can satisfy Next and still be sent here.
            if (s.done && !s.Near()) s.StartRescue(cat.levels[static_cast<size_t>(s.index)], rates);
        }
    }

    // The tuned records, then the stronger bot's runs of every level won by
    // targets for the star references.
    std::vector<puzzle::LevelM3> final;
    std::vector<const Search*> targetLevels;
    for (const Search& s : searches) {
        const Probe& best = s.Best();
        final.push_back(Adjusted(cat.levels[static_cast<size_t>(s.index)], best.moves, best.percent));
        // Levels won by score are left out, as that score is their goal and was tuned with the
        // rest.
        if (!final.back().scoreToWinStart && starRuns > 0) targetLevels.push_back(&s);
    }
    // Indexed like searches and final. Levels the second bot did not play keep an empty list.
    std::vector<std::vector<RunScore>> strongEnds(searches.size());
    if (!targetLevels.empty()) {
        if (po.progress) std::fprintf(stderr, "stars: %zu levels with %s\n", targetLevels.size(), starBot.c_str());
        std::vector<puzzle::LevelM3> records;
        // The distance from the start of searches is the level's position, which is the same in
        // final.
        for (const Search* s : targetLevels) records.push_back(final[static_cast<size_t>(s - searches.data())]);
        std::vector<Totals> totals;
        std::vector<std::vector<RunScore>> ends;
        if (int rc = play(starBot, starRuns, records, totals, ends); rc != 0) return rc;
        for (size_t i = 0; i < targetLevels.size(); ++i)
            strongEnds[static_cast<size_t>(targetLevels[i] - searches.data())] = std::move(ends[i]);
    }

    std::vector<TuneChange> changes;
    // A full copy, so the seed and the levels that were not tuned go into the output unchanged.
    puzzle::Catalogue tuned = cat;
    int inBand = 0;
    int inTenth = 0;
    for (size_t i = 0; i < searches.size(); ++i) {
        const Search& s = searches[i];
        const puzzle::LevelM3& raw = cat.levels[static_cast<size_t>(s.index)];
        const Probe& best = s.Best();
        puzzle::LevelM3 l = final[i];
        if (!l.scoreToWinStart) {
            // Never beyond the first star's reach as levelgen check sees it, won or not.
            const int most = static_cast<int>(std::floor(rates.points * l.movesStart / kFirstStar));
            int ref = SkillStarReference(best.runs, strongEnds[i], most);
            // Used when no candidate met the conditions. If the tuned bot never won either, this
            // is 0 too and the record's old score stays, still limited by `most`.
            if (ref <= 0) ref = StarReference(best.totals);
            if (ref > 0) l.winScoreStart = ref;
            l.winScoreStart = std::min(l.winScoreStart, most);
        }
        if (std::abs(best.pass() - s.target) <= band) ++inBand;
        if (std::abs(best.pass() - s.target) <= 0.1 + 1e-9) ++inTenth;
        // The rate before comes from the first probe. That is the raw record as it stood only if
        // its moves were within the limits at full targets; otherwise it is the nearest setting
        // without a wall.
        Changes(raw, l, s.probes.front().pass(), best.pass(), changes);
        tuned.levels[static_cast<size_t>(s.index)] = l;
    }
    const std::string header =
        fmt::format("levelgen tune {} {} --bot {} --runs {} --star-bot {} --star-runs {} --seed {} --band {}{}: {} levels "
                    "tuned, {} within the band, {} within 0.1",
                    files[0], files[1], bot, runs, starBot, starRuns, seed, band,
                    range.empty() ? "" : " --levels " + range, searches.size(), inBand, inTenth);
    // The catalogue goes first, and the diff follows only once it is in place.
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
