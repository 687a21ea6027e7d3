// Pointer input for the interface: raycasts against the canvases, buttons,
// toggles, sliders, scrolling, and pointer events to PointerHandler behaviours.
// Runs at the start of every frame, after the frame's input is in.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_state.h"
#include "engine/ui/ui.h"

namespace engine {
namespace ui {
namespace {

// Turns each frame's mouse state into hover, press, click, drag, drop and fling on interface
// elements. UISystem runs Dispatch before Update; it asks TopmostAt for the element under the
// pointer and climbs from there to the object that takes the event. Collect lists targets in
// drawing order with their clip, so the last match is the topmost. State that lasts over frames
// lives behind P() and Cache(). Handlers may destroy objects, so Dispatch holds its targets as
// Refs and looks at them again after calling out.
struct Target {
    Object* obj;
    Rect rect;
    bool clipped;
    Rect clip;
};

// Every canvas component, found again only when canvases come or go.
const std::vector<Canvas*>& AllCanvases() {
    // The raw pointers last because a canvas raises the version when it is freed, which forces a
    // new scan here. The version counts up from 0, so the all-ones start makes the first call
    // scan.
    static std::vector<Canvas*> all;
    static uint64_t at = ~0ull;
    if (at != Canvas::registryVersion()) {
        all.clear();
        for (Component* c : World::Get().components())
            if (auto* cv = As<Canvas>(c)) all.push_back(cv);
        at = Canvas::registryVersion();
    }
    return all;
}

std::vector<Canvas*> TopCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* cv : AllCanvases()) {
        if (!cv->isActiveAndEnabled()) continue;
        Object* p = cv->gameObject()->parent();
        // A canvas below another is reached by Collect from the outer one; listing it here too
        // would collect its elements twice.
        if (!p || !p->GetComponentInParent<Canvas>()) out.push_back(cv);
    }
    // Stable, so canvases of equal order keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// An image on the object decides alone: with its raycastTarget off, a button beside it gets no
// pointer either. The controls count only where there is no image.
bool IsTarget(const Object* o) {
    if (auto* img = o->GetComponent<Image>()) return img->enabled() && img->raycastTarget;
    auto on = [](const Component* c) { return c && c->enabled(); };
    return on(o->GetComponent<Button>()) || on(o->GetComponent<Toggle>()) || on(o->GetComponent<Slider>()) ||
           on(o->GetComponent<ScrollRect>());
}

// Rectangles that do not meet give a zero size instead of a negative one: 0 to 10 against 20 to 30
// has x0 = 20 and x1 = 10, so the width becomes 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The plain fields of the elements that the targets were worked out from:
// assigning them changes no version, so a list of targets kept from an
// earlier frame is used again only when every one of them is as it was.
struct LayoutInputs {
    struct RectIn {
        const UIRect* r;
        Vec2 v[4];
    };
    struct ImageIn {
        const Image* i;
        bool raycast;
    };
    struct CanvasIn {
        const Canvas* c;
        Vec2 resolution;
        float match;
        bool shrink;
        int order;
    };
    // The entries hold raw component pointers which Same() follows, so the stamp has to be
    // compared first; TopmostAt does this in the order of its condition.
    std::vector<RectIn> rects;
    std::vector<ImageIn> images;
    std::vector<CanvasIn> canvases;

