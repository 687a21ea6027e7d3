// The checked mode of a figure's kept answers: made stale on purpose, each
// is caught on the next frame that uses it.
#include "engine/core/checked_caches.h"
#include "engine/core/log.h"
#include "puzzle/tests/board_fixture.h"

namespace puzzle {

// Reaches the kept answers a figure would never keep by itself.
struct FigureMTestAccess {
    // Lifts the figure a cell into the air and keeps that as its rest.
    static void KeepRestInTheAir(FigureM& f) {
        f.gameObject()->Translate({0, f.kOffCollDist, 0});
        f.RestNow(1);
    }
    // The kept row walk's first probe found another object than it did.
    static void KeepRowWithOtherFind(FigureM& f, engine::Object* other) { f.lines_.walks[0].found[0] = other; }
    static bool RowKept(const FigureM& f) { return f.lines_.valid && f.lines_.walks[0].count >= 1; }
};

namespace testing {
namespace {

class CheckedCachesTest : public BoardTest {};

TEST_F(CheckedCachesTest, AKeptAnswerMadeStaleIsReportedWhereItIsUsed) {
    struct Case {
        const char* what;
        void (*stale)(BoardTest&, FigureM& upper, FigureM& lower);
        void (*use)(FigureM& upper);
        const char* report;
    };
    const Case cases[] = {
        {"a rest kept in the air",
         [](BoardTest&, FigureM& upper, FigureM&) { FigureMTestAccess::KeepRestInTheAir(upper); },
         [](FigureM&) { harness::Step(); }, "checked cache: figure at rest: "},
        {"a row walk that found another object",
         [](BoardTest&, FigureM& upper, FigureM& lower) {
             upper.CheckLines();
             ASSERT_TRUE(FigureMTestAccess::RowKept(upper));
             FigureMTestAccess::KeepRowWithOtherFind(upper, lower.gameObject());
         },
         [](FigureM& upper) { upper.CheckLines(); }, "checked cache: figure line check: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({});
        Rows({"1", "2"});
        ASSERT_TRUE(Settle());
        harness::Step(3);  // long at rest: its answers are kept
        FigureM* upper = At(0, 6);
        FigureM* lower = At(0, 7);
        ASSERT_TRUE(upper && lower);
        engine::CheckedCaches::Scope checks(engine::CheckedCaches::Mode::Report);
        // Unchanged, the kept answers agree with the fresh ones.
        c.use(*upper);
        EXPECT_FALSE(engine::LogContains("checked cache:"));
        c.stale(*this, *upper, *lower);
        c.use(*upper);
        EXPECT_TRUE(engine::LogContains(c.report));
    }
}

TEST_F(CheckedCachesTest, AStaleAnswerStopsACheckedRun) {
    Rows({"1", "2"});
    ASSERT_TRUE(Settle());
    harness::Step(3);
    FigureM* upper = At(0, 6);
    ASSERT_NE(upper, nullptr);
    engine::CheckedCaches::Scope checks(engine::CheckedCaches::Mode::Abort);
    FigureMTestAccess::KeepRestInTheAir(*upper);
    EXPECT_DEATH(harness::Step(), "checked cache: figure at rest");
}

}  // namespace
}  // namespace testing
}  // namespace puzzle
