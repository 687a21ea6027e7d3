/*
 * Opens the two font files from memory at the pixel sizes asked for and keeps the open fonts in a
 * least-recently-used cache. The first request starts SDL_ttf and reads both files; the outcome is
 * remembered, so a failure is neither retried nor logged again. Callers are expected to round
 * sizes with QuantizeFontPx first, which keeps the number of distinct cache keys small.
 */
#include "engine/render/fonts.h"
#include <cmath>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <vector>
#include "engine/core/log.h"

namespace engine::render {
namespace {
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr size_t kMaxFonts = 40;

struct FontStore {
    bool initTried = false, ok = false;
    // Open fonts read straight from these bytes, so the buffers must not change or go away while a
    // font is open.
    std::vector<char> regular, bold;
    struct Entry {
        TTF_Font* font;
        // This entry's place in `lru`; splicing keeps it valid.
        std::list<int>::iterator lru;
    };
    std::map<int, Entry> fonts;  // key: px * 4 + bold * 2 + italic
    std::list<int> lru;          // most recent first
    ~FontStore() {
        for (auto& [k, e] : fonts) TTF_CloseFont(e.font);
    }
};
FontStore& S() {
    static FontStore s;
    return s;
}

bool ReadFile(const char* path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

bool Init() {
    auto& s = S();
    if (s.initTried) return s.ok;
    s.initTried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogWarningf("text: SDL_ttf could not start ({0}); text is not drawn", TTF_GetError());
        return false;
    }
    if (!ReadFile(kRegular, s.regular) || !ReadFile(kBold, s.bold)) {
        LogWarningf("text: DejaVu fonts missing ({0}); text is not drawn", kRegular);
        return false;
    }
    s.ok = true;
    return true;
}
}  // namespace

bool FontsAvailable() { return Init(); }

int QuantizeFontPx(float px) {
    // Written this way round so that NaN also gives 0.
    if (!(px > 0)) return 0;
    if (px <= 28) return std::max(1, static_cast<int>(std::lround(px)));
    const float step = std::log(1.06f);
    float k = std::round(std::log(px / 28.0f) / step);
    // Sizes above 28 snap to 28 times a power of 1.06: 46 and 48 both land on step 9, 28 * 1.689,
    // so 47.
    return std::min(512, static_cast<int>(std::lround(28.0f * std::exp(k * step))));
}

TTF_Font* Font(bool bold, bool italic, int px) {
    if (px <= 0 || !Init()) return nullptr;
    auto& s = S();
    // Size 20 in bold gives 82; the two low bits keep the styles apart.
    int key = px * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) {
        s.lru.splice(s.lru.begin(), s.lru, it->second.lru);
        return it->second.font;
    }
    auto& buf = bold ? s.bold : s.regular;
    // The 1 hands the stream to SDL_ttf, which closes it along with the font.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(buf.data(), static_cast<int>(buf.size())), 1, px);
    if (!f) {
        LogWarningf("text: font at {0} px could not be opened ({1})", px, TTF_GetError());
        return nullptr;
    }
    if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Evicting closes a font, so a pointer from an earlier call may dangle after this one; fetch
    // the font again rather than keep it.
    if (s.fonts.size() >= kMaxFonts) {
        int old = s.lru.back();
        s.lru.pop_back();
        TTF_CloseFont(s.fonts[old].font);
        s.fonts.erase(old);
    }
    s.lru.push_front(key);
    s.fonts[key] = {f, s.lru.begin()};
    return f;
}

}  // namespace engine::render