    void Clear() {
        rects.clear();
        images.clear();
        canvases.clear();
    }
    static RectIn Of(const UIRect* r) { return {r, {r->anchorMin, r->anchorMax, r->pivot, r->sizeDelta}}; }
    static CanvasIn Of(const Canvas* c) {
        return {c, c->referenceResolution, c->matchWidthOrHeight, c->shrinkToFit, c->sortingOrder};
    }
    // What a child's frame is worked out from (see ChildFrame).
    void Note(const Object* o) {
        // A canvas hides a UIRect on the same object, just as ChildFrame returns the canvas frame
        // before it looks at the rectangle.
        if (auto* c = o->GetComponent<Canvas>()) canvases.push_back(Of(c));
        else if (auto* r = o->GetComponent<UIRect>()) rects.push_back(Of(r));
    }
    bool Same() const {
        // Compares bytes, so a NaN equals itself and does not force a rebuild in each frame; 0
        // against -0 merely costs one.
        auto bits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
        for (const RectIn& x : rects) {
            const RectIn now = Of(x.r);
            if (!bits(now.v, x.v)) return false;
        }
        for (const ImageIn& x : images)
            if (x.i->raycastTarget != x.raycast) return false;
        for (const CanvasIn& x : canvases) {
            const CanvasIn now = Of(x.c);
            if (!bits(now.resolution, x.resolution) || !bits(now.match, x.match) || now.shrink != x.shrink ||
                now.order != x.order)
                return false;
        }
        return true;
    }
};

// Lists a parent before its children and siblings in order, which is the drawing order TopmostAt
// depends on. The clip is passed by value, so what a scroll rect narrows holds for its own subtree
// and not for its siblings. An excluded object drops out with everything below it.
void Collect(Object* o, const Frame& f, bool clipped, Rect clip, const Object* exclude, std::vector<Target>& out,
             LayoutInputs* in = nullptr) {
    if (o == exclude) return;
    Rect r = f.rect;
    // A negative local scale gives a negative width; turned round, x = 300 with w = -100 becomes x
    // = 200 with w = 100.
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    // Noted even when the image is no target now, so that switching raycastTarget on later is seen
    // as a change.
    if (in)
        if (auto* img = o->GetComponent<Image>()) in->images.push_back({img, img->raycastTarget});
    // Comes before the clip is narrowed: a scroll rect is itself clipped only by those above it.
    if (IsTarget(o)) out.push_back({o, r, clipped, clip});
    if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->enabled()) {
        clip = clipped ? Intersect(clip, r) : r;
        clipped = true;
    }
    for (Object* c : o->children()) {
        // The object's own flag is enough, as the walk never gets below an inactive parent.
        if (!c->activeSelf() || c->destroyPending()) continue;
        if (in) in->Note(c);
        Collect(c, ChildFrame(f, c), clipped, clip, exclude, out, in);
    }
}

// What the interface's layout depends on, besides the elements' own fields:
// while it stays the same, the targets and their rectangles stay the same.
struct LayoutStamp {
    // Start values that no real stamp has, so an empty cache is filled on first use.
    uint64_t transforms = ~0ull, structure = ~0ull, canvases = ~0ull;
    long frame = -1;
    Vec2 screen;
    bool operator==(const LayoutStamp&) const = default;
};

// The latest transform and structure versions among the canvases and
// everything below them; objects outside the interface moving, coming or
// going do not change them.
LayoutStamp StampNow() {
    LayoutStamp st;
    st.transforms = st.structure = 0;
    for (Canvas* cv : AllCanvases()) {
        const Object* root = cv->gameObject();
        // Read for inactive canvases too, while transforms are skipped for them. Taking the
        // maximum relies on a change getting a higher version than those given out before;
        // otherwise another canvas could hide it.
        st.structure = std::max(st.structure, root->subtreeStructure());
        if (!cv->isActiveAndEnabled()) continue;
        st.transforms = std::max({st.transforms, root->transformVersion(), root->subtreeTransformVersion()});
    }
    st.canvases = Canvas::registryVersion();
    st.frame = Time::frameCount();
    st.screen = Input::screenSize();
    return st;
}

// The targets of every canvas in drawing order, rebuilt when the stamp
// changes. In a later frame with the same stamp they are used again when
// the plain fields they came from are as they were.
struct TargetCache {
    LayoutStamp stamp;
    std::vector<Target> all;
    LayoutInputs inputs;
};
TargetCache& Cache() {
    static TargetCache c;
    return c;
}

// `cached`: the pointer pass, which may reuse the targets while the layout
// stamp holds; other callers look afresh.
Object* TopmostAt(Vec2 p, const Object* exclude, bool cached = false) {
    std::vector<Target> fresh;
    const std::vector<Target>* list = &fresh;
    // The kept list includes the dragged object, so a search that leaves something out has to
    // collect its own.
    if (cached && !exclude) {
        TargetCache& c = Cache();
        LayoutStamp now = StampNow();
        LayoutStamp frameless = now, kept = c.stamp;
        frameless.frame = kept.frame = 0;
        // Within one frame the full stamp is enough. In a later frame the stamp must match apart
        // from the frame number, and only then are the plain fields compared.
        if (!(c.stamp == now) && !(kept == frameless && c.inputs.Same())) {
            c.all.clear();
            c.inputs.Clear();
            // Collect notes children only, so the outermost canvases would be missing without
            // this.
            for (Canvas* cv : AllCanvases()) c.inputs.canvases.push_back(LayoutInputs::Of(cv));
            for (Canvas* cv : TopCanvases())
                Collect(cv->gameObject(), CanvasFrame(cv), false, {}, nullptr, c.all, &c.inputs);
        }
        // Renewed on reuse as well, so further searches in this frame skip the field comparison.
        c.stamp = now;
        list = &c.all;
    } else {
        for (Canvas* c : TopCanvases()) Collect(c->gameObject(), CanvasFrame(c), false, {}, exclude, fresh);
    }
    const std::vector<Target>& all = *list;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->rect.Contains(p) && (!it->clipped || it->clip.Contains(p))) return it->obj;
    return nullptr;
}

