// Zones on their own: finding parents and children, hit areas, levels,
// description files and the highlight.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/physics/physics3d.h"
#include "engine/render/sprite.h"
#include "support/harness.h"
#include "zonemap/manager_map.h"
#include "zonemap/zone_map.h"

namespace zonemap::testing {
namespace {

using engine::Object;

// Builds small zone trees by hand, without the map scene, so each test controls the levels,
// positions and files that ZoneMap::Start reads.
class Zones : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(); }

    // Gives the zone one collider and puts its highlight on a child object, which is what makes
    // HasHighlight true. The sprite and level are filled in after AddComponent, so callers build
    // inside a BuildScope and step the harness afterwards.
    ZoneMap* Zone(const std::string& name, Object* parent, int lvl, engine::Vec3 at = {}) {
        Object* o = engine::CreateObject(name, parent);
        o->SetLocalPosition(at);
        o->AddComponent<engine::BoxCollider>();
        Object* hl = engine::CreateObject("Highlight", o);
        auto* z = o->AddComponent<ZoneMap>();
        z->sprite = hl->AddComponent<engine::SpriteRenderer>();
        z->lvl = lvl;
        return z;
    }
    static bool CollidersOn(ZoneMap* z) { return z->gameObject()->GetComponent<engine::Collider>()->enabled(); }
};

// Start switches off the colliders of a zone's direct children, so A turns A1 off just as Top
// turns A and B off. Top has no parent zone to do this to it and stays hittable.
TEST_F(Zones, StartLinksTheHierarchyAndLeavesOnlyTopLevelZonesHittable) {
    ZoneMap* top;
    ZoneMap *a, *b, *a1;
    {
        engine::BuildScope scope;
        top = Zone("Top", nullptr, 0);
        engine::CreateObject("NotAZone", top->gameObject());
        a = Zone("A", top->gameObject(), 1);
        b = Zone("B", top->gameObject(), 1);
        a1 = Zone("A1", a->gameObject(), 2);
        // Start takes sizeKofStart from the x scale, so the scale has to be set before the first
        // step.
        top->gameObject()->SetLocalScale({1.5f, 1.5f, 1.5f});
    }
    harness::Step();
    ASSERT_EQ(top->downZone.size(), 2u);
    EXPECT_EQ(top->downZone[0].get(), a);
    EXPECT_EQ(top->downZone[1].get(), b);
    EXPECT_EQ(a1->upZone.get(), a);
    EXPECT_EQ(top->upZone.get(), nullptr);
    EXPECT_FLOAT_EQ(top->sizeKofStart, 1.5f);
    EXPECT_TRUE(CollidersOn(top));
    EXPECT_FALSE(CollidersOn(a));
    EXPECT_FALSE(CollidersOn(a1));
    EXPECT_FALSE(top->sprite->gameObject()->activeSelf()) << "the highlight starts hidden";

    // WhoZone: itself at its own level, one step up only, else depth-first down.
    struct Case {
        ZoneMap* from;
        int level;
        ZoneMap* want;
    };
    // A1 asked for level 0 gives A, although A is level 1, because a higher zone is reached one
    // step at a time. Top asked for level 2 tries A first and finds A1 below it. B has no children
    // and nothing is at level 5, so both give null.
    const Case cases[] = {{a1, 2, a1},  {a1, 0, a},      {a1, 1, a},       {top, 1, a},
                          {top, 2, a1}, {b, 2, nullptr}, {top, 5, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from->gameObject()->name + " level " + std::to_string(c.level));
        EXPECT_EQ(c.from->WhoZone(c.level), c.want);
    }

    // Selecting moves the hit areas down one level only: Top goes off, A and B come on, and A1
    // stays off until A itself is selected.
    top->SelectMe();
    EXPECT_FALSE(CollidersOn(top));
    EXPECT_TRUE(CollidersOn(a));
    EXPECT_TRUE(CollidersOn(b));
    EXPECT_FALSE(CollidersOn(a1));
    top->NotSelectMe();
    EXPECT_TRUE(CollidersOn(top));
    EXPECT_FALSE(CollidersOn(a));
}

