/*
 * Lists the labels and buttons in view as rectangles in screen pixels, then reports those that run
 * off the screen or lie over one another. VisibleItems gathers world items first and then walks
 * the canvases in sorting order, with one Walk carrying the output list and a layer count through
 * it all. CheckLayout judges the list it is handed, going back to the items' objects only for
 * their ancestry, and Describe words one item for a message.
 */
#include "engine/kit/screen_check.h"
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/kit/layout_marks.h"
#include "engine/render/renderer.h"
#include "engine/render/text_draw.h"
#include "engine/ui/layout.h"

namespace engine::kit {
namespace {
constexpr float kSeen = 0.05f;  // alpha below which a thing counts as not shown

std::string PathOf(const Object* o) {
    std::string p = o->name;
    for (const Object* q = o->parent(); q; q = q->parent()) p = q->name + "/" + p;
    return p;
}

// Rectangles that merely touch do not intersect: x spans 0 to 10 and 10 to 15 give x0 = x1 = 10,
// so false. `out` is written only on success.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// `r` inside `outer` along x (unless `freeX`) and y (unless `freeY`).
bool Contains(const Rect& outer, const Rect& r, float slack, bool freeX, bool freeY) {
    // A negative slack asks for a gap instead: with -8 and an outer width of 720, `r` must lie
    // between x 8 and 712.
    bool inX = r.x >= outer.x - slack && r.x + r.w <= outer.x + outer.w + slack;
    bool inY = r.y >= outer.y - slack && r.y + r.h <= outer.y + outer.h + slack;
    return (freeX || inX) && (freeY || inY);
}

// An object counts as its own ancestor, so a button and a label on the same object are never
// reported as overlapping.
bool IsAncestor(const Object* a, const Object* o) {
    for (const Object* q = o; q; q = q->parent())
        if (q == a) return true;
    return false;
}

// The nearest mark decides, starting at `o` itself; marks further up are not combined with it.
const Scrollable* MarkedScrollable(const Object* o) {
    for (const Object* q = o; q; q = q->parent())
        if (auto* s = q->GetComponent<Scrollable>()) return s;
    return nullptr;
}

// World labels come as a flat list, so their ancestors must be searched; Visit needs no such
// search because it stops descending at an Effect.
bool InEffect(const Object* o) {
    for (const Object* q = o; q; q = q->parent())
        if (q->GetComponent<Effect>()) return true;
    return false;
}

void MarkScroll(ScreenItem& it, const Object* o) {
    if (const Scrollable* s = MarkedScrollable(o)) {
        it.scrollX = it.scrollX || s->horizontal;
        it.scrollY = it.scrollY || s->vertical;
    }
}

// The view of a scroll view: what lies outside it along a scrolling axis is not drawn.
struct Clip {
    Rect rect;
    bool x = false, y = false;
};

// Cuts `r` only along the flagged axes and leaves it alone when nothing remains. With only y
// flagged and a view from y 0 to 100, a rect at y 90 with height 40 keeps height 10 and its full
// width.
bool ClipTo(Rect& r, const Clip& c) {
    float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    if (c.x) x0 = std::max(x0, c.rect.x), x1 = std::min(x1, c.rect.x + c.rect.w);
    if (c.y) y0 = std::max(y0, c.rect.y), y1 = std::min(y1, c.rect.y + c.rect.h);
    if (x1 <= x0 || y1 <= y0) return false;
    r = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

struct Walk {
    std::vector<ScreenItem>& out;
    Rect screen;
    // Carries on from one canvas to the next, so a curtain on one also separates the canvases
    // drawn after it.
    int layer = 0;
};

// Interface elements in drawing order; `clip` is the scroll view the element is inside, if any.
void Visit(Walk& w, const Object* o, const ui::Frame& f, const Clip* clip) {
    if (o->GetComponent<Effect>()) return;
    auto keep = [&](ScreenItem it) {
        // The scroll view's cut is stored in the item, but the screen's is only tested for:
        // CheckLayout needs the part beyond the edge to notice it.
        if (clip && !ClipTo(it.rect, *clip)) return;
        Rect on;
        if (!Intersect(it.rect, w.screen, on)) return;
        it.path = PathOf(o);
        MarkScroll(it, o);
        it.layer = w.layer;
        it.object = o;
        w.out.push_back(std::move(it));
    };
    auto* img = o->GetComponent<Image>();
    bool imageSeen = img && img->enabled() && img->color.a >= kSeen;
    // A curtain: an image over (nearly) the whole screen puts what was drawn before behind it.
    if (imageSeen && img->color.a >= 0.5f && f.rect.w * f.rect.h >= 0.9f * w.screen.w * w.screen.h) ++w.layer;
    // Comes after the curtain test, so a button that is itself a curtain belongs to the new layer.
    if (auto* b = o->GetComponent<engine::Button>(); b && b->enabled() && (imageSeen || o->GetComponent<TextLabel>()))
        keep({.kind = ScreenItem::Kind::Button, .rect = f.rect});
    if (auto* l = o->GetComponent<TextLabel>(); l && l->enabled() && l->color.a >= kSeen && !l->text.empty()) {
        render::TextStyle ts = render::LabelStyle(*l, std::fabs(f.scale.y));
        float wpx = std::fabs(f.rect.w), hpx = std::fabs(f.rect.h);
        // The text is measured in a box centred on the origin and then moved to the frame's
        // centre. A frame {100, 50, 200, 60} has its centre at (200, 80), so a block {-40, -10,
        // 80, 20} ends up at {160, 70, 80, 20}.
        Rect r = render::TextBlock(l->text, ts, Rect{-wpx * 0.5f, -hpx * 0.5f, wpx, hpx}, wpx > 0);
        if (r.w > 0 && r.h > 0) {
            Vec2 c{f.rect.x + f.rect.w * 0.5f, f.rect.y + f.rect.h * 0.5f};
            keep({.kind = ScreenItem::Kind::Label, .text = l->text, .rect = {c.x + r.x, c.y + r.y, r.w, r.h}});
        }
    }
    // `childClip` may point at this local, which holds good only while the children are visited
    // below.
    Clip mine;
    const Clip* childClip = clip;
    if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->enabled()) {
        mine = {f.rect, sr->horizontal, sr->vertical};
        if (clip) {
            // A scroll view wholly outside the outer one shows nothing, so its children are
            // skipped. Otherwise they are cut along the axes of both views.
            if (!ClipTo(mine.rect, *clip)) return;
            mine.x = mine.x || clip->x;
            mine.y = mine.y || clip->y;
        }
        childClip = &mine;
    }
    for (const Object* c : o->children()) {
        // Objects marked for destruction can still hang in the hierarchy until the frame ends.
        if (!c->activeSelf() || c->destroyPending()) continue;
        Visit(w, c, ui::ChildFrame(f, c), childClip);
    }
}

// Screen pixels per world unit at `p` through `cam` (along the world's y axis).
float PixelsPerUnit(const Camera& cam, Vec3 p) {
    // Projecting two points one unit apart takes in distance under a perspective camera, and hypot
    // a tilted one. An upright orthographic view of half height 6.4 on a screen 1280 high gives
    // 1280 / 12.8 = 100.
    Vec3 a = cam.WorldToScreenPoint(p), b = cam.WorldToScreenPoint(p + Vec3{0, 1, 0});
    return std::hypot(b.x - a.x, b.y - a.y);
}

void WorldItems(Walk& w, const render::Drawables& d) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    for (const TextLabel* l : d.labels) {
        if (l->color.a < kSeen || l->text.empty()) continue;
        const Object* o = l->gameObject();
        if (InEffect(o)) continue;
        Vec3 p = o->position(), s = o->lossyScale();
        if (std::fabs(s.x) < 1e-4f || std::fabs(s.y) < 1e-4f) continue;
        Vec3 c = cam->WorldToScreenPoint(p);
        // A perspective camera cannot place a point at or before its near plane meaningfully on
        // the screen.
        if (!cam->orthographic && c.z <= cam->nearClip) continue;
        float ppu = PixelsPerUnit(*cam, p) * std::fabs(s.y);
        // At 100 pixels a unit and a scale of 1, the factor is 1, as for an interface label in an
        // unscaled frame.
        render::TextStyle ts = render::LabelStyle(*l, 0.01f * ppu);
        Rect box{0, 0, 0, 0};
        if (l->worldBox.x > 0)
            box = {-l->worldBox.x * ppu * 0.5f, -l->worldBox.y * ppu * 0.5f, l->worldBox.x * ppu, l->worldBox.y * ppu};
        Rect r = render::TextBlock(l->text, ts, box, l->worldBox.x > 0);
        if (r.w <= 0 || r.h <= 0) continue;
        ScreenItem it{.kind = ScreenItem::Kind::Label,
                      .path = PathOf(o),
                      .text = l->text,
                      .rect = {c.x + r.x, c.y + r.y, r.w, r.h},
                      .object = o};
        MarkScroll(it, o);
        Rect on;
        if (Intersect(it.rect, w.screen, on)) w.out.push_back(it);
    }
    for (const SpriteRenderer* sr : d.sprites) {
        const Object* o = sr->gameObject();
        if (!o->GetComponent<ScreenButton>() || sr->color.a < kSeen) continue;
        Vec3 p = o->position(), s = o->lossyScale();
        Vec3 c = cam->WorldToScreenPoint(p);
        float ppu = PixelsPerUnit(*cam, p);
        float bw = std::fabs(sr->size.x * s.x) * ppu, bh = std::fabs(sr->size.y * s.y) * ppu;
        if (bw < 1 || bh < 1) continue;
        ScreenItem it{.kind = ScreenItem::Kind::Button,
                      .path = PathOf(o),
                      .rect = {c.x - bw / 2, c.y - bh / 2, bw, bh},
                      .object = o};
        MarkScroll(it, o);
        Rect on;
        if (Intersect(it.rect, w.screen, on)) w.out.push_back(it);
    }
}

const char* KindName(ScreenItem::Kind k) {
    switch (k) {
        case ScreenItem::Kind::Label: return "label";
        case ScreenItem::Kind::Button: return "button";
        default: return "control";
    }
}
}  // namespace

