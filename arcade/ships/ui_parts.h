#pragma once
// Small builders for the duel's interface: panels, labels, buttons and
// stepped sliders, sized in reference pixels of the 720 x 1280 canvas.
#include <string>
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace ships::ui_parts {

engine::Image* MakePanel(engine::Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                     engine::Vec2 size, engine::Color colour);
engine::TextLabel* MakeLabel(engine::Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, const std::string& text, float fontSize, engine::Color colour,
                         engine::TextAlign align = engine::TextAlign::Center, bool bold = false);
engine::Button* MakeButton(engine::Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                       engine::Vec2 size, const std::string& text, engine::Color face, engine::Color textColour);
// A horizontal slider of whole steps lo..hi with a dot per step, starting at `value`.
engine::Slider* MakeSlider(engine::Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                              engine::Vec2 size, int lo, int hi, int value, engine::Color accent);

}  // namespace ships::ui_parts
