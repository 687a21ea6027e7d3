#pragma once
// The target pass rate of each level, as a designer writes it: a CSV file of
// "level,target" lines (a header line and lines starting with # are skipped),
// or a JSON object {"targets": {"1": 0.95, ...}} or {"1": 0.95, ...}.
#include <map>
#include <string>

namespace levelgen {

// False with `error` ("FILE: why") when the file cannot be read or a line is
// not a level from 1 with a rate from 0 to 1.
bool ReadTargets(const std::string& path, std::map<int, double>& out, std::string& error);

}  // namespace levelgen
