// Drawing, checked on screenshots: sorting, interface fill, text, meshes, bad textures.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include "engine/core/camera.h"
#include "engine/platform/platform.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

using namespace engine;

namespace {
struct Rgb {
    int r, g, b;
};

// Reads a screenshot back as pixels and owns the surface until it is destroyed. Test ok() first:
// the other members use the surface without a check.
class Shot {
 public:
    explicit Shot(const std::string& path) : s_(IMG_Load(path.c_str())) {
        if (s_) {
            // Converted to three bytes per pixel in the order r, g, b, whatever the file holds; At
            // depends on this layout. A failed load and a failed conversion both leave a null
            // surface.
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s_, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(s_);
            s_ = c;
        }
    }
    ~Shot() {
        if (s_) SDL_FreeSurface(s_);
    }
    bool ok() const { return s_ != nullptr; }
    int w() const { return s_->w; }
    int h() const { return s_->h; }
    // Engine screen coordinates (origin lower left).
    Rgb At(Vec2 p) const {
        int x = std::clamp(static_cast<int>(p.x), 0, s_->w - 1);
        // SDL stores the top row first, so y is turned over: at a height of 640, y = 0 reads row
        // 639. Points outside are clamped to the nearest border pixel.
        int y = std::clamp(s_->h - 1 - static_cast<int>(p.y), 0, s_->h - 1);
        // Rows may be padded, so the step from row to row is the pitch and not w * 3.
        auto* px = static_cast<Uint8*>(s_->pixels) + y * s_->pitch + x * 3;
        return {px[0], px[1], px[2]};
    }
    // Pixels in a screen rectangle that differ from `bg`.
    int CountNot(Rect r, Rgb bg) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                Rgb c = At({static_cast<float>(x), static_cast<float>(y)});
                // The differences of the three channels are added up: 10 in each gives 30 and
                // still counts as background, which allows for small colour errors.
                if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 30) ++n;
            }
        return n;
    }

 private:
    SDL_Surface* s_;
};

// The test colours 0.9 and 0.1 come out near 230 and 26, so both limits leave room. A mix such as
// yellow fits none of the three.
bool Reddish(Rgb c) { return c.r > 140 && c.g < 90 && c.b < 90; }
bool Greenish(Rgb c) { return c.g > 140 && c.r < 90 && c.b < 90; }
bool Blueish(Rgb c) { return c.b > 140 && c.r < 90 && c.g < 90; }

class RenderTest : public ::testing::Test {
 protected:
    std::string path;
    Camera* cam = nullptr;
    void SetUp() override {
        harness::Reset();
        // This setting outlasts the test, so TearDown sets 720 by 1280 again.
        Input::SetScreenSize({360, 640});
        Scenes::Create("RenderTest");
        Object* c = CreateObject("Main Camera");
        c->tag = "MainCamera";
        c->SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        // The checks count pixels that differ from (0, 0, 0), so the background has to be black.
        cam->backgroundColor = Color::Black();
        // The process id keeps test processes that run side by side from writing the same file.
        path =
            (std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + ".png")).string();
    }
    void TearDown() override {
        std::filesystem::remove(path);
        World::Get().Reset();
        Input::SetScreenSize({720, 1280});
    }
    SpriteRenderer* Sprite(Shape s, Color c, Vec3 pos, float size, int order = 0) {
        Object* o = CreateObject("S");
        o->SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite.shape = s;
        r->color = c;
        r->size = {size, size};
        r->sortingOrder = order;
        return r;
    }
    Vec2 Screen(Vec3 w) const { return cam->WorldToScreenPoint(w).xy(); }
};

TEST_F(RenderTest, SpritesSortByOrderThenDistanceAndSkipInactive) {
    const Color red{0.9f, 0.1f, 0.1f}, green{0.1f, 0.9f, 0.1f}, blue{0.1f, 0.1f, 0.9f};
    // The squares reach 1, 0.5 and 1.5 from the centre, so x = 0 must show green, 0.75 red beyond
    // the green, and 1.3 blue beyond the red.
    Sprite(Shape::Rect, red, {0, 0, 0}, 2);
    Sprite(Shape::Rect, green, {0, 0, 1}, 1, 1);  // higher order: on top though farther
    Sprite(Shape::Rect, blue, {0, 0, 5}, 3);      // same order, farther: behind the red
    Sprite(Shape::Circle, green, {-3, 3, 0}, 1)->gameObject()->SetActive(false);
    Sprite(Shape::Star, red, {2.5f, -3, 0}, 0.01f)->size = {1.5f, 1.5f};
    ASSERT_TRUE(platform::WriteScreenshot(path));
    Shot s(path);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.w(), 360);
    EXPECT_EQ(s.h(), 640);
    EXPECT_TRUE(Greenish(s.At(Screen({0, 0, 0}))));
    EXPECT_TRUE(Reddish(s.At(Screen({0.75f, 0, 0}))));
    EXPECT_TRUE(Blueish(s.At(Screen({1.3f, 0, 0}))));
    EXPECT_EQ(s.CountNot({Screen({-3.4f, 2.6f, 0}).x, Screen({-3.4f, 2.6f, 0}).y, 20, 20}, {0, 0, 0}), 0);
    EXPECT_TRUE(Reddish(s.At(Screen({2.5f, -3, 0}))));  // the star's centre
}