std::vector<PointerHandler*> HandlersOn(Object* o) {
    std::vector<PointerHandler*> out;
    if (!o) return out;
    for (auto& c : o->components()) {
        auto* h = As<PointerHandler>(c.get());
        if (!h) continue;
        // The enabled state belongs to the behaviour, so a handler that is not an active behaviour
        // is passed over.
        auto* b = As<Behaviour>(c.get());
        if (b && b->isActiveAndEnabled()) out.push_back(h);
    }
    return out;
}

template <class T>
bool Has(const Object* o) {
    auto* c = o->GetComponent<T>();
    return c && c->enabled();
}

// The first object from `o` up its parents that takes the event.
template <class Pred>
Object* Up(Object* o, Pred pred) {
    for (; o; o = o->parent()) {
        if (pred(o)) return o;
        // The outermost canvas is still tested but nothing above it is; a nested canvas lets the
        // event go on up.
        if (o->GetComponent<Canvas>() && (!o->parent() || !o->parent()->GetComponentInParent<Canvas>())) break;
    }
    return nullptr;
}
// Looks at enabled and not at interactable: a button that is not interactable still takes the
// press, so the tap does not reach a parent, and the click is refused later.
Object* PressTarget(Object* hit) {
    return Up(hit,
              [](Object* o) { return Has<Button>(o) || Has<Toggle>(o) || Has<Slider>(o) || !HandlersOn(o).empty(); });
}
// A handler counts whichever events it overrides, so one inside a scroll rect takes the drag in
// place of the scroll rect.
Object* DragTarget(Object* hit) {
    return Up(hit, [](Object* o) { return Has<Slider>(o) || Has<ScrollRect>(o) || !HandlersOn(o).empty(); });
}
Object* HandlerTarget(Object* hit) {
    return Up(hit, [](Object* o) { return !HandlersOn(o).empty(); });
}

template <class F>
void Send(Object* o, const PointerEvent& e, F call) {
    if (!o) return;
    // The handler list holds raw pointers; once a handler has destroyed the object, the rest must
    // not be called.
    Ref<Object> keep(o);
    for (PointerHandler* h : HandlersOn(o)) {
        if (!keep) return;
        call(*h, e);
    }
}

