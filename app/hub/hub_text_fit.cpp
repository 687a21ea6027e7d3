/*
 * Picks the line break for a short text by measuring both halves at each space and keeping the
 * break whose longer half is shortest.
 */
#include "app/hub/hub_text_fit.h"
#include <algorithm>
#include "engine/render/text_draw.h"

namespace hub {

std::string BalanceLines(const std::string& text, float fontSize, float width) {
    engine::render::TextStyle st;
    st.fontSize = fontSize;
    st.rich = false;
    auto wide = [&](const std::string& s) { return engine::render::MeasureText(s, st, 0).x; };
    if (wide(text) <= width) return text;
    std::string best = text;
    // Just over the limit, so a first break that fits wins; if none does, best is still the
    // unbroken text.
    float bestLonger = width + 1;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const float longer = std::max(wide(text.substr(0, at)), wide(text.substr(at + 1)));
        if (longer <= width && longer < bestLonger) {
            bestLonger = longer;
            best = text.substr(0, at) + "\n" + text.substr(at + 1);
        }
    }
    return best;
}

}  // namespace hub
