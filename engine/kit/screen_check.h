#pragma once
// Layout checks of what a player sees: every visible text label and button
// with its rectangle on screen, and the faults among them (cut by the
// screen's edge, lying over one another).
#include <string>
#include <vector>
#include "engine/core/math.h"

namespace engine {
class Object;
}

namespace engine::kit {

struct ScreenItem {
    enum class Kind { Label, Button, Control };
    Kind kind = Kind::Label;
    std::string path;                       // "Canvas/Top/Score"
    std::string text;                       // a label's text
    Rect rect;                              // screen pixels, origin lower left
    bool scrollX = false, scrollY = false;  // scrolling content: may leave the screen along these axes
    int layer = 0;                          // raised by every curtain drawn over the screen
    const Object* object = nullptr;
};

// What is visible now at Input::screenSize(): world labels and world buttons
// through the main camera, then every canvas in drawing order. Labels and
// buttons entirely off screen, see-through, scaled to nothing, clipped away
// by a scroll view or marked as passing effects are left out; a label's
// rectangle is the text drawn, not its box. Scroll views clip along their
// scrolling axes only: content cut off across them is a fault.
std::vector<ScreenItem> VisibleItems();

struct LayoutFault {
    std::string what;  // "cut by the screen's edge", "overlap"
    std::vector<ScreenItem> items;
};

// Faults among `items` on a screen of `screen` pixels: an item not wholly
// inside the screen (along the axes it does not scroll); two labels, two buttons, or a label
// and a button it is not part of, on the same layer, overlapping by more than
// `slack` pixels either way.
// An item closer than `margin` pixels to an edge it may not pass counts as cut
// (text that touches the edge reads as cut off).
std::vector<LayoutFault> CheckLayout(const std::vector<ScreenItem>& items, Vec2 screen, float slack = 2,
                                     float margin = 2);

// "label 'Canvas/Top/Score' \"Score: 0\" [x 20 y 1160 w 300 h 60]"
std::string Describe(const ScreenItem& i);

}  // namespace engine::kit
