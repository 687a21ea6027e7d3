#pragma once
// The DejaVu fonts through SDL2_ttf, opened per pixel size on demand and kept
// in a small cache. Missing font files give one log line and no text.
#include <SDL_ttf.h>

namespace engine::render {

TTF_Font* Font(bool bold, bool italic, int px);
bool FontsAvailable();
// Rounds a pixel size to one of the sizes fonts are opened at (exact when
// small, about 6% apart above), so scaling text does not open a font a frame.
int QuantizeFontPx(float px);

}  // namespace engine::render
