#pragma once
// The level select screen's manager. Minimal for now: the two operations the
// level manager calls, storing results and starting a level at once; the
// screen itself comes later.
#include "engine/core/object.h"

namespace puzzle {

class LeveSelectlManager : public engine::Behaviour {
 public:
    // Level to start as soon as the screen runs; <= 0 for none.
    static int loadOnStart;

    // Stores progress by best-of rules: "Win"+lvl, "Stars"+lvl, "Score"+lvl.
    static void SaveLevel(int lvl, bool win, int stars, int score);
    // Starts level `ln` at once. Until the level select screen exists the
    // level is taken from the stand-in catalogue (the level being played
    // when it is asked for again) and the game scene is loaded directly.
    static void LoadLevelNow(int ln);
};

}  // namespace puzzle
