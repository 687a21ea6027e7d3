#pragma once
// The histograms of a level page: score and moves left of the report's runs,
// one colour per bot, with the star lines on the score axis. Drawn by
// gnuplot, many levels to one gnuplot process, several processes at a time.
#include <string>
#include <vector>

namespace levelgen {

struct LevelHistograms {
    std::string pngPath;
    std::vector<std::string> bots;
    std::vector<std::vector<int>> scores, movesLeft;  // per bot, one value per finished run
    std::vector<double> starLines;                    // scores of one, two and three stars; none when unknown
    double winScore = 0;                              // the score to reach on a score level, else 0
};

// False with `error` when gnuplot is missing or fails.
bool PlotHistograms(const std::vector<LevelHistograms>& levels, int jobs, std::string& error);

}  // namespace levelgen
