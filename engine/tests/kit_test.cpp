// The scene-building kit: labels follow their parent (interface or world),
// buttons carry a caption sized to them, board cells read back what they wrote.
#include <gtest/gtest.h>
#include "engine/kit/cell.h"
#include "engine/kit/kit.h"
#include "support/harness.h"

using namespace engine;

namespace {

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
    TextLabel* hud = kit::Label(canvas, {.name = "Score", .anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .pos = {0, -40},
                                         .size = {300, 60}, .text = "0", .fontSize = 48, .bold = true});
    auto* r = hud->gameObject()->GetComponent<UIRect>();
    ASSERT_NE(r, nullptr);
    Rect got = r->screenRect();
    EXPECT_NEAR(got.x, 210, 0.01f);
    EXPECT_NEAR(got.y, 1280 - 40 - 60, 0.01f);
    EXPECT_EQ(hud->text, "0");
    EXPECT_TRUE(hud->bold);
    // Nested one level deeper, the label is still laid out by the canvas.
    Image* panel = kit::Panel(canvas, {.name = "Box", .size = {200, 200}});
    EXPECT_NE(kit::Label(panel->gameObject(), {.text = "in"})->gameObject()->GetComponent<UIRect>(), nullptr);

    Object* world = CreateObject("Board");
    TextLabel* sign = kit::Label(world, {.pos = {1, 2, 3}, .text = "sign", .sortingOrder = 4});
    EXPECT_EQ(sign->gameObject()->GetComponent<UIRect>(), nullptr);
    EXPECT_EQ(sign->gameObject()->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(sign->sortingOrder, 4);
    EXPECT_EQ(kit::Label(nullptr, {.text = "loose"})->gameObject()->GetComponent<UIRect>(), nullptr);
}

TEST_F(KitTest, ButtonCaptionFillsItAndDefaultsToTwoFifthsOfItsHeight) {
    engine::Button* b = kit::Button(canvas, {.name = "Go", .size = {200, 80}, .text = "Go"});
    Object* text = b->gameObject()->Find("Text");
    ASSERT_NE(text, nullptr);
    auto* t = text->GetComponent<TextLabel>();
    EXPECT_FLOAT_EQ(t->fontSize, 32);
    EXPECT_EQ(text->GetComponent<UIRect>()->size(), (Vec2{200, 80}));
    EXPECT_FLOAT_EQ(kit::Button(canvas, {.size = {200, 80}, .fontSize = 20})
                        ->gameObject()->Find("Text")->GetComponent<TextLabel>()->fontSize, 20);
}

TEST(KitCell, ReadsBackWhatItWritesAndRefusesOtherShapes) {
    kit::Cell c{3, 5}, back;
    ASSERT_TRUE(kit::JsonTo(kit::JsonOf(c), back));
    EXPECT_EQ(back, c);
    for (const char* bad : {"[1]", "[1, 2, 3]", "[1.5, 2]", "{\"x\": 1}", "\"1,2\""})
        EXPECT_FALSE(kit::JsonTo(Json::parse(bad), back)) << bad;
}

}  // namespace
