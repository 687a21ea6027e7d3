#pragma once
// The game screen's interface: labels, score bar with stars, the pause, win,
// lose and resource windows and their controls, the toast that says what an
// advert did and the way back (Escape too), wired to the level manager and the
// board controller.
namespace puzzle {

class GlobalM;
class MatchGM;

void BuildGameUI(GlobalM& global, MatchGM& match);
// The board's hint (puzzle/hint.h): a world object of its own, drawn over the figures.
void BuildBoardHint(GlobalM& global, MatchGM& match);

// Height of the top and bottom interface bands, in reference pixels.
constexpr float kTopBand = 280;
constexpr float kBottomBand = 240;

}  // namespace puzzle
