#pragma once
// PNG writing shared by the window (F12) and headless screenshots.
#include <SDL.h>
#include <string>

namespace engine::platform {

bool SaveSurfacePNG(SDL_Surface* s, const std::string& path);
// What the renderer shows now (call before presenting).
bool SaveRendererPNG(SDL_Renderer* r, const std::string& path);

}  // namespace engine::platform
