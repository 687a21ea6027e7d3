/*
 * Follows one finger that began clear of the interface and turns its movement into Delta, which
 * starts each frame at zero.
 */
#include "sandbox/touch_look.h"
#include "engine/core/input.h"
#include "engine/ui/ui.h"

namespace sandbox {

using namespace engine;

void TouchLook::Update() {
    Delta = {};
    bool still = false;
    for (const Touch& t : Input::touches()) {
        if (finger_ < 0 && t.phase == TouchPhase::Began && !ui::ElementAt(t.position)) finger_ = t.fingerId;
        if (t.fingerId != finger_) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
        still = true;
        // Pixels scaled to a 1280-high screen, like the pointer axes.
        float s = Input::screenSize().y > 0 ? 1280.0f / Input::screenSize().y : 1;
        // On a screen 2560 high s is 0.5, so a movement of 20 pixels gives 1.
        Delta = t.deltaPosition * (s / 10.0f);
    }
    if (!still) finger_ = -1;
}

}  // namespace sandbox
