// The SDL2 window: events into engine input, one engine frame per displayed
// frame, the world drawn, the home control over it.
#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <map>
#include <thread>
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/home_control.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer_choice.h"
#include "engine/platform/screenshot.h"
#include "engine/render/renderer.h"
#include "engine/run/boot.h"
#include "engine/ui/ui.h"

namespace engine::platform {
namespace {

// What the event pump and the frame loop share. Sizes come in two units, window points and
// renderer pixels, which differ on a high-DPI display. The struct does not free `win` and `ren`;
// RunWindow destroys them.
struct Window {
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    Vec2 drawable{720, 1280};
    Vec2 windowSize{720, 1280};
    // An entry lives from finger down to finger up. The value -2 marks a finger the home control
    // took, which Input never hears of.
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> engine touch id
    HomeControl home;
    // Set from a left press the home control took until the button comes up, so that the release
    // goes to the control even if the pointer has left it.
    bool mouseOnHome = false;
    std::string shotDir;
    int shots = 0;

    // Needs `win` and `ren`. The renderer's size counts, with the window's as the fallback; the
    // floor of 1 keeps FromWindow from dividing by zero.
    void UpdateSize() {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(ren, &dw, &dh);
        SDL_GetWindowSize(win, &ww, &wh);
        if (dw <= 0 || dh <= 0) SDL_GetWindowSize(win, &dw, &dh);
        drawable = {static_cast<float>(std::max(1, dw)), static_cast<float>(std::max(1, dh))};
        windowSize = {static_cast<float>(std::max(1, ww)), static_cast<float>(std::max(1, wh))};
        Input::SetScreenSize(drawable);
    }
    // Window coordinates (top-left origin, points) -> engine pixels (lower-left origin).
    Vec2 FromWindow(float x, float y) const {
        // For a 360x640 window with a 720x1280 drawable both factors are 2: the point (100, 40)
        // becomes (200, 1200).
        float sx = drawable.x / windowSize.x, sy = drawable.y / windowSize.y;
        return {x * sx, drawable.y - y * sy};
    }
    // SDL gives finger positions as fractions of the window, top-left origin: (0.25, 0.25) on
    // 720x1280 becomes (180, 960).
    Vec2 FromTouch(float nx, float ny) const { return {nx * drawable.x, (1 - ny) * drawable.y}; }
    // Returns the finger's id, -1 for an unknown finger when `create` is false. A new finger gets
    // the lowest id not in use: with 0 and 2 held it gets 1. The inner break leaves before ++id,
    // so the free id is the one stored.
    int TouchId(SDL_FingerID f, bool create) {
        if (auto it = fingers.find(f); it != fingers.end()) return it->second;
        if (!create) return -1;
        int id = 0;
        for (bool used = true; used; ++id) {
            used = false;
            for (auto& [k, v] : fingers)
                if (v == id) used = true;
            if (!used) break;
        }
        fingers[f] = id;
        return id;
    }
};

// Lower-case key name as Input gets it; empty for a key SDL has no name for, which Pump skips.
std::string KeyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

int EngineButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// The running number keeps two shots taken within the same second from sharing a name.
std::string ShotPath(const std::string& dir, int n) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    std::string d = dir.empty() ? "." : dir;
    return d + "/gamebox-" + stamp + "-" + std::to_string(n) + ".png";
}

// Returns false when the window should close.
bool Pump(Window& w, bool& wantShot) {
    SDL_Event e;
    // Empties the queue, so a frame steps with all the input that came before it. `wantShot` is
    // only ever set here; the caller clears it for each frame.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    w.UpdateSize();
                break;
            case SDL_MOUSEMOTION:
                // Mouse events made from touches are dropped, since the finger cases below already
                // handle them and a tap would count twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::PointerMove(w.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = EngineButton(e.button.button);
                if (b < 0) break;
                Vec2 p = w.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // The control is asked first; a press it takes does not reach Input, and neither
                // does the matching release.
                if (b == 0 && down && w.home.Press(p, w.drawable)) {
                    w.mouseOnHome = true;
                    break;
                }
                if (b == 0 && !down && w.mouseOnHome) {
                    w.mouseOnHome = false;
                    w.home.Release(p, w.drawable);
                    break;
                }
                // The position goes first, so that the button changes where the event happened and
                // not at the last motion.
                Input::PointerMove(p);
                if (down) Input::ButtonDown(b);
                else Input::ButtonUp(b);
                break;
            }
            case SDL_MOUSEWHEEL: {
                float dy = e.wheel.preciseY;
                // A flipped wheel reports the opposite sign; this brings both kinds to one
                // direction.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                // One notch scrolls 90 pixels on a drawable 1280 high and 180 on one 2560 high,
                // the same share of the screen.
                float step = 90.0f * w.drawable.y / 1280.0f;
                ui::ScrollAt(w.FromWindow(static_cast<float>(mx), static_cast<float>(my)), {0, -dy * step});
                break;
            }
            case SDL_FINGERDOWN: {
                Vec2 p = w.FromTouch(e.tfinger.x, e.tfinger.y);
                // Only the first finger down can press the home control; one that joins others
                // goes straight to the game.
                if (w.fingers.empty() && w.home.Press(p, w.drawable)) {
                    w.fingers[e.tfinger.fingerId] = -2;  // the home control's
                    break;
                }
                Input::TouchBegin(w.TouchId(e.tfinger.fingerId, true), p);
                break;
            }
            case SDL_FINGERMOTION: {
                int id = w.TouchId(e.tfinger.fingerId, false);
                // Leaves out both an unknown finger (-1) and the home control's (-2).
                if (id >= 0) Input::TouchMove(id, w.FromTouch(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERUP: {
                // The id has to be read before the erase, which frees it for the next finger.
                int id = w.TouchId(e.tfinger.fingerId, false);
                Vec2 p = w.FromTouch(e.tfinger.x, e.tfinger.y);
                w.fingers.erase(e.tfinger.fingerId);
                if (id == -2) w.home.Release(p, w.drawable);
                else if (id >= 0) Input::TouchEnd(id, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends repeated key downs; Input gets just the first.
                if (e.key.repeat) break;
                std::string k = KeyName(e.key.keysym.sym);
                if (k.empty()) break;
                bool down = e.type == SDL_KEYDOWN;
                if (k == "f12") {
                    if (down) wantShot = true;
                    break;
                }
                // The home control may use up the press; otherwise escape is passed on like other
                // keys.
                if (k == "escape" && down && w.home.Escape()) break;
                if (down) Input::KeyDown(k);
                else Input::KeyUp(k);
                break;
            }
            default: break;
        }
    }
    return true;
}

// Fits the requested size on the display, keeping its proportions.
void FitToDisplay(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Only shrinks, leaving a margin around the window: 720x1280 on a usable 1920x1040 gives k =
    // 956.8 / 1280 = 0.7475, so 538x956. Both sizes must be above zero, which RunWindow's minimum
    // of 64 ensures. The floor of 160 wins over the proportions.
    float k = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.92f / h});
    if (k < 1) {
        w = std::max(160, static_cast<int>(w * k));
        h = std::max(160, static_cast<int>(h * k));
    }
}

