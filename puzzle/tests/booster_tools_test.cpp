// Every row of the booster tool table is wired on the game screen: its button
// calls its operation, its badge and its tools window row show its count, its
// inspection fields and operations resolve, and a granted charge reaches its
// count, its store key and its badge.
#include <map>
#include <set>
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/settings.h"
#include "engine/ui/ui.h"
#include "puzzle/booster_tools.h"
#include "puzzle/tests/board_fixture.h"
#include "puzzle/tool_bar.h"

namespace puzzle::testing {
namespace {

// What a behaviour's Visit() lists.
struct Listing : engine::Inspector {
    std::map<std::string, engine::FieldAccess> fields;
    std::set<std::string> ops;
    void OnField(const char* name, engine::FieldAccess a) override { fields.emplace(name, std::move(a)); }
    void OnOp(const char* name, std::function<void()>) override { ops.insert(name); }
};

using BoosterToolsTest = BoardTest;

TEST(BoosterToolTable, KeysAndLabelsAreDistinctAndFindTheirRows) {
    std::set<std::string> keys, labels;
    for (int n = 0; n < kToolCount; ++n) {
        const BoosterTool& tool = kBoosterTools[n];
        EXPECT_TRUE(keys.insert(tool.key).second) << tool.key;
        EXPECT_TRUE(labels.insert(tool.label).second) << tool.label;
        EXPECT_EQ(ToolNumber(tool.key), n);
        EXPECT_EQ(ToolRow(n), &tool);
    }
    EXPECT_EQ(ToolNumber("no such tool"), -1);
    EXPECT_EQ(ToolRow(kToolCount), nullptr);
}

TEST_F(BoosterToolsTest, EveryRowIsWired) {
    Rows({"10324", "01234", "23401"});  // something for the bomb and the shuffle, no line
    auto* bar = engine::FindObjectOfType<ToolBar>();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->windowCounts.size(), static_cast<size_t>(kToolCount));
    ASSERT_EQ(bar->glows.size(), static_cast<size_t>(kToolCount));
    Listing board, level, tools;
    m->Visit(board);
    g->Visit(level);
    static_cast<engine::Behaviour*>(bar)->Visit(tools);
    std::map<std::string, engine::Button*> buttons;  // by the ToolBar operation they call
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
        for (const auto& binding : b->bindings())
            if (binding.target.get() == bar) buttons[binding.op] = b;

    for (int n = 0; n < kToolCount; ++n) {
        const BoosterTool& tool = kBoosterTools[n];
        SCOPED_TRACE(tool.key);
        // The screen: a button calling the tool, a badge, a tools window row, a glow for a tool that arms.
        ASSERT_TRUE(buttons.count(tool.label)) << "no button";
        EXPECT_EQ(engine::UnresolvedBinding(buttons[tool.label]->bindings().front()), "");
        EXPECT_EQ(buttons[tool.label]->gameObject()->name, tool.label);
        ASSERT_TRUE(m->*tool.badge) << "no badge";
        EXPECT_TRUE(bar->windowCounts[static_cast<size_t>(n)]) << "no tools window row";
        EXPECT_EQ(static_cast<bool>(bar->glows[static_cast<size_t>(n)]), tool.armed != nullptr);
        // The names the scripts and the dump use.
        EXPECT_TRUE(board.ops.count(tool.op)) << tool.op;
        EXPECT_TRUE(tools.ops.count(tool.label)) << tool.label;
        ASSERT_TRUE(board.fields.count(tool.countName)) << tool.countName;
        ASSERT_TRUE(board.fields.count(tool.badgeName)) << tool.badgeName;
        ASSERT_TRUE(level.fields.count(tool.startName)) << tool.startName;

        // A granted charge: the count, its field, the store, the badge and the window row.
        const int before = m->*tool.count;
        m->AddResurce(n);
        EXPECT_EQ(m->*tool.count, before + 1);
        EXPECT_EQ(board.fields.at(tool.countName).get(), engine::Json(before + 1));
        EXPECT_EQ(board.fields.at(tool.badgeName).get(), engine::JsonOf(m->*tool.badge));
        EXPECT_EQ(engine::Settings().GetInt(tool.key), before + 1);
        EXPECT_EQ((m->*tool.badge)->text, std::to_string(before + 1));
        harness::Step();
        EXPECT_EQ(bar->windowCounts[static_cast<size_t>(n)]->text, std::to_string(before + 1));

        // Its button spends the charge (the board is idle): the count goes down, an
        // arming tool is armed and lights its button.
        buttons[tool.label]->Click();
        harness::Step();
        EXPECT_EQ(m->*tool.count, before) << "the button did not use the tool";
        EXPECT_EQ(engine::Settings().GetInt(tool.key), before);
        if (tool.armed) {
            EXPECT_TRUE((m->*tool.armed)());
            EXPECT_TRUE(bar->glows[static_cast<size_t>(n)]->activeSelf());
        }
        harness::Step(30);  // the bomb's figure and the shuffle settle
    }
}

}  // namespace
}  // namespace puzzle::testing
