/*
 * Breaks text into styled runs, the runs into words, spaces, icons and line breaks, and places
 * these left to right on lines, all in quantized font pixels. Build does this work from the key
 * alone. LayoutText keeps its results in a least-recently-used cache, so a label that does not
 * change is measured once while its entry lasts. A returned layout belongs to the cache and can be
 * dropped by a later call.
 */
#include "engine/render/text_layout.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include "engine/core/richtext.h"
#include "engine/render/fonts.h"

namespace engine::render {
namespace {
constexpr size_t kMaxLayouts = 2048;

// `run` points into Build's vector of runs, which must not grow or move once tokens exist.
struct Token {
    enum Kind { Word, Space, Icon, Break } kind = Word;
    std::string text;
    const RichRun* run = nullptr;
};

// A missing font, an empty string or a failed measurement counts as zero width.
float Width(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// A run's own size is in label units: 18 units at 1.5 pixels per unit give 27. The result is at
// least 1.
int RunPx(const RichRun& r, const TextLayoutKey& k) {
    if (r.size > 0) return std::max(1, static_cast<int>(std::lround(r.size * k.unitsToPx)));
    return k.px;
}

// Tells whether new text can join the piece before it. Icons never join, and colours are compared
// only when both sides have one.
bool SameStyle(const TextPiece& a, const RichRun& r, int px, bool bold) {
    return !a.icon && a.px == px && a.bold == bold && a.italic == r.italic && a.hasColor == r.hasColor &&
           (!r.hasColor || a.color == r.color);
}

TextLayout Build(const TextLayoutKey& k) {
    TextLayout out;
    std::vector<RichRun> runs;
    if (k.rich) {
        runs = ParseRichText(k.text);
    } else {
        size_t at = 0;
        // `at` may equal the size after a final newline; substr then gives an empty string and the
        // loop ends. Empty stretches add no run, but each newline adds a break, so "a\n\nb" keeps
        // its blank line.
        while (at <= k.text.size()) {
            size_t nl = k.text.find('\n', at);
            RichRun r;
            r.text = k.text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            if (!r.text.empty()) runs.push_back(r);
            if (nl == std::string::npos) break;
            RichRun br;
            br.kind = RichRun::LineBreak;
            runs.push_back(br);
            at = nl + 1;
        }
    }
    // Tabs show as spaces; carriage returns (text files from elsewhere) not at all.
    for (auto& r : runs) {
        r.text.erase(std::remove(r.text.begin(), r.text.end(), '\r'), r.text.end());
        std::replace(r.text.begin(), r.text.end(), '\t', ' ');
    }
    // Split text runs into words and spaces.
    std::vector<Token> toks;
    for (auto& r : runs) {
        if (r.kind == RichRun::LineBreak) {
            toks.push_back({Token::Break, "", &r});
            continue;
        }
        if (r.kind == RichRun::Sprite) {
            toks.push_back({Token::Icon, "", &r});
            continue;
        }
        // Splits at each change between blank and non-blank: "hi  you" becomes "hi", two spaces,
        // "you".
        size_t i = 0;
        while (i < r.text.size()) {
            bool sp = r.text[i] == ' ' || r.text[i] == '\t';
            size_t j = i;
            while (j < r.text.size() && ((r.text[j] == ' ' || r.text[j] == '\t') == sp)) ++j;
            toks.push_back({sp ? Token::Space : Token::Word, r.text.substr(i, j - i), &r});
            i = j;
        }
    }
    // The label's base font gives blank lines their height; without a font, fixed shares of the
    // pixel size stand in.
    TTF_Font* base = Font(k.bold, false, k.px);
    float baseAscent = base ? static_cast<float>(TTF_FontAscent(base)) : k.px * 0.8f;
    float baseSkip = base ? static_cast<float>(TTF_FontLineSkip(base)) : k.px * 1.2f;

    TextLine line;
    // Closes the current line and starts a fresh one; the caller has to reset `x` itself.
    auto endLine = [&] {
        // Trailing spaces do not count toward the width.
        while (!line.pieces.empty() && !line.pieces.back().icon) {
            auto& p = line.pieces.back();
            size_t e = p.text.find_last_not_of(" \t");
            if (e == std::string::npos) {
                line.pieces.pop_back();
                continue;
            }
            if (e + 1 < p.text.size()) {
                p.text.resize(e + 1);
                // The piece got shorter, so its width has to be measured again before the line's
                // width is taken from it.
                p.w = Width(Font(p.bold, p.italic, p.px), p.text);
            }
            break;
        }
        line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().w;
        if (line.height <= 0) {
            line.height = baseSkip;
            line.ascent = baseAscent;
        }
        out.lines.push_back(std::move(line));
        line = TextLine{};
    };
    float x = 0;
    // Appends a token at `x` and moves `x` past it.
    auto place = [&](const Token& t) {
        const RichRun& r = *t.run;
        int px = RunPx(r, k);
        bool bold = k.bold || r.bold;
        TTF_Font* f = Font(bold, r.italic, px);
        float asc = f ? static_cast<float>(TTF_FontAscent(f)) : px * 0.8f;
        float skip = f ? static_cast<float>(TTF_FontLineSkip(f)) : px * 1.2f;
        if (t.kind == Token::Icon) {
            TextPiece p;
            p.icon = true;
            p.sprite = r.sprite;
            p.px = px;
            p.hasColor = r.hasColor;
            p.color = r.color;
            p.w = asc * 1.05f;
            p.h = asc;
            p.ascent = asc * 0.92f;
            // Icons get a margin of 0.05 of the font size on both sides.
            p.x = x + px * 0.05f;
            x = p.x + p.w + px * 0.05f;
            line.pieces.push_back(p);
        } else {
            float w = Width(f, t.text);
            // Text in the same style grows the last piece, so a line of one style is one string
            // and one texture. The joined string is measured whole, as kerning can make it differ
            // from the sum of its parts.
            if (!line.pieces.empty() && SameStyle(line.pieces.back(), r, px, bold)) {
                auto& p = line.pieces.back();
                p.text += t.text;
                p.w = Width(f, p.text);
                x = p.x + p.w;
            } else {
                TextPiece p;
                p.text = t.text;
                p.px = px;
                p.bold = bold;
                p.italic = r.italic;
                p.hasColor = r.hasColor;
                p.color = r.color;
                p.x = x;
                p.w = w;
                p.h = skip;
                p.ascent = asc;
                x += w;
                line.pieces.push_back(p);
            }
        }
        line.height = std::max(line.height, skip);
        line.ascent = std::max(line.ascent, asc);
    };
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind == Token::Break) {
            endLine();
            x = 0;
            continue;
        }
        // When wrapping, spaces at the start of later lines are dropped; the first line keeps its
        // indent.
        if (t.kind == Token::Space && line.pieces.empty() && !out.lines.empty() && k.wrapWidth > 0) continue;
        // Only words and icons move to a new line, and only if something precedes them, so a word
        // wider than the limit overflows on its own line instead of looping or vanishing.
        if (k.wrapWidth > 0 && t.kind != Token::Space && !line.pieces.empty()) {
            const RichRun& r = *t.run;
            int px = RunPx(r, k);
            float w = t.kind == Token::Icon ? px * 0.95f : Width(Font(k.bold || r.bold, r.italic, px), t.text);
            // Half a pixel of slack absorbs rounding. With `x` at 80 and a limit of 100, a word of
            // 25 wraps and one of 20 stays.
            if (x + w > k.wrapWidth + 0.5f) {
                endLine();
                x = 0;
            }
        }
        place(t);
    }
    // Empty text still gives one blank line, while a break at the very end adds none.
    if (!line.pieces.empty() || out.lines.empty()) endLine();
    for (auto& l : out.lines) {
        out.width = std::max(out.width, l.width);
        out.height += l.height;
    }
    return out;
}

// The list runs from most to least recently used, and each map entry holds its place in it, so a
// hit needs no search of the list.
struct Cache {
    struct Entry {
        TextLayout layout;
        std::list<std::string>::iterator lru;
    };
    std::unordered_map<std::string, Entry> map;
    std::list<std::string> lru;
};
Cache& C() {
    static Cache c;
    return c;
}
}  // namespace

