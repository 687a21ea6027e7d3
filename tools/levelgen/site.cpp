// levelgen site REPORT_DIR CATALOGUE --out SITE [--target FILE] [--jobs J]:
// a static site of a report, an index and a page per level.
#include <fmt/format.h>
#include <unistd.h>
#include <filesystem>
#include "engine/core/atomic_file.h"
#include "engine/core/inspect.h"
#include "levels/catalogue.h"
#include "tools/levelgen/report_dir.h"
#include "tools/levelgen/report_plot.h"
#include "tools/levelgen/report_workers.h"
#include "tools/levelgen/site.h"
#include "tools/levelgen/site_media.h"
#include "tools/levelgen/site_pages.h"
#include "tools/levelgen/site_plots.h"
#include "tools/levelgen/targets.h"

namespace levelgen {
namespace fs = std::filesystem;
namespace {

// Builds a static web site from a finished report, in a temporary directory that replaces the
// target only when everything has been made. SiteVerb first turns the report's rows and runs into
// one LevelPage per level and picks the runs to play again. MakeMedia then makes pictures and
// input scripts, the histograms and the difficulty plot follow, and the HTML is written last. The
// order matters: the star lines come from a file MakeMedia leaves behind, and both plots and pages
// use them or the star counts gathered before. This marker file is what lets a later run recognise
// the directory as its own and replace it.
constexpr const char* kMarker = ".levelgen-site";

int Fail(const std::string& why) {
    std::fprintf(stderr, "levelgen: site: %s\n", why.c_str());
    return 2;
}

std::string FeatureNames(const puzzle::LevelM3& r) {
    std::string s;
    for (puzzle::Fishka f : r.fishkas) s += (s.empty() ? "" : ", ") + std::string(puzzle::FishkaName(f));
    return s.empty() ? "none" : s;
}

// A score level returns at once, so its figure and ring counts are not shown. The names below go
// by index, in the same order as kKindNames in run_records.cpp, but are worded for reading.
std::string TargetsText(const puzzle::LevelM3& r) {
    if (r.scoreToWinStart) return fmt::format("score {}", r.winScoreStart);
    static const char* const kNames[] = {"colour 0", "colour 1", "colour 2", "colour 3", "colour 4", "grid", "box"};
    std::string s;
    for (int k = 0; k < 7 && k < static_cast<int>(r.needFigureStart.size()); ++k)
        if (r.needFigureStart.get(k) > 0)
            s += fmt::format("{}{} {}", s.empty() ? "" : ", ", kNames[k], r.needFigureStart.get(k));
    if (r.ringsStart > 0) s += fmt::format("{}rings {}", s.empty() ? "" : ", ", r.ringsStart);
    return s.empty() ? "nothing" : s;
}

// Adds one lost run's "kind:missing kind:missing" into the counts.
void CountUnmet(const std::string& text, BotNumbers& b) {
    // For "score:1200 colour0:3" the first part ends at 10 and adds one run and 1200 points under
    // "score"; the second starts at 11 and adds one run and 3 under "colour0". In each pair, first
    // counts runs and second sums what was missing.
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(at, end - at);
        const size_t colon = part.find(':');
        if (colon != std::string::npos) {
            auto& v = b.unmet[part.substr(0, colon)];
            v.first += 1;
            v.second += std::atoll(part.c_str() + colon + 1);
        }
        at = end + 1;
    }
}

// The script path is relative to the site's levels/ folder, where the level's page lies, so the
// command works from there. The fresh data directory keeps the player's saved data out of the
// replay.
std::string ReplayCommand(int level, const RunLine& r, const std::string& file) {
    return fmt::format(
        "gamebox --headless --scene puzzle/Game --level {} --seed {} --frames {} --data-dir \"$(mktemp -d)\" "
        "--script {}/{} --shot end.png",
        level, r.seed, r.frames, level, file);
}

// Puts the finished site in place of `out`: the old one goes only once the new one is whole.
bool Swap(const std::string& tmp, const std::string& out, std::string& error) {
    std::error_code ec;
    // A sibling of `out`, so that the renames stay within one directory; the process id keeps the
    // names of two running processes apart.
    const std::string old = out + ".old-" + std::to_string(getpid());
    const bool had = fs::exists(out, ec);
    if (had) fs::rename(out, old, ec);
    if (ec) return error = out + ": cannot be replaced (" + ec.message() + ")", false;
    fs::rename(tmp, out, ec);
    if (ec) {
        // The new site could not be moved in, so the old one goes back to its place.
        if (had) fs::rename(old, out, ec);
        return error = out + ": cannot be written", false;
    }
    // The new site is in place by now, so failing to delete the old copy does not count as an
    // error.
    if (had) fs::remove_all(old, ec);
    return true;
}

}  // namespace

