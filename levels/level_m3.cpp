/*
 * Derives a level's play parameters from its number and its feature list. RewriteLevel sets the
 * number and strips repeats, then DoFishkas resets the parameters, lets DoFishka apply the
 * features one by one, and finally works out the score and fits the moves to it. Features build on
 * shared running values (moves, targets, win condition), so their order matters. Random draws come
 * from the current level source, so adding or moving a draw changes what a seeded run yields.
 */
#include "levels/level_m3.h"
#include <algorithm>
#include <cmath>
#include "engine/core/log.h"
#include "levels/figure_kinds.h"
#include "levels/level_random.h"
#include "levels/remove_repeats.h"

namespace puzzle {
namespace {

// lo when v < lo, otherwise hi when v > hi, otherwise v (lo wins when lo > hi).
int ClampLoFirst(int v, int lo, int hi) {
    // std::clamp requires lo <= hi, which the Rings bounds can break: level 1000 with a draw of
    // 150 gives 19 rings and a lower bound of 266 against an upper one of 100.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
int CeilF(float x) { return static_cast<int>(std::ceil(x)); }
int RandInt(int lo, int hi) { return CurrentLevelRandom().Range(lo, hi); }
float RandReal(float lo, float hi) { return CurrentLevelRandom().Range(lo, hi); }

}  // namespace

void LevelM3::RewriteLevel(int nlevelGame, const Presets& gridPresets, const Presets& boxPresets,
                           const Presets& chainPresets, const Presets& upDownPresets) {
    levelGame = nlevelGame;
    // Works on the list itself, which copies of the record share, so they see the repeats go as
    // well.
    RemoveRepeats(fishkas.vec());
    std::vector<Fishka> features = fishkas.view();
    DoFishkas(features, gridPresets, boxPresets, chainPresets, upDownPresets);
}

void LevelM3::DoFishkas(const Presets& gridPresets, const Presets& boxPresets, const Presets& chainPresets,
                        const Presets& upDownPresets) {
    std::vector<Fishka> features = fishkas.view();
    DoFishkas(features, gridPresets, boxPresets, chainPresets, upDownPresets);
}

void LevelM3::DoFishkas(const std::vector<Fishka>& features, const Presets& gridPresets, const Presets& boxPresets,
                        const Presets& chainPresets, const Presets& upDownPresets) {
    if (levelGame < 1) engine::LogWarningf("LevelM3: level number {0} is below 1; deriving it as level 1", levelGame);
    scoreToWinStart = true;
    scoreToWinOnlyStart = false;
    // The arrays and lists are replaced, not cleared in place: copies of a record share them, and
    // clearing would wipe the copies' data too.
    needFigureStart = SharedList<int>::Filled(kTargetKinds, -1);
    ringsStart = 0;
    creUpsStart = SharedList<int>::Filled(8, 0);
    solidDownsStart = SharedList<int>::Filled(8, 0);
    startFigure = SharedList<V3Int>::Empty();
    startFigureChain = SharedList<V3Int>::Empty();
    movesStart = 0;

    for (Fishka f : features) DoFishka(f, gridPresets, boxPresets, chainPresets, upDownPresets);

    // Applied after all features, so an Ops roll overrides a score condition dropped by any of
    // them, before or after it.
    if (scoreToWinOnlyStart) scoreToWinStart = true;

    const int lvl = Lvl();
    float r = RandReal(120.0f, 135.0f);
    float product = (r - static_cast<float>(lvl / 15)) * static_cast<float>(lvl);
    // Level 50 with r = 120 gives (120 - 3) * 50 + 2200 = 8050. The cap below rises by 500 every
    // 50 levels and takes over later: level 100 with r = 130 reaches 14600 and is cut to between
    // 12000 and 12999.
    winScoreStart = CeilF(product) + 2200;
    int base = (lvl / 50) * 500;
    int m = RandInt(base + 11000, base + 12000);
    winScoreStart = ClampLoFirst(winScoreStart, 0, m);

    const int w = winScoreStart;
    // At level 1 the score is about 2330, so the bounds are 17 + 4 = 21 and 31: a level whose
    // features add no moves still gets 21.
    int lower = w / 130 + (w < 2500 ? 4 : 0) + (lvl / 50) * 13 - (w / 5000) * 5 - (lvl / 4) * 2;
    int upper = std::min(lvl + 30, 100);
    movesStart = ClampLoFirst(movesStart, lower, upper);
    // The lower bound turns negative on late levels (level 1000 with a score of 21000 gives -99),
    // and the features can subtract moves, so the result is held at 0 or more here.
    movesStart = ClampLoFirst(movesStart, 0, 100);

    // Levels won without a score get three quarters of the moves, rounded up: 21 becomes 16.
    if (!scoreToWinStart) movesStart = CeilF(static_cast<float>(movesStart) * 0.75f);
}

// Grows with the level but falls back by 150 every 200 levels. With add = 40, level 70 gives 70 -
// 14 + 4 + 40 = 100, while level 200 gives 63. The result is at least 40.
int LevelM3::FigureTarget(int add, int cap) const {
    const int lvl = Lvl();
    return ClampLoFirst(lvl - lvl / 5 + lvl / 15 - (lvl / 200) * 150 + add, 40, cap);
}

// Drops the score condition on rolls 4 to 9, six times in ten. It never restores it, so one drop
// among several features is enough.
void LevelM3::ScoreDrop() {
    if (RandInt(0, 10) >= 4) scoreToWinStart = false;
}

// Returns a pointer into the caller's presets, or null when there are none, which callers must
// check. The clamp keeps the index valid even if a swapped-in random source returns a number out
// of range.
const DListV2Int* LevelM3::PickPreset(const Presets& presets, const char* what) {
    if (presets.empty()) {
        engine::LogWarningf("LevelM3: level {0} has no {1} presets; feature skipped", levelGame, what);
        return nullptr;
    }
    int i = RandInt(0, static_cast<int>(presets.size()));
    return &presets[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(presets.size()) - 1))];
}

