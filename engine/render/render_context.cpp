/*
 * Turns strings and image files into textures for one SDL_Renderer and remembers them, failures
 * included, so that a frame does not repeat the work. Strings are evicted from the least recently
 * used end when there are too many or they cover too many pixels; images stay until the context is
 * destroyed. Returned pointers refer to cache entries, so a string's pointer holds only until a
 * later Text call evicts it.
 */
#include "engine/render/render_context.h"
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <set>
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/fonts.h"

namespace engine::render {

// Neither pointer is owned. The renderer must outlive this object, because destroying an SDL
// renderer frees its textures too.
RenderContext::RenderContext(SDL_Renderer* r, SDL_Surface* target) : r_(r), target_(target) {}

RenderContext::~RenderContext() {
    for (auto& [k, e] : text_)
        if (e.t.tex) SDL_DestroyTexture(e.t.tex);
    for (auto& [k, t] : images_)
        if (t.tex) SDL_DestroyTexture(t.tex);
}

const CachedTexture* RenderContext::Text(int px, bool bold, bool italic, const std::string& s) {
    if (s.empty() || px <= 0) return nullptr;
    std::string key;
    key.reserve(s.size() + 12);
    // Size, weight and slant precede the text, as in "24bn|Play", so each style of a string has
    // its own entry.
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    key += italic ? 'i' : 'n';
    key += '|';
    key += s;
    if (auto it = text_.find(key); it != text_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        // A null texture here is a remembered failure; it is not tried again while the entry
        // lasts.
        return it->second.t.tex ? &it->second.t : nullptr;
    }
    CachedTexture t;
    if (TTF_Font* f = Font(bold, italic, px)) {
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (surf) {
            t.tex = SDL_CreateTextureFromSurface(r_, surf);
            t.w = surf->w;
            t.h = surf->h;
            SDL_FreeSurface(surf);
            if (t.tex) {
                SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
                // Strings are drawn scaled a little (font sizes are rounded): smooth it.
                SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
            }
        }
    }
    // Makes room before inserting. The new string's pixels are added afterwards, so the total may
    // pass the limit by that string until the next miss.
    while (!lru_.empty() && (text_.size() >= kMaxText || textPixels_ > kMaxTextPixels)) {
        auto old = text_.find(lru_.back());
        if (old != text_.end()) {
            if (old->second.t.tex) SDL_DestroyTexture(old->second.t.tex);
            // Subtracts exactly what was added on insertion, which keeps the running total right.
            textPixels_ -= static_cast<long>(old->second.t.w) * old->second.t.h;
            text_.erase(old);
        }
        lru_.pop_back();
    }
    lru_.push_front(key);
    auto& e = text_[key];
    e.t = t;
    e.lru = lru_.begin();
    textPixels_ += static_cast<long>(t.w) * t.h;
    return e.t.tex ? &e.t : nullptr;
}

const CachedTexture* RenderContext::Image(const std::string& file) {
    if (auto it = images_.find(file); it != images_.end()) return it->second.tex ? &it->second : nullptr;
    CachedTexture t;
    const std::string root = Assets::Root();
    // For "coin": the name as given, then under the asset root, then there with ".png" appended.
    const std::string tries[] = {file, root + "/" + file, root + "/" + file + ".png"};
    for (auto& path : tries) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) continue;
        // The 1 makes SDL_image close the stream, even when decoding fails.
        SDL_Surface* surf = IMG_Load_RW(rw, 1);
        if (!surf) continue;
        t.tex = SDL_CreateTextureFromSurface(r_, surf);
        t.w = surf->w;
        t.h = surf->h;
        SDL_FreeSurface(surf);
        if (t.tex) {
            SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
        }
        // The first file that decodes ends the search, whether or not its texture could be made.
        break;
    }
    static std::set<std::string> reported;  // once per program, not per screenshot
    if (!t.tex && reported.insert(file).second)
        LogWarningf("render: texture \"{0}\" could not be loaded; drawing its shape", file);
    images_[file] = t;
    return t.tex ? &images_[file] : nullptr;
}

}  // namespace engine::render
