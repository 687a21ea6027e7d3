/*
 * Turns text and a style into tinted texture quads and icon shapes in a Batch, and works out the
 * space they take. DrawText, TextBlock and MeasureText all start with Prepare, which builds the
 * layout key and a scale. Layouts are in quantized font pixels, so every length taken from one is
 * multiplied by that scale before use. BlockTop and LineLeft then place the lines in local pixels
 * with y up, and DrawText sends each corner through the Xform to the screen.
 */
#include "engine/render/text_draw.h"
#include <algorithm>
#include <cmath>
#include "engine/render/fonts.h"
#include "engine/render/text_layout.h"

namespace engine::render {
namespace {
// Matches on red, green and blue alone, exactly, and the first matching pair wins. The two alphas
// multiply, so a half transparent markup colour stays half transparent after the swap.
Color MarkupColour(const TextStyle& st, Color c) {
    if (st.markupColours)
        for (const auto& [from, to] : *st.markupColours)
            if (from.r == c.r && from.g == c.g && from.b == c.b) return to.WithAlpha(to.a * c.a);
    return c;
}

// Picks the icon's own entry in iconColors first, then the markup colour around it, then the
// label's colour. The label's alpha is applied in each case, so icons fade with their text.
Color IconColour(const TextStyle& st, const TextPiece& p, Color labelColour) {
    int i = p.sprite;
    if (st.iconColors && i >= 0 && i < static_cast<int>(st.iconColors->size())) {
        Color c = (*st.iconColors)[i];
        c.a *= labelColour.a;
        return c;
    }
    if (p.hasColor) {
        Color c = MarkupColour(st, p.color);
        return c.WithAlpha(c.a * labelColour.a);
    }
    return labelColour;
}

// Fills the layout key and the factor from layout pixels back to the wanted size. With fontSize 36
// and pxPerUnit 1.5, px is 54; if that quantizes to 48, scale is 1.125 and a wrap width of 450
// becomes 400 in the key. On false, callers must not use k or scale.
bool Prepare(const std::string& text, const TextStyle& st, float wrapPx, TextLayoutKey& k, float& scale) {
    float px = st.fontSize * st.pxPerUnit;
    // Written as a negated comparison so that a NaN size is rejected too.
    if (text.empty() || !(px >= 1.5f) || !std::isfinite(px) || !FontsAvailable()) return false;
    // The cap limits only the font size asked for; scale is still taken from the full px, so
    // larger text is stretched up to its size.
    int q = QuantizeFontPx(std::min(px, 2000.0f));
    if (q <= 0) return false;
    scale = px / q;
    k.text = text;
    k.rich = st.rich;
    k.bold = st.bold;
    k.px = q;
    k.unitsToPx = st.fontSize > 0 ? q / st.fontSize : 1;
    k.wrapWidth = wrapPx > 0 ? wrapPx / scale : 0;
    return true;
}
// Top of the text block (y up) in `box`.
float BlockTop(const TextStyle& st, Rect box, float blockH) {
    // Without a height, box.y is an anchor: the block hangs below it, stands on it or is centred
    // on it.
    if (box.h <= 0)
        return st.valign == TextVAlign::Top      ? box.y
               : st.valign == TextVAlign::Bottom ? box.y + blockH
                                                 : box.y + blockH * 0.5f;
    // For a box at y 10 with height 100 and a block of 40, Middle gives 10 + 50 + 20 = 80, so the
    // text spans 40 to 80.
    return st.valign == TextVAlign::Top      ? box.y + box.h
           : st.valign == TextVAlign::Bottom ? box.y + blockH
                                             : box.y + box.h * 0.5f + blockH * 0.5f;
}

// Left end of a line `lw` pixels wide in `box`.
float LineLeft(const TextStyle& st, Rect box, float lw) {
    // A box without width is a point at box.x, which the line starts at, ends at or is centred on.
    if (st.align == TextAlign::Left) return box.x;
    if (st.align == TextAlign::Right) return box.w > 0 ? box.x + box.w - lw : box.x - lw;
    return box.w > 0 ? box.x + (box.w - lw) * 0.5f : box.x - lw * 0.5f;
}
}  // namespace

TextStyle LabelStyle(const TextLabel& l, float pxPerUnit) {
    TextStyle ts;
    ts.fontSize = l.fontSize;
    ts.pxPerUnit = pxPerUnit;
    ts.color = l.color;
    ts.align = l.align;
    ts.valign = l.valign;
    ts.bold = l.bold;
    ts.rich = l.rich;
    ts.outline = l.outlineColor;
    // These three point into the label, so the style must not be used after the label is gone or
    // moved.
    ts.icons = &l.icons;
    ts.iconColors = &l.iconColors;
    ts.markupColours = &l.markupColours;
    return ts;
}

// Leaves pxPerUnit at 1, so fontSize counts as pixels unless the caller changes it.
TextStyle GlyphStyle(const Sprite& s, float fontSize, float alpha) {
    TextStyle ts;
    ts.fontSize = fontSize;
    ts.color = s.glyphColor.WithAlpha(s.glyphColor.a * alpha);
    ts.bold = true;
    ts.rich = false;
    return ts;
}

Vec2 MeasureText(const std::string& text, const TextStyle& st, float wrapWidth) {
    TextLayoutKey k;
    float scale = 1;
    if (!Prepare(text, st, wrapWidth, k, scale)) return {};
    const TextLayout& l = LayoutText(k);
    return {l.width * scale, l.height * scale};
}

Rect TextBlock(const std::string& text, const TextStyle& st, Rect box, bool wrap) {
    TextLayoutKey k;
    float s = 1;
    if (!Prepare(text, st, wrap && box.w > 0 ? box.w : 0, k, s)) return {};
    const TextLayout& lay = LayoutText(k);
    float top = BlockTop(st, box, lay.height * s), y = top;
    float x0 = 0, x1 = 0;
    bool any = false;
    for (auto& line : lay.lines) {
        float lw = line.width * s;
        y -= line.height * s;
        // A blank line has already moved y down, so it adds height but no width.
        if (lw <= 0) continue;
        float left = LineLeft(st, box, lw);
        x0 = any ? std::min(x0, left) : left;
        x1 = any ? std::max(x1, left + lw) : left + lw;
        any = true;
    }
    if (!any) return {};
    // An outline reaches a little past the letters.
    float o = st.outline.a > 0.002f ? std::max(1.0f, k.px * s / 16.0f) : 0;
    return {x0 - o, y - o, x1 - x0 + 2 * o, top - y + 2 * o};
}

void DrawText(RenderContext& ctx, Batch& b, const std::string& text, const TextStyle& st, const Xform& x, Rect box,
              bool wrap) {
    if (st.color.a <= 0.002f) return;
    TextLayoutKey k;
    float s = 1;
    if (!Prepare(text, st, wrap && box.w > 0 ? box.w : 0, k, s)) return;
    // LayoutText's reference lasts only until its next call, hence the copy for the whole loop.
    const TextLayout lay = LayoutText(k);  // a copy: drawing icons may lay out other text
    float top = BlockTop(st, box, lay.height * s);
    SDL_Color base = ToSDL(st.color);
    bool outline = st.outline.a > 0.002f;
    float y = top;
    for (auto& line : lay.lines) {
        float left = LineLeft(st, box, line.width * s);
        float baseline = y - line.ascent * s;
        for (auto& p : line.pieces) {
            float px0 = left + p.x * s;
            if (p.icon) {
                const Sprite* sp = st.icons && p.sprite >= 0 && p.sprite < static_cast<int>(st.icons->size())
                                       ? &(*st.icons)[p.sprite]
                                       : nullptr;
                Shape shape = sp ? sp->shape : Shape::Circle;
                float w = p.w * s, h = p.h * s;
                Xform ix = x;
                // The centre sits 0.42 of the height above the baseline, so the icon reaches from
                // 0.08 below it to 0.92 above. Only the origin is replaced; the axes of x still
                // turn and scale the icon.
                SDL_FPoint c = x.Apply({px0 + w * 0.5f, baseline + h * 0.42f});
                ix.origin = {c.x, c.y};
                ShapeParams sp2{w, h, 0.25f, std::max(w, h) * 0.5f};
                ShapeStyle ss;
                ss.color = IconColour(st, p, st.color);
                ss.outline = SoftOutline(ss.color);
                ss.outlinePx = std::max(1.0f, h * 0.06f);
                DrawShape(b, shape, sp2, ix, ss);
                continue;
            }
            const CachedTexture* t = ctx.Text(p.px, p.bold, p.italic, p.text);
            if (!t) continue;
            float w = t->w * s, h = t->h * s;
            float ty = baseline + p.ascent * s;  // texture top
            SDL_Color col = base;
            if (p.hasColor) {
                col = ToSDL(MarkupColour(st, p.color));
                // The label's alpha is already in base but not in a markup colour, so it is
                // applied here.
                col.a = static_cast<Uint8>(col.a * st.color.a);
            }
            // Draws the piece's texture shifted by a local offset. The corners run top left, top
            // right, bottom right, bottom left, with y up, so the bottom is ty - h.
            auto quad = [&](float ox, float oy, SDL_Color c) {
                SDL_FPoint q[4] = {x.Apply({px0 + ox, ty + oy}), x.Apply({px0 + w + ox, ty + oy}),
                                   x.Apply({px0 + w + ox, ty - h + oy}), x.Apply({px0 + ox, ty - h + oy})};
                b.Quad(t->tex, q, c);
            };
            // The outline is eight tinted copies around the piece, added before the main one so
            // that the letters cover their middle. The 0.7071 factor keeps the diagonal copies at
            // the same distance as the straight ones. A piece of 48 font pixels at scale 1.125
            // gets an offset of 54 / 16 = 3.375.
            if (outline) {
                float o = std::max(1.0f, p.px * s / 16.0f);
                SDL_Color oc = ToSDL(st.outline);
                oc.a = static_cast<Uint8>(oc.a * st.color.a);
                const float d = 0.7071f;
                const float offs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
                for (auto& f : offs) quad(f[0] * o, f[1] * o, oc);
            }
            quad(0, 0, col);
        }
        y -= line.height * s;
    }
}

}  // namespace engine::render
