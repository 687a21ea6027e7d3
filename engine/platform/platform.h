#pragma once
// The desktop backend: an SDL2 window that feeds the engine's input, steps the
// frames and draws them; and offscreen screenshots for headless runs.
#include <string>
#include <vector>
#include "engine/core/math.h"

namespace engine::platform {

struct WindowOptions {
    int width = 720, height = 1280;
    std::string title = "gamebox";
    std::string startScene;
    float fixedDt = 0;  // 0: the measured frame time (at most 0.1 s)
    std::string shotDir;
};

// Opens the window, loads `startScene` and runs until the window closes or a
// scene asks to quit. Returns the exit status (2, with one line, for a
// GAMEBOX_RENDERER that names nothing).
int RunWindow(const WindowOptions& o);
// True when a window can be opened (an X11 or Wayland display is set).
bool HasDisplay();
// Draws the current world offscreen at Input::screenSize(), the home control
// over it as the window shows it, and writes a PNG (through a temporary file).
// `outlines` (screen pixels, origin lower left) are drawn on top as red
// frames: what a layout check found. On failure: false, and the reason in
// `error` when given, else in the log.
bool WriteScreenshot(const std::string& pngPath, std::string* error = nullptr, const std::vector<Rect>& outlines = {});

}  // namespace engine::platform
