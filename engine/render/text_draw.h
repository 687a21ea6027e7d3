#pragma once
// Draws text: a cached layout, each piece a cached string texture tinted by
// vertex colour, inline icons as small shapes.
#include <string>
#include <vector>
#include "engine/render/render_context.h"
#include "engine/render/shape_draw.h"
#include "engine/render/text.h"

namespace engine::render {

struct TextStyle {
    float fontSize = 36;  // label units
    float pxPerUnit = 1;  // screen pixels per label unit
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false, rich = true;
    Color outline = Color::Clear();
    const std::vector<Sprite>* icons = nullptr;
    const std::vector<Color>* iconColors = nullptr;
    const std::vector<std::pair<Color, Color>>* markupColours = nullptr;
};

// The style of a label drawn at `pxPerUnit` screen pixels per font unit.
TextStyle LabelStyle(const TextLabel& l, float pxPerUnit);
// The style of a sprite's glyph: bold plain text in its glyph colour.
TextStyle GlyphStyle(const Sprite& s, float fontSize, float alpha);

// Draws `text` in `box` (local pixels, y up, through `x` to the screen). A box
// of zero width is a point: the text is aligned around it and not wrapped.
void DrawText(RenderContext& ctx, Batch& b, const std::string& text, const TextStyle& st, const Xform& x, Rect box,
              bool wrap);
// The size of `text` in screen pixels as DrawText would lay it out.
Vec2 MeasureText(const std::string& text, const TextStyle& st, float wrapWidth);
// The rectangle DrawText fills with `text` in `box` (local pixels, y up): the
// lines' union, with the outline if any. Empty (zero size) when nothing would be drawn.
Rect TextBlock(const std::string& text, const TextStyle& st, Rect box, bool wrap);

}  // namespace engine::render
