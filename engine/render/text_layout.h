#pragma once
// Lays out plain or rich text into lines of styled pieces, measured with the
// fonts, word-wrapped to a width. Layouts are cached by their inputs.
#include <string>
#include <vector>
#include "engine/core/math.h"
#include "engine/render/text.h"

namespace engine::render {

struct TextPiece {
    bool icon = false;
    std::string text;
    int px = 0;  // font pixel size (quantized)
    bool bold = false, italic = false;
    bool hasColor = false;
    Color color;
    int sprite = -1;  // icons
    float x = 0, w = 0, h = 0;
    float ascent = 0;  // pixels above the baseline
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0, height = 0, ascent = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0, height = 0;
};

struct TextLayoutKey {
    std::string text;
    bool rich = true, bold = false;
    int px = 0;           // the label's size in quantized font pixels
    float unitsToPx = 1;  // <size=N> units -> font pixels
    float wrapWidth = 0;  // in the same pixels; 0: no wrapping
};

// The layout for `k` (cached; the reference stays valid until the next call).
const TextLayout& LayoutText(const TextLayoutKey& k);
void ClearTextLayouts();

}  // namespace engine::render
