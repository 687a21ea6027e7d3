/*
 * Turns marked-up text into styled runs, and counts, cuts or strips the same markup. The text
 * walkers all ask TagLength whether a recognised tag starts at a position, so they agree on what
 * is a tag and what is plain text. Malformed tags come out as ordinary characters. Parsing state
 * lives in locals, so calls do not depend on each other.
 */
#include "engine/core/richtext.h"
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
// A recognised tag starting at s[i] ('<'); returns its length or 0.
size_t TagLength(const std::string& s, size_t i) {
    if (s[i] != '<') return 0;
    size_t close = s.find('>', i + 1);
    if (close == std::string::npos) return 0;
    std::string body = s.substr(i + 1, close - i - 1);
    static const char* plain[] = {"b", "/b", "i", "/i", "/color", "/size"};
    for (auto* p : plain)
        if (body == p) return close - i + 1;
    auto starts = [&](const char* pre) { return body.rfind(pre, 0) == 0 && body.size() > std::strlen(pre); };
    if (starts("color=")) {
        Color c;
        std::string v = body.substr(6);
        // Quotes go only as a pair, so a lone one stays and the colour lookup fails.
        if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
        return ParseColorName(v, c) ? close - i + 1 : 0;
    }
    if (starts("sprite=") || starts("size=")) {
        std::string v = body.substr(body.find('=') + 1);
        if (v.empty()) return 0;
        char* end = nullptr;
        // The whole value must read as a number: 12 passes, while 12px leaves end at the p and the
        // tag shows as text.
        std::strtod(v.c_str(), &end);
        return (end && *end == '\0') ? close - i + 1 : 0;
    }
    return 0;
}
// Length of a UTF-8 sequence from its lead byte: 0xC3 shifted right by 5 is 6, so 2 bytes. A stray
// continuation byte counts as 1, so a walk always moves forward.
size_t Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}
}  // namespace

// Leaves out untouched when it returns false. Names must match in exact case and are tried before
// the hex forms.
bool ParseColorName(const std::string& n, Color& out) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"white", Color::White()},       {"black", Color::Black()},
        {"yellow", Color::Yellow()},     {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    };
    for (auto& e : names)
        if (n == e.name) {
            out = e.c;
            return true;
        }
    if (n.size() == 7 || n.size() == 9) {
        if (n[0] != '#') return false;
        for (size_t i = 1; i < n.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(n[i]))) return false;
        // For #FF800080, v is 0xFF8000 and the last two digits give 128 / 255, about 0.5, as
        // alpha.
        unsigned v = static_cast<unsigned>(std::strtoul(n.substr(1, 6).c_str(), nullptr, 16));
        float a = n.size() == 9 ? std::strtoul(n.substr(7, 2).c_str(), nullptr, 16) / 255.0f : 1.0f;
        out = Color::Hex(v, a);
        return true;
    }
    return false;
}

std::vector<RichRun> ParseRichText(const std::string& s) {
    std::vector<RichRun> out;
    // Stacks, so closing a tag brings back the enclosing value. Bold and italic are counters for
    // the same reason: two opening b tags need two closing ones.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
    RichRun cur;
    auto style = [&](RichRun& r) {
        r.hasColor = !colors.empty();
        if (r.hasColor) r.color = colors.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        r.size = sizes.empty() ? 0 : sizes.back();
    };
    auto flush = [&] {
        if (!cur.text.empty()) out.push_back(cur);
        cur = RichRun{};
        style(cur);
    };
    style(cur);
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '\n') {
            flush();
            RichRun br;
            br.kind = RichRun::LineBreak;
            out.push_back(br);
            ++i;
            continue;
        }
        size_t tl = TagLength(s, i);
        if (!tl) {
            cur.text += s[i];
            ++i;
            continue;
        }
        std::string body = s.substr(i + 1, tl - 2);
        // The text so far must go out before the tag changes the style, or the style call after
        // the branches would restyle it.
        flush();
        if (body == "b") ++bold;
        else if (body == "/b") bold = std::max(0, bold - 1);
        else if (body == "i") ++italic;
        else if (body == "/i") italic = std::max(0, italic - 1);
        else if (body == "/color") {
            if (!colors.empty()) colors.pop_back();
        } else if (body == "/size") {
            if (!sizes.empty()) sizes.pop_back();
        } else if (body.rfind("color=", 0) == 0) {
            Color c;
            std::string v = body.substr(6);
            // TagLength accepted the tag, so a quote in front has its partner at the back.
            if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
            ParseColorName(v, c);
            colors.push_back(c);
        } else if (body.rfind("size=", 0) == 0) {
            sizes.push_back(static_cast<float>(std::atof(body.c_str() + 5)));
        } else if (body.rfind("sprite=", 0) == 0) {
            RichRun sp;
            style(sp);
            sp.kind = RichRun::Sprite;
            sp.sprite = std::atoi(body.c_str() + 7);
            out.push_back(sp);
        }
        // flush styled the new run with the state before the tag, so it is styled again.
        style(cur);
        i += tl;
    }
    flush();
    return out;
}

int RichVisibleLength(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        size_t tl = TagLength(s, i);
        if (tl) {
            if (s.compare(i, 8, "<sprite=") == 0) ++n;
            i += tl;
            continue;
        }
        i += Utf8Len(static_cast<unsigned char>(s[i]));
        ++n;
    }
    return n;
}

std::string RichReveal(const std::string& s, int visible) {
    std::string out;
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        size_t tl = TagLength(s, i);
        bool sprite = tl && s.compare(i, 8, "<sprite=") == 0;
        if (tl && !sprite) {  // style tags are always kept
            out.append(s, i, tl);
            i += tl;
            continue;
        }
        // Past the cut the walk goes on to the end to collect the remaining style tags, skipping
        // characters and icons. With visible at 0 just the style tags come out.
        if (n >= visible) {
            i += tl ? tl : Utf8Len(static_cast<unsigned char>(s[i]));
            continue;
        }
        size_t len = tl ? tl : Utf8Len(static_cast<unsigned char>(s[i]));
        out.append(s, i, len);
        i += len;
        ++n;
    }
    return out;
}

// Icons are dropped with the other tags, so the result can hold fewer characters than
// RichVisibleLength counts. Newlines stay.
std::string RichPlain(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t tl = TagLength(s, i);
        if (tl) {
            i += tl;
            continue;
        }
        out += s[i++];
    }
    return out;
}

}  // namespace engine
