#pragma once
// The record of one level: its number, its features and the play parameters
// derived from them (moves, win condition, score to reach, targets, rings,
// column offsets and the figures placed before play).
//
// Copying a record copies the scalars and shares the arrays and lists.
#include <vector>
#include "engine/core/inspect.h"
#include "levels/dlist_v2_int.h"
#include "levels/fishka.h"
#include "levels/int_cells.h"
#include "levels/level_params.h"
#include "levels/shared_list.h"

namespace puzzle {

using Presets = std::vector<DListV2Int>;

// The play parameters (levels/level_params.h) are the record's own fields.
class LevelM3 : public LevelParams {
 public:
    int levelGame = 0;
    bool scoreToWinOnlyStart = false;
    SharedList<Fishka> fishkas = SharedList<Fishka>::Empty();

    // A record starts with no column offset on any of five columns.
    LevelM3()
        : LevelParams{.creUpsStart = SharedList<int>::Filled(5, 0), .solidDownsStart = SharedList<int>::Filled(5, 0)} {}
    explicit LevelM3(int n) : LevelM3() { levelGame = n; }

    // Sets the number, removes repeated features and derives everything.
    void RewriteLevel(int nlevelGame, const Presets& gridPresets, const Presets& boxPresets,
                      const Presets& chainPresets, const Presets& upDownPresets);
    // Resets the parameters and applies `features` in order.
    void DoFishkas(const std::vector<Fishka>& features, const Presets& gridPresets, const Presets& boxPresets,
                   const Presets& chainPresets, const Presets& upDownPresets);
    void DoFishkas(const Presets& gridPresets, const Presets& boxPresets, const Presets& chainPresets,
                   const Presets& upDownPresets);
    void DoFishka(Fishka fishka, const Presets& gridPresets, const Presets& boxPresets, const Presets& chainPresets,
                  const Presets& upDownPresets);

    // Preset forms: pick one preset at random and add moves. Cell forms: place the cells.
    void AddGrid(const Presets& gridPresets);
    void AddGrid(const std::vector<V2Int>& vsGrid);
    void AddBox(const Presets& boxPresets);
    void AddBox(const std::vector<V2Int>& vsBox);
    void AddChain(const Presets& chainPresets);
    void AddChain(const std::vector<V2Int>& vsChain);
    void AddChainBox(const std::vector<V2Int>& vsChain);

 private:
    // The level number as the formulas use it (they divide by it); a number
    // read from outside is held to a range the formulas cannot overflow in.
    int Lvl() const { return levelGame < 1 ? 1 : levelGame > kMaxFormulaLevel ? kMaxFormulaLevel : levelGame; }
    static constexpr int kMaxFormulaLevel = 100000;
    int FigureTarget(int add, int cap) const;
    void ScoreDrop();
    const DListV2Int* PickPreset(const Presets& presets, const char* what);
};

// The record as the state dump shows it.
engine::Json JsonOf(const LevelM3& level);

}  // namespace puzzle
