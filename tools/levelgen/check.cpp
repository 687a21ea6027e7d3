#include "tools/levelgen/check.h"
#include <fmt/format.h>
#include "levels/figure_kinds.h"
#include "levels/level_generate.h"
#include "puzzle/game_templates.h"
#include "puzzle/scene_game.h"

namespace levelgen {
namespace {

constexpr size_t kGrid = puzzle::KindNumber(puzzle::FigureKind::Grid);
constexpr size_t kBox = puzzle::KindNumber(puzzle::FigureKind::Box);

constexpr double kFirstStar = puzzle::kFirstStarShare;

void Ask(CheckResult& r, int level, const char* what, double need, int moves, double gives) {
    if (need <= 0) return;
    const double asks = need / moves;
    if (asks > gives) r.walls.push_back({level, what, asks, gives});
}

}  // namespace

PlayRates MeasuredPlayRates() {
    // The greedy bot, 4 runs on every 7th level of the catalogue (572 runs),
    // per move used: the rate 99 runs in 100 stay under, the larger of two
    // measurements (the bot before and after it learned the win condition).
    // Points: 30 a move for each point of score weight (at the weight of 10
    // the most any run made was 292 a move, the best play seen 270).
    PlayRates p;
    p.points = 30.0 * puzzle::kScoreWeight;
    p.colour = 3.2;
    p.grid = 1.8;
    p.box = 0.9;
    p.rings = 0.13;
    p.fewestMoves = puzzle::LevelGenerate::kFewestMoves;
    return p;
}

CheckResult CheckLevels(const std::vector<puzzle::LevelM3>& levels, const PlayRates& play) {
    CheckResult r;
    r.levels = static_cast<int>(levels.size());
    for (const puzzle::LevelM3& l : levels) {
        const size_t before = r.walls.size();
        const int n = l.levelGame;
        const int moves = l.movesStart;
        if (moves < play.fewestMoves) {
            r.walls.push_back({n, "moves", static_cast<double>(moves), static_cast<double>(play.fewestMoves)});
        } else if (l.scoreToWinStart) {
            Ask(r, n, "score", l.winScoreStart, moves, play.points);
        } else {
            static const char* const kColour[puzzle::kColourKinds] = {"colour 0", "colour 1", "colour 2", "colour 3",
                                                                      "colour 4"};
            const auto& need = l.needFigureStart;
            for (size_t k = 0; k < static_cast<size_t>(puzzle::kColourKinds) && k < need.size(); ++k)
                Ask(r, n, kColour[k], need[k], moves, play.colour);
            if (need.size() > kGrid) Ask(r, n, "grid", need[kGrid], moves, play.grid);
            if (need.size() > kBox) Ask(r, n, "box", need[kBox], moves, play.box);
            Ask(r, n, "rings", l.ringsStart, moves, play.rings);
            Ask(r, n, "stars", kFirstStar * l.winScoreStart, moves, play.points);
        }
        if (r.firstWall == 0 && r.walls.size() > before) r.firstWall = n;
    }
    return r;
}

std::string CheckTable(const CheckResult& r) {
    std::string out = fmt::format("{:>6}  {:<9} {:>10} {:>10}\n", "level", "wall", "asks/move", "play/move");
    for (const Wall& w : r.walls) {
        if (w.what == "moves")
            out += fmt::format("{:>6}  {:<9} {:>10} {:>10}\n", w.level, "moves", fmt::format("{:.0f} moves", w.asks),
                               fmt::format("{:.0f} needed", w.gives));
        else
            out += fmt::format("{:>6}  {:<9} {:>10.2f} {:>10.2f}\n", w.level, w.what, w.asks, w.gives);
    }
    if (r.firstWall == 0) out += fmt::format("no wall in {} levels\n", r.levels);
    else
        out += fmt::format("{} walls; first wall: level {}, so levels {} to {} cannot be reached\n", r.walls.size(),
                           r.firstWall, r.firstWall + 1, r.levels);
    return out;
}

}  // namespace levelgen
