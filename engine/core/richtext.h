#pragma once
// Rich text markup: "<color=yellow>…</color>" (names or #RRGGBB[AA]),
// "<sprite=N>" inline icons, "<b>", "<i>", "<size=N>", and line breaks ("\n").
// A tag that is not one of these, or is not closed by '>', shows as text.
#include <string>
#include <vector>
#include "engine/core/math.h"

namespace engine {

struct RichRun {
    enum Kind { Text, Sprite, LineBreak } kind = Text;
    std::string text;  // Text runs
    int sprite = -1;   // Sprite runs
    bool hasColor = false;
    Color color;
    bool bold = false, italic = false;
    float size = 0;  // 0: the label's size
};

std::vector<RichRun> ParseRichText(const std::string& s);
// Number of visible characters (UTF-8 code points; an icon counts as one).
int RichVisibleLength(const std::string& s);
// The first `visible` visible characters of `s` with every tag kept whole;
// tags before the cut stay, open spans are closed by the renderer's parse.
std::string RichReveal(const std::string& s, int visible);
// The text without markup.
std::string RichPlain(const std::string& s);
bool ParseColorName(const std::string& name, Color& out);

}  // namespace engine