const TextLayout& LayoutText(const TextLayoutKey& k) {
    // Holds every input of Build. Wrap widths are rounded, so 199.8 and 200.2 share a layout. The
    // text comes last, so its characters cannot be taken for the numbers before it.
    std::string key = std::to_string(k.px) + (k.rich ? "R" : "P") + (k.bold ? "B" : "N") +
                      std::to_string(std::lround(k.unitsToPx * 1000)) + ":" + std::to_string(std::lround(k.wrapWidth)) +
                      "|" + k.text;
    auto& c = C();
    if (auto it = c.map.find(key); it != c.map.end()) {
        // Splicing moves the node without invalidating the stored iterator.
        c.lru.splice(c.lru.begin(), c.lru, it->second.lru);
        return it->second.layout;
    }
    // Room is made before inserting, so the new entry cannot be the one evicted.
    while (c.map.size() >= kMaxLayouts && !c.lru.empty()) {
        c.map.erase(c.lru.back());
        c.lru.pop_back();
    }
    c.lru.push_front(key);
    auto& e = c.map[key];
    e.layout = Build(k);
    e.lru = c.lru.begin();
    return e.layout;
}

// Map and list must be emptied together, as they refer to each other; layouts returned earlier
// become invalid.
void ClearTextLayouts() {
    C().map.clear();
    C().lru.clear();
}

}  // namespace engine::render
