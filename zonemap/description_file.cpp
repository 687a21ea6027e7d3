/*
 * Reads a zone's numbered text file and hands back its title and description as UTF-8. The bytes
 * are decoded before they are split, because in UTF-16 a line end is not a single byte. If the
 * file cannot be read, both output strings keep their old values.
 */
#include "zonemap/description_file.h"
#include <fmt/format.h>
#include "engine/core/assets.h"

namespace zonemap {
namespace {
// The size of the code point picks one to four bytes: 0xE9 becomes C3 A9. Surrogates must be
// replaced before this call.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string DecodeUtf16(const std::string& b, size_t from, bool little) {
    std::string out;
    auto unit = [&](size_t i) -> uint32_t {
        // Going through unsigned char stops bytes above 0x7F from being sign-extended into the
        // result.
        auto lo = static_cast<unsigned char>(b[i + (little ? 0 : 1)]);
        auto hi = static_cast<unsigned char>(b[i + (little ? 1 : 0)]);
        return (static_cast<uint32_t>(hi) << 8) | lo;
    };
    // An odd byte at the end is dropped.
    for (size_t i = from; i + 1 < b.size(); i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < b.size()) {
            uint32_t v = unit(i + 2);
            if (v >= 0xDC00 && v < 0xE000) {
                // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
                // then skips the second half.
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A lone surrogate becomes the replacement character.
        AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
    }
    return out;
}
}  // namespace

std::string DecodeText(const std::string& b) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return b.substr(3);
    if (b.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) return DecodeUtf16(b, 2, true);
    if (b.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) return DecodeUtf16(b, 2, false);
    return b;
}

void SplitDescription(const std::string& text, std::string& title, std::string& opis) {
    size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos) {
        title = text;
        opis.clear();
        return;
    }
    title = text.substr(0, end);
    size_t rest = end + 1;
    // A carriage return and line feed count as one line end; otherwise the description would begin
    // with a stray line feed.
    if (text[end] == '\r' && rest < text.size() && text[rest] == '\n') ++rest;
    opis = text.substr(rest);
}

bool ReadDescription(const std::string& folder, int number, std::string& title, std::string& opis) {
    std::string bytes;
    if (!engine::Assets::ReadText(fmt::format("{0}/{1}.txt", folder, number), bytes)) return false;
    SplitDescription(DecodeText(bytes), title, opis);
    return true;
}

}  // namespace zonemap