// The process id in the folder name keeps test runs going on at the same time out of each other's
// files.
TEST_F(Zones, DescriptionFilesFillTheTextOrRemoveTheZone) {
    auto root = std::filesystem::temp_directory_path() / ("zonemap-zones-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "isle");
    // Binary mode writes the "\r\n" exactly as given, so the case shows that the carriage return
    // does not end up in the title while the line break inside the description is kept.
    std::ofstream(root / "isle" / "1.txt", std::ios::binary) << "Docks\r\nPiers.\nNets.";
    std::ofstream(root / "isle" / "2.txt", std::ios::binary) << "Only a title";
    ::setenv("GAMEBOX_ASSETS", root.c_str(), 1);

    struct Case {
        std::string path;
        int num;
        bool active;
        std::string title, opis;
    };
    const Case cases[] = {
        {"isle", 1, true, "Docks", "Piers.\nNets."},        {"isle", 2, true, "Only a title", ""},
        {"isle", 7, false, "Scene title", "Scene text"},   // missing file
        {"isle", -1, false, "Scene title", "Scene text"},  // no number: gone without reading
        {"", 1, true, "Scene title", "Scene text"},        // no folder: the scene's own text
        {"../isle", 1, false, "Scene title", "Scene text"},
    };
    std::vector<ZoneMap*> zones;
    {
        // Start reads pathToOpis and numZone, which are set only after Zone returns, so all the
        // zones are built in one scope and stepped together. The children keep an empty path, so
        // their own Start leaves them alone despite numZone being -1.
        engine::BuildScope scope;
        for (const Case& c : cases) {
            ZoneMap* z = Zone("Z", nullptr, 0);
            Zone("Child", z->gameObject(), 1);
            z->pathToOpis = c.path;
            z->numZone = c.num;
            z->title = "Scene title";
            z->opis = "Scene text";
            zones.push_back(z);
        }
    }
    harness::Step();
    for (size_t i = 0; i < zones.size(); ++i) {
        SCOPED_TRACE(cases[i].path + "/" + std::to_string(cases[i].num));
        EXPECT_EQ(zones[i]->gameObject()->activeSelf(), cases[i].active);
        EXPECT_EQ(zones[i]->title, cases[i].title);
        EXPECT_EQ(zones[i]->opis, cases[i].opis);
    }
    // Only the missing file and the refused path were looked for.
    int lines = 0;
    // The comparison is true only for a line that begins with "assets:", and each true adds 1. The
    // two expected lines come from isle/7 and ../isle; the -1 and empty-path cases return before
    // reading.
    for (auto& l : engine::LogLines()) lines += l.rfind("assets:", 0) == 0;
    EXPECT_EQ(lines, 2);
    ::unsetenv("GAMEBOX_ASSETS");
    // The folder goes only after the variable is unset, so a later test is not pointed at a
    // deleted folder.
    std::filesystem::remove_all(root);
}

TEST_F(Zones, TheHighlightStaysUntilTheZoneRestsAgain) {
    ManagerMap* m;
    ZoneMap* z;
    {
        engine::BuildScope scope;
        m = engine::CreateObject("Manager")->AddComponent<ManagerMap>();
        z = Zone("Z", nullptr, 0, {1, 2, 0});
    }
    harness::Step();
    // Set by hand because OverMe only clears zmLast and does not set it.
    m->zmLast = z;
    z->OverMe(true);
    EXPECT_TRUE(z->sprite->gameObject()->activeSelf());
    // Start stored (1, 2, 0) as the resting place, so the zone is 0.5 away, beyond the 0.1 limit,
    // and OverMe(false) must change nothing.
    z->gameObject()->SetLocalPosition({1.5f, 2, 0});  // still gliding home
    z->OverMe(false);
    EXPECT_TRUE(z->sprite->gameObject()->activeSelf());
    EXPECT_EQ(m->zmLast.get(), z);
    // Now 0.05 away, which counts as resting, so the same call hides the highlight and lets go of
    // the hover.
    z->gameObject()->SetLocalPosition({1.05f, 2, 0});
    z->OverMe(false);
    EXPECT_FALSE(z->sprite->gameObject()->activeSelf());
    EXPECT_EQ(m->zmLast.get(), nullptr);
}

}  // namespace
}  // namespace zonemap::testing
