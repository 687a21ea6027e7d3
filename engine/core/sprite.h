#pragma once
// What an image or a sprite shows: a shape, an optional texture (a PNG under
// assets/), and an optional glyph drawn on top (an icon letter). A plain value
// shared by world sprites and interface images.
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/math.h"

namespace engine {

enum class Shape {
    Rect,
    RoundedRect,
    Circle,
    Diamond,
    Star,
    Hexagon,
    Triangle,
    Heart,
    Ring,
    Cross,
    Plus,
    Drop,
    Octagon,
    Pentagon,
    Capsule,
    Arrow,
    Gem
};

struct Sprite {
    Shape shape = Shape::Rect;
    std::string texture;
    std::string glyph;
    Color glyphColor = Color::White();
    bool operator==(const Sprite&) const = default;
    std::string name;  // for the dump
};
inline Json JsonOf(const Sprite& s) { return s.name.empty() ? Json(static_cast<int>(s.shape)) : Json(s.name); }

}  // namespace engine
