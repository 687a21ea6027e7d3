#pragma once
// Sprites drawn in the world: coloured shapes (or a PNG texture), sorted by
// sorting order, then by z (far first), then by creation.
#include <string>
#include "engine/core/object.h"

namespace engine {

enum class Shape {
    Rect, RoundedRect, Circle, Diamond, Star, Hexagon, Triangle, Heart, Ring, Cross, Plus,
    Drop, Octagon, Pentagon, Capsule, Arrow, Gem
};

// What an image or a sprite renderer shows: a shape, an optional texture
// (a PNG under assets/), and an optional glyph drawn on top (an icon letter).
struct Sprite {
    Shape shape = Shape::Rect;
    std::string texture;
    std::string glyph;
    Color glyphColor = Color::White();
    bool operator==(const Sprite&) const = default;
    std::string name;  // for the dump
};
inline Json JsonOf(const Sprite& s) { return s.name.empty() ? Json(static_cast<int>(s.shape)) : Json(s.name); }

class SpriteRenderer : public Component {
 public:
    Sprite sprite;
    Color color = Color::White();
    Vec2 size{1, 1};          // world units before the object's scale
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    float outline = 0;        // outline width in world units, 0 for none
    Color outlineColor = Color::Black();
    void Visit(Inspector& v) override { FIELD(color); FIELD(size); FIELD(sortingOrder); FIELD(sprite); }
};

}  // namespace engine
