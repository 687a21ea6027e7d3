/*
 * Derives a level from its number alone. StandInFeatures picks one or two features by rotation,
 * and StandInLevel seeds a generator from the number, puts it in use and has RewriteLevel build
 * the level from those features and the three pattern sets. Numbers below 1 count as level 1.
 */
#include "levels/stand_in_catalogue.h"
#include "levels/level_random.h"

namespace puzzle {
namespace {

// The order features are introduced in.
const Fishka kOrder[] = {Fishka::Figur1, Fishka::Fon,    Fishka::Rings,     Fishka::Box,
                         Fishka::Figur2, Fishka::Chain,  Fishka::Fon_Box,   Fishka::Ops,
                         Fishka::Figur3, Fishka::Rings_Box, Fishka::Chain_Box, Fishka::Zoner};
constexpr int kCount = static_cast<int>(sizeof(kOrder) / sizeof(kOrder[0]));

}  // namespace

std::vector<Fishka> StandInFeatures(int n) {
    if (n < 1) n = 1;
    std::vector<Fishka> f{kOrder[(n - 1) % kCount]};
    // The second feature moves one place further ahead of the first with each round of twelve:
    // level 13 pairs index 0 with index 1 (Figur1, Fon), level 25 pairs index 0 with index 2
    // (Figur1, Rings).
    if (n > kCount) f.push_back(kOrder[((n - 1) / kCount + (n - 1)) % kCount]);
    return f;
}

const Presets& StandInGridPresets() {
    static const Presets p{
        DListV2Int{{2, 6}, {3, 6}, {4, 6}, {5, 6}, {2, 7}, {3, 7}, {4, 7}, {5, 7}},
        DListV2Int{{0, 7}, {1, 7}, {6, 7}, {7, 7}, {0, 6}, {7, 6}},
        DListV2Int{{3, 3}, {4, 3}, {3, 4}, {4, 4}, {2, 5}, {5, 5}},
    };
    return p;
}

const Presets& StandInBoxPresets() {
    static const Presets p{
        DListV2Int{{0, 7}, {7, 7}, {3, 5}, {4, 5}},
        DListV2Int{{1, 6}, {2, 6}, {5, 6}, {6, 6}},
        DListV2Int{{3, 7}, {4, 7}, {3, 6}, {4, 6}, {3, 5}},
    };
    return p;
}

const Presets& StandInChainPresets() {
    static const Presets p{
        DListV2Int{{1, 4}, {6, 4}, {3, 6}, {4, 6}},
        DListV2Int{{0, 5}, {2, 5}, {5, 5}, {7, 5}},
        DListV2Int{{2, 3}, {5, 3}, {2, 7}, {5, 7}},
    };
    return p;
}

LevelM3 StandInLevel(int n) {
    if (n < 1) n = 1;
    SeededLevelRandom rnd(0x5eed0000u + static_cast<uint64_t>(n));
    // Has to come before RewriteLevel, so that the level's draws come from the seeded generator.
    UseLevelRandom use(rnd);
    LevelM3 level(n);
    for (Fishka f : StandInFeatures(n)) level.fishkas.push_back(f);
    level.RewriteLevel(n, StandInGridPresets(), StandInBoxPresets(), StandInChainPresets(), {});
    return level;
}

}  // namespace puzzle
