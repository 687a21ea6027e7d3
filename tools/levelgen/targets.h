#pragma once
// The target pass rate of each level, as a designer writes it. Three forms:
// the target curve of levelgen tune (rules such as "all 0.75", "world 100
// 0.35", "level 1-10 0.95"; tools/levelgen/tune_curve.h), a CSV file of
// "level,target" lines (a header line and lines starting with # are
// skipped), or a JSON object {"targets": {"1": 0.95, ...}} or {"1": 0.95, ...}.
#include <map>
#include <string>
#include <vector>

namespace levelgen {

// The targets of `levels` (a curve names levels by rule, so it is asked for
// each of them; the other forms give what they list). False with `error`
// ("FILE: why") when the file cannot be read or is malformed: a level that
// is not a number from 1, a rate outside 0 to 1, a level given twice.
bool ReadTargets(const std::string& path, const std::vector<int>& levels, std::map<int, double>& out,
                 std::string& error);

}  // namespace levelgen
