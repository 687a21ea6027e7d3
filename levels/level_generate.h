#pragma once
// The level generator: from an ordered list of features it builds the
// feature lists of about a thousand levels (features first alone, then in
// growing combinations, in the order of the list), places one level button
// per level on a grid inside its world group and derives each level's record.
// The levelgen tool runs it ahead of time; at play time it only prints its
// debug listing when the space key is released.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/core/object.h"
#include "levels/level_m3.h"

namespace puzzle {

class LevelGenerate : public engine::Behaviour {
 public:
    // The top-up batches stop once the catalogue holds this many records.
    static constexpr int kTopUpCount = 1000;
    // The fewest moves a level is given. The derivation's lower bound of the
    // moves falls below 0 for late levels whose features add few moves, which
    // left levels of 0 to 4 moves; the fewest moves a won run has needed on
    // any level is 4 (six chained boxes), so no level gets fewer than 5.
    static constexpr int kFewestMoves = 5;
    // Raises the record's moves to kFewestMoves; true when it did.
    static bool MendMoves(LevelM3& level);

    std::vector<Fishka> orderFish;
    Presets gridPresets, boxPresets, chainPresets, upDownPresets;
    int itset1 = 5;
    int itset2 = 5;
    int specZoneStart = 10;
    // The generated feature lists, in level order (entry i is level i + 1).
    std::vector<LevelM3> listFishks;
    std::vector<std::string> listTest;
    // Home points of the world groups: world w receives levels 100w+1 to 100w+100.
    std::vector<engine::Vec3> worlds;
    bool worldIn = false;
    engine::Vec3 pointStart;
    float offRight = 1;
    int k_offRight = 3;
    bool genNow = false;
    bool genNowAdd = false;

    // The derived records, as the level buttons hold them (entry i is level i + 1).
    std::vector<LevelM3> levels;
    // Told about every button CreLevelGO places: its index, world and position.
    std::function<void(int index, int world, engine::Vec3 pos, const LevelM3& level)> onButton;
    // Told how far a long run has got (done, total).
    std::function<void(int done, int total)> onProgress;

    std::vector<LevelM3> CalculLevels(int x, int y, bool last);
    std::vector<std::string> Calcul2(int x, int y, bool last);
    // Places the button of level i + 1 and derives its record from listFishks[i].
    void CreLevelGO(int i);
    // Serve the two requests (each clears its flag first).
    void GenNow();
    void GenNowAdd();

    // Offset of level i + 1's button from its grid origin.
    static engine::Vec3 GridOffset(int i, float offRight, int k_offRight);

    // The debug print.
    void Update() override;
    void Visit(engine::Inspector& v) override;

 private:
    Fishka O(int i) const;
};

}  // namespace puzzle
