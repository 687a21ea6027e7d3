#pragma once
// Fitting a card's subtitle to its box: on one line when it fits, otherwise
// broken at the space that makes the two lines most even, so no line is
// left holding a single short word.
#include <string>

namespace hub {

// `text` as it should be set in a box `width` reference pixels wide at
// `fontSize`: unchanged when it fits on one line or cannot be broken into
// two lines that fit; else with one space turned into a line break.
std::string BalanceLines(const std::string& text, float fontSize, float width);

}  // namespace hub
