#pragma once
// The game screen's interface: labels, score bar with stars, the pause, win,
// lose and resource windows and their controls, wired to the level manager
// and the board controller.
namespace puzzle {

class GlobalM;
class MatchGM;

void BuildGameUI(GlobalM& global, MatchGM& match);

// Height of the top and bottom interface bands, in reference pixels.
constexpr float kTopBand = 280;
constexpr float kBottomBand = 240;

}  // namespace puzzle