void SetSliderFromPointer(Slider& s, Vec2 p) {
    if (!s.interactable) return;
    Rect r = FrameOf(s.gameObject()).rect;
    // A slider without extent gives 0, its minimum. One running from x = 160 to 560 and pressed at
    // 460 gives 300 / 400 = 0.75, or 7.5 on a range of 0 to 10.
    float t = s.horizontal ? (r.w != 0 ? (p.x - r.x) / r.w : 0) : (r.h != 0 ? (p.y - r.y) / r.h : 0);
    s.SetValue(s.minValue + Clamp01(t) * (s.maxValue - s.minValue));
}

// Moves a scroll rect's content by `delta` screen pixels, kept over the viewport.
// Returns the movement that was blocked on each axis.
Vec2 ScrollBy(ScrollRect& sr, Vec2 delta) {
    Object* content = sr.content.get();
    // Reports the whole movement as blocked, which brings a fling to rest.
    if (!content) return delta;
    Vec2 scale = FrameOf(content->parent()).scale;
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return delta;
    if (!sr.horizontal) delta.x = 0;
    if (!sr.vertical) delta.y = 0;
    Vec3 lp = content->localPosition();
    content->SetLocalPosition({lp.x + delta.x / scale.x, lp.y + delta.y / scale.y, lp.z});
    // Measured after the move, so the correction is exactly the overshoot. With a view from y =
    // 440 to 840 and content 1000 high starting at its top, a move of 700 puts the content's
    // bottom at 540; fix.y is -100 and the offset ends at 600.
    Rect v = FrameOf(sr.gameObject()).rect, c = FrameOf(content).rect;
    Vec2 fix{0, 0};
    if (sr.vertical) {
        float vTop = v.y + v.h, cTop = c.y + c.h;
        // Content shorter than the view stays at its top edge; on the other axis narrow content
        // stays at the left.
        if (c.h <= v.h) fix.y = vTop - cTop;
        else if (cTop < vTop) fix.y = vTop - cTop;
        else if (c.y > v.y) fix.y = v.y - c.y;
    }
    if (sr.horizontal) {
        float vRight = v.x + v.w, cRight = c.x + c.w;
        if (c.w <= v.w) fix.x = v.x - c.x;
        else if (c.x > v.x) fix.x = v.x - c.x;
        else if (cRight < vRight) fix.x = vRight - cRight;
    }
    if (fix.x != 0 || fix.y != 0) {
        lp = content->localPosition();
        content->SetLocalPosition({lp.x + fix.x / scale.x, lp.y + fix.y / scale.y, lp.z});
    }
    return {-fix.x, -fix.y};
}

struct PointerState {
    Ref<Object> press, drag, hover;
    Vec2 pressPos, lastPos;
    // `eligible` means that the press can still become a click. `pressOnUI` lasts through the
    // release frame and is cleared by the next pass, so Update still sees that release as the
    // interface's.
    bool dragging = false, eligible = false, pressOnUI = false, releasedThisFrame = false;
    Ref<ScrollRect> fling;
    Vec2 velocity;
    // The layout and pointer position of the last full pass: with no button
    // held or changed, no fling, the pointer where it was and the layout
    // unchanged, a pass would change nothing.
    LayoutStamp lastStamp;
    Vec2 lastPointer{-1e30f, -1e30f};
};
PointerState& P() {
    static PointerState s;
    return s;
}

PointerEvent Event(Vec2 pos, Object* target) {
    PointerEvent e;
    e.position = pos;
    e.delta = pos - P().lastPos;
    e.pressPosition = P().pressPos;
    e.pointerDrag = P().dragging ? P().drag.get() : nullptr;
    e.target = target;
    return e;
}

// 10 pixels on a screen 1280 high and 20 at 2560; below a height of 768 the floor of 6 applies.
float DragThreshold() { return std::max(6.0f, 10.0f * Input::screenSize().y / 1280.0f); }

