/*
 * Turns the distance of one finger, or of the held mouse when there are no touches, from the pad's
 * centre into Value and moves the knob to match.
 */
#include "sandbox/touch_stick.h"
#include "engine/core/input.h"
#include "engine/ui/ui.h"

namespace sandbox {

using namespace engine;

void TouchStick::Update() {
    auto* rect = GetComponent<UIRect>();
    if (!rect) return;
    Rect r = rect->screenRect();
    bool any = false;
    for (const Touch& t : Input::touches()) {
        if (finger_ < 0 && t.phase == TouchPhase::Began && r.Contains(t.position)) finger_ = t.fingerId;
        if (t.fingerId != finger_) continue;
        any = true;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release();
            return;
        }
        Steer(t.position);
    }
    // The steering finger vanished from the list without an end phase; without this the stick
    // would stay deflected.
    if (finger_ >= 0 && !any) Release();
    if (Input::touchCount() > 0) return;
    // Desktop: a mouse press inside the pad steers until released.
    if (!mouse_ && Input::GetMouseButtonDown(0) && r.Contains(Input::mousePosition())) mouse_ = true;
    if (!mouse_) return;
    if (!Input::GetMouseButton(0)) {
        Release();
        return;
    }
    Steer(Input::mousePosition());
}

void TouchStick::Steer(Vec2 screen) {
    auto* rect = GetComponent<UIRect>();
    Rect r = rect->screenRect();
    Vec2 size = rect->size();
    // Screen pixels per reference pixel: at a scale of 2, a Radius of 110 means 220 pixels for
    // full deflection.
    float scale = size.x > 0 ? r.w / size.x : 1;
    Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    Vec2 d = (screen - centre) / (Radius * (scale > 0 ? scale : 1));
    // Limits the length and not each axis, so a far diagonal pull gives about (0.71, 0.71).
    if (d.Length() > 1) d = d.Normalized();
    Value = d;
    if (Knob) Knob->SetLocalPosition({d.x * Radius, d.y * Radius, 0});
}

void TouchStick::Release() {
    finger_ = -1;
    mouse_ = false;
    Value = {};
    if (Knob) Knob->SetLocalPosition({0, 0, 0});
}

}  // namespace sandbox