// Returns 0 when the site is in place, 2 for bad arguments, unreadable input or directories that
// cannot be made, 1 when making the content or the final swap fails, and 130 when interrupted.
// From the creation of the temporary level directories on, failures go through `cleanup`.
int SiteVerb(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::string out, targetFile;
    long long jobs = CoreCount();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            positional.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) return Fail(a + ": needs a value");
        const std::string& v = args[++i];
        if (a == "--out") out = v;
        else if (a == "--target") targetFile = v;
        else if (a == "--jobs") {
            if (!WholeNumber(v, 1, 9999, jobs))
                return Fail("--jobs " + v + ": expected a whole number from 1");
        } else {
            return Fail(a + ": unknown option (usage: levelgen site REPORT_DIR CATALOGUE --out SITE [--target FILE] "
                            "[--jobs J])");
        }
    }
    if (positional.size() != 2 || out.empty())
        return Fail("usage: levelgen site REPORT_DIR CATALOGUE --out SITE [--target FILE] [--jobs J]");
    LoadedReport rep;
    std::string err;
    if (!LoadReport(positional[0], positional[1], rep, err)) return Fail(err);
    std::map<int, double> targets;
    if (!targetFile.empty() && !ReadTargets(targetFile, rep.table.settings.levels, targets, err)) return Fail(err);
    std::error_code ec;
    // An existing `out` is accepted only if it is a directory that is empty or holds the marker,
    // because Swap deletes what was there. This is checked before the slow work starts.
    if (fs::exists(out, ec) && !(fs::is_directory(out, ec) && (fs::is_empty(out, ec) || fs::exists(fs::path(out) / kMarker, ec))))
        return Fail(out + ": is there and is not a site levelgen wrote (give another --out)");
    const std::string tmp = out + ".tmp-" + std::to_string(getpid());
    fs::create_directories(fs::path(tmp) / "levels", ec);
    if (ec) return Fail(out + ": cannot be written (" + ec.message() + ")");
    // Passes the status through so that callers can return it directly. The argument is evaluated
    // first, so the message is printed before the directory is removed.
    auto cleanup = [&](int status) {
        fs::remove_all(tmp, ec);
        return status;
    };

    const ReportSettings& s = rep.table.settings;
    const size_t bots = s.bots.size();
    const puzzle::Catalogue* shipped = puzzle::ShippedCatalogue();
    SiteInfo info;
    info.reportDir = positional[0], info.catalogue = positional[1], info.targetFile = targetFile;
    info.bots = s.bots, info.runs = s.runs, info.seed = s.seed;
    std::vector<LevelPage> pages(s.levels.size());
    std::vector<LevelMedia> media(s.levels.size());
    for (size_t l = 0; l < s.levels.size(); ++l) {
        const int n = s.levels[l];
        LevelPage& p = pages[l];
        p.record = rep.records[l];
        p.world = GameWorld(n);
        p.features = FeatureNames(p.record);
        p.condition = ConditionOf(p.record);
        p.group = FeatureGroup(p.record);
        p.targets = TargetsText(p.record);
        if (auto t = targets.find(n); t != targets.end()) p.target = t->second;
        // Compared as JSON text, which covers every field JsonOf writes. Level n sits at index n -
        // 1 of the shipped catalogue. When false, LevelHtml adds a note on how to replay with the
        // other catalogue.
        p.shipped = shipped && n <= shipped->count() &&
                    puzzle::JsonOf(shipped->levels[static_cast<size_t>(n - 1)]).dump() == puzzle::JsonOf(p.record).dump();
        const std::string dir = fmt::format("{}/levels/{}", tmp, n);
        fs::create_directories(dir, ec);
        if (ec) return cleanup(Fail(dir + ": cannot be made"));
        LevelMedia& m = media[l];
        m.record = p.record;
        // The seed RunsCsv writes for run 0 of this level, so the picture belongs to a seed of the
        // report.
        m.shotSeed = RunSeed(s.seed, n, 0);
        m.shotPath = dir + "/board.png";
        m.startPath = dir + "/start.json";
        for (size_t b = 0; b < bots; ++b) {
            // Rows go level by level with the bots inside: with 3 bots, the second bot of the
            // third level is row 2 * 3 + 1 = 7. RunsOfRow and starCounts below use the same index.
            const Totals& t = rep.table.rows[l * bots + b];
            BotNumbers x;
            x.bot = s.bots[b];
            // Runs that ended in an error are left out of `played`, and so out of the pass rate,
            // its interval and the mean stars: 50 runs with 2 errors are judged as 48.
            x.runs = t.runs, x.errors = t.errors, x.capHits = t.capHits, x.played = t.runs - t.errors, x.wins = t.wins;
            x.interval = WilsonInterval(t.wins, x.played);
            x.meanStars = x.played > 0 ? static_cast<double>(t.stars) / static_cast<double>(x.played) : 0;
            size_t count = 0;
            const RunLine* runs = RunsOfRow(rep, l * bots + b, count);
            for (size_t r = 0; r < count; ++r) {
                const RunLine& run = runs[r];
                if (run.error) continue;
                x.stars[static_cast<size_t>(std::clamp(run.stars, 0, 3))]++;
                // A run stopped before its end counts as lost too. It has no reliable amounts
                // missing, so only its run count goes up, under kUnfinished, and LevelHtml leaves
                // the mean blank there.
                if (!run.won) {
                    x.lost += 1;
                    if (run.ended) CountUnmet(run.unmet, x);
                    else x.unmet[kUnfinished].first += 1;
                }
                // Keeps the first won and the first lost run of the level over all bots. The flags
                // belong to the page, not to the bot, so a later bot supplies a run only if the
                // earlier ones had none of that kind. Unfinished runs are passed over.
                const bool wanted = run.ended && (run.won ? !p.haveWon : !p.haveLost);
                if (!wanted) continue;
                SavedRun& saved = run.won ? p.won : p.lost;
                (run.won ? p.haveWon : p.haveLost) = true;
                saved.bot = run.bot, saved.seed = run.seed, saved.score = run.score, saved.stars = run.stars;
                saved.movesLeft = run.movesLeft, saved.frames = run.frames;
                saved.file = run.won ? "won.json" : "lost.json";
                saved.command = ReplayCommand(n, run, saved.file);
                // The path lies in the temporary directory and moves along with the site. Result
                // and score go with it so that Record can check that the replay ends the same way.
                m.runs.push_back({run.bot, run.seed, dir + "/" + saved.file, run.won, run.score});
            }
            p.bots.push_back(std::move(x));
        }
    }

    const bool tty = isatty(2) != 0;
    // Has to come before the histograms: it writes the start.json files from which the star lines
    // are read below.
    MediaResult made = MakeMedia(media, s.frameCap, static_cast<int>(jobs), tty);
    // 130 is the shell's usual status for SIGINT (128 + 2); it is returned for SIGTERM as well.
    if (made.interrupted)
        return cleanup((std::fprintf(stderr, "levelgen: site: interrupted; nothing written\n"), 130));
    // Notes are only printed. A run that ends otherwise when played again does not stop the site,
    // whereas a failed job does.
    for (const std::string& note : made.notes) std::fprintf(stderr, "levelgen: site: warning: %s\n", note.c_str());
    if (made.failed > 0)
        return cleanup((std::fprintf(stderr, "levelgen: site: %d pictures or runs could not be made; nothing written\n",
                                     made.failed),
                        1));

    std::vector<LevelHistograms> hist(s.levels.size());
    for (size_t l = 0; l < s.levels.size(); ++l) {
        LevelPage& p = pages[l];
        std::string text;
        if (ReadWholeFile(media[l].startPath, text)) {
            // With exceptions turned off, broken JSON gives a discarded value that is not an
            // object, so the page simply goes without star lines.
            engine::Json j = engine::Json::parse(text, nullptr, false);
            if (j.is_object() && j.contains("winScore") && j.contains("k1") && j.contains("k2")) {
                const double w = j["winScore"].get<double>();
                // k1 and k2 are fractions of winScore: with winScore 1000, k1 0.3 and k2 0.6 the
                // lines are 300, 600 and 1000.
                p.starLines = {j["k1"].get<double>() * w, j["k2"].get<double>() * w, w};
            }
        }
        LevelHistograms& h = hist[l];
        h.pngPath = fmt::format("{}/levels/{}/histograms.png", tmp, s.levels[l]);
        h.bots = s.bots;
        h.starLines = p.starLines;
        h.winScore = p.record.scoreToWinStart ? p.record.winScoreStart : 0;
        for (size_t b = 0; b < bots; ++b) {
            size_t count = 0;
            const RunLine* runs = RunsOfRow(rep, l * bots + b, count);
            // Each bot gets its two lists even if it has no usable runs, so that their positions
            // keep matching h.bots.
            h.scores.emplace_back();
            h.movesLeft.emplace_back();
            for (size_t r = 0; r < count; ++r)
                if (!runs[r].error) h.scores.back().push_back(runs[r].score), h.movesLeft.back().push_back(runs[r].movesLeft);
        }
    }
    if (!PlotHistograms(hist, static_cast<int>(jobs), err))
        return cleanup((std::fprintf(stderr, "levelgen: site: %s; nothing written\n", err.c_str()), 1));

    PlotExtras extras;
    extras.records = rep.records;
    extras.targets = targets;
    extras.targetLabel = "target: " + fs::path(targetFile).filename().string();
    // Sized before the loop, which writes by row index and relies on pages[l].bots being in the
    // order of the settings' bots.
    extras.starCounts.assign(rep.table.rows.size(), {});
    for (size_t l = 0; l < pages.size(); ++l)
        for (size_t b = 0; b < bots; ++b)
            for (int k = 0; k < 4; ++k)
                extras.starCounts[l * bots + b][static_cast<size_t>(k)] = pages[l].bots[b].stars[static_cast<size_t>(k)];
    if (!PlotDifficulty(rep.table, tmp + "/difficulty.png", err, &extras))
        return cleanup((std::fprintf(stderr, "levelgen: site: %s; nothing written\n", err.c_str()), 1));

    auto write = [&](const std::string& path, const std::string& text) {
        if (engine::WriteFileAtomic(path, text, err)) return true;
        err = path + ": " + err;
        return false;
    };
    // Stops at the first failure, with `err` naming the file. The marker goes into the temporary
    // directory like the rest, so the site never stands in place without it.
    bool ok = write(tmp + "/index.html", IndexHtml(info, pages)) && write(tmp + "/style.css", StyleSheet()) &&
              write(tmp + "/" + kMarker, "written by levelgen site\n");
    // The neighbours are those in the report, not n - 1 and n + 1: for levels 3, 7 and 9 the page
    // of 7 links to 3 and 9. A 0 means there is none.
    for (size_t l = 0; ok && l < pages.size(); ++l)
        ok = write(fmt::format("{}/levels/{}.html", tmp, s.levels[l]),
                   LevelHtml(info, pages[l], l > 0 ? s.levels[l - 1] : 0, l + 1 < pages.size() ? s.levels[l + 1] : 0));
    if (!ok || !Swap(tmp, out, err))
        return cleanup((std::fprintf(stderr, "levelgen: site: %s; nothing written\n", err.c_str()), 1));
    std::fprintf(stderr, "levelgen: site of %zu levels written to %s (open %s/index.html)\n", pages.size(), out.c_str(),
                 out.c_str());
    return 0;
}

}  // namespace levelgen
