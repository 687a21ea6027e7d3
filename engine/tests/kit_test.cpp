// The scene-building kit: labels follow their parent (interface or world),
// buttons carry a caption sized to them, board cells read back what they wrote;
// the layout check finds what a player would see cut or crowded.
#include "engine/kit/kit.h"
#include <gtest/gtest.h>
#include "engine/kit/cell.h"
#include "engine/kit/layout_marks.h"
#include "engine/kit/screen_check.h"
#include "engine/kit/touch_button.h"
#include "engine/physics/physics2d.h"
#include "support/harness.h"

using namespace engine;

namespace {

// The expected pixel values in these tests rest on the 720 by 1280 screen set here. A test that
// needs another screen sets its own size before it builds its canvas or camera.
class KitTest : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset();
        Input::SetScreenSize({720, 1280});
        canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    Object* canvas = nullptr;
};

TEST_F(KitTest, LabelIsAnElementUnderACanvasAndAWorldObjectElsewhere) {
    TextLabel* hud = kit::Label(canvas, {.name = "Score",
                                         .anchor = {0.5f, 1},
                                         .pivot = {0.5f, 1},
                                         .pos = {0, -40},
                                         .size = {300, 60},
                                         .text = "0",
                                         .fontSize = 48,
                                         .bold = true});
    auto* r = hud->gameObject()->GetComponent<UIRect>();
    ASSERT_NE(r, nullptr);
    Rect got = r->screenRect();
    // The anchor puts the label's reference point at x 360 on the top edge. With a pivot of 0.5
    // across and a width of 300, the left edge is 360 - 150 = 210.
    EXPECT_NEAR(got.x, 210, 0.01f);
    // Screen y grows upwards. The pivot is the label's top, 40 below 1280, and the rectangle's y
    // is its bottom, another 60 down: 1180.
    EXPECT_NEAR(got.y, 1280 - 40 - 60, 0.01f);
    EXPECT_EQ(hud->text, "0");
    EXPECT_TRUE(hud->bold);
    // Nested one level deeper, the label is still laid out by the canvas.
    Image* panel = kit::Panel(canvas, {.name = "Box", .size = {200, 200}});
    // The parent here is a panel and not the canvas itself, so the choice between interface and
    // world has to look further up than the direct parent.
    EXPECT_NE(kit::Label(panel->gameObject(), {.text = "in"})->gameObject()->GetComponent<UIRect>(), nullptr);

    Object* world = CreateObject("Board");
    TextLabel* sign = kit::Label(world, {.pos = {1, 2, 3}, .text = "sign", .sortingOrder = 4});
    EXPECT_EQ(sign->gameObject()->GetComponent<UIRect>(), nullptr);
    EXPECT_EQ(sign->gameObject()->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(sign->sortingOrder, 4);
    // With no parent there is no canvas to be found, so the label becomes a world object.
    EXPECT_EQ(kit::Label(nullptr, {.text = "loose"})->gameObject()->GetComponent<UIRect>(), nullptr);
}

TEST_F(KitTest, ButtonCaptionFillsItAndDefaultsToTwoFifthsOfItsHeight) {
    // No font size is given, so it is derived from the height: 0.4 * 80 = 32. The second button
    // names 20 and must keep it despite having the same height.
    engine::Button* b = kit::Button(canvas, {.name = "Go", .size = {200, 80}, .text = "Go"});
    Object* text = b->gameObject()->Find("Text");
    ASSERT_NE(text, nullptr);
    auto* t = text->GetComponent<TextLabel>();
    EXPECT_FLOAT_EQ(t->fontSize, 32);
    EXPECT_EQ(text->GetComponent<UIRect>()->size(), (Vec2{200, 80}));
    EXPECT_FLOAT_EQ(kit::Button(canvas, {.size = {200, 80}, .fontSize = 20})
                        ->gameObject()
                        ->Find("Text")
                        ->GetComponent<TextLabel>()
                        ->fontSize,
                    20);
}

// A behaviour with one operation, for buttons to call.
class Counter : public Behaviour {
 public:
    int taps = 0;
    void Tap() { ++taps; }
    // This names Tap as an operation, matching the string "Tap" that the button descriptions give
    // as op. Renaming the method means changing those strings too.
    void Visit(Inspector& v) override { OP(Tap); }
};

TEST_F(KitTest, DescriptionsCarryAGlyphABindingAStretchAndAWorldButton) {
    auto* counter = CreateObject("Counter")->AddComponent<Counter>();
    engine::Button* b = kit::Button(
        canvas, {.name = "Icon", .textColor = Color::Hex(0xff0000), .glyph = "?", .target = counter, .op = "Tap"});
    auto* face = b->gameObject()->GetComponent<Image>();
    EXPECT_EQ(face->sprite.glyph, "?");
    // The glyph has no colour of its own in the description: it takes textColor, as a caption
    // would.
    EXPECT_EQ(face->sprite.glyphColor, Color::Hex(0xff0000));
    ASSERT_EQ(b->bindings().size(), 1u);
    // Click goes through the binding made from target and op, so the count shows that the name was
    // resolved to a call on this very counter.
    b->Click();
    EXPECT_EQ(counter->taps, 1);
    EXPECT_TRUE(kit::Button(canvas, {.target = counter})->bindings().empty()) << "no operation named: no binding";

    // Stretch wins over the given size: the panel is 720 wide although it asks for 10. The same
    // size without stretch stays 10.
    Image* cover = kit::Panel(canvas, {.name = "Cover", .size = {10, 10}, .stretch = true});
    EXPECT_EQ(cover->gameObject()->GetComponent<UIRect>()->screenRect().w, 720);
    EXPECT_EQ(kit::Panel(canvas, {.size = {10, 10}})->gameObject()->GetComponent<UIRect>()->screenRect().w, 10);

    // A world button: a trigger of its size on its layer, marked for the layout check.
    SpriteRenderer* s =
        kit::Sprite(nullptr, {.name = "Go", .pos = {3, 4, 0}, .size = {2, 1}, .button = true, .layer = 10});
    Object* o = s->gameObject();
    EXPECT_EQ(o->layer, 10);
    EXPECT_NE(o->GetComponent<kit::ScreenButton>(), nullptr);
    auto* box = o->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, (Vec2{2, 1}));
    // An empty description must add neither the collider nor the marker, or plain sprites would
    // count as buttons.
    Object* plain = kit::Sprite(nullptr, {})->gameObject();
    EXPECT_EQ(plain->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(plain->GetComponent<kit::ScreenButton>(), nullptr);

    // The Add forms put the look on an object that is already there, with no child.
    Object* cell = CreateObject("Cell");
    kit::AddSprite(cell, {.shape = Shape::Circle, .color = Color::Hex(0x00ff00), .size = {2, 2}, .sortingOrder = 3});
    kit::AddLabel(cell, {.text = "7", .fontSize = 20, .sortingOrder = 4});
    EXPECT_EQ(cell->childCount(), 0);
    EXPECT_EQ(cell->GetComponent<SpriteRenderer>()->sprite.shape, Shape::Circle);
    EXPECT_EQ(cell->GetComponent<SpriteRenderer>()->sortingOrder, 3);
    EXPECT_EQ(cell->GetComponent<TextLabel>()->text, "7");
    EXPECT_EQ(cell->GetComponent<TextLabel>()->sortingOrder, 4);
}

// The look supplies what a row leaves out, except for the binding, which must come from the row.
// Row A checks the mixture and row B a binding of its own.
TEST_F(KitTest, ButtonsInOneLookTakeTheirPlaceCaptionColourAndBindingFromTheirRows) {
    auto* counter = CreateObject("Counter")->AddComponent<Counter>();
    // The size and colour here differ from those in row A, so a look that wrongly overrode its row
    // would show up in the checks.
    const kit::ButtonDef look{.size = {1, 1},
                              .fontSize = 30,
                              .color = Color::Hex(0x111111),
                              .textColor = Color::Hex(0x222222),
                              .cornerRadius = 0.1f,
                              .target = counter,
                              .op = "Tap"};
    std::vector<engine::Button*> made = kit::Buttons(
        canvas, look,
        {{.name = "A", .pos = {0, 100}, .size = {200, 80}, .text = "One", .color = Color::Hex(0x333333)},
         {.name = "B", .anchor = {0, 0}, .size = {100, 50}, .glyph = "?", .target = counter, .op = "Tap"}});
    ASSERT_EQ(made.size(), 2u);
    Object* a = made[0]->gameObject();
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(a->GetComponent<UIRect>()->size(), (Vec2{200, 80}));
    EXPECT_EQ(a->GetComponent<Image>()->color, Color::Hex(0x333333));
    EXPECT_FLOAT_EQ(a->GetComponent<Image>()->cornerRadius, 0.1f) << "the look's";
    auto* caption = a->Find("Text")->GetComponent<TextLabel>();
    EXPECT_EQ(caption->text, "One");
    // Row A gives no font size, so the look's 30 applies. Had the look been ignored, the height of
    // 80 would have given 32.
    EXPECT_FLOAT_EQ(caption->fontSize, 30);
    EXPECT_EQ(caption->color, Color::Hex(0x222222));
    // The look carries both target and op, yet row A names neither and so must end up unbound.
    EXPECT_TRUE(made[0]->bindings().empty()) << "the binding is the row's, not the look's";
    EXPECT_EQ(made[1]->gameObject()->GetComponent<UIRect>()->anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(made[1]->gameObject()->GetComponent<Image>()->sprite.glyph, "?");
    made[1]->Click();
    EXPECT_EQ(counter->taps, 1);
}

TEST_F(KitTest, TouchButtonActsOnItsFingerDownAndIsHeldTillThatFingerLifts) {
    engine::TouchButton* b = kit::TouchButton(
        canvas, {.name = "Jump", .anchor = {1, 0}, .pos = {-100, 100}, .size = {100, 100}, .text = "JUMP"});
    Object* o = b->gameObject();
    EXPECT_EQ(o->GetComponent<Image>()->sprite.shape, Shape::Circle);
    auto* caption = o->Find("Text")->GetComponent<TextLabel>();
    EXPECT_EQ(caption->text, "JUMP");
    // The round button uses a smaller share than the rectangular one: 0.22 * 100 = 22, where two
    // fifths would give 40.
    EXPECT_FLOAT_EQ(caption->fontSize, 22) << "0.22 of its height, inside the circle";
    int presses = 0;
    b->OnPress.push_back([&presses] { ++presses; });
    // The button is anchored to the bottom right corner, so its position of -100, 100 lands at
    // 620, 100. The other point lies well outside its 100 by 100 area.
    const Vec2 on{720 - 100, 100}, off{100, 600};
    // Finger 0 goes down first and stays down, so the button has to follow the finger that pressed
    // it and not just the first one or whether any is down.
    Input::TouchBegin(0, off);  // a finger steering elsewhere
    harness::Step();
    EXPECT_EQ(presses, 0);
    Input::TouchBegin(1, on);
    harness::Step();
    EXPECT_EQ(presses, 1) << "it acts the moment it is pressed";
    // Further frames with the finger resting must not repeat the press: OnPress fires once for a
    // touch, while Held reports the state that lasts.
    harness::Step(3);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(b->Held());
    Input::TouchEnd(0, off);
    harness::Step();
    EXPECT_TRUE(b->Held()) << "the other finger lifting leaves it held";
    Input::TouchEnd(1, on);
    harness::Step(2);
    EXPECT_FALSE(b->Held());
    harness::Click(on);
    EXPECT_EQ(presses, 2) << "the mouse presses it too";
}

// Nearly every field is given a distinctive value, so one dropped on the way through LabelOf or
// AddLabel shows up as a mismatch.
TEST_F(KitTest, LabelOfDescribesALabelSoAddLabelCopiesIt) {
    TextLabel* src = kit::Label(nullptr, {.text = "7",
                                          .fontSize = 50,
                                          .color = Color::Hex(0x123456),
                                          .align = TextAlign::Left,
                                          .bold = true,
                                          .rich = false,
                                          .outlineColor = Color::Hex(0xabcdef),
                                          .sortingOrder = 3});
    TextLabel* copy = kit::AddLabel(CreateObject("Copy"), kit::LabelOf(*src));
    EXPECT_EQ(copy->text, "7");
    EXPECT_FLOAT_EQ(copy->fontSize, 50);
    EXPECT_EQ(copy->color, Color::Hex(0x123456));
    EXPECT_EQ(copy->align, TextAlign::Left);
    // The description leaves the vertical alignment at its default, so the copy is compared with
    // the source and not with a fixed value.
    EXPECT_EQ(copy->valign, src->valign);
    EXPECT_TRUE(copy->bold);
    EXPECT_FALSE(copy->rich);
    EXPECT_EQ(copy->outlineColor, Color::Hex(0xabcdef));
    EXPECT_EQ(copy->sortingOrder, 3);
}

// This needs no fixture, as a cell and its JSON form involve no scene. The refused inputs cover
// too few and too many numbers, a fraction, an object and a string.
TEST(KitCell, ReadsBackWhatItWritesAndRefusesOtherShapes) {
    kit::Cell c{3, 5}, back;
    ASSERT_TRUE(kit::JsonTo(kit::JsonOf(c), back));
    EXPECT_EQ(back, c);
    for (const char* bad : {"[1]", "[1, 2, 3]", "[1.5, 2]", "{\"x\": 1}", "\"1,2\""})
        EXPECT_FALSE(kit::JsonTo(Json::parse(bad), back)) << bad;
}

}  // namespace

namespace {

// Flattens each fault to one string, such as "overlap: Canvas/Title Canvas/Over", so a whole
// result can be compared at once. The order of faults and of the items within them counts. The
// screen passed in should match the size the canvas was laid out for.
std::vector<std::string> Faults(Vec2 screen) {
    std::vector<std::string> out;
    for (const kit::LayoutFault& f : kit::CheckLayout(kit::VisibleItems(), screen)) {
        std::string s = f.what + ":";
        for (const kit::ScreenItem& i : f.items) s += " " + i.path;
        out.push_back(s);
    }
    return out;
}

TEST_F(KitTest, LayoutCheckFindsCutAndOverlappingLabelsOnly) {
    // Apart and inside: no fault. A button's own caption lies on it by design.
    kit::Label(canvas, {.name = "Title", .anchor = {0.5f, 1}, .pos = {0, -60}, .text = "Title", .fontSize = 48});
    kit::Button(canvas, {.name = "Go", .pos = {0, -200}, .size = {300, 100}, .text = "Go"});
    EXPECT_EQ(Faults({720, 1280}), std::vector<std::string>{});

    // A label half off the left edge, one over the title, one off screen altogether (not shown: no fault),
    // one see-through (not shown either).
    kit::Label(canvas, {.name = "Cut", .anchor = {0, 0.5f}, .pos = {0, 300}, .text = "Cut in half", .fontSize = 40});
    // It shares the title's anchor and sits just 20 across and 10 down from it, so the two texts
    // collide.
    kit::Label(canvas, {.name = "Over", .anchor = {0.5f, 1}, .pos = {20, -70}, .text = "Over", .fontSize = 40});
    // Anchored to the top edge and moved 400 up, it is wholly outside. Being cut requires some
    // part to be on screen.
    kit::Label(canvas, {.name = "Away", .anchor = {0.5f, 1}, .pos = {0, 400}, .text = "Away"});
    kit::Label(canvas, {.name = "Ghost", .pos = {0, -60}, .text = "Ghost", .color = Color::Clear()});
    EXPECT_EQ(Faults({720, 1280}),
              (std::vector<std::string>{"cut by the screen's edge: Canvas/Cut", "overlap: Canvas/Title Canvas/Over"}));
}

TEST_F(KitTest, LayoutCheckExcusesScrollingOnlyAlongTheScrollingAxis) {
    Object* view = kit::Element(canvas, {.name = "List", .size = {720, 600}});
    auto* sr = view->AddComponent<ScrollRect>();
    // The two axes are set apart on purpose: overflow along the vertical one can be scrolled into
    // view, overflow along the horizontal one cannot.
    sr->vertical = true;
    sr->horizontal = false;
    Object* content = kit::Element(view, {.name = "Content", .size = {900, 2000}});
    sr->content = content;
    // Below the view: clipped away along the scrolling axis, so not shown.
    kit::Label(content, {.name = "Below", .pos = {0, -900}, .text = "Below"});
    EXPECT_EQ(Faults({720, 1280}), std::vector<std::string>{});
    // Wider than the screen across the scrolling axis: cut.
    kit::Panel(content, {.name = "Wide", .size = {900, 80}})->gameObject()->AddComponent<engine::Button>();
    // The panel is 900 wide on a 720 screen, so 180 can never be seen. The label below must still
    // be missing from the list.
    EXPECT_EQ(Faults({720, 1280}), std::vector<std::string>{"cut by the screen's edge: Canvas/List/Content/Wide"});
}

// The expected factor is the smaller of width / 720 and height / 1280. For 1080 by 2400 these are
// 1.5 and 1.875, giving 1.5; for 1536 by 2048 they are 2.13 and 1.6, giving 1.6.
TEST_F(KitTest, ShrinkToFitKeepsTheReferenceAreaOnEveryScreen) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    for (Case c : {Case{{720, 1280}, 1}, Case{{1080, 2400}, 1.5f}, Case{{1536, 2048}, 1.6f}, Case{{360, 640}, 0.5f}}) {
        Input::SetScreenSize(c.screen);
        // Canvases from earlier rows are still there, so the factor is read from the one just
        // built for this screen.
        Object* o = kit::Canvas({});
        EXPECT_FLOAT_EQ(o->GetComponent<engine::Canvas>()->scaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace

namespace {

// Half the visible width is orthographicSize * width / height. At 720 by 1280 that is 8 * 0.5625 =
// 4.5, exactly the minimum. At 1080 by 2400 it would be 3.6, so the size grows to 4.5 / 0.45 = 10.
TEST_F(KitTest, ViewFitKeepsTheWidthAndGrowDownKeepsTheTopEdge) {
    struct Case {
        Vec2 screen;
        bool growDown;
        float size, y;
    };
    // When growing down, the top edge is held at 5 + 8 = 13, so a size of 10 moves the centre to
    // 13 - 10 = 3. Without it the centre stays at 5 and the view gains 2 at both ends.
    const Case cases[] = {
        {{720, 1280}, false, 8, 5},    // wide enough: as laid out
        {{1536, 2048}, true, 8, 5},    // wider still: as laid out
        {{1080, 2400}, false, 10, 5},  // narrower: taller about the centre
        {{1080, 2400}, true, 10, 3},   // narrower, top edge kept at y 13
    };
    for (const Case& c : cases) {
        // Resetting for each row leaves one camera at a time, and the screen size is set
        // afterwards so that it holds when the camera is built.
        harness::Reset();
        Input::SetScreenSize(c.screen);
        engine::Camera* cam =
            kit::OrthoCamera({.pos = {3, 5, -20}, .orthographicSize = 8, .minHalfWidth = 4.5f, .growDown = c.growDown});
        // The size and position are read after two frames have run, not straight from the built
        // camera.
        harness::Step(2);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(cam->gameObject()->position().y, c.y, 1e-3f) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
