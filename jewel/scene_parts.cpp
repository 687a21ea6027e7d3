/*
 * Builds two pieces shared by the jewel scenes through the engine's kit and returns the game
 * object behind each, so that a caller can parent labels to it or store it in a component's field.
 */
#include "jewel/scene_parts.h"
#include "engine/kit/layout_marks.h"
#include "engine/physics/physics2d.h"
#include "jewel/layers.h"

namespace jewel {

using namespace engine;

Object* MakeCamera(bool growDown) {
    // Half the height is 8 around y 5, giving -3 to 13; at least 4.5 to each side of x 3 gives
    // -1.5 to 7.5.
    return kit::OrthoCamera({.pos = {3, 5, -20},
                             .orthographicSize = 8,
                             .backgroundColor = Color::Hex(0x0f1226),
                             .minHalfWidth = 4.5f,
                             .growDown = growDown})
        ->gameObject();
}

Object* MakeButton(const std::string& name, Vec3 pos, Shape shape, Vec2 size, Color c, const std::string& glyph) {
    Object* o = kit::Sprite(nullptr, {.name = name,
                                      .pos = pos,
                                      .shape = shape,
                                      .color = c,
                                      .size = size,
                                      .glyph = glyph,
                                      .outline = 0.05f,
                                      .outlineColor = Color::Lerp(c, Color::Black(), 0.4f)})
                    ->gameObject();
    o->layer = kButtonLayer;
    o->AddComponent<kit::ScreenButton>();
    auto* col = o->AddComponent<BoxCollider2D>();
    // The box has the sprite's full size, so it also covers the corners beside a round shape.
    col->size = size;
    col->isTrigger = true;
    return o;
}

}  // namespace jewel
