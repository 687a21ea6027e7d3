// The island map played by taps: highlight, selection down three levels,
// stepping back, the labels, the backdrop and the picture viewer.
#include <gtest/gtest.h>
#include "engine/ui/ui.h"
#include "support/harness.h"
#include "zonemap/image_map.h"
#include "zonemap/manager_map.h"
#include "zonemap/register.h"
#include "zonemap/zone_map.h"
#include "zonemap/zone_name_tag.h"

namespace zonemap::testing {
namespace {

using engine::Object;
using engine::Vec3;

// Loads the real map scene for each test and drives it through taps or direct calls to the manager
// and viewer. The helpers read the state back from the scene's own objects, so a change to the
// zone names or the object tree in the scene builder reaches these tests too.
class MapFlow : public ::testing::Test {
 protected:
    // A fatal assertion here makes the framework skip the test body, so the tests can use m
    // without checking it for null.
    void SetUp() override {
        harness::Reset(3);
        RegisterScenes();
        ASSERT_NE(harness::Load("zonemap/Map"), nullptr);
        m = harness::Find<ManagerMap>();
        ASSERT_NE(m, nullptr);
    }
    ZoneMap* Z(const std::string& name) const {
        for (ZoneMap* z : engine::FindObjectsOfType<ZoneMap>(true))
            if (z->gameObject()->name == name) return z;
        // ASSERT_NE cannot be used in a function that returns a value, so a wrong name is recorded
        // as a non-fatal failure and the caller gets null.
        ADD_FAILURE() << "no zone " << name;
        return nullptr;
    }
    // Aims at the zone's centre as it stands at this moment. Tests that tap a place inside a
    // region let the region come to rest first.
    void Tap(ZoneMap* z) { harness::TapWorld(z->gameObject()->position()); }
    void TapScreen(Object* ui) {
        engine::Rect r = ui->GetComponent<engine::UIRect>()->screenRect();
        harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    // Lets the moves and fades run out, so the checks that follow compare resting values and not
    // values on the way.
    void Settle() { harness::Step(90); }
    // Lists the open zones from the region inwards as plain pointers, so that a whole path can be
    // compared in one assertion.
    std::vector<ZoneMap*> Path() const {
        std::vector<ZoneMap*> out;
        for (auto& z : m->selectNow) out.push_back(z.get());
        return out;
    }
    // A zone has two renderers: this reads the glow behind it, while BodyAlpha reads the zone's
    // own shape. They are checked separately because the open region's glow and the bodies of the
    // places inside it are both dimmed.
    static float Alpha(ZoneMap* z) { return z->sprite->color.a; }
    static float BodyAlpha(ZoneMap* z) { return z->gameObject()->GetComponent<engine::SpriteRenderer>()->color.a; }
    static bool Lit(ZoneMap* z) { return z->sprite->gameObject()->activeSelf(); }
    Vec3 Focus() const { return m->selectTr->position(); }
    // Looks under the viewer object, so a nested control needs its path, as in "BackRow/Back".
    Object* Button(const std::string& name) const { return m->photo->gameObject()->Find(name); }

    ManagerMap* m = nullptr;
};

// Tolerance in world units for a zone that should have arrived at its place.
constexpr float kNear = 0.02f;
// Above the map, under the header: no zone and no control there.
constexpr engine::Vec2 kEmpty{360, 1200};

TEST_F(MapFlow, AFirstTapHighlightsASecondOpensAndTheZoneFliesToTheFocus) {
    ZoneMap* pine = Z("PineHollow");
    ZoneMap* coast = Z("SunreachCoast");
    EXPECT_EQ(pine->title, "Pine Hollow") << "read from its description file";
    Tap(pine);
    EXPECT_EQ(m->zmLast.get(), pine);
    EXPECT_TRUE(Lit(pine));
    Tap(coast);
    EXPECT_EQ(m->zmLast.get(), coast);
    EXPECT_FALSE(Lit(pine));
    EXPECT_TRUE(Lit(coast));
    EXPECT_TRUE(Path().empty()) << "one tap on each of two zones only moves the highlight";

    Tap(coast);
    ASSERT_EQ(Path(), std::vector<ZoneMap*>{coast});
    EXPECT_TRUE(m->isSelect);
    Settle();
    // Position and scale are checked apart, since each has its own duration in the scene.
    EXPECT_LT(Vec3::Distance(coast->gameObject()->position(), Focus()), kNear);
    EXPECT_NEAR(coast->gameObject()->localScale().x, coast->sizeKof, 1e-3f);
    EXPECT_EQ(m->titleTxt->text, "Sunreach Coast");
    EXPECT_EQ(m->opisTxt->text, coast->opis);
    EXPECT_EQ(m->titleTxt->color, engine::Color::White());
    EXPECT_EQ(m->background->color, m->colBackEnd);
    EXPECT_TRUE(m->photo->gameObject()->activeSelf());
    for (auto& b : m->photo->buttonPhoto) EXPECT_TRUE(b->interactable);
    EXPECT_TRUE(Lit(coast));
}

// Walks region, place, stall and back out again. At each level it checks the open zone, the one it
// was opened from and the places beside it, because opening a zone changes all three.
TEST_F(MapFlow, DownThreeLevelsAndBackOneStepAtATime) {
    ZoneMap* town = Z("HarbourTown");
    ZoneMap* market = Z("MarketSquare");
    ZoneMap* docks = Z("Docks");
    ZoneMap* inn = Z("HarbourInn");
    ZoneMap* fish = Z("FishStall");
    ZoneMap* spice = Z("SpiceStall");
    Tap(town);
    Tap(town);
    Settle();
    Tap(fish);  // a grandchild stands for its parent at the wanted level
    ASSERT_EQ(Path(), (std::vector<ZoneMap*>{town, market}));
    Settle();
    // The region stays behind the place opened in it, moved by offPosBack, which the scene sets to
    // one unit deeper than the focus.
    EXPECT_LT(Vec3::Distance(town->gameObject()->position(), Focus() + m->offPosBack), kNear);
    // The 0.8 matches the scene's kofSizeBack. Harbour Town is 3.9 wide and opens to 6.8, a factor
    // of about 1.74, so from a start scale of 1 it steps back to about 1.59.
    float back = town->sizeKofStart + (town->sizeKof - town->sizeKofStart) * 0.8f;
    EXPECT_NEAR(town->gameObject()->localScale().x, back, 1e-3f);
    EXPECT_NEAR(Alpha(town), 0.5f, 1e-3f);
    EXPECT_NEAR(BodyAlpha(docks), 0.5f, 1e-3f);
    EXPECT_NEAR(BodyAlpha(inn), 0.5f, 1e-3f);
    EXPECT_NEAR(BodyAlpha(market), 1, 1e-3f);
    EXPECT_LT(Vec3::Distance(market->gameObject()->position(), Focus()), kNear);

    Tap(docks);  // not a child of the open zone
    EXPECT_EQ(Path().size(), 2u);
    Tap(fish);
    ASSERT_EQ(Path(), (std::vector<ZoneMap*>{town, market, fish}));
    Settle();
    // One level further down the rule differs: the middle place returns to its own spot and scale
    // inside the region, and is dimmed there.
    EXPECT_LT(Vec3::Distance(market->gameObject()->localPosition(), market->startPos), kNear);
    EXPECT_NEAR(market->gameObject()->localScale().x, market->sizeKofStart, 1e-3f);
    EXPECT_NEAR(BodyAlpha(market), 0.5f, 1e-3f);
    EXPECT_NEAR(BodyAlpha(spice), 0.5f, 1e-3f);
    EXPECT_LT(Vec3::Distance(fish->gameObject()->position(), Focus()), kNear);
    EXPECT_EQ(m->titleTxt->text, "Fish Stall");
    for (auto& b : m->photo->buttonPhoto) EXPECT_FALSE(b->interactable) << "the stall has no pictures";

    TapScreen(Button("BackRow/Back"));
    ASSERT_EQ(Path(), (std::vector<ZoneMap*>{town, market}));
    Settle();
    EXPECT_LT(Vec3::Distance(market->gameObject()->position(), Focus()), kNear);
    EXPECT_NEAR(BodyAlpha(docks), 0.5f, 1e-3f) << "places beside the open one stay dimmed";
    EXPECT_EQ(m->titleTxt->text, "Market Square");

    // The Back button is bound to this same method, so calling it directly takes the same step
    // without a tap.
    m->NotSelect();
    ASSERT_EQ(Path(), std::vector<ZoneMap*>{town});
    Settle();
    EXPECT_LT(Vec3::Distance(town->gameObject()->position(), Focus()), kNear);
    EXPECT_NEAR(Alpha(town), 1, 1e-3f);
    for (ZoneMap* c : {market, docks, inn}) EXPECT_NEAR(BodyAlpha(c), 1, 1e-3f);

    m->NotSelect();
    EXPECT_TRUE(Path().empty());
    EXPECT_FALSE(m->isSelect);
    EXPECT_FALSE(m->photo->gameObject()->activeSelf());
    EXPECT_EQ(m->zmLast.get(), town) << "the highlight outlives the selection";
    // A tap on empty space while the region is still gliding home keeps its highlight.
    harness::Tap(kEmpty);
    // Being lit here depends on the region still moving; the same tap after Settle below clears
    // the highlight.
    EXPECT_TRUE(Lit(town));
    Settle();
    EXPECT_EQ(m->titleTxt->text, "");
    EXPECT_EQ(m->titleTxt->color.a, 0);
    EXPECT_EQ(m->background->color.a, 0);
    EXPECT_LT(Vec3::Distance(town->gameObject()->localPosition(), town->startPos), kNear);
    harness::Tap(kEmpty);
    EXPECT_FALSE(Lit(town));
    EXPECT_EQ(m->zmLast.get(), nullptr);

    m->NotSelect();  // nothing open: nothing happens
    EXPECT_TRUE(Path().empty());
}

// Escape has to take one step per press, and a picture left open must not use up a press of its
// own.
TEST_F(MapFlow, EscapeStepsBackAsTheBackControlDoes) {
    ZoneMap* town = Z("HarbourTown");
    ZoneMap* fish = Z("FishStall");
    // Press and release fall in separate steps, so each call counts as a new key press.
    auto escape = [] {
        engine::Input::KeyDown("escape");
        harness::Step();
        engine::Input::KeyUp("escape");
        harness::Step();
    };
    Tap(town);
    Tap(town);
    Settle();
    Tap(fish);
    Settle();
    ASSERT_EQ(Path().size(), 2u);
    m->photo->ToggleView();  // the picture viewer open over the zone
    // One press does both things: it closes the picture and steps from the market back to the
    // town.
    escape();
    ASSERT_EQ(Path(), std::vector<ZoneMap*>{town});
    EXPECT_FALSE(m->photo->imageShown());
    Settle();
    EXPECT_EQ(m->titleTxt->text, "Harbour Town");
    escape();
    EXPECT_TRUE(Path().empty());
    Settle();
    escape();  // the map itself, no hub to go to here: it stays
    EXPECT_EQ(engine::Scenes::Active()->fullName(), "zonemap/Map");
    EXPECT_TRUE(Path().empty());
}

// Calls Select directly, so the refusals are tested in the manager itself, apart from how a tap
// picks its zone.
TEST_F(MapFlow, SelectRefusesZonesOffThePath) {
    ZoneMap* pine = Z("PineHollow");
    ZoneMap* mill = Z("OldMill");
    ZoneMap* lighthouse = Z("Lighthouse");
    ZoneMap* coast = Z("SunreachCoast");
    m->Select(mill);  // a child with nothing open
    EXPECT_TRUE(Path().empty());
    m->Select(pine);
    // The three refused cases are the zone already open, a place inside another region, and
    // another region.
    for (ZoneMap* z : {pine, lighthouse, coast}) {
        SCOPED_TRACE(z->gameObject()->name);
        m->Select(z);
        EXPECT_EQ(Path(), std::vector<ZoneMap*>{pine});
    }
    m->Select(mill);
    EXPECT_EQ(Path(), (std::vector<ZoneMap*>{pine, mill}));
}

TEST_F(MapFlow, ThePictureViewerPagesAroundBothEnds) {
    ZoneMap* coast = Z("SunreachCoast");
    // The scene gives this zone two pictures, and with two, a step either way from the first lands
    // on the second. A third makes Previous go to 2 and Next to 1, so the directions can be told
    // apart.
    coast->photos.push_back(coast->photos.front());
    ASSERT_EQ(coast->photos.size(), 3u);
    ImageMap* v = m->photo;
    EXPECT_FALSE(v->imageShown());
    Tap(coast);
    Tap(coast);
    Settle();
    TapScreen(Button("Pictures"));
    EXPECT_TRUE(v->imageShown());
    EXPECT_EQ(v->nm, 0);
    TapScreen(Button("Previous"));
    EXPECT_EQ(v->nm, 2);
    v->MovePhoto(1);
    EXPECT_EQ(v->nm, 0);
    // With three pictures, wrapping 7 would give 1; the expected 0 shows that SetPhoto does not
    // wrap a number out of range.
    v->SetPhoto(7);
    EXPECT_EQ(v->nm, 0);
    TapScreen(Button("Next"));
    EXPECT_EQ(v->nm, 1);
    // The caption counts from one, so index 1 reads as "2 / 3".
    EXPECT_NE(v->caption->text.find("2 / 3"), std::string::npos);
    v->SeeMe();
    EXPECT_FALSE(v->imageShown());
    // Shows the picture again, so that the check after NotSelect proves the zone change hid it.
    v->SeeMe(true);
    m->NotSelect();
    EXPECT_FALSE(v->imageShown()) << "the picture hides whenever the zone changes";
    EXPECT_EQ(v->zoneNow.get(), nullptr);
}

}  // namespace
}  // namespace zonemap::testing

namespace zonemap::testing {
namespace {

// The highlight moves to the new zone at once, but the old zone stays lit until it is back at its
// resting place.
TEST_F(MapFlow, AHighlightLeftWhileGlidingDropsOnceTheZoneRests) {
    ZoneMap* pine = Z("PineHollow");
    ZoneMap* coast = Z("SunreachCoast");
    Tap(pine);
    Vec3 rest = pine->gameObject()->localPosition();
    // Shifting the zone by hand stands in for a glide, so the test does not depend on tween
    // timing.
    pine->gameObject()->SetLocalPosition(rest + Vec3{0.3f, 0, 0});  // as if still on its way home
    Tap(coast);
    EXPECT_EQ(m->zmLast.get(), coast);
    EXPECT_TRUE(Lit(pine));
    pine->gameObject()->SetLocalPosition(rest);
    // Nothing is tapped here: a single step with the zone at rest must be enough to drop the old
    // highlight.
    harness::Step();
    EXPECT_FALSE(Lit(pine));
    EXPECT_TRUE(Lit(coast));
    EXPECT_EQ(m->zmLast.get(), coast);
}

TEST_F(MapFlow, NoNameShowsThroughAPicture) {
    auto namesShown = [] {
        int n = 0;
        // Adds one for each tag whose label is enabled, so a sum of 0 means no name is drawn.
        for (ZoneNameTag* t : engine::FindObjectsOfType<ZoneNameTag>()) n += t->label->enabled();
        return n;
    };
    ZoneMap* harbour = Z("HarbourTown");
    Tap(harbour);
    Tap(harbour);
    Settle();
    // The count is kept rather than written as a number, so the last check asks for as many names
    // as before, whatever places the region holds.
    int open = namesShown();
    EXPECT_GT(open, 0) << "the open region's places are named";
    TapScreen(Button("Pictures"));
    ASSERT_TRUE(m->photo->imageShown());
    harness::Step();
    EXPECT_EQ(namesShown(), 0);
    TapScreen(Button("Pictures"));  // closed again: the names are back
    EXPECT_EQ(namesShown(), open);
}

}  // namespace
}  // namespace zonemap::testing