void Fling(float dt) {
    auto& s = P();
    if (!s.fling || s.dragging || dt <= 0) return;
    Vec2 step = s.velocity * dt;
    Vec2 blocked = ScrollBy(*s.fling, step);
    if (std::fabs(blocked.x) > 1e-3f) s.velocity.x = 0;
    if (std::fabs(blocked.y) > 1e-3f) s.velocity.y = 0;
    // The power of dt makes the slowdown independent of the frame rate: 8% of the speed is left
    // after one second, however it is divided into frames.
    s.velocity *= std::pow(0.08f, dt);
    if (s.velocity.Length() < 15) s.fling.reset();
}

void Dispatch() {
    auto& s = P();
    Vec2 pos = Input::mousePosition();
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    LayoutStamp stamp = StampNow();
    stamp.frame = 0;  // the frame alone changes nothing
    if (!down && !up && !held && !s.releasedThisFrame && !s.fling && pos == s.lastPointer && stamp == s.lastStamp)
        return;
    if (s.releasedThisFrame) {
        s.pressOnUI = false;
        s.releasedThisFrame = false;
    }
    // Before the search, so that `hit` is found against the content where it now lies.
    Fling(Time::unscaledDeltaTime());
    Object* hit = TopmostAt(pos, nullptr, true);

    // Enter and exit.
    Object* hov = HandlerTarget(hit);
    if (hov != s.hover.get()) {
        Object* old = s.hover.get();
        s.hover = hov;
        if (old) Send(old, Event(pos, old), [](PointerHandler& h, const PointerEvent& e) { h.OnPointerExit(e); });
        if (hov) Send(hov, Event(pos, hov), [](PointerHandler& h, const PointerEvent& e) { h.OnPointerEnter(e); });
    }

    if (down) {
        // The two may differ: a button inside a scroll rect takes the press while the scroll rect
        // takes the drag.
        s.press = PressTarget(hit);
        s.drag = DragTarget(hit);
        s.pressPos = s.lastPos = pos;
        s.dragging = false;
        s.eligible = true;
        s.pressOnUI = hit != nullptr;
        if (auto* sr = s.drag ? s.drag->GetComponent<ScrollRect>() : nullptr; sr && sr == s.fling.get())
            s.fling.reset();
        if (Object* p = s.press.get()) {
            Send(p, Event(pos, p), [](PointerHandler& h, const PointerEvent& e) { h.OnPointerDown(e); });
            // The handler just called may have destroyed the pressed object.
            if (s.press) {
                if (auto* sl = s.press->GetComponent<Slider>(); sl && sl->enabled()) SetSliderFromPointer(*sl, pos);
            }
        }
    } else if (held && (s.press || s.drag)) {
        Vec2 delta = pos - s.lastPos;
        // A pressed slider follows at once, without waiting for the drag threshold, and also when
        // the pointer has left it.
        if (Object* p = s.press.get()) {
            if (auto* sl = p->GetComponent<Slider>(); sl && sl->enabled() && !(delta == Vec2{}))
                SetSliderFromPointer(*sl, pos);
        }
        if (!s.dragging && s.drag && (pos - s.pressPos).Length() >= DragThreshold()) {
            s.dragging = true;
            s.eligible = false;
            Object* d = s.drag.get();
            Send(d, Event(pos, d), [](PointerHandler& h, const PointerEvent& e) { h.OnBeginDrag(e); });
            delta = pos - s.pressPos;  // the movement up to the threshold scrolls too
        }
        if (s.dragging && s.drag && !(delta == Vec2{})) {
            Object* d = s.drag.get();
            if (auto* sr = d->GetComponent<ScrollRect>(); sr && sr->enabled()) {
                ScrollBy(*sr, delta);
                float dt = std::max(1e-3f, Time::unscaledDeltaTime());
                // Smooths over frames, with 60% from the newest: a steady 1000 pixels per second
                // reads as 600, 840, then 936.
                s.velocity = s.velocity * 0.4f + (delta / dt) * 0.6f;
            }
            PointerEvent e = Event(pos, d);
            e.delta = delta;
            Send(d, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnDrag(ev); });
        } else if (s.dragging && delta == Vec2{}) {
            // Holding still halves the speed per frame, so a pause before letting go prevents the
            // fling: 480 falls to 60 in three frames, and a release needs more than 60.
            s.velocity *= 0.5f;
        }
        s.lastPos = pos;
    }
    if (up) {
        Object* p = s.press.get();
        if (p) Send(p, Event(pos, p), [](PointerHandler& h, const PointerEvent& e) { h.OnPointerUp(e); });
        p = s.press.get();
        // Climbing from the element hit lets a release over a button's icon count as one over the
        // button.
        if (p && s.eligible && PressTarget(hit) == p) {
            Ref<Object> keep(p);
            if (auto* b = p->GetComponent<Button>(); b && b->enabled() && b->interactable) b->Click();
            // A click listener may have destroyed the object, so `keep` is asked again before each
            // further use.
            if (keep) {
                if (auto* t = p->GetComponent<Toggle>(); t && t->enabled() && t->interactable) t->SetIsOn(!t->isOn());
            }
            if (keep) Send(p, Event(pos, p), [](PointerHandler& h, const PointerEvent& e) { h.OnPointerClick(e); });
        }
        if (s.dragging && s.drag) {
            Object* d = s.drag.get();
            // Leaves out the dragged object, which often lies under the pointer and would hide the
            // drop target.
            if (Object* drop = HandlerTarget(TopmostAt(pos, d))) {
                PointerEvent e = Event(pos, drop);
                e.pointerDrag = d;
                Send(drop, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnDrop(ev); });
            }
            if (s.drag) {
                d = s.drag.get();
                PointerEvent e = Event(pos, d);
                e.pointerDrag = d;
                Send(d, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnEndDrag(ev); });
            }
            if (s.drag) {
                if (auto* sr = s.drag->GetComponent<ScrollRect>(); sr && sr->enabled() && s.velocity.Length() > 60) {
                    s.fling = sr;
                }
            }
        }
        s.press.reset();
        s.drag.reset();
        s.dragging = false;
        s.eligible = false;
        s.releasedThisFrame = true;
    }
    // Touch 0 drives the pointer, so this covers touches too.
    Input::SetPointerOverUI(TopmostAt(Input::mousePosition(), nullptr, true) != nullptr || s.pressOnUI);
    s.lastPointer = Input::mousePosition();
    // Taken again after handlers and scrolling, so that this pass's own changes do not look like a
    // new layout to the next one.
    s.lastStamp = StampNow();
    s.lastStamp.frame = 0;
}