// The clock's origin has no meaning; the pacer and the rate log work with differences between
// these values.
double Seconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The GL_RENDERER string of the GL context an SDL renderer just made current;
// empty for a renderer that is not a GL one.
std::string GLRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // Comparing six letters lets "opengl", "opengles" and "opengles2" through. For other renderers
    // there may be no current GL context, and glGetString needs one.
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

int DriverIndex(const std::string& name) {
    // Matches the whole name, case included; the parsed request is already in lower case. -1 when
    // SDL lists no such driver.
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// The renderer the request asks for. Auto: an accelerated one unless it turns
// out to be a GL drawn in software, else SDL's software renderer.
SDL_Renderer* CreateRenderer(SDL_Window* win, const RendererRequest& req, std::string& glName) {
    // A null `r` after the switch means software was chosen or the attempt failed, and both lead
    // to the software renderer at the end. So the result is null only if that one fails too, and
    // `glName` is filled only when a GL renderer is kept.
    SDL_Renderer* r = nullptr;
    switch (req.kind) {
        case RendererRequest::Software: break;
        case RendererRequest::Driver: {
            int i = DriverIndex(req.driver);
            if (i < 0) LogWarningf("window: GAMEBOX_RENDERER={0}: SDL has no such render driver", req.driver);
            else r = SDL_CreateRenderer(win, i, SDL_RENDERER_PRESENTVSYNC);
            break;
        }
        case RendererRequest::Auto:
            if (!MayHaveGpu()) {
                Log("window: no GPU here; SDL's software renderer");
                break;
            }
            // Auto and Gpu create the same renderer; they part below, where only Auto gives up a
            // GL drawn in software.
            [[fallthrough]];
        case RendererRequest::Gpu:
            r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            break;
    }
    if (r) glName = GLRendererName(r);
    if (r && req.kind == RendererRequest::Auto && IsSoftwareGL(glName)) {
        Logf("window: {0} draws GL in software; SDL's software renderer is faster", glName);
        // A window can have only one renderer, so this one must go before the software renderer is
        // created.
        SDL_DestroyRenderer(r);
        r = nullptr;
        glName.clear();
    }
    // SDL reads the hint when it first makes the window's surface, so it has to be set before the
    // renderer is created.
    if (!r) {
        // The software renderer draws into the window's surface; SDL would put
        // that surface on screen through a GL texture, which without a GPU is
        // llvmpipe again. The window system's own framebuffer (X11: shared
        // memory) is cheaper in time and memory.
        if (!MayHaveGpu() || req.kind == RendererRequest::Auto)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

// Frames a second in the log (info), with the time a frame's own work took
// (stepping, drawing, presenting; not the pacing wait): every five seconds and at the end.
struct FrameRateLog {
    // Negative times mean no frame yet. `work` and `sinceMark` cover the stretch since `mark`,
    // `frames` the whole run.
    double start = -1, mark = -1, work = 0;
    long frames = 0, sinceMark = 0;
    void Frame(double now, double workSeconds) {
        if (start < 0) start = mark = now;
        ++frames;
        work += workSeconds;
        // The comma counts this frame before the test, so the divisions below never see zero
        // frames. 300 frames in 5 s with 1.2 s of work log as 60.0 frames a second and 4.0 ms.
        if (++sinceMark, now - mark >= 5) {
            Logf("window: {0:.1f} frames a second, {1:.1f} ms of work a frame", sinceMark / (now - mark),
                 1000 * work / sinceMark);
            mark = now;
            sinceMark = 0;
            work = 0;
        }
    }
    void Finish(double now) const {
        // Without a frame, or with no time passed, there is no rate to give and the division is
        // skipped.
        if (start >= 0 && now > start)
            Logf("window: {0} frames in {1:.1f} s, {2:.1f} frames a second", frames, now - start,
                 frames / (now - start));
    }
};
}  // namespace

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wl && *wl);
}

