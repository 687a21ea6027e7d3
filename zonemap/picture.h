#pragma once
// A picture of a zone for the viewer, drawn from shapes: a sky colour and a
// list of parts placed on a 600 x 400 reference frame (origin at the centre).
#include <string>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/render/sprite.h"

namespace zonemap {

struct PicturePart {
    engine::Shape shape = engine::Shape::Rect;
    engine::Vec2 pos;  // centre, reference pixels from the frame's centre
    engine::Vec2 size{50, 50};
    engine::Color color = engine::Color::White();
    float angle = 0;  // degrees, counter-clockwise
};

struct Picture {
    std::string name;
    engine::Color sky = engine::Color::Hex(0x9fd3ff);
    std::vector<PicturePart> parts;
};

inline engine::Json JsonOf(const Picture& p) { return p.name; }

// The frame every picture is laid out on.
constexpr float kPictureWidth = 600, kPictureHeight = 400;

}  // namespace zonemap
