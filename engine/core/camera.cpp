/*
 * Converts points between screen pixels, viewport fractions and world space, and keeps the list of
 * attached cameras. Screen conversions only handle the viewport's offset and size, and leave the
 * projection to the viewport functions. These read the owner's position and rotation, so a camera
 * must sit on an object before it converts anything. OnAttach and OnDetach maintain the list that
 * main() searches.
 */
#include "engine/core/camera.h"
#include <algorithm>
#include <cmath>
#include "engine/core/input.h"
#include "engine/core/inspect.h"

namespace engine {
namespace {
// Holds plain pointers in attach order and owns none of them, so a camera has to leave the list
// before it is destroyed.
std::vector<Camera*>& Cams() {
    static std::vector<Camera*> v;
    return v;
}
}  // namespace

void Camera::Visit(Inspector& v) {
    FIELD(orthographic);
    FIELD(orthographicSize);
    FIELD(fieldOfView);
    FIELD(nearClip);
    FIELD(farClip);
    FIELD(backgroundColor);
    FIELD(depth);
}
void Camera::OnAttach() { Cams().push_back(this); }
void Camera::OnDetach() { Cams().erase(std::remove(Cams().begin(), Cams().end(), this), Cams().end()); }

// Returns a copy, so a caller's loop is not disturbed when cameras attach or detach.
std::vector<Camera*> Camera::all() { return Cams(); }
// A tagged camera wins wherever it stands in the list; with no enabled camera the result is null.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (auto* c : Cams()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Vec2 Camera::pixelSize() const {
    Vec2 s = Input::screenSize();
    return {s.x * viewport.w, s.y * viewport.h};
}
float Camera::aspect() const {
    Vec2 p = pixelSize();
    return p.y > 0 ? p.x / p.y : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
    Vec2 sz = pixelSize();
    Vec2 s = Input::screenSize();
    // On an 800-pixel screen with viewport x and w of 0.5, pixel 600 gives (600 - 400) / 400 =
    // 0.5. The minimum of 1 avoids dividing by zero.
    float vx = (p.x - viewport.x * s.x) / std::max(1.0f, sz.x);
    float vy = (p.y - viewport.y * s.y) / std::max(1.0f, sz.y);
    return ViewportToWorldPoint({vx, vy, p.z});
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Object* o = gameObject();
    Vec3 pos = o->position();
    Quat rot = o->rotation();
    if (orthographic) {
        // With size 5 and aspect 2, hx is 10, so v.x = 0.75 lies 5 units right of centre.
        float hx = orthographicSize * aspect(), hy = orthographicSize;
        Vec3 local{(v.x - 0.5f) * 2 * hx, (v.y - 0.5f) * 2 * hy, v.z};
        return pos + rot * local;
    }
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // The forward part is 1, so v.z is depth along the view axis, not distance along the slanted
    // ray.
    Vec3 dir{(v.x - 0.5f) * 2 * t * aspect(), (v.y - 0.5f) * 2 * t, 1.0f};
    return pos + rot * (dir * v.z);
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Object* o = gameObject();
    Vec3 local = o->rotation().Inverse() * (w - o->position());
    if (orthographic) {
        float hx = orthographicSize * aspect(), hy = orthographicSize;
        return {local.x / (2 * hx) + 0.5f, local.y / (2 * hy) + 0.5f, local.z};
    }
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Avoids dividing by zero at the camera's plane. Points behind keep a negative z and come out
    // mirrored, so callers need to check z.
    float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    return {local.x / (z * t * aspect()) * 0.5f + 0.5f, local.y / (z * t) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 v = WorldToViewportPoint(w);
    Vec2 sz = pixelSize();
    Vec2 s = Input::screenSize();
    return {v.x * sz.x + viewport.x * s.x, v.y * sz.y + viewport.y * s.y, v.z};
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
    Object* o = gameObject();
    if (orthographic) {
        Vec3 origin = ScreenToWorldPoint({p.x, p.y, nearClip});
        return {origin, o->forward().Normalized()};
    }
    Vec3 a = o->position();
    Vec3 b = ScreenToWorldPoint({p.x, p.y, 1.0f});
    Vec3 d = (b - a).Normalized();
    // The origin lies nearClip along the ray itself.
    return {a + d * nearClip, d};
}

}  // namespace engine
