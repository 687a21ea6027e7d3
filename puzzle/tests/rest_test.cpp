// A figure at rest keeps the answer of its fall check while nothing it
// probes or probes with changes: every field the check reads counts.
#include "puzzle/tests/board_fixture.h"

namespace puzzle::testing {
namespace {

class RestTest : public BoardTest {};

TEST_F(RestTest, AFieldOfTheFallCheckChangedAloneIsSeenOnTheNextFrame) {
    struct Case {
        const char* what;
        void (*change)(FigureM&);
        float y;       // where the upper figure then stands, above the lower one
        bool falling;  // it has started to fall
    };
    const Case cases[] = {
        {"nothing", [](FigureM&) {}, 1.0f, false},
        {"the landing height", [](FigureM& f) { f.kOffCollDistStop = 1.5f; }, 1.5f, false},
        {"the probe mask", [](FigureM& f) { f.ll = 0; }, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({});
        Rows({"1", "2"});
        ASSERT_TRUE(Settle());
        FigureM* upper = At(0, 6);
        ASSERT_NE(upper, nullptr);
        const float floorY = At(0, 7)->gameObject()->position().y;
        harness::Step(3);  // long at rest: its check is kept
        c.change(*upper);
        harness::Step();
        EXPECT_NEAR(upper->gameObject()->position().y - floorY, c.y, 1e-4f);
        EXPECT_EQ(upper->moveDown, c.falling);
    }
    // A figure on the floor made a ring: its landing walk now finds no
    // figure below it, and it goes.
    Build({});
    Rows({"1"});
    ASSERT_TRUE(Settle());
    engine::Ref<engine::Object> lower = At(0, 7)->gameObject();
    harness::Step(3);
    lower->GetComponent<FigureM>()->ring = true;
    harness::Step();
    EXPECT_TRUE(!lower || lower->destroyPending());
}

}  // namespace
}  // namespace puzzle::testing
