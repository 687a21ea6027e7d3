#pragma once
// Sprites drawn in the world: coloured shapes (or a PNG texture), sorted by
// sorting order, then by z (far first), then by creation. What they show is a
// Sprite (engine/core/sprite.h).
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/sprite.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
    Sprite sprite;
    Color color = Color::White();
    Vec2 size{1, 1};  // world units before the object's scale
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    float outline = 0;  // outline width in world units, 0 for none
    Color outlineColor = Color::Black();
    void Visit(Inspector& v) override {
        FIELD(color);
        FIELD(size);
        FIELD(sortingOrder);
        FIELD(sprite);
    }
};

}  // namespace engine
