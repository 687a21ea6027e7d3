/*
 * Turns measured text heights into the layout of the panel, its labels, the band and the Back row.
 * Start runs Fit once with no easing, and LateUpdate runs it again on later frames. Fit keeps two
 * heights apart: the cached tallest one, which sizes the band, and the eased one, which sizes the
 * panel and what hangs on it.
 */
#include "zonemap/panel_fit.h"
#include <algorithm>
#include <cmath>
#include "engine/core/time.h"
#include "engine/render/text_draw.h"
#include "zonemap/manager_map.h"
#include "zonemap/zone_map.h"

namespace zonemap {

using namespace engine;

namespace {
float TextHeight(const TextLabel& l, const std::string& s, float width) {
    render::TextStyle st;
    st.fontSize = l.fontSize;
    st.bold = l.bold;
    st.rich = l.rich;
    return s.empty() ? 0 : render::MeasureText(s, st, width).y;
}
}  // namespace

// With the default margins, a text 100 high gives 78 + 100 + 106 = 284. A height of 0 tells Fit to
// choose a fallback.
float PanelFit::OpenHeight(const std::string& description, float width) const {
    const float h = text ? TextHeight(*text, description, width - 2 * textInset) : 0;
    return h > 0 ? textTop + h + buttonsBand : 0;
}

float PanelFit::IdleHeight(float width) const {
    const float h = idle ? TextHeight(*idle, idle->text, width - 2 * idleInset) : 0;
    return h > 0 ? h + 2 * idlePad : 0;
}

void PanelFit::Fit(bool snap) {
    if (!panel) return;
    const float width = panel->size().x;
    // The tallest panel changes only with the width and the texts: measured
    // again then, and over the first frames, while the zones read their files.
    const std::string idleText = idle ? idle->text : std::string();
    // Starting from 3, this makes Start and the first LateUpdate measure; the second reaches 0 and
    // relies on the comparisons below.
    if (settling_ > 0) --settling_;
    if (snap || settling_ > 0 || width != measuredWidth_ || idleText != measuredIdle_) {
        measuredWidth_ = width;
        measuredIdle_ = idleText;
        tallest_ = IdleHeight(width);
        for (ZoneMap* z : FindObjectsOfType<ZoneMap>(true)) tallest_ = std::max(tallest_, OpenHeight(z->opis, width));
    }
    const float tallest = tallest_;
    if (tallest <= 0) return;  // no fonts to measure with: the panel keeps its set-up height
    ZoneMap* open = manager ? manager->Current() : nullptr;
    float want = open ? OpenHeight(open->opis, width) : IdleHeight(width);
    // An open zone without text still gets its title row and buttons, 78 + 106 = 184 by default.
    if (want <= 0) want = open ? textTop + buttonsBand : tallest;
    // Grows and shrinks smoothly, a quarter of a second or so.
    shown_ = snap || shown_ <= 0 ? want : shown_ + (want - shown_) * std::min(1.0f, Time::unscaledDeltaTime() * 12);
    // Easing covers a fraction of the gap each frame, so the last half pixel is closed here.
    if (std::abs(shown_ - want) < 0.5f) shown_ = want;
    const float h = shown_;

    if (band) {
        band->sizeDelta.y = tallest;
        band->SetAnchoredPosition({band->anchoredPosition().x, foot + tallest / 2});
    }
    panel->sizeDelta.y = h;
    panel->SetAnchoredPosition({panel->anchoredPosition().x, foot + h / 2});
    if (auto* r = text ? text->GetComponent<UIRect>() : nullptr) {
        // A panel still growing can be shorter than its fixed rows, which would make this
        // negative.
        const float th = std::max(0.0f, h - textTop - buttonsBand);
        r->sizeDelta.y = th;
        r->SetAnchoredPosition({r->anchoredPosition().x, -(textTop + th / 2)});
    }
    if (auto* r = idle ? idle->GetComponent<UIRect>() : nullptr) {
        r->sizeDelta.y = std::max(0.0f, h - 2 * idlePad + 8);
        r->SetAnchoredPosition({r->anchoredPosition().x, 0});
    }
    if (backRow) backRow->SetAnchoredPosition({backRow->anchoredPosition().x, foot + h - 44});
}

}  // namespace zonemap
