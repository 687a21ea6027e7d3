#pragma once
// The duel's stepped slider, sized in reference pixels of the 720 x 1280 canvas
// (labels, panels and buttons come from the engine's kit).
#include <string>
#include "engine/ui/ui.h"

namespace ships::ui_parts {

// A horizontal slider of whole steps lo..hi with a dot per step, starting at `value`.
engine::Slider* MakeSlider(engine::Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, int lo, int hi, int value, engine::Color accent);

}  // namespace ships::ui_parts
