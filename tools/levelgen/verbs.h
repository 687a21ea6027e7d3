#pragma once
// The verbs of the levelgen tool. Each takes the arguments after its name and
// returns the exit status: 0 done, 2 bad input (after one line on standard
// error, "levelgen: what: why").
#include <string>
#include <vector>

namespace levelgen {

int GenerateVerb(const std::vector<std::string>& args);
int TopUpVerb(const std::vector<std::string>& args);
int ListVerb(const std::vector<std::string>& args);
int DumpVerb(const std::vector<std::string>& args);

}  // namespace levelgen
