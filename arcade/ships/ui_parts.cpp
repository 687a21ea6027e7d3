/*
 * Puts together a whole-number slider from plain panels: a track, a round mark at each step, a
 * coloured fill and a handle, all children of the element that holds the Slider. The start value
 * is set last, when the Slider already knows its fill and handle, and without notifying listeners.
 */
#include "arcade/ships/ui_parts.h"
#include "engine/kit/kit.h"

namespace ships::ui_parts {

using namespace engine;

Slider* MakeSlider(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, int lo, int hi, int value,
                   Color accent) {
    Object* o = ui::CreateElement(name, parent, anchor, pos, size);
    auto* s = o->AddComponent<Slider>();
    s->minValue = static_cast<float>(lo);
    s->maxValue = static_cast<float>(hi);
    s->wholeNumbers = true;

    Image* track = kit::Panel(o, {.name = "Track", .size = {0, 10}, .color = Color::Hex(0x0a0f22)});
    // The anchors span the parent from left to right, so the track's own width can stay 0.
    track->GetComponent<UIRect>()->anchorMin = {0, 0.5f};
    track->GetComponent<UIRect>()->anchorMax = {1, 0.5f};
    for (int i = lo; i <= hi; ++i) {
        // From -1 to 3, step 1 sits at 2 / 4 = 0.5. With equal limits there is a single mark at
        // the left end and no division by zero.
        float t = hi > lo ? static_cast<float>(i - lo) / (hi - lo) : 0;
        kit::Panel(o, {.name = "Step",
                       .anchor = {t, 0.5f},
                       .size = {14, 14},
                       .shape = Shape::Circle,
                       .color = Color::Hex(0x3a4670)});
    }
    Object* fill = kit::Panel(o, {.name = "Fill", .anchor = {0, 0.5f}, .size = {0, 10}, .color = accent})->gameObject();
    Image* handle = kit::Panel(o, {.name = "Handle",
                                   .anchor = {0, 0.5f},
                                   .size = {40, 40},
                                   .shape = Shape::Circle,
                                   .color = Color::Hex(0xf4f6ff),
                                   .outlineColor = accent});
    s->fillRect = fill;
    s->handleRect = handle->gameObject();
    s->SetValueWithoutNotify(static_cast<float>(value));
    return s;
}

}  // namespace ships::ui_parts
