// Buttons, sliders and toggles: values and listeners (input reaches them through the UI system).
#include <cmath>
#include "engine/core/log.h"
#include "engine/ui/ui.h"

namespace engine {

std::string UnresolvedBinding(const Button::Binding& b) {
    if (!b.target) return "the behaviour bound to " + b.op + " is gone";
    // The target has to be checked before this, because the lookup dereferences it.
    if (!FindOperation(*b.target.get(), b.op)) return "no operation " + b.op + " on " + b.target->TypeName();
    return "";
}

// The binding and its listener are added even when the check fails, so a misspelt name returns
// false and logs an error but still shows up in bindings().
bool Button::Bind(Behaviour* b, const std::string& op) {
    Ref<Behaviour> ref(b);
    bindings_.push_back({ref, op});
    std::string why = UnresolvedBinding(bindings_.back());
    if (!why.empty()) LogErrorf("Button {0}: {1}", gameObject() ? gameObject()->name : std::string("?"), why);
    // The lambda holds a Ref rather than the raw pointer, so a click after the behaviour is
    // destroyed logs a warning instead of calling into it.
    AddListener([ref, op] {
        if (ref) ref->CallOp(op);
        else LogWarningf("Button: the behaviour bound to {0} is gone", op);
    });
    return why.empty();
}

void Button::Click() {
    if (!interactable) return;
    // A listener may load a scene or remove listeners; call a copy.
    auto copy = listeners_;
    for (auto& f : copy) f();
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    // An empty range gives 0 rather than dividing by zero. A reversed range works too: min 10, max
    // 0, value 7.5 gives -2.5 / -10 = 0.25.
    return std::fabs(span) < 1e-9f ? 0.0f : Clamp01((value_ - minValue) / span);
}

namespace {
void PlaceSlider(Slider& s) {
    float t = s.normalizedValue();
    if (Object* f = s.fillRect.get()) {
        if (auto* r = f->GetComponent<UIRect>()) {
            if (s.horizontal) {
                r->anchorMin.x = 0;
                r->anchorMax.x = t;
            } else {
                r->anchorMin.y = 0;
                r->anchorMax.y = t;
            }
        }
    }
    if (Object* h = s.handleRect.get()) {
        if (auto* r = h->GetComponent<UIRect>()) {
            // Equal anchors pin the handle to one point, so it moves without stretching.
            if (s.horizontal) r->anchorMin.x = r->anchorMax.x = t;
            else r->anchorMin.y = r->anchorMax.y = t;
        }
    }
}
}  // namespace

void Slider::SetValueWithoutNotify(float v) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp, and infinities also land on the lower bound.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    PlaceSlider(*this);
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping and rounding: with whole numbers, going from 3 to 3.4 notifies
    // nobody.
    if (value_ == old) return;
    auto copy = listeners_;
    for (auto& f : copy) f(value_);
}

void Toggle::SetIsOn(bool on) {
    // Done before the early return, so SetIsOn(false) on a new toggle still hides the graphic.
    if (Object* g = graphic.get()) g->SetActive(on);
    if (on == on_) return;
    on_ = on;
    auto copy = listeners_;
    for (auto& f : copy) f(on_);
}

namespace ui {
Object* CreateElement(const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object* o = CreateObject(name, parent);
    auto* r = o->AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    o->SetLocalPosition({pos.x, pos.y, 0});
    return o;
}
}  // namespace ui

}  // namespace engine
