/*
 * Turns the ordered feature list into feature combinations, then derives one level record per
 * combination and announces its button. Update serves the two request flags; a batch first fills
 * listFishks through CalculLevels, then walks it by index through CreLevelGO, which stores the
 * derived records in levels. Random draws come from the shared CurrentLevelRandom source, so the
 * order of calls decides what a seeded run produces.
 */
#include "levels/level_generate.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "levels/catalogue.h"
#include "levels/level_random.h"

namespace puzzle {

// An index outside the order yields Zoner, which adds nothing to a level, so generation carries on
// with a short order.
Fishka LevelGenerate::O(int i) const {
    if (i < 0 || i >= static_cast<int>(orderFish.size())) {
        engine::Logf("LevelGenerate: feature index {0} is outside the order of {1}", i, orderFish.size());
        return Fishka::Zoner;
    }
    return orderFish[static_cast<size_t>(i)];
}

// Builds the short lists first, then puts x in front of each list made from x + 1 on; `last` also
// appends y. Without a repeat roll, (0, 2, true) gives the positions 0-2, 1-2, 0-1-2 and 0-1-2-2.
// The doubled end may stay, as RewriteLevel removes repeats later.
std::vector<LevelM3> LevelGenerate::CalculLevels(int x, int y, bool last) {
    auto make = [](std::vector<Fishka> f) {
        LevelM3 r(0);
        r.fishkas = SharedList<Fishka>(std::move(f));
        return r;
    };
    std::vector<LevelM3> out;
    if (x >= y) {
        out.push_back(make({O(y)}));
        return out;
    }
    for (int i = x; i < y; ++i) {
        std::vector<Fishka> f{O(i)};
        if (last) f.push_back(O(y));
        out.push_back(make(std::move(f)));
    }
    for (const LevelM3& r : CalculLevels(x + 1, y, false)) {
        std::vector<Fishka> f{O(x)};
        f.insert(f.end(), r.fishkas.begin(), r.fishkas.end());
        if (last) f.push_back(O(y));
        out.push_back(make(std::move(f)));
    }
    // specZoneStart is a percentage: 10 passes for rolls 0 to 9. The extra lists lack the appended
    // y, and that call rolls again for itself.
    if (CurrentLevelRandom().Range(0, 100) < specZoneStart) {
        std::vector<LevelM3> more = CalculLevels(x, y, false);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// Spells the same scheme in digits: (0, 1, true) gives "01" and "011". Its repeat roll has even
// odds of its own, so the entries need not match the records one to one.
std::vector<std::string> LevelGenerate::Calcul2(int x, int y, bool last) {
    std::vector<std::string> out;
    if (y <= x) {
        out.push_back(std::to_string(y));
        return out;
    }
    const std::string s = last ? std::to_string(y) : std::string();
    for (int i = x; i < y; ++i) out.push_back(std::to_string(i) + s);
    for (const std::string& t : Calcul2(x + 1, y, false)) out.push_back(std::to_string(x) + t + s);
    if (CurrentLevelRandom().Range(0, 4) >= 2) {
        std::vector<std::string> more = Calcul2(x, y, false);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// The grid restarts every 100 levels. With offRight 1 and three columns, i = 107 gives k = 7, row
// 2, column 1 and the offset (0.75, -3.8, 0). A column count of 0 or less puts everything in one
// row.
engine::Vec3 LevelGenerate::GridOffset(int i, float offRight, int k_offRight) {
    const int k = i % 100;
    const int row = k_offRight > 0 ? k / k_offRight : 0;
    const int column = k_offRight > 0 ? k % k_offRight : k;
    return engine::Vec3{0, -1.8f, 0} + engine::Vec3{-0.25f, 0, 0} +
           engine::Vec3{0, -offRight * static_cast<float>(row), 0} +
           engine::Vec3{offRight * static_cast<float>(column), 0, 0};
}

bool LevelGenerate::MendMoves(LevelM3& level) {
    if (level.movesStart >= kFewestMoves) return false;
    level.movesStart = kFewestMoves;
    return true;
}

void LevelGenerate::CreLevelGO(int i) {
    if (i < 0 || i >= static_cast<int>(listFishks.size())) return;
    const int w = i / 100;
    // Index 250 needs worlds[2]; without that home point the level gets neither record nor button.
    if (worldIn && w >= static_cast<int>(worlds.size())) return;
    const engine::Vec3 origin = worldIn ? worlds[static_cast<size_t>(w)] : pointStart;
    const engine::Vec3 pos = origin + GridOffset(i, offRight, k_offRight);
    // The button's record shares the feature list with the entry.
    LevelM3 level = listFishks[static_cast<size_t>(i)];
    // Repeats are removed in the shared list, so the listFishks entry loses them too.
    level.RewriteLevel(i + 1, gridPresets, boxPresets, chainPresets, upDownPresets);
    // Must follow RewriteLevel, which derives the moves from zero and would undo the raise.
    MendMoves(level);
    // Redoing index i drops the records from i on. The push lands at i only if all earlier records
    // exist, so indices must rise without gaps.
    if (static_cast<int>(levels.size()) > i) levels.resize(static_cast<size_t>(i));
    levels.push_back(level);
    if (onButton) onButton(i, w, pos, levels.back());
}

void LevelGenerate::GenNow() {
    genNow = false;
    listFishks.clear();
    listTest.clear();
    levels.clear();
    for (int i = 0; i < itset1; ++i)
        for (int j = 0; j < itset2; ++j) {
            // These draws precede those of CalculLevels, so removing the debug strings would
            // change the levels of a seeded run.
            std::vector<std::string> t = Calcul2(i, i + j, true);
            listTest.insert(listTest.end(), t.begin(), t.end());
            // With both set sizes at 5, y reaches 8, so the order needs nine entries to stay clear
            // of the Zoner fallback.
            std::vector<LevelM3> l = CalculLevels(i, i + j, true);
            listFishks.insert(listFishks.end(), l.begin(), l.end());
        }
    const int n = static_cast<int>(listFishks.size());
    for (int i = 0; i < n; ++i) {
        CreLevelGO(i);
        if (onProgress) onProgress(i + 1, n);
    }
}

void LevelGenerate::GenNowAdd() {
    genNowAdd = false;
    const int first = static_cast<int>(listFishks.size());
    const int len = static_cast<int>(orderFish.size());
    // Each batch adds at least one list, so the loop ends; the size is checked between batches, so
    // the last one may overshoot kTopUpCount.
    while (static_cast<int>(listFishks.size()) < kTopUpCount) {
        int x = CurrentLevelRandom().Range(0, len - itset2);
        int y = CurrentLevelRandom().Range(itset2, len);
        std::vector<LevelM3> l = CalculLevels(x, y, true);
        listFishks.insert(listFishks.end(), l.begin(), l.end());
    }
    const int n = static_cast<int>(listFishks.size());
    for (int i = first; i < n; ++i) {
        CreLevelGO(i);
        if (onProgress) onProgress(i + 1 - first, n - first);
    }
}

void LevelGenerate::Update() {
    // GenNow clears the lists, so it has to run before the top-up when both flags are set.
    if (genNow) GenNow();
    if (genNowAdd) GenNowAdd();
    if (!engine::Input::GetKeyUp("space")) return;
    // At play time the records come from the shipped catalogue.
    const std::vector<LevelM3>* records = &levels;
    if (records->empty())
        if (const Catalogue* c = ShippedCatalogue()) records = &c->levels;
    engine::Logf("{0}", records->empty() ? listFishks.size() : records->size());
    for (const LevelM3& l : *records) engine::Logf("{0}", l.levelGame);
}

void LevelGenerate::Visit(engine::Inspector& v) {
    FIELD(orderFish);
    FIELD(itset1);
    FIELD(itset2);
    FIELD(specZoneStart);
    FIELD(listTest);
    FIELD(worlds);
    FIELD(worldIn);
    FIELD(pointStart);
    FIELD(offRight);
    FIELD(k_offRight);
    FIELD(genNow);
    FIELD(genNowAdd);
}

}  // namespace puzzle
