/*
 * Builds a slider from plain interface parts: one element carries the Slider component, and the
 * track, dots, fill and handle become its children. Only the fill and the handle are handed to the
 * component; the track and dots are never touched again.
 */
#include "engine/kit/stepped_slider.h"
#include "engine/kit/kit.h"

namespace engine::kit {

engine::Slider* SteppedSlider(Object* parent, const SteppedSliderDef& d) {
    Object* o = Element(parent, {.name = d.name, .anchor = d.anchor, .pivot = d.pivot, .pos = d.pos, .size = d.size});
    auto* s = o->AddComponent<engine::Slider>();
    s->minValue = static_cast<float>(d.lo);
    s->maxValue = static_cast<float>(d.hi);
    s->wholeNumbers = true;

    Image* track = Panel(o, {.name = "Track", .size = {0, 10}, .color = d.track});
    track->GetComponent<UIRect>()->anchorMin = {0, 0.5f};
    track->GetComponent<UIRect>()->anchorMax = {1, 0.5f};
    for (int i = d.lo; i <= d.hi; ++i) {
        // The dot's place as a fraction of the width: with lo 0 and hi 10, step 4 sits at 0.4.
        // When lo equals hi the single dot goes to 0 instead of dividing by zero.
        float t = d.hi > d.lo ? static_cast<float>(i - d.lo) / (d.hi - d.lo) : 0;
        Panel(o, {.name = "Step", .anchor = {t, 0.5f}, .size = {14, 14}, .shape = Shape::Circle, .color = d.step});
    }
    Object* fill = Panel(o, {.name = "Fill", .anchor = {0, 0.5f}, .size = {0, 10}, .color = d.accent})->gameObject();
    Image* handle = Panel(o, {.name = "Handle",
                              .anchor = {0, 0.5f},
                              .size = {40, 40},
                              .shape = Shape::Circle,
                              .color = d.handle,
                              .outlineColor = d.accent});
    s->fillRect = fill;
    s->handleRect = handle->gameObject();
    s->SetValueWithoutNotify(static_cast<float>(d.value));
    return s;
}

}  // namespace engine::kit