// Runs the window until it is closed or the game asks to quit. Returns 2 for a bad
// GAMEBOX_RENDERER, 1 when SDL or the start scene fails, else 0. Each early return takes down what
// was set up before it.
int RunWindow(const WindowOptions& o) {
    RendererRequest request;
    std::string why;
    if (!ParseRendererRequest(std::getenv("GAMEBOX_RENDERER"), request, why)) {
        // The variable cannot be null here, as null parses as Auto and succeeds.
        std::fprintf(stderr, "gamebox: GAMEBOX_RENDERER=%s: %s\n", std::getenv("GAMEBOX_RENDERER"), why.c_str());
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // SDL is told not to turn touches into mouse events or the reverse, because Pump handles each
    // kind on its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogErrorf("window: video could not start: {0}", SDL_GetError());
        return 1;
    }
    Window w;
    w.shotDir = o.shotDir;
    int ww = std::max(64, o.width), wh = std::max(64, o.height);
    FitToDisplay(ww, wh);
    w.win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.win) {
        LogErrorf("window: could not be opened: {0}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    std::string glName;
    w.ren = CreateRenderer(w.win, request, glName);
    if (!w.ren) {
        LogErrorf("window: no renderer: {0}", SDL_GetError());
        SDL_DestroyWindow(w.win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_RendererInfo info;
    bool vsyncClaimed = false;
    if (SDL_GetRendererInfo(w.ren, &info) == 0) {
        vsyncClaimed = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // Comes before the start scene loads, so that Input already knows the real screen size by
        // then.
        w.UpdateSize();
        Logf("window: {0}x{1} pixels, {2} renderer{3}{4}", static_cast<int>(w.drawable.x),
             static_cast<int>(w.drawable.y), info.name, glName.empty() ? "" : " on " + glName,
             vsyncClaimed ? ", vsync claimed" : "");
    } else {
        w.UpdateSize();
    }
    SDL_DisplayMode mode;
    int refresh = 60;
    // SDL gives a refresh rate of 0 when it does not know it; 60 then stands.
    if (SDL_GetWindowDisplayMode(w.win, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
    FramePacer pacer(vsyncClaimed, refresh);
    FrameRateLog rate;
    int status = 0;
    {
        // The context's textures belong to the renderer, so it lives in a block that closes before
        // the renderer is destroyed.
        render::RenderContext ctx(w.ren);
        if (!o.startScene.empty() && !Scenes::Load(o.startScene)) {
            LogErrorf("window: scene \"{0}\" could not be loaded", o.startScene);
            status = 1;
        }
        std::string lastScene;
        // Taken after the scene has loaded, so that the loading time does not count as the first
        // frame's step.
        auto last = std::chrono::steady_clock::now();
        bool running = status == 0;
        while (running) {
            bool wantShot = false;
            if (!Pump(w, wantShot)) break;
            w.home.Apply();
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // A fixed step replaces the measured time altogether. Otherwise a stall of 2 s moves
            // the game on by just 0.1 s.
            dt = o.fixedDt > 0 ? o.fixedDt : std::clamp(dt, 0.0f, 0.1f);
            StepFrame(dt);
            if (Scene* s = Scenes::Active(); s && s->fullName() != lastScene) {
                lastScene = s->fullName();
                Logf("window: scene {0}", lastScene);
            }
            render::DrawWorld(ctx, w.drawable);
            w.home.Draw(w.ren, w.drawable);
            // The shot is read between drawing and presenting, since the back buffer's content is
            // not certain after a present. It shows the home control too.
            if (wantShot) {
                std::string path = ShotPath(w.shotDir, ++w.shots);
                if (SaveRendererPNG(w.ren, path)) Logf("screenshot: {0}", path);
            }
            SDL_RenderPresent(w.ren);
            // Trust is compared before and after the call, so the change is logged in the one
            // frame where it happens.
            bool trusted = pacer.vsyncTrusted();
            const double presented = Seconds(std::chrono::steady_clock::now());
            // Counted from after the event pump up to the present's return, so time spent blocked
            // on a real vsync is included.
            const double work = presented - Seconds(now);
            double wait = pacer.AfterPresent(presented);
            if (trusted && !pacer.vsyncTrusted()) Log("window: the renderer's vsync does not hold; frames paced here");
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            // The clock is read again after the sleep, so the logged rate includes the pacing.
            rate.Frame(Seconds(std::chrono::steady_clock::now()), work);
            // Checked at the end, so the frame that asked to quit is still shown.
            if (Scenes::QuitRequested()) break;
        }
    }
    rate.Finish(Seconds(std::chrono::steady_clock::now()));
    // Also reached when the start scene failed to load. The renderer goes before the window it
    // draws into.
    SDL_DestroyRenderer(w.ren);
    SDL_DestroyWindow(w.win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Audio::CloseDevice();
    return status;
}

}  // namespace engine::platform
