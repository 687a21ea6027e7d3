// What the map shows on the screen: the island framed between the header and
// the panel on phones of any shape, and a plain message when no description
// file can be read.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/ui/ui.h"
#include "support/harness.h"
#include "zonemap/manager_map.h"
#include "zonemap/map_hint.h"
#include "zonemap/map_view.h"
#include "zonemap/panel_fit.h"
#include "zonemap/register.h"
#include "zonemap/zone_map.h"

namespace zonemap::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Measures the layout in screen pixels on three shapes of screen, with width to height ratios of
// 9:16, 9:20 and 3:4.
TEST(MapScreen, TheIslandAndTheOpenZoneStayBetweenHeaderAndPanel) {
    for (Vec2 size : {Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        harness::Reset(3);
        // Set before the scene loads, and followed by a frame before anything is measured, so that
        // the layout is worked out for this size.
        engine::Input::SetScreenSize(size);
        RegisterScenes();
        ASSERT_NE(harness::Load("zonemap/Map"), nullptr);
        harness::Step();
        auto* view = harness::Find<MapView>();
        ASSERT_NE(view, nullptr);
        // Screen y grows upward, so the free strip runs from the panel's upper edge, y + h, to the
        // header's lower edge, y.
        float top = view->header->screenRect().y;
        engine::Rect panel = view->panel->screenRect();
        float bottom = panel.y + panel.h;
        auto* cam = engine::Camera::main();
        for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
            Vec2 w = view->mapCentre + Vec2{view->mapHalf.x * corner.x, view->mapHalf.y * corner.y};
            Vec3 s = cam->WorldToScreenPoint({w.x, w.y, 0});
            // Sideways a pixel of rounding is allowed, but above and below the corners must lie
            // strictly inside the strip.
            EXPECT_GE(s.x, -1);
            EXPECT_LE(s.x, size.x + 1);
            EXPECT_GT(s.y, bottom);
            EXPECT_LT(s.y, top);
        }
        Vec3 focus = cam->WorldToScreenPoint(view->focus->position());
        // An open zone flies to the focus, so this must be the middle of the strip: edges at 300
        // and 1100 would put it at 700.
        EXPECT_NEAR(focus.y, (top + bottom) / 2, 2);
        EXPECT_NEAR(focus.x, size.x / 2, 2);
    }
}

// The panel is as tall as its text: two lines while nothing is open take a
// small part of any screen; an open zone's panel holds its whole
// description above the picture buttons; and the map's frame allows for
// the tallest panel, so the panel never grows over the map.
TEST(MapScreen, ThePanelIsSizedToItsText) {
    for (Vec2 size : {Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        harness::Reset(3);
        engine::Input::SetScreenSize(size);
        RegisterScenes();
        ASSERT_NE(harness::Load("zonemap/Map"), nullptr);
        harness::Step(2);
        auto* fit = harness::Find<PanelFit>();
        auto* m = harness::Find<ManagerMap>();
        ASSERT_TRUE(fit && m);
        const float band = fit->band->screenRect().h;
        EXPECT_LT(fit->panel->screenRect().h, 0.2f * size.y) << "idle, two lines";
        EXPECT_LE(fit->panel->screenRect().h, band + 0.5f);
        for (ZoneMap* z : engine::FindObjectsOfType<ZoneMap>()) {
            if (z->lvl != 0) continue;
            m->Select(z);
            harness::Step(60);
            const float width = fit->panel->size().x;
            EXPECT_NEAR(fit->panel->size().y, fit->OpenHeight(z->opis, width), 0.5f) << z->title;
            EXPECT_GE(fit->text->GetComponent<engine::UIRect>()->size().y + 0.5f,
                      fit->OpenHeight(z->opis, width) - fit->textTop - fit->buttonsBand)
                << "the whole description has room: " << z->title;
            EXPECT_LE(fit->panel->screenRect().h, band + 0.5f) << z->title;
            m->NotSelect();
            harness::Step(60);
        }
    }
    engine::Input::SetScreenSize({720, 1280});
}

TEST(MapScreen, NoReadableDescriptionFileIsSaidOnTheScreen) {
    // The folder exists but holds nothing, so the root is valid while each description file in it
    // fails to open.
    auto empty = std::filesystem::temp_directory_path() / ("zonemap-none-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    ::setenv("GAMEBOX_ASSETS", empty.c_str(), 1);
    harness::Reset(3);
    RegisterScenes();
    ASSERT_NE(harness::Load("zonemap/Map"), nullptr);
    harness::Step(2);
    auto* hints = harness::Find<MapHint>();
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->filesMissing);
    EXPECT_EQ(hints->idle->text, MapHint::kMissingText);
    EXPECT_TRUE(hints->idle->enabled());
    EXPECT_EQ(hints->hint->text, MapHint::kMissingHint);
    ::unsetenv("GAMEBOX_ASSETS");
    std::filesystem::remove_all(empty);

    // With the files in place the panel keeps its usual invitation.
    harness::Reset(3);
    // The variable is unset by now, so the descriptions come from the default folder again.
    RegisterScenes();
    ASSERT_NE(harness::Load("zonemap/Map"), nullptr);
    harness::Step(2);
    // Looked up again because the reload replaced the scene that the earlier pointer belonged to.
    hints = harness::Find<MapHint>();
    EXPECT_FALSE(hints->filesMissing);
    EXPECT_NE(hints->idle->text, MapHint::kMissingText);
}

}  // namespace
}  // namespace zonemap::testing
