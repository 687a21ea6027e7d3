/*
 * Redraws the bar as a clamped fraction and a number cut to its whole part.
 */
#include "sandbox/bar_display.h"
#include <fmt/format.h>

namespace sandbox {

void BarDisplay::Redraw() {
    float span = Max - Min;
    // A zero or negative span shows an empty bar.
    float t = span > 0 ? (value_ - Min) / span : 0;
    if (Fill) Fill->fillAmount = engine::Clamp01(t);
    if (Label) Label->text = fmt::format("{} {}", Caption, static_cast<int>(value_));
}

}  // namespace sandbox