void LevelM3::DoFishka(Fishka fishka, const Presets& gridPresets, const Presets& boxPresets,
                       const Presets& chainPresets, const Presets& /*upDownPresets*/) {
    const int lvl = Lvl();
    switch (fishka) {
        case Fishka::Figur1: {
            needFigureStart[0] = FigureTarget(40, (lvl / 70) * 105 + 70);
            // A target of 100 adds 67 + 5 = 72 moves.
            movesStart += CeilF(static_cast<float>(needFigureStart[0]) / 1.5f) + 5;
            ScoreDrop();
            break;
        }
        case Fishka::Figur2: {
            int t = FigureTarget(40, (lvl / 100) * 105 + 70);
            // Two colours share one target, but the moves are added for it once.
            needFigureStart[1] = t;
            needFigureStart[2] = t;
            movesStart += needFigureStart[1] / 3 + 8;
            ScoreDrop();
            break;
        }
        case Fishka::Figur3: {
            int t = FigureTarget(35, (lvl / 100) * 105 + 70);
            // Overwrites slot 2 if Figur2 came earlier; the moves that feature added remain.
            needFigureStart[2] = t;
            needFigureStart[3] = t;
            needFigureStart[4] = t;
            movesStart += needFigureStart[2] / 3 + 10;
            ScoreDrop();
            break;
        }
        case Fishka::Fon: AddGrid(gridPresets); break;
        case Fishka::Box: AddBox(boxPresets); break;
        case Fishka::Fon_Box: {
            // One pick serves both calls, so a box lands on each grid cell. The cell forms add no
            // moves, unlike the preset forms.
            if (const DListV2Int* p = PickPreset(gridPresets, "grid")) {
                AddGrid(p->list);
                AddBox(p->list);
            }
            break;
        }
        case Fishka::Rings: {
            int d = RandInt(150, 200);
            // At level 300 a draw of 150 gives 7 rings and a higher one 4; below level 150 there
            // is always one ring.
            ringsStart = (lvl / d) * 3 + 1;
            // Bounds the moves gathered so far instead of adding to them, so features after this
            // one still add on top. Lvl() is at least 1, which keeps the division valid.
            movesStart = ClampLoFirst(movesStart, ringsStart * 14 - 150 / lvl, 100);
            ScoreDrop();
            break;
        }
        case Fishka::Rings_Box: {
            int d = RandInt(150, 200);
            ringsStart = (lvl / d) * 3 + 1;
            movesStart = ringsStart * 7 + movesStart - 150 / lvl;
            AddBox(boxPresets);
            ScoreDrop();
            break;
        }
        case Fishka::Chain: AddChain(chainPresets); break;
        case Fishka::Chain_Box: {
            // The chained-box pattern comes from the chain presets.
            if (const DListV2Int* p = PickPreset(chainPresets, "chain")) AddChainBox(p->list);
            break;
        }
        case Fishka::Zoner: break;
        case Fishka::Ops: {
            if (RandInt(0, 10) >= 7) scoreToWinOnlyStart = true;
            break;
        }
        default: engine::LogWarningf("LevelM3: unknown feature {0} skipped", static_cast<int>(fishka)); break;
    }
}

