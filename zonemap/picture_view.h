#pragma once
// Draws a picture into an interface element: the element's children are
// replaced by the picture's sky and parts, scaled to the element's size.
#include "engine/core/object.h"
#include "zonemap/picture.h"

namespace zonemap {

void DrawPicture(engine::Object* frame, const Picture& picture);

}  // namespace zonemap
