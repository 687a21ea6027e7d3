// Card subtitles: kept on one line when they fit, else broken into two even
// lines (no line of one short word), and left alone when no break fits.
#include <gtest/gtest.h>
#include <sstream>
#include "app/hub/hub_text_fit.h"
#include "engine/render/fonts.h"
#include "engine/render/text_draw.h"

namespace {

// Measures with the same size and plain style as BalanceLines, so the widths compared here are the
// ones it decided by.
float Wide(const std::string& s) {
    engine::render::TextStyle st;
    st.fontSize = 24;
    st.rich = false;
    return engine::render::MeasureText(s, st, 0).x;
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Widths depend on real fonts, so the test is skipped without them. The expected line counts hold
// for size 24 and width 420, the values the hub's cards use.
TEST(HubTextFit, SubtitlesFitOnEvenLines) {
    if (!engine::render::FontsAvailable()) GTEST_SKIP() << "no fonts";
    const struct {
        const char* text;
        size_t lines;
    } cases[] = {
        {"Roam and gather", 1},
        {"Swap falling shapes into lines of three", 2},
        {"Explore the regions of a little island, zone by zone", 2},
        {"Slide the tiles, merge equal numbers", 2},
    };
    for (auto& c : cases) {
        const std::string fitted = hub::BalanceLines(c.text, 24, 420);
        std::vector<std::string> lines = Lines(fitted);
        ASSERT_EQ(lines.size(), c.lines) << c.text << " -> " << fitted;
        std::string joined;
        for (const std::string& l : lines) {
            EXPECT_LE(Wide(l), 420) << l;
            // A space inside each line proves it has at least two words.
            if (c.lines > 1) {
                EXPECT_NE(l.find(' '), std::string::npos) << "a line of one word: " << fitted;
            }
            // Joining the lines with single spaces must give back the input, which shows that no
            // character was lost or added.
            joined += (joined.empty() ? "" : " ") + l;
        }
        EXPECT_EQ(joined, c.text) << "only a space becomes a break";
    }
    // With no space to break at, even a text too wide for its box comes back unchanged.
    const std::string word = "Incomprehensibilities";
    EXPECT_EQ(hub::BalanceLines(word, 24, 50), word) << "nothing to break";
}

}  // namespace