void LevelM3::AddGrid(const Presets& gridPresets) {
    const DListV2Int* p = PickPreset(gridPresets, "grid");
    if (!p) return;
    // Twelve cells at level 500 add 9 - 2 = 7 moves.
    movesStart += ClampLoFirst(p->count(), 0, 9) - Lvl() / 250;
    AddGrid(p->list);
}

void LevelM3::AddGrid(const std::vector<V2Int>& vsGrid) {
    constexpr int grid = KindNumber(FigureKind::Grid);
    for (const V2Int& c : vsGrid) startFigure.push_back({c.x, c.y, grid});
    // DoFishkas makes kTargetKinds slots, but a fresh record has only five, so the index is
    // checked first.
    if (needFigureStart.count() > grid) needFigureStart[grid] += static_cast<int>(vsGrid.size());
    if (RandInt(0, 10) >= 5) scoreToWinStart = false;
}

void LevelM3::AddBox(const Presets& boxPresets) {
    const DListV2Int* p = PickPreset(boxPresets, "box");
    if (!p) return;
    movesStart += ClampLoFirst(p->count(), 0, 8) - Lvl() / 200;
    AddBox(p->list);
    constexpr int box = KindNumber(FigureKind::Box);
    if (RandInt(0, 10) >= 7 && needFigureStart.count() > box) needFigureStart[box] += p->count();
}

void LevelM3::AddBox(const std::vector<V2Int>& vsBox) {
    for (const V2Int& c : vsBox) startFigure.push_back({c.x, c.y, KindNumber(FigureKind::Box)});
}

void LevelM3::AddChain(const Presets& chainPresets) {
    const DListV2Int* p = PickPreset(chainPresets, "chain");
    if (!p) return;
    movesStart += ClampLoFirst(p->count(), 0, 8) - Lvl() / 200;
    AddChain(p->list);
}

void LevelM3::AddChain(const std::vector<V2Int>& vsChain) {
    // Draws a colour for each cell, so the preset's size affects all later draws of a seeded run.
    for (const V2Int& c : vsChain) startFigureChain.push_back({c.x, c.y, RandInt(0, kColourKinds)});
}

void LevelM3::AddChainBox(const std::vector<V2Int>& vsChain) {
    int k = RandInt(2, 4);
    int cells = static_cast<int>(vsChain.size());
    // k is 2 or 3. Six cells at level 150 with k = 3 add 18 - 1 = 17 moves.
    movesStart += k * ClampLoFirst(cells, 0, 9) - Lvl() / 150;
    constexpr int box = KindNumber(FigureKind::Box);
    for (const V2Int& c : vsChain) startFigureChain.push_back({c.x, c.y, box});
    if (RandInt(0, 3) == 1) {
        // Assigns rather than adds, replacing a box target set by an earlier feature.
        if (needFigureStart.count() > box) needFigureStart[box] = cells;
        scoreToWinStart = false;
    }
}

engine::Json JsonOf(const LevelM3& l) {
    engine::Json j;
    j["levelGame"] = l.levelGame;
    j["movesStart"] = l.movesStart;
    j["scoreToWinStart"] = l.scoreToWinStart;
    j["scoreToWinOnlyStart"] = l.scoreToWinOnlyStart;
    j["winScoreStart"] = l.winScoreStart;
    j["needFigureStart"] = JsonOf(l.needFigureStart);
    j["ringsStart"] = l.ringsStart;
    j["creUpsStart"] = JsonOf(l.creUpsStart);
    j["solidDownsStart"] = JsonOf(l.solidDownsStart);
    j["startFigure"] = JsonOf(l.startFigure);
    j["startFigureChain"] = JsonOf(l.startFigureChain);
    engine::Json f = engine::Json::array();
    for (Fishka x : l.fishkas) f.push_back(FishkaName(x));
    j["fishkas"] = f;
    return j;
}

}  // namespace puzzle
