#include "app/hub/hub_scroll_hint.h"
#include "engine/ui/ui.h"

namespace hub {

void ScrollHint::Refresh() {
    if (!view || !content || !hint) return;
    auto* v = view->GetComponent<engine::UIRect>();
    auto* c = content->GetComponent<engine::UIRect>();
    if (!v || !c) return;
    // A few pixels of slack: a list scrolled to its end shows no hint.
    moreBelow = c->screenRect().y < v->screenRect().y - 4;
    if (hint->activeSelf() != moreBelow) hint->SetActive(moreBelow);
}

void ScrollHint::ScrollOn() {
    if (!view) return;
    auto* v = view->GetComponent<engine::UIRect>();
    if (!v) return;
    engine::Rect r = v->screenRect();
    engine::ui::ScrollAt({r.x + r.w / 2, r.y + r.h / 2}, {0, r.h * 0.75f});
    Refresh();
}

}  // namespace hub
