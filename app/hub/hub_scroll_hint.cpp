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

}  // namespace hub
