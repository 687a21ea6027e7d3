/*
 * Follows one finger by its id, or the left mouse button while there are no touches, and runs the
 * handlers once as either goes down inside the button's rect.
 */
#include "engine/kit/touch_button.h"
#include "engine/core/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

namespace engine {

void TouchButton::Update() {
    auto* rect = GetComponent<UIRect>();
    if (!rect) return;
    Rect r = rect->screenRect();
    bool still = false;
    for (const Touch& t : Input::touches()) {
        if (finger_ < 0 && t.phase == TouchPhase::Began && r.Contains(t.position)) {
            finger_ = t.fingerId;
            Press();
        }
        if (t.fingerId == finger_ && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) still = true;
    }
    // The finger lifted, was cancelled or left the list, so another may press.
    if (!still) finger_ = -1;
    if (Input::touchCount() > 0) return;
    if (!mouse_ && Input::GetMouseButtonDown(0) && r.Contains(Input::mousePosition())) {
        mouse_ = true;
        Press();
    }
    if (mouse_ && !Input::GetMouseButton(0)) mouse_ = false;
}

void TouchButton::Press() {
    // Runs a copy, so a handler may change OnPress during the loop.
    auto handlers = OnPress;
    for (auto& h : handlers) h();
}

}  // namespace engine
