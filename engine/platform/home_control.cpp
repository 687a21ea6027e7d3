/*
 * Puts a home button over a running game and turns a click on it, or Escape, into a return to the
 * hub. Press arms the button and Release or Escape only records a request; the scene change waits
 * until Apply runs between frames. Drawing and hit testing share Bounds, so the picture and the
 * clickable area agree.
 */
#include "engine/platform/home_control.h"
#include <algorithm>
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/shape_draw.h"

namespace engine::platform {
namespace {
const char* kHub = "hub/Hub";

const GameInfo* ActiveGame() {
    Scene* s = Scenes::Active();
    if (!s) return nullptr;
    for (auto& g : Scenes::Games())
        if (g.id == s->game) return &g;
    return nullptr;
}
}  // namespace

// A scene whose game is not in the list yields a null GameInfo and still counts as ours.
bool HomeControl::Ours() const {
    Scene* s = Scenes::Active();
    if (!s || s->game == "hub" || Scenes::Resolve(kHub).empty()) return false;
    const GameInfo* g = ActiveGame();
    return !(g && g->ownsBack);
}

bool HomeControl::Visible() const { return Ours() && !FindObjectOfType<HidesHomeControl>(); }

// The scale follows the tighter axis, with minimum sizes: 720x1280 gives a 64 px square at (14,
// 1202), while 360x640 gives 36 px, not 32.
Rect HomeControl::Bounds(Vec2 screen) const {
    float k = std::min(screen.x / 720.0f, screen.y / 1280.0f);
    float size = std::max(36.0f, 64 * k), margin = std::max(6.0f, 14 * k);
    return {margin, screen.y - margin - size, size, size};
}

void HomeControl::Draw(SDL_Renderer* r, Vec2 screen) const {
    if (!Visible()) return;
    Rect b = Bounds(screen);
    render::Batch batch(r);
    // Bounds has y going up but drawing has y going down, so the centre is flipped here; below,
    // subtracting from origin.y moves a part up.
    render::Xform x{{b.x + b.w * 0.5f, screen.y - (b.y + b.h * 0.5f)}, {1, 0}, {0, -1}};
    render::ShapeStyle bg;
    bg.color = pressed_ ? Color{0.05f, 0.07f, 0.12f, 0.85f} : Color{0.08f, 0.1f, 0.16f, 0.6f};
    bg.outline = Color{1, 1, 1, 0.35f};
    bg.outlinePx = std::max(1.0f, b.w * 0.03f);
    render::DrawShape(batch, Shape::RoundedRect, {b.w, b.h, 0.3f, b.w * 0.5f}, x, bg);
    // A house: roof and body.
    render::ShapeStyle fg;
    fg.color = Color{1, 1, 1, 0.92f};
    fg.gradient = 0;
    float s = b.w;
    render::Xform roof = x;
    roof.origin.y -= s * 0.12f;
    render::DrawShape(batch, Shape::Triangle, {s * 0.56f, s * 0.26f, 0, s}, roof, fg);
    render::Xform body = x;
    body.origin.y += s * 0.1f;
    render::DrawShape(batch, Shape::Rect, {s * 0.36f, s * 0.24f, 0, s}, body, fg);
    render::Xform door = x;
    door.origin.y += s * 0.15f;
    render::ShapeStyle dc = fg;
    dc.color = bg.color.WithAlpha(1);
    render::DrawShape(batch, Shape::Rect, {s * 0.1f, s * 0.14f, 0, s}, door, dc);
}

bool HomeControl::Press(Vec2 p, Vec2 screen) {
    if (!Visible() || !Bounds(screen).Contains(p)) return false;
    pressed_ = true;
    return true;
}

// A release after an armed press is consumed even outside the button, where it cancels the
// request.
bool HomeControl::Release(Vec2 p, Vec2 screen) {
    if (!pressed_) return false;
    pressed_ = false;
    if (Visible() && Bounds(screen).Contains(p)) pending_ = true;
    return true;
}

// Tests Ours rather than Visible, so Escape still works while a HidesHomeControl object hides the
// button.
bool HomeControl::Escape() {
    if (!Ours()) return false;
    const GameInfo* g = ActiveGame();
    if (g && g->usesEscape) return false;
    pending_ = true;
    return true;
}

void HomeControl::Apply() {
    if (!pending_) return;
    pending_ = false;
    GoHome();
}

void GoHome() {
    Log("window: back to the hub");
    // Objects another game kept across its scene loads belong to that game.
    if (Scene* keep = World::Get().survivors())
        for (Object* o : keep->GetRootGameObjects()) Destroy(o);
    Scenes::Load(kHub);
}

}  // namespace engine::platform