TEST_F(RenderTest, CanvasImagesFillAndLabelsDrawText) {
    Object* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* bar = ui::CreateElement("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto* img = bar->AddComponent<Image>();
    img->sprite = engine::Sprite{Shape::Rect};
    img->color = {0.9f, 0.1f, 0.1f};
    img->fillMethod = FillMethod::Horizontal;
    // The left half is drawn: a point at a quarter of the width is red, and the strip from 55 to
    // 95 percent stays black. The gap after 50 percent and the 5 pixels at top and bottom keep
    // edge pixels out.
    img->fillAmount = 0.5f;
    Object* label = ui::CreateElement("Label", canvas, {0.5f, 1}, {0, -100}, {600, 100});
    auto* l = label->AddComponent<TextLabel>();
    l->text = "<color=yellow>Score:</color> 120 <sprite=0>";
    l->icons = {engine::Sprite{Shape::Star}};
    Object* empty = ui::CreateElement("Empty", canvas, {0.5f, 0}, {0, 100}, {600, 100});
    empty->AddComponent<TextLabel>()->text = "";
    ASSERT_TRUE(platform::WriteScreenshot(path));
    Shot s(path);
    ASSERT_TRUE(s.ok());
    Rect r = bar->GetComponent<UIRect>()->screenRect();
    EXPECT_TRUE(Reddish(s.At({r.x + r.w * 0.25f, r.y + r.h * 0.5f})));
    EXPECT_EQ(s.CountNot({r.x + r.w * 0.55f, r.y + 5, r.w * 0.4f, r.h - 10}, {0, 0, 0}), 0);
    Rect lr = label->GetComponent<UIRect>()->screenRect();
    // The count shows that something was drawn in the label's place, not that the letters are
    // right.
    EXPECT_GT(s.CountNot(lr, {0, 0, 0}), 200);
    Rect er = empty->GetComponent<UIRect>()->screenRect();
    EXPECT_EQ(s.CountNot(er, {0, 0, 0}), 0);
}

TEST_F(RenderTest, WorldLabelsAndMeshesThroughAPerspectiveCamera) {
    cam->orthographic = false;
    cam->fieldOfView = 60;
    Object* box = CreateObject("Box");
    box->SetPosition({0, 0, 0});
    box->SetRotation(Quat::Euler(20, 30, 0));
    auto* m = box->AddComponent<MeshRenderer>();
    m->mesh = Mesh::Box;
    m->color = {0.1f, 0.2f, 0.95f};
    Object* behind = CreateObject("Behind camera");
    // The camera stands at z = -10, so this lies behind it. At 30 by 30 it is large enough to
    // cover the box if it were projected into the picture.
    behind->SetPosition({0, 0, -20});
    behind->AddComponent<MeshRenderer>()->size = {30, 30, 1};
    Object* text = CreateObject("Label");
    text->SetPosition({0, 2.2f, 0});
    auto* l = text->AddComponent<TextLabel>();
    l->text = "HELLO";
    l->fontSize = 60;
    ASSERT_TRUE(platform::WriteScreenshot(path));
    Shot s(path);
    ASSERT_TRUE(s.ok());
    Rgb c = s.At(Screen({0, 0, 0}));
    EXPECT_GT(c.b, 100);
    // Shading may change the brightness, so blue is compared with red and not with an exact
    // colour.
    EXPECT_GT(c.b, c.r + 40);
    Vec2 t = Screen({0, 2.2f, 0});
    EXPECT_GT(s.CountNot({t.x - 40, t.y - 15, 80, 30}, {0, 0, 0}), 50);
}

TEST_F(RenderTest, MissingTextureLogsAndDrawsTheShape) {
    auto* r = Sprite(Shape::Circle, {0.9f, 0.1f, 0.1f}, {0, 0, 0}, 2);
    static int run = 0;
    // A new name on each run, also when the test is repeated in one process, so the log check
    // cannot match a line from an earlier run.
    std::string missing = "no/such/file-" + std::to_string(::getpid()) + "-" + std::to_string(++run) + ".png";
    r->sprite.texture = missing;
    ASSERT_TRUE(platform::WriteScreenshot(path));
    Shot s(path);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(Reddish(s.At(Screen({0, 0, 0}))));
    EXPECT_TRUE(LogContains(missing));
}

}  // namespace
