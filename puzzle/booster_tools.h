#pragma once
// The booster tools, one row each: where its count is stored, what the
// player sees of it, the board controller's operation that performs it and
// the fields that hold its count and its badge. Row N is tool N, the number
// the advert glue grants (`AddResurce(n)`). Everything that lists the tools
// (the counts' loading, storing and labels, the tool row and the tools
// window, the toast of a granted tool, the inspection fields and operations)
// loops over this table; docs/puzzle.md says how to add a tool.
#include <iterator>
#include <string_view>
#include "engine/core/sprite.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

struct BoosterTool {
    const char* key;      // the settings key of its count
    const char* label;    // its word on its button, in the tools window and in the toast; also its ToolBar operation
    engine::Shape shape;  // its icon
    const char* op;       // the board controller's operation its button calls...
    void (MatchGM::*click)();  // ...which is this one
    const char* countName;     // the board controller's field of its count...
    int MatchGM::*count;       // ...which is this one
    const char* badgeName;     // the label of its count on its button...
    engine::Ref<engine::TextLabel> MatchGM::*badge;  // ...which is this one
    const char* startName;  // the count the level manager's scene setup gives it (with `startStat`)...
    int GlobalM::*start;    // ...which is this one
    bool (MatchGM::*armed)() const;  // armed until its next use on the board; none for a tool that acts at once
};

inline constexpr BoosterTool kBoosterTools[] = {
    {"bomb", "Bomb", engine::Shape::Circle, "ClickCreateBoomb", &MatchGM::ClickCreateBoomb, "kbomb", &MatchGM::kbomb,
     "bombTxt", &MatchGM::bombTxt, "_kbombStart", &GlobalM::_kbombStart, nullptr},
    {"random", "Shuffle", engine::Shape::Hexagon, "ClickRandomaze", &MatchGM::ClickRandomaze, "krandom",
     &MatchGM::krandom, "randomTxt", &MatchGM::randomTxt, "_krandomStart", &GlobalM::_krandomStart, nullptr},
    {"mover", "Mover", engine::Shape::Arrow, "ClickMover", &MatchGM::ClickMover, "kmover", &MatchGM::kmover,
     "moverTxt", &MatchGM::moverTxt, "_kmoverStart", &GlobalM::_kmoverStart, &MatchGM::moverArmed},
    {"delite", "Delete", engine::Shape::Cross, "ClickDelite", &MatchGM::ClickDelite, "kdelite", &MatchGM::kdelite,
     "deliteTxt", &MatchGM::deliteTxt, "_kdeliteStart", &GlobalM::_kdeliteStart, &MatchGM::deliteArmed},
};
inline constexpr int kToolCount = static_cast<int>(std::size(kBoosterTools));

// The number of the tool stored under `key`, -1 for none. A tool's
// operation finds its own row with it at compile time.
constexpr int ToolNumber(std::string_view key) {
    for (int n = 0; n < kToolCount; ++n)
        if (key == kBoosterTools[n].key) return n;
    return -1;
}

// The row of tool n, none for another n.
constexpr const BoosterTool* ToolRow(int n) { return n >= 0 && n < kToolCount ? &kBoosterTools[n] : nullptr; }

}  // namespace puzzle
