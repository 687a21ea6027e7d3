// The interface from scripted input: layout, buttons, sliders, toggles,
// scrolling, pointer events and "is the pointer over the interface".
#include "engine/ui/ui.h"
#include <gtest/gtest.h>
#include "support/harness.h"

using namespace engine;

namespace {
class EventLog : public Behaviour, public PointerHandler {
 public:
    std::vector<std::string> events;
    Object* droppedFrom = nullptr;
    void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
    void OnPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
    void OnBeginDrag(const PointerEvent&) override { events.push_back("begin"); }
    void OnDrag(const PointerEvent&) override {
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(const PointerEvent&) override { events.push_back("end"); }
    void OnDrop(const PointerEvent& e) override {
        events.push_back("drop");
        droppedFrom = e.pointerDrag;
    }
};

// Reads the interface state in Update, as a game does before acting on a tap.
class OverProbe : public Behaviour {
 public:
    bool sawDownOverUI = false, sawDownOffUI = false;
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        (ui::PointerOverUI() ? sawDownOverUI : sawDownOffUI) = true;
    }
};

class Counter : public Behaviour {
 public:
    int n = 0;
    void Bump() { ++n; }
    void Visit(Inspector& v) override { OP(Bump); }
};

class UiTest : public ::testing::Test {
 protected:
    Object* canvas = nullptr;
    void SetUp() override {
        harness::Reset();
        Scenes::Create("UiTest");
        canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { World::Get().Reset(); }
    // An element with an image, centred at `pos` (reference pixels from the screen centre).
    Object* Element(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        Object* o = ui::CreateElement(name, parent ? parent : canvas, {0.5f, 0.5f}, pos, size);
        o->AddComponent<Image>();
        return o;
    }
    static Vec2 Centre(Object* o) {
        Rect r = o->GetComponent<UIRect>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(UiTest, LayoutFollowsAnchorsPivotSizeOffsetAndScale) {
    struct Case {
        Vec2 screen, aMin, aMax, pivot, size, pos, scale;
        Rect want;
    };
    const Case cases[] = {
        // Centred element at the reference size.
        {{720, 1280}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {1, 1}, {310, 615, 100, 50}},
        // Anchored to the top-left corner with its pivot there, moved in.
        {{720, 1280}, {0, 1}, {0, 1}, {0, 1}, {200, 80}, {20, -30}, {1, 1}, {20, 1170, 200, 80}},
        // Stretched across with a margin (sizeDelta negative).
        {{720, 1280}, {0, 0}, {1, 0}, {0.5f, 0}, {-40, 100}, {0, 10}, {1, 1}, {20, 10, 680, 100}},
        // A screen twice the reference size: everything doubles.
        {{1440, 2560}, {0, 1}, {0, 1}, {0, 1}, {200, 80}, {20, -30}, {1, 1}, {40, 2340, 400, 160}},
        // Local scale scales about the pivot.
        {{720, 1280}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {2, 0.5f}, {260, 615, 200, 50}},
    };
    for (const Case& c : cases) {
        Input::SetScreenSize(c.screen);
        Object* o = ui::CreateElement("E", canvas, c.aMin, c.pos, c.size);
        auto* r = o->GetComponent<UIRect>();
        r->anchorMax = c.aMax;
        r->pivot = c.pivot;
        o->SetLocalScale({c.scale.x, c.scale.y, 1});
        Rect got = r->screenRect();
        EXPECT_NEAR(got.x, c.want.x, 0.01f);
        EXPECT_NEAR(got.y, c.want.y, 0.01f);
        EXPECT_NEAR(got.w, c.want.w, 0.01f);
        EXPECT_NEAR(got.h, c.want.h, 0.01f);
    }
    Input::SetScreenSize({720, 1280});
}

// A name the behaviour does not list is an error when the button is bound,
// before anyone clicks it; a bound behaviour that is gone no longer resolves.
TEST_F(UiTest, ButtonBindingIsCheckedWhenItIsMade) {
    auto* btn = Element("Play", {0, 0}, {200, 100})->AddComponent<Button>();
    auto* counter = CreateObject("Counter")->AddComponent<Counter>();
    EXPECT_TRUE(btn->Bind(counter, "Bump"));
    EXPECT_FALSE(LogContains("no operation"));
    EXPECT_FALSE(btn->Bind(counter, "Bmup"));
    EXPECT_TRUE(LogContains("Button Play: no operation Bmup on"));
    ASSERT_EQ(btn->bindings().size(), 2u);
    EXPECT_EQ(UnresolvedBinding(btn->bindings()[0]), "");
    Destroy(counter->gameObject());
    harness::Step();
    EXPECT_EQ(UnresolvedBinding(btn->bindings()[0]), "the behaviour bound to Bump is gone");
}

TEST_F(UiTest, ButtonClicksOnlyOnPressAndReleaseOverIt) {
    Object* b = Element("Button", {0, 0}, {200, 100});
    auto* btn = b->AddComponent<Button>();
    int clicks = 0;
    btn->AddListener([&] { ++clicks; });
    auto* counter = CreateObject("Counter")->AddComponent<Counter>();
    btn->Bind(counter, "Bump");
    harness::Step();

    harness::Tap(Centre(b));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter->n, 1);

    harness::Tap({20, 20});  // elsewhere
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released away from it: no click.
    harness::Swipe(Centre(b), {20, 20});
    EXPECT_EQ(clicks, 1);

    // A mouse click works like a tap.
    harness::Click(Centre(b));
    EXPECT_EQ(clicks, 2);

    btn->interactable = false;
    harness::Tap(Centre(b));
    EXPECT_EQ(clicks, 2);

    // An element on top takes the tap; a child image of the button passes it up.
    btn->interactable = true;
    Object* label = Element("Icon", {0, 0}, {40, 40}, b);
    (void)label;
    harness::Tap(Centre(b));
    EXPECT_EQ(clicks, 3);
    Object* cover = Element("Cover", {0, 0}, {300, 300});
    harness::Tap(Centre(b));
    EXPECT_EQ(clicks, 3);
    cover->GetComponent<Image>()->raycastTarget = false;
    harness::Tap(Centre(b));
    EXPECT_EQ(clicks, 4);
}

TEST_F(UiTest, SliderFollowsPressAndDragAndToggleFlips) {
    Object* s = Element("Slider", {0, 0}, {400, 40});
    auto* slider = s->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->AddListener([&](float v) { seen.push_back(v); });
    Rect r = s->GetComponent<UIRect>()->screenRect();
    harness::Step();

    harness::Tap({r.x + r.w * 0.75f, r.y + r.h / 2});
    EXPECT_NEAR(slider->value(), 7.5f, 0.01f);
    harness::Swipe({r.x + r.w * 0.5f, r.y + 20}, {r.x - 50, r.y + 20}, 4);  // dragged past the left end
    EXPECT_NEAR(slider->value(), 0.0f, 0.01f);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front(), 7.5f, 0.01f);
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3.0f);

