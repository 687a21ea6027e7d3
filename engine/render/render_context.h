#pragma once
// What drawing keeps per SDL_Renderer: rendered strings and PNG images as
// textures, each in a bounded least-recently-used cache.
#include <SDL.h>
#include <list>
#include <string>
#include <unordered_map>

namespace engine::render {

struct CachedTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

class RenderContext {
 public:
    // `target`: the surface of a software renderer, if that is what draws.
    explicit RenderContext(SDL_Renderer* r, SDL_Surface* target = nullptr);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    SDL_Renderer* renderer() const { return r_; }
    SDL_Surface* target() const { return target_; }

    // A string rendered white (tint it with vertex colours); null when it cannot be drawn.
    const CachedTexture* Text(int px, bool bold, bool italic, const std::string& s);
    // A PNG by file name (as given, or under assets/); null (logged once) when missing.
    const CachedTexture* Image(const std::string& file);

    size_t textEntries() const { return text_.size(); }
    static constexpr size_t kMaxText = 1500;
    static constexpr long kMaxTextPixels = 24L << 20;

 private:
    struct Entry {
        CachedTexture t;
        std::list<std::string>::iterator lru;
    };
    SDL_Renderer* r_;
    SDL_Surface* target_;
    std::unordered_map<std::string, Entry> text_;
    std::list<std::string> lru_;
    long textPixels_ = 0;
    std::unordered_map<std::string, CachedTexture> images_;
};

}  // namespace engine::render
