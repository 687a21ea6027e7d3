#pragma once
// The target curve of levelgen tune: the pass rate the designer wants of every
// level, written as a few rules in a small text file. Later rules win.
//
//   # comment
//   all 0.75               every level
//   world 1-5 0.95         positions 1 to 5 of every world (a world holds 100)
//   world 100 0.35         the last level of every world
//   world every 5 0.6      positions 5, 10, 15, ... of every world
//   level 1-10 0.95        levels 1 to 10 of the catalogue
//
// A rate lies in [0, 1]. A level no rule names has no target and is not tuned.
#include <string>
#include <vector>

namespace levelgen {

struct CurveRule {
    enum Kind { All, World, WorldEvery, Level } kind = All;
    int from = 0, to = 0;  // World, Level: the range; WorldEvery: the step in `from`
    double rate = 0;
};

struct TargetCurve {
    std::vector<CurveRule> rules;
    // The target of level n; false when no rule names it.
    bool Target(int n, double& rate) const;
};

// Parses the file's text; false with `error` ("line 3: why") when malformed.
bool ParseTargetCurve(const std::string& text, TargetCurve& out, std::string& error);

}  // namespace levelgen
