// Rich text markup: parsing, the plain text, and reveals that keep tags whole.
#include "engine/core/richtext.h"
#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {
// A compact picture of the runs: text as is, [N] for an icon, | for a break,
// and a colour span as {text}.
std::string Describe(const std::vector<RichRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (r.kind == RichRun::LineBreak) out += "|";
        else if (r.kind == RichRun::Sprite) out += fmt::format("[{}]", r.sprite);
        else if (r.hasColor) out += "{" + r.text + "}";
        else out += r.text;
    }
    return out;
}

TEST(RichText, ParsesSpansIconsBreaksAndLeavesOtherTagsAsText) {
    struct Case {
        const char* in;
        const char* runs;
        const char* plain;
        int visible;
    };
    const Case cases[] = {
        {"<color=yellow>Score:</color> 12", "{Score:} 12", "Score: 12", 9},
        {" <sprite=2>5  <sprite=7>3", " [2]5  [7]3", " 5  3", 7},
        {"a\nb", "a|b", "a\nb", 3},
        {"<color=#ff8800>hot</color>", "{hot}", "hot", 3},
        {"<b>bold</b> and <i>it</i>", "bold and it", "bold and it", 11},
        {"<wave>hi</wave>", "<wave>hi</wave>", "<wave>hi</wave>", 15},  // unknown tags show
        {"<color=nosuch>x</color>", "<color=nosuch>x", "<color=nosuch>x",
         15},                                                               // unknown colour: a stray closing tag goes
        {"<color=red>never closed", "{never closed}", "never closed", 12},  // an open span runs to the end
        {"5 < 6 and a<b", "5 < 6 and a<b", "5 < 6 and a<b", 13},            // '<' without '>'
        {"<sprite=x>", "<sprite=x>", "<sprite=x>", 10},
        {"", "", "", 0},
        {"é<sprite=1>", "é[1]", "é", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseRichText(c.in)), c.runs) << c.in;
        EXPECT_EQ(RichPlain(c.in), c.plain) << c.in;
        EXPECT_EQ(RichVisibleLength(c.in), c.visible) << c.in;
    }
    auto runs = ParseRichText("<color=yellow>Score:</color>");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, Color::Yellow());
}

TEST(RichText, RevealKeepsTagsWhole) {
    struct Case {
        const char* in;
        int n;
        const char* out;
    };
    const Case cases[] = {
        {"<color=red>abc</color>", 2, "<color=red>ab</color>"},
        {"<color=red>abc</color>", 0, "<color=red></color>"},
        {"x<sprite=1>y", 2, "x<sprite=1>"},
        {"x<sprite=1>y", 1, "x"},
        {"héllo", 2, "hé"},
        {"<wave>", 3, "<wa"},  // not a tag: revealed letter by letter
        {"ab", 10, "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(RichReveal(c.in, c.n), c.out) << c.in << " @" << c.n;
}

}  // namespace
