#pragma once
// The user interface: a screen-space canvas of elements laid out by UIRect
// (anchors, pivot, size, in reference pixels; the object's local position is
// the offset from the anchor point, so MoveLocal tweens move elements), with
// images, buttons, sliders, toggles, scrolling and drag-and-drop.
//
// Pointer input that lands on an element with `raycastTarget` is consumed by
// the interface: ui::PointerOverUI() (and Input::pointerOverUI()) is true, so
// games can skip world taps under the interface.
#include <functional>
#include <string>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/sprite.h"

namespace engine {

class Canvas : public Component {
 public:
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height
    // Scale by the smaller of the two ratios instead, so that the whole
    // reference area stays on screen (the canvas grows in the other direction).
    bool shrinkToFit = false;
    int sortingOrder = 0;
    void Visit(Inspector& v) override {
        FIELD(referenceResolution);
        FIELD(sortingOrder);
        FIELD(shrinkToFit);
    }
    // Reference pixels -> screen pixels.
    float scaleFactor() const;

    // Changes whenever a canvas is added to the world or freed.
    static uint64_t registryVersion() { return registry_; }
    void OnAttach() override { ++registry_; }
    ~Canvas() override { ++registry_; }

 private:
    static inline uint64_t registry_ = 0;
};

class UIRect : public Component {
 public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    void Visit(Inspector& v) override {
        FIELD(anchorMin);
        FIELD(anchorMax);
        FIELD(pivot);
        FIELD(sizeDelta);
    }
    // The element's rectangle in screen pixels (origin lower left).
    Rect screenRect() const;
    Vec2 size() const;              // in reference pixels
    Vec2 anchoredPosition() const;  // the object's local x, y
    void SetAnchoredPosition(Vec2 p);
    // Helpers for setup code.
    UIRect* Anchor(Vec2 a) {
        anchorMin = anchorMax = a;
        return this;
    }
    UIRect* Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        return this;
    }
    UIRect* Size(Vec2 s) {
        sizeDelta = s;
        return this;
    }
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
    Sprite sprite{Shape::RoundedRect};
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
    bool raycastTarget = true;
    float cornerRadius = 0.2f;  // rounded rectangles, fraction of the short side
    Color outlineColor = Color::Clear();
    void Visit(Inspector& v) override {
        FIELD(color);
        FIELD(fillAmount);
        FIELD(sprite);
    }
};

// A control bound to operations: AddListener(fn), or Bind(behaviour, "Op") to
// call an operation listed in that behaviour's Visit(). Bind checks the name
// while the scene is built: an operation that is not there is an error then
// (logged as "Button NAME: no operation OP on TYPE"), not at the click.
class Button : public Component {
 public:
    struct Binding {
        Ref<Behaviour> target;
        std::string op;
    };
    bool interactable = true;
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    // False (and an error in the log) when `b` lists no operation `op`.
    bool Bind(Behaviour* b, const std::string& op);
    void RemoveAllListeners() {
        listeners_.clear();
        bindings_.clear();
    }
    const std::vector<Binding>& bindings() const { return bindings_; }
    // What a tap on the button does.
    void Click();
    void Visit(Inspector& v) override { FIELD(interactable); }

 private:
    std::vector<std::function<void()>> listeners_;
    std::vector<Binding> bindings_;
};
// Why `b` does not resolve ("the behaviour bound to OP is gone", "no operation
// OP on TYPE"), or "" when a click would call its operation.
std::string UnresolvedBinding(const Button::Binding& b);

class Slider : public Component {
 public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool horizontal = true;
    float value() const { return value_; }
    void SetValue(float v);  // calls the listeners on change
    void SetValueWithoutNotify(float v);
    void AddListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
    bool interactable = true;
    Ref<Object> fillRect;    // the fill image, scaled to the value
    Ref<Object> handleRect;  // the handle, moved to the value
    void Visit(Inspector& v) override {
        FIELD(minValue);
        FIELD(maxValue);
        FIELD(value_);
    }
    float normalizedValue() const;

 private:
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

class Toggle : public Component {
 public:
    bool isOn() const { return on_; }
    void SetIsOn(bool on);
    void AddListener(std::function<void(bool)> f) { listeners_.push_back(std::move(f)); }
    bool interactable = true;
    Ref<Object> graphic;  // shown while on
    void Visit(Inspector& v) override { FIELD(on_); }

 private:
    bool on_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};

// Drags move `content` along the enabled axes, clamped to the content's size.
class ScrollRect : public Component {
 public:
    bool horizontal = false, vertical = true;
    Ref<Object> content;
    float elasticity = 0.1f;
    void Visit(Inspector& v) override {
        FIELD(horizontal);
        FIELD(vertical);
    }
};

struct PointerEvent {
    Vec2 position;  // screen pixels
    Vec2 delta;     // since the previous event
    Vec2 pressPosition;
    int pointerId = 0;
    Object* pointerDrag = nullptr;  // the object being dragged (drop events)
    Object* target = nullptr;
};

// Mix into a behaviour to receive pointer events on its element (an object
// with a UIRect and an Image or another raycast target).
class PointerHandler {
 public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnDrop(const PointerEvent&) {}
};

namespace ui {
// True when the pointer (or the first touch) is over an interface element
// that takes pointer input.
bool PointerOverUI();
// The topmost raycast-target element under a screen point, or none.
Object* ElementAt(Vec2 screen);
// Builds an element: an object with a UIRect under `parent` (a canvas or another element).
Object* CreateElement(const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// Scrolls the scroll rect under a screen point by `delta` screen pixels (a
// mouse wheel); false when there is none.
bool ScrollAt(Vec2 screen, Vec2 delta);
}  // namespace ui

// Adds the interface system (pointer events, layout) to the frame loop (Boot calls it).
void InstallUI();

}  // namespace engine