    Object* t = Element("Toggle", {0, 300}, {80, 80});
    auto* toggle = t->AddComponent<Toggle>();
    Object* check = Element("Check", {0, 0}, {40, 40}, t);
    toggle->graphic = check;
    toggle->SetIsOn(false);
    std::vector<bool> flips;
    toggle->AddListener([&](bool on) { flips.push_back(on); });
    harness::Tap(Centre(t));
    harness::Tap(Centre(t));
    EXPECT_EQ(flips, (std::vector<bool>{true, false}));
    EXPECT_FALSE(check->activeSelf());
}

TEST_F(UiTest, PointerHandlersGetClicksDragsAndDrops) {
    Object* a = Element("A", {-200, 0}, {120, 120});
    Object* b = Element("B", {200, 0}, {120, 120});
    auto* la = a->AddComponent<EventLog>();
    auto* lb = b->AddComponent<EventLog>();
    harness::Step();

    harness::Tap(Centre(a));
    EXPECT_EQ(la->events, (std::vector<std::string>{"enter", "down", "up", "click"}));

    la->events.clear();
    harness::Swipe(Centre(a), Centre(b), 4);
    // The drag starts on A (the pointer leaves it on the first move) and ends
    // over B, which gets the drop; no click.
    EXPECT_EQ(la->events, (std::vector<std::string>{"down", "exit", "begin", "drag", "up", "end"}));
    ASSERT_GE(lb->events.size(), 2u);
    EXPECT_EQ(lb->events[0], "enter");
    EXPECT_EQ(lb->events[1], "drop");
    EXPECT_EQ(lb->droppedFrom, a);
}

TEST_F(UiTest, PointerOverUIIsKnownInUpdateOfTheSameFrame) {
    Object* b = Element("Panel", {0, 400}, {300, 100});
    auto* probe = CreateObject("Probe")->AddComponent<OverProbe>();
    harness::Step();

    harness::Tap({360, 200});  // the world below the panel
    EXPECT_TRUE(probe->sawDownOffUI);
    EXPECT_FALSE(probe->sawDownOverUI);
    EXPECT_EQ(ui::ElementAt({360, 200}), nullptr);

    harness::Tap(Centre(b));
    EXPECT_TRUE(probe->sawDownOverUI);
    EXPECT_EQ(ui::ElementAt(Centre(b)), b);

    // Inactive or non-target elements do not count.
    b->SetActive(false);
    EXPECT_EQ(ui::ElementAt(Centre(b)), nullptr);
    b->SetActive(true);
    b->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui::ElementAt(Centre(b)), nullptr);
}

