// Every screen of the gallery list (scripts/gallery.list), reached as the
// gallery reaches it, at a phone's, a tall phone's and a tablet's size: every
// visible label and button lies inside the screen, and none lies over another
// (the home control included). A failure names the shot, the objects and
// their rectangles, and writes a screenshot with them outlined into
// layout-failures/ under the working folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "app/cli.h"
#include "app/games.h"
#include "engine/kit/screen_check.h"
#include "engine/platform/home_control.h"
#include "engine/platform/platform.h"
#include "engine/run/dump.h"
#include "engine/run/script.h"
#include "puzzle/register.h"
#include "support/harness.h"

using namespace engine;

namespace {

struct Shot {
    std::string name, scene;
    long frames = 60;
    bool report = false;  // faults printed, not failed
    std::string script;
    std::vector<std::string> sets;
    int level = 0;
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

std::vector<Shot> LoadShots() {
    std::vector<Shot> shots;
    std::ifstream in(std::string(GAMEBOX_SOURCE_DIR) + "/scripts/gallery.list");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line.substr(0, line.find('|')));
        Shot s;
        std::string marks, w;
        if (!(words >> s.name >> s.scene >> s.frames >> marks)) continue;
        s.report = marks.find("report") != std::string::npos;
        while (words >> w) {
            std::string v;
            words >> v;
            if (w == "--script") s.script = std::string(GAMEBOX_SOURCE_DIR) + "/" + v;
            else if (w == "--set") s.sets.push_back(v);
            else if (w == "--level") s.level = std::stoi(v);
            // --size is the gallery's; every shot is checked at every size.
        }
        shots.push_back(s);
    }
    return shots;
}

const Vec2 kSizes[] = {{720, 1280}, {1080, 2400}, {1536, 2048}};

// Runs `s` at `size` as a headless run would; "" or what went wrong.
std::string Play(const Shot& s, Vec2 size) {
    harness::Reset();
    Input::SetScreenSize(size);
    Script script;
    std::string err;
    if (!s.script.empty() && !script.Load(s.script, err)) return err;
    if (s.level > 0) puzzle::ApplyCommandLineLevel(s.level);
    std::string full = Scenes::Resolve(s.scene);
    if (full.empty() || !Scenes::Load(full)) return "scene " + s.scene + " cannot be loaded";
    for (const std::string& set : s.sets) {
        std::string path, type, field, js;
        if (!app::SplitSet(set, path, type, field, js)) return "bad --set " + set;
        Json v = Json::parse(js, nullptr, false);
        if (v.is_discarded()) v = js;
        err = SetField(path, type, field, v);
        if (!err.empty()) return err;
    }
    for (long f = 1; f <= s.frames; ++f) {
        err = script.Apply(f);
        if (!err.empty()) return err;
        StepFrame(1.0f / 60.0f);
    }
    return "";
}

class LayoutTest : public ::testing::TestWithParam<Shot> {
 protected:
    void SetUp() override { app::RegisterAllGames(); }
    void TearDown() override {
        World::Get().Reset();
        Input::SetScreenSize({720, 1280});
    }
};

TEST_P(LayoutTest, LabelsAndButtonsAreOnScreenAndApart) {
    const Shot& s = GetParam();
    std::string report;
    for (Vec2 size : kSizes) {
        std::string err = Play(s, size);
        ASSERT_EQ(err, "") << s.name;
        std::vector<kit::ScreenItem> items = kit::VisibleItems();
        platform::HomeControl home;
        if (home.Visible())
            items.push_back(
                {.kind = kit::ScreenItem::Kind::Control, .path = "home control", .rect = home.Bounds(size)});
        if (std::getenv("LAYOUT_LIST"))  // LAYOUT_LIST=1 lists what the check saw
            for (const kit::ScreenItem& i : items)
                std::printf("%s at %.0fx%.0f: %s\n", s.name.c_str(), size.x, size.y, kit::Describe(i).c_str());
        std::vector<kit::LayoutFault> faults = kit::CheckLayout(items, size);
        if (faults.empty()) continue;
        std::string at = fmt::format("{0} ({1}) at {2:.0f}x{3:.0f}", s.name, s.scene, size.x, size.y);
        std::vector<Rect> outlines;
        for (const kit::LayoutFault& f : faults) {
            report += fmt::format("{0}: {1}:", at, f.what);
            for (size_t i = 0; i < f.items.size(); ++i) {
                report += (i ? " and " : " ") + kit::Describe(f.items[i]);
                outlines.push_back(f.items[i].rect);
            }
            report += "\n";
        }
        std::filesystem::create_directories("layout-failures");
        std::string png = fmt::format("layout-failures/{0}-{1:.0f}x{2:.0f}.png", s.name, size.x, size.y);
        if (platform::WriteScreenshot(png, nullptr, outlines)) report += fmt::format("{0}: outlined in {1}\n", at, png);
    }
    if (report.empty()) return;
    if (s.report) {
        std::printf("layout faults left to the screen's owner:\n%s", report.c_str());
        return;
    }
    ADD_FAILURE() << report;
}

INSTANTIATE_TEST_SUITE_P(Gallery, LayoutTest, ::testing::ValuesIn(LoadShots()),
                         [](const ::testing::TestParamInfo<Shot>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