class UISystem : public System {
 public:
    void BeforeUpdate() override { Dispatch(); }
    void Reset() override {
        // Both hold on to objects of the world being reset, the cache by raw pointer, so neither
        // may survive it.
        P() = PointerState{};
        Cache() = TargetCache{};
        Input::SetPointerOverUI(false);
    }
};
}  // namespace

bool PointerOverUI() { return Input::pointerOverUI(); }
Object* ElementAt(Vec2 screen) { return TopmostAt(screen, nullptr); }

Object* PressedElement() {
    auto& s = P();
    Object* p = s.press.get();
    if (!p || !s.eligible || !Input::GetMouseButton(0)) return nullptr;
    // Sliding off the element gives none and sliding back gives it again, as long as no drag has
    // begun to clear `eligible`.
    return PressTarget(TopmostAt(Input::mousePosition(), nullptr)) == p ? p : nullptr;
}

// Takes the nearest enabled scroll rect at or above the element hit. True means that one was
// found, even if its content was already at the end and did not move.
bool ScrollAt(Vec2 screen, Vec2 delta) {
    Object* o = Up(TopmostAt(screen, nullptr), [](Object* x) { return Has<ScrollRect>(x); });
    if (!o) return false;
    ScrollBy(*o->GetComponent<ScrollRect>(), delta);
    return true;
}

}  // namespace ui

void InstallUI() {
    // Static, because the world is given its address and uses it after this function has returned.
    static ui::UISystem sys;
    World::Get().AddSystem(&sys);
}

}  // namespace engine