TEST_F(UiTest, ScrollRectDragsItsContentWithinBounds) {
    Object* view = Element("View", {0, 0}, {400, 400});
    auto* sr = view->AddComponent<ScrollRect>();
    Object* content = ui::CreateElement("Content", view, {0.5f, 1}, {0, 0}, {400, 1000});
    content->GetComponent<UIRect>()->pivot = {0.5f, 1};
    sr->content = content;
    Object* item = Element("Item", {0, -300}, {100, 100}, content);  // below the view: clipped away
    harness::Step();
    Vec2 c = Centre(view);
    EXPECT_EQ(ui::ElementAt(Centre(item)), nullptr);

    harness::Swipe(c, c + Vec2{0, 150}, 5);
    EXPECT_NEAR(content->localPosition().y, 150, 1.0f);
    for (int i = 0; i < 60; ++i) harness::Step();  // any fling settles
    // Dragging far past the end stops at the bottom of the content.
    harness::Swipe(c - Vec2{0, 150}, c + Vec2{0, 150}, 5);
    harness::Swipe(c - Vec2{0, 150}, c + Vec2{0, 150}, 5);
    harness::Swipe(c - Vec2{0, 150}, c + Vec2{0, 150}, 5);
    for (int i = 0; i < 60; ++i) harness::Step();
    EXPECT_NEAR(content->localPosition().y, 600, 1.0f);
    EXPECT_EQ(ui::ElementAt(Centre(item)), item);  // scrolled into view
    harness::Swipe(c + Vec2{0, 150}, c - Vec2{0, 150}, 5);
    harness::Swipe(c + Vec2{0, 150}, c - Vec2{0, 150}, 5);
    harness::Swipe(c + Vec2{0, 150}, c - Vec2{0, 150}, 5);
    harness::Swipe(c + Vec2{0, 150}, c - Vec2{0, 150}, 5);
    for (int i = 0; i < 60; ++i) harness::Step();
    EXPECT_NEAR(content->localPosition().y, 0, 1.0f);
}

}  // namespace
