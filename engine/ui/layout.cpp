// Canvas scaling and UIRect layout: every element's rectangle in screen pixels.
#include "engine/ui/layout.h"
#include <algorithm>
#include <cmath>
#include "engine/core/input.h"
#include "engine/ui/ui.h"

namespace engine {

// Works out rectangles in screen pixels, one level at a time from the nearest canvas down. FrameOf
// climbs to that canvas by recursion and ChildFrame lays out a single level, so a caller walking
// down the tree can pass frames along instead. The canvas scale starts the chain by blending the
// log2 of the two screen ratios: at a match of 0.5, ratios of 2 and 1 give the square root of 2.
// UIRect::size stays in reference pixels and leaves out local scale.
float Canvas::scaleFactor() const {
    Vec2 s = Input::screenSize();
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 720;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1280;
    if (shrinkToFit) return std::min(std::max(1.0f, s.x) / rw, std::max(1.0f, s.y) / rh);
    float lw = std::log2(std::max(1.0f, s.x) / rw), lh = std::log2(std::max(1.0f, s.y) / rh);
    float m = Clamp01(matchWidthOrHeight);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

namespace ui {

Frame CanvasFrame(const Canvas* c) {
    Vec2 s = Input::screenSize();
    float k = c ? c->scaleFactor() : Canvas{}.scaleFactor();
    return Frame{Rect{0, 0, s.x, s.y}, Vec2{k, k}, 0};
}

Frame ChildFrame(const Frame& p, const Object* o) {
    if (auto* c = o->GetComponent<Canvas>()) return CanvasFrame(c);  // a nested canvas covers the screen again
    Vec3 lp = o->localPosition();
    Vec3 ls = o->localScale();
    // Rotation is only added up and handed on; the rectangles themselves stay unrotated.
    float rot = p.rotation;
    Quat q = o->localRotation();
    if (!(q == Quat{})) rot += q.EulerAngles().z;
    auto* r = o->GetComponent<UIRect>();
    if (!r) {
        // A plain grouping object: its children lay out in the parent's box, moved by its offset.
        Frame f = p;
        f.rect.x += lp.x * p.scale.x;
        f.rect.y += lp.y * p.scale.y;
        f.pivot = {f.rect.x + f.rect.w * 0.5f, f.rect.y + f.rect.h * 0.5f};
        f.scale = {p.scale.x * ls.x, p.scale.y * ls.y};
        f.rotation = rot;
        return f;
    }
    const Rect& R = p.rect;
    float ax0 = R.x + r->anchorMin.x * R.w, ax1 = R.x + r->anchorMax.x * R.w;
    float ay0 = R.y + r->anchorMin.y * R.h, ay1 = R.y + r->anchorMax.y * R.h;
    // The anchor gap is already in screen pixels, while sizeDelta still needs the scale. Anchors 0
    // to 1 in a 720 wide parent with a sizeDelta of -40 at scale 1 give 680.
    float w = (ax1 - ax0) + r->sizeDelta.x * p.scale.x;
    float h = (ay1 - ay0) + r->sizeDelta.y * p.scale.y;
    float px = ax0 + (ax1 - ax0) * r->pivot.x + lp.x * p.scale.x;
    float py = ay0 + (ay1 - ay0) * r->pivot.y + lp.y * p.scale.y;
    // Applied after the pivot point is fixed, so the element grows around it: 100 wide with its
    // middle at 360 and scale 2 runs from 260 to 460.
    w *= ls.x;
    h *= ls.y;
    Frame f;
    f.rect = Rect{px - r->pivot.x * w, py - r->pivot.y * h, w, h};
    f.scale = {p.scale.x * ls.x, p.scale.y * ls.y};
    f.rotation = rot;
    f.pivot = {px, py};
    return f;
}

Frame FrameOf(const Object* o) {
    if (!o) return CanvasFrame(nullptr);
    if (auto* c = o->GetComponent<Canvas>()) return CanvasFrame(c);
    return ChildFrame(FrameOf(o->parent()), o);
}

}  // namespace ui

Rect UIRect::screenRect() const { return ui::FrameOf(gameObject()).rect; }

Vec2 UIRect::size() const {
    Object* o = gameObject();
    Object* p = o ? o->parent() : nullptr;
    // Used when there is neither a parent nor a canvas to measure against.
    Vec2 ps{720, 1280};
    if (p) {
        if (auto* c = p->GetComponent<Canvas>()) ps = c->referenceResolution;
        else if (auto* pr = p->GetComponent<UIRect>()) ps = pr->size();
        else if (auto* c2 = p->GetComponentInParent<Canvas>()) ps = c2->referenceResolution;
    } else if (auto* c = o ? o->GetComponentInParent<Canvas>() : nullptr) {
        ps = c->referenceResolution;
    }
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * ps.x, sizeDelta.y + (anchorMax.y - anchorMin.y) * ps.y};
}

Vec2 UIRect::anchoredPosition() const {
    Object* o = gameObject();
    return o ? o->localPosition().xy() : Vec2{};
}

void UIRect::SetAnchoredPosition(Vec2 p) {
    if (Object* o = gameObject()) {
        // Keeps z, which the two-dimensional position does not carry.
        Vec3 lp = o->localPosition();
        o->SetLocalPosition({p.x, p.y, lp.z});
    }
}

}  // namespace engine
