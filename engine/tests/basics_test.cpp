// Random source, input state, camera conversions, inspection and scripts.
#include <gtest/gtest.h>
#include <set>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/resets.h"
#include "engine/run/dump.h"
#include "engine/run/input_limits.h"
#include "engine/run/script.h"
#include "support/harness.h"

using namespace engine;

namespace {
// The world and the input state are process-wide, so each test begins with the harness's reset and
// clears the world when done.
class BasicsTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(); }
    void TearDown() override { World::Get().Reset(); }
};
}  // namespace

// The integer Range leaves out its upper bound and RangeInclusive keeps it, so 12 may turn up only
// in `closed`. With 20000 draws, a value that stays away means a wrong range, not bad luck.
TEST_F(BasicsTest, RandomRangesAndSeeds) {
    std::set<int> half, closed;
    bool nearLo = false, nearHi = false;
    for (int i = 0; i < 20000; ++i) {
        half.insert(Random::Range(9, 12));
        closed.insert(Random::RangeInclusive(9, 12));
        float r = Random::Range(0.0f, 1.0f);
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        // About 1 draw in 1000 lands this near an end, so some 20 hits are expected at either.
        nearLo |= r < 0.001f;
        nearHi |= r > 0.999f;
        Vec2 c = Random::InsideUnitCircle();
        ASSERT_LE(c.SqrLength(), 1.0f);
    }
    EXPECT_EQ(half, (std::set<int>{9, 10, 11}));
    EXPECT_EQ(closed, (std::set<int>{9, 10, 11, 12}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_TRUE(nearLo && nearHi);
    Random::Seed(7);
    int a = Random::Range(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

// Fed events become visible at the next NewFrame, so the steps feed first, then begin a frame,
// then look. Touch 0 doubles as the pointer and mouse button 0.
TEST_F(BasicsTest, TouchPhasesAndThePointer) {
    Input::TouchBegin(0, {100, 200});
    Input::NewFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
    Input::TouchMove(0, {110, 195});
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, -5}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchEnd(0, {110, 195});
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is still reported for one frame and gone in the next.
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    // A begin and an end fed before one frame are seen on two frames.
    Input::TouchBegin(1, {5, 5});
    Input::TouchEnd(1, {5, 5});
    Input::NewFrame();
    // GetTouch takes a place in the list, not an id: touch 1 is the only one, so it is at 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Keys and axes.
    Input::KeyDown("space");
    Input::KeyDown("left");
    Input::NewFrame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    // One key can drive named controls as well: space is the Jump button and left pulls Horizontal
    // to -1.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    Input::KeyUp("space");
    Input::NewFrame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
}

// The camera stands at z = -10 and the z of a screen point is the distance in front of it, so 10
// lands on z = 0. Pixel (360, 640) is the middle of the picture.
TEST_F(BasicsTest, CameraConversionsRoundTrip) {
    Object* o = CreateObject("Cam");
    o->SetPosition({2, 3, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 8;
    Vec3 centre = cam->ScreenToWorldPoint({360, 640, 10});
    EXPECT_NEAR(centre.x, 2, 1e-4);
    EXPECT_NEAR(centre.y, 3, 1e-4);
    EXPECT_NEAR(centre.z, 0, 1e-4);
    // orthographicSize is half the visible height: 3 + 8 = 11 at the top edge.
    Vec3 top = cam->ScreenToWorldPoint({360, 1280, 10});
    EXPECT_NEAR(top.y, 11, 1e-4);
    Vec3 s = cam->WorldToScreenPoint({4, 5, 0});
    Vec3 back = cam->ScreenToWorldPoint({s.x, s.y, 10});
    EXPECT_NEAR(back.x, 4, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    // With perspective the middle ray still runs straight along z, and a point straight ahead,
    // here at z = 5, stays at the viewport's middle.
    cam->orthographic = false;
    Ray r = cam->ScreenPointToRay({360, 640});
    EXPECT_NEAR(r.direction.z, 1, 1e-4);
    Vec3 v = cam->WorldToViewportPoint({2, 3, 5});
    EXPECT_NEAR(v.x, 0.5f, 1e-4);
    EXPECT_NEAR(v.y, 0.5f, 1e-4);
}

namespace {
// Covers number, text, list and reference fields plus an operation. `pinged` is left out of Visit,
// so the test reads it directly.
class Fields : public Behaviour {
 public:
    int moves = 25;
    float speed = 1.5f;
    std::string title = "t";
    std::vector<int> need{-1, -1};
    Ref<Object> target;
    int pinged = 0;
    void Visit(Inspector& v) override {
        FIELD(moves);
        FIELD(speed);
        FIELD(title);
        FIELD(need);
        FIELD(target);
        OP(Ping);
    }
    void Ping() { ++pinged; }
};
}  // namespace

TEST_F(BasicsTest, DumpAndSetFieldsThroughTheOneList) {
    Object* root = CreateObject("Root");
    Object* child = CreateObject("Manager", root);
    auto* f = child->AddComponent<Fields>();
    f->target = root;
    Json d = DumpObject(*root);
    Json fj = d["children"][0]["components"][0]["fields"];
    EXPECT_EQ(fj["moves"], 25);
    // A reference is dumped as the object's name, yet it cannot be set by one, as the last case
    // below shows.
    EXPECT_EQ(fj["target"], "Root");
    EXPECT_EQ(fj["need"], Json::array({-1, -1}));
    struct Case {
        std::string field;
        Json value;
        bool ok;
    };
    // Order matters: "x" is refused after 3 was set, and the check for 3 below shows that a
    // refused value changes nothing. The whole number 2 is accepted for a float.
    for (const Case& c : std::vector<Case>{{"moves", 3, true},
                                           {"moves", "x", false},
                                           {"speed", 2, true},
                                           {"need", Json::array({1, 2, 3}), true},
                                           {"title", "new", true},
                                           {"nope", 1, false},
                                           {"target", "Root", false}}) {
        std::string err = SetField("Root/Manager", "Fields", c.field, c.value);
        EXPECT_EQ(err.empty(), c.ok) << c.field << ": " << err;
    }
    EXPECT_EQ(f->moves, 3);
    EXPECT_EQ(f->speed, 2.0f);
    EXPECT_EQ(f->need.size(), 3u);
    EXPECT_NE(SetField("Root/Missing", "Fields", "moves", 1), "");
    EXPECT_EQ(CallOperation("Root/Manager", "Fields", "Ping"), "");
    EXPECT_EQ(f->pinged, 1);
}

// Messages are compared whole, so new wording in the parser means new wording here. The second tap
// lacks both "frame" and "pos"; the frame is reported because it is checked first.
TEST_F(BasicsTest, ScriptErrorsNameTheFileAndEvent) {
    struct Case {
        std::string text;
        std::string expect;
    };
    for (const Case& c : std::vector<Case>{
             {"{", "s.json: not valid JSON"},
             {"{\"a\":1}", "s.json: expected a list of events"},
             {"[{\"frame\":1,\"type\":\"jump\"}]", "s.json: event 1: unknown type \"jump\""},
             {"[{\"frame\":1,\"type\":\"tap\",\"pos\":[1,2]},{\"type\":\"tap\"}]",
              "s.json: event 2: needs \"frame\": a whole number from 1 to 1000000000000"},
             {"[{\"frame\":2,\"type\":\"tap\"}]", "s.json: event 1: needs \"pos\" or \"world\""},
             {"[{\"frame\":2,\"type\":\"tap\",\"world\":[1]}]", "s.json: event 1: \"world\" must be [x, y, z]"},
             {"[{\"frame\":0,\"type\":\"tap\",\"pos\":[1,1]}]",
              "s.json: event 1: needs \"frame\": a whole number from 1 to 1000000000000"},
             {"[{\"frame\":3,\"type\":\"key_down\"}]", "s.json: event 1: needs \"name\""},
             {std::string(65, '[') + std::string(65, ']'), "s.json: nested deeper than 64 levels"},
         }) {
        Script s;
        std::string err;
        EXPECT_FALSE(s.Parse(c.text, "s.json", err)) << c.text;
        EXPECT_EQ(err, c.expect);
    }
    Script ok;
    std::string err;
    ASSERT_TRUE(ok.Parse("[{\"frame\":2,\"type\":\"swipe\",\"pos\":[10,10],\"to\":[30,10],\"frames\":2}]", "s", err));
    for (long f = 1; f <= 5; ++f) {
        ok.Apply(f);
        Input::NewFrame();
        if (f == 2) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        } else if (f == 4) {
            EXPECT_EQ(Input::GetTouch(0).position, (Vec2{30, 10}));
        } else if (f == 5) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        }
    }
}

// State outside the world registers a hook once; every World::Reset runs it.
TEST_F(BasicsTest, WorldResetRunsTheResetHooks) {
    static int staticField = 0;
    // Static, so it registers once even if the test is repeated in one process.
    static const ResetHook hook{[] { staticField = 0; }};
    staticField = 5;
    Input::TouchBegin(3, {10, 10});
    World::Get().Reset();
    EXPECT_EQ(staticField, 0);
    EXPECT_EQ(Input::touchCount(), 0);
    staticField = 6;
    World::Get().Reset();
    EXPECT_EQ(staticField, 0);
}

// Nesting is counted over arrays and objects, not over brackets in strings.
TEST_F(BasicsTest, JsonNestingIsBoundedBeforeParsing) {
    const std::string deepest = std::string(64, '[') + std::string(64, ']');
    EXPECT_EQ(JsonNestingProblem(deepest), "");
    EXPECT_EQ(JsonNestingProblem("[" + deepest + "]"), "nested deeper than 64 levels");
    // 30 + 40 = 70 levels of mixed kinds, and none closed: the count does not need valid JSON.
    EXPECT_EQ(JsonNestingProblem(std::string(30, '{') + std::string(40, '[')), "nested deeper than 64 levels");
    // The escaped quote does not end the string, so the braces after it are still text.
    EXPECT_EQ(JsonNestingProblem("[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]"), "");
    Script s;
    std::string err;
    // The list, the event and the value's 40 brackets make 42 levels, within the limit. Parse does
    // not look for the object, so "o" need not exist.
    EXPECT_TRUE(
        s.Parse("[{\"frame\":1,\"type\":\"set\",\"object\":\"o\",\"component\":\"c\",\"field\":\"f\","
                "\"value\":" +
                    std::string(40, '[') + std::string(40, ']') + "}]",
                "s.json", err))
        << err;
}

// A script built as it goes (random play) forgets the events it has fed, and
// a swipe under way still ends.
TEST_F(BasicsTest, AScriptThatForgetsFedEventsStaysSmallAndFinishesItsSwipes) {
    Script s;
    std::string err;
    for (long f = 1; f <= 3000; ++f) {
        if (f % 10 == 1) {
            // Begins at f, moves on the next 5 frames and ends at f + 6, which is where f % 10 is
            // 7; the next swipe begins 4 frames later.
            Json swipe = {{"frame", f}, {"type", "swipe"}, {"pos", {10, 10}}, {"to", {90, 10}}, {"frames", 5}};
            ASSERT_TRUE(s.Append(swipe, "soak", err)) << err;
        }
        s.Apply(f);
        // The swipe's event is dropped in the very frame it begins, so its later steps live only
        // in the script's queue.
        s.ForgetFed();
        Input::NewFrame();
        if (f % 10 == 7) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << f;
        }
        EXPECT_LE(s.events().size(), 1u);
    }
}
