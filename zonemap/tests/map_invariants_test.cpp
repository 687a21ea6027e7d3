// The map's invariants (what random play checks after every frame): they hold
// while the map is explored by taps down three levels and back, and each
// catches the fault it is written for.
#include <gtest/gtest.h>
#include <functional>
#include "engine/core/invariants.h"
#include "engine/ui/ui.h"
#include "support/harness.h"
#include "zonemap/image_map.h"
#include "zonemap/manager_map.h"
#include "zonemap/register.h"
#include "zonemap/zone_map.h"

namespace zonemap::testing {
namespace {

// Plays the loaded map through harness taps. Tap and Back both end in Settle, which answers with
// the text of a failing invariant or an empty string, so comparing the result with "" makes a
// failed test print the reason.
class MapInvariants : public ::testing::Test {
 protected:
    void SetUp() override {
        // The reset comes first and the scenes are registered before Load asks for one by name.
        // CatchABrokenState calls SetUp again for each case, so everything a test uses, m and
        // checks included, has to be set anew here.
        harness::Reset(3);
        RegisterScenes();
        ASSERT_NE(harness::Load("zonemap/Map"), nullptr);
        m = harness::Find<ManagerMap>();
        ASSERT_NE(m, nullptr);
        checks = engine::MakeInvariants();
    }
    // Static, so that the lambdas of the fault table, which capture nothing, can call it too. The
    // name has to exist in the scene, because callers use the result without a null check.
    static ZoneMap* Z(const std::string& name) {
        for (ZoneMap* z : engine::FindObjectsOfType<ZoneMap>(true))
            if (z->gameObject()->name == name) return z;
        ADD_FAILURE() << "no zone " << name;
        return nullptr;
    }
    // A tap on the zone, then a moment for the tweens; the first invariant that fails, or "".
    std::string Tap(const std::string& zone) {
        harness::TapWorld(Z(zone)->gameObject()->position());
        return Settle();
    }
    std::string Back() {
        // The tap goes to the centre of the button's rectangle as laid out now, so the test
        // follows the layout: a left edge of 100 and a width of 40 give x = 120.
        engine::Rect r = m->photo->gameObject()->Find("BackRow/Back")->GetComponent<engine::UIRect>()->screenRect();
        harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
        return Settle();
    }
    std::string Settle() {
        // One check comes before any stepping, so a fault left by the tap is reported before the
        // 60 steps that follow can hide it.
        if (std::string why = checks.CheckAll(); !why.empty()) return why;
        return harness::StepChecked(checks, 60);
    }

    ManagerMap* m = nullptr;
    engine::InvariantSet checks;
};

TEST_F(MapInvariants, HoldWhileTheMapIsExploredAndLeft) {
    for (const char* zone :
         {"PineHollow", "SunreachCoast", "HarbourTown", "HarbourTown", "FishStall", "Docks", "FishStall", "SpiceStall"})
        EXPECT_EQ(Tap(zone), "") << zone;
    // The last tap, on SpiceStall, is expected to leave FishStall current with three zones on the
    // path, so three Backs, one per zone, must empty it.
    EXPECT_EQ(m->selectNow.size(), 3u);
    EXPECT_EQ(m->photo->zoneNow.get(), Z("FishStall"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Back(), "");
    EXPECT_TRUE(m->selectNow.empty());
    EXPECT_EQ(Tap("SunreachCoast"), "");
    EXPECT_EQ(Tap("SunreachCoast"), "");
    EXPECT_EQ(m->selectNow.size(), 1u);
}

TEST_F(MapInvariants, CatchABrokenState) {
    struct Case {
        const char* fault;
        std::function<void(ManagerMap&)> breakIt;
        std::string expect;
        int looks = 1;  // checks after the fault until it shows
    };
    const Case cases[] = {
        {"selected with an empty path", [](ManagerMap& mm) { mm.selectNow.clear(); },
         "zonemap: selection path: the map is selected with 0 zones on the path"},
        {"path into another region", [](ManagerMap& mm) { mm.selectNow.back() = Z("PineHollow"); },
         "zonemap: selection path: \"PineHollow\" follows \"HarbourTown\" on the path but is not its child"},
        {"selected off the path", [](ManagerMap&) { Z("PineHollow")->isSelect = true; },
         "zonemap: selection path: zone \"PineHollow\" is selected but not on the path"},
        {"child unlinked", [](ManagerMap&) { Z("Docks")->upZone = nullptr; },
         "zonemap: zone tree: \"Docks\", a child of \"HarbourTown\", has none as its parent"},
        {"hit area left on", [](ManagerMap&) { Z("HarbourTown")->SetColl(true); },
         "zonemap: hit areas: zone \"HarbourTown\" (selected, parent none) has its hit area on"},
        {"hovered zone unlit", [](ManagerMap& mm) { mm.zmLast->sprite->gameObject()->SetActive(false); },
         "zonemap: highlights: the zone hovered, \"HarbourTown\", shows no highlight"},
        {"highlight left on a resting zone",
         [](ManagerMap&) { Z("PineHollow")->sprite->gameObject()->SetActive(true); },
         "zonemap: highlights: zone \"PineHollow\" rests, neither hovered nor selected, and shows its highlight for 3 "
         "frames",
         3},
        {"viewer on another zone", [](ManagerMap& mm) { mm.photo->zoneNow = Z("PineHollow"); },
         "zonemap: viewer follows the zone: the viewer offers \"PineHollow\" while \"MarketSquare\" is current"},
        {"viewer buttons off", [](ManagerMap& mm) { mm.photo->buttonPhoto[0]->interactable = false; },
         "zonemap: viewer follows the zone: the viewer's buttons are off for \"MarketSquare\""},
        {"picture past the end", [](ManagerMap& mm) { mm.photo->nm = static_cast<int>(mm.photo->photos.size()); },
         "zonemap: viewer follows the zone: the viewer is at picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case damages the scene it runs on, so the next one needs a newly loaded scene and a
        // new m. The three taps then put HarbourTown and MarketSquare on the path, the state that
        // the expected messages are written against.
        SetUp();
        ASSERT_EQ(Tap("HarbourTown"), "");
        ASSERT_EQ(Tap("HarbourTown"), "");
        ASSERT_EQ(Tap("MarketSquare"), "");
        ASSERT_EQ(m->selectNow.size(), 2u);
        c.breakIt(*m);
        // With looks at 3 this runs for i = 1 and 2, two checks that must still pass, and the
        // check below is the third, which must report. With looks at 1 the loop is skipped.
        for (int i = 1; i < c.looks; ++i) EXPECT_EQ(checks.CheckAll(), "") << "a frame's grace";
        // Searching backwards from position 0 can match only at the start, so expect is compared
        // as a prefix. That lets the picture case leave off the end of its message.
        EXPECT_EQ(checks.CheckAll().rfind(c.expect, 0), 0u) << checks.CheckAll();
    }
}

}  // namespace
}  // namespace zonemap::testing
