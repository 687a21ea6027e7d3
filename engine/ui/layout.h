#pragma once
// Layout frames of interface elements: the screen rectangle of an element and
// the screen pixels per reference pixel its children are laid out with.
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace engine::ui {

struct Frame {
    Rect rect;           // screen pixels, origin lower left
    Vec2 scale{1, 1};    // screen pixels per reference pixel for children
    float rotation = 0;  // degrees about z, accumulated
    Vec2 pivot;          // the pivot point in screen pixels
};

Frame CanvasFrame(const Canvas* c);
// The frame of `o` inside its parent's frame `parent`.
Frame ChildFrame(const Frame& parent, const Object* o);
// The frame of `o` (a canvas gives the whole screen).
Frame FrameOf(const Object* o);

}  // namespace engine::ui