std::vector<ScreenItem> VisibleItems() {
    std::vector<ScreenItem> out;
    Vec2 s = Input::screenSize();
    Walk w{out, Rect{0, 0, s.x, s.y}};
    render::Drawables d = render::Drawables::Collect();
    WorldItems(w, d);
    std::vector<engine::Canvas*> cs = d.canvases;
    // Layers are counted in drawing order, so the walk must follow sortingOrder; the stable sort
    // keeps canvases of equal order as Collect gave them.
    std::stable_sort(cs.begin(), cs.end(),
                     [](engine::Canvas* a, engine::Canvas* c) { return a->sortingOrder < c->sortingOrder; });
    for (const engine::Canvas* c : cs) Visit(w, c->gameObject(), ui::CanvasFrame(c), nullptr);
    return out;
}

// Labels must stay `margin` inside the screen, while other items may stick out by half a pixel:
// with a margin of 8 on a width of 720, a label ending at 715 is reported and a button ending at
// 720.4 is not. Axes that scroll are exempt.
std::vector<LayoutFault> CheckLayout(const std::vector<ScreenItem>& items, Vec2 screen, float slack, float margin) {
    std::vector<LayoutFault> faults;
    const Rect whole{0, 0, screen.x, screen.y};
    for (const ScreenItem& i : items)
        if (!Contains(whole, i.rect, i.kind == ScreenItem::Kind::Label ? -margin : 0.5f, i.scrollX, i.scrollY))
            faults.push_back({"cut by the screen's edge", {i}});
    using K = ScreenItem::Kind;
    for (size_t a = 0; a < items.size(); ++a)
        for (size_t b = a + 1; b < items.size(); ++b) {
            const ScreenItem &x = items[a], &y = items[b];
            // A curtain lies between items of different layers, so they do not clash; controls are
            // compared across layers all the same.
            if (x.layer != y.layer && x.kind != K::Control && y.kind != K::Control) continue;
            // A button's own caption lies on it; so does anything inside it.
            if (x.object && y.object && (IsAncestor(x.object, y.object) || IsAncestor(y.object, x.object))) continue;
            Rect o;
            // Both sides of the shared area must exceed `slack`: with a slack of 2, an overlap of
            // 30 by 1.5 passes.
            if (!Intersect(x.rect, y.rect, o) || o.w <= slack || o.h <= slack) continue;
            faults.push_back({"overlap", {x, y}});
        }
    return faults;
}

std::string Describe(const ScreenItem& i) {
    std::string s = fmt::format("{0} '{1}'", KindName(i.kind), i.path);
    // Longer text is cut to 37 plus three dots, 40 in all.
    if (!i.text.empty()) s += fmt::format(" \"{0}\"", i.text.size() > 40 ? i.text.substr(0, 37) + "..." : i.text);
    return s + fmt::format(" [x {0:.0f} y {1:.0f} w {2:.0f} h {3:.0f}]", i.rect.x, i.rect.y, i.rect.w, i.rect.h);
}

}  // namespace engine::kit
