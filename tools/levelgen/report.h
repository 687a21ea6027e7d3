#pragma once
// levelgen report: plays every level of a catalogue with the puzzle bots and
// writes the difficulty report. levelgen merge: joins the outputs of shards.
//
//   levelgen report CATALOGUE --runs N [--bots greedy,random] --out DIR
//                   [--levels A-B] [--seed S] [--shard K/N] [--jobs J] [--frames F]
//   levelgen merge DIR... [--out DIR]
//
// See docs/puzzle-tools.md.
#include <string>
#include <vector>

namespace levelgen {

// `args` are the words after the verb. Return the exit status.
int ReportVerb(const std::vector<std::string>& args);
int MergeVerb(const std::vector<std::string>& args);

}  // namespace levelgen
