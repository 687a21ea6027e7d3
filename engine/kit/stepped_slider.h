#pragma once
// A horizontal interface slider of whole steps, a dot drawn at each step:
//
//     kit::SteppedSlider(card, {.name = "SpeedSlider", .anchor = {0, 1}, .pos = {330, -90}, .size = {280, 44},
//                               .lo = 0, .hi = 10, .value = 4, .accent = Color::Hex(0x4cc9f0)});
//
// Its parts: "Track" (stretched across), one "Step" dot per value, "Fill"
// (the slider's fill rect, in the accent) and "Handle" (a light knob ringed
// in the accent).
#include <string>
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace engine::kit {

struct SteppedSliderDef {
    std::string name = "Slider";
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos;
    Vec2 size{280, 44};
    int lo = 0, hi = 10;  // the whole values it takes
    int value = 0;        // where it starts (no change is sent for it)
    Color accent = Color::Hex(0x3c6df0);
    Color track = Color::Hex(0x0a0f22);
    Color step = Color::Hex(0x3a4670);
    Color handle = Color::Hex(0xf4f6ff);
};
engine::Slider* SteppedSlider(Object* parent, const SteppedSliderDef& d);

}  // namespace engine::kit
