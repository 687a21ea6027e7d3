#pragma once
// The kinds of figure and what each one is: its look (colour-blind safe,
// every colour has its own shape), the template the game scene builds for it,
// how a level counts it, and its icon on the target label. The board, the
// level records, the menus and the loading curtain all read this one table;
// a new kind is one row (and its template in puzzle/game_templates.cpp).
#include <iterator>
#include "engine/core/sprite.h"

namespace puzzle {

// A figure's `tipe`. The numbers are stored: in the level catalogue (the kind
// of a start figure, the index of a target) and in recorded runs, so a new
// kind takes the next free number and never moves another.
enum class FigureKind : int {
    Red,
    Blue,
    Green,
    Yellow,
    Purple,
    Grid,  // a grid cell under the figures
    Box,
    Ring,
    Bomb,  // put on the board by the bomb tool
};

// How a level counts a kind.
enum class Credit {
    Line,    // removed by a line of its own kind: a colour a board is filled with
    Under,   // cleared from under a figure that is removed over it
    Beside,  // broken by a figure that is removed beside it
    Apart,   // collected on the level's own count (the rings), not by kind
    Never,   // not counted
};

struct KindLook {
    engine::Shape shape;
    engine::Color color;
};

struct KindRow {
    FigureKind kind;
    const char* templateName;
    KindLook look;  // the figure's main sprite, and its icon
    Credit credit;
};

// Row N is kind N. A kind's icon on the target label is "<sprite=N>", N its
// number, so no two kinds can share an icon.
inline constexpr KindRow kFigureKinds[] = {
    {FigureKind::Red, "Red", {engine::Shape::Circle, engine::Color::Hex(0xE8603C)}, Credit::Line},
    {FigureKind::Blue, "Blue", {engine::Shape::Diamond, engine::Color::Hex(0x56B4E9)}, Credit::Line},
    {FigureKind::Green, "Green", {engine::Shape::Triangle, engine::Color::Hex(0x2BB58A)}, Credit::Line},
    {FigureKind::Yellow, "Yellow", {engine::Shape::Star, engine::Color::Hex(0xF0E442)}, Credit::Line},
    {FigureKind::Purple, "Purple", {engine::Shape::Hexagon, engine::Color::Hex(0xC77CC0)}, Credit::Line},
    {FigureKind::Grid, "GridCell", {engine::Shape::RoundedRect, engine::Color::Hex(0x7FD6E8, 0.45f)}, Credit::Under},
    {FigureKind::Box, "Box", {engine::Shape::Rect, engine::Color::Hex(0xA8743F)}, Credit::Beside},
    {FigureKind::Ring, "Ring", {engine::Shape::Ring, engine::Color::Hex(0xFFC83D)}, Credit::Apart},
    {FigureKind::Bomb, "Bomb", {engine::Shape::Circle, engine::Color::Hex(0x2b2b33)}, Credit::Never},
};
inline constexpr int kKindCount = static_cast<int>(std::size(kFigureKinds));

constexpr int KindNumber(FigureKind k) { return static_cast<int>(k); }

// A kind with a counter of its own: a level can ask for a number of it.
constexpr bool IsTarget(Credit c) { return c == Credit::Line || c == Credit::Under || c == Credit::Beside; }
// A kind that shows on the target label while a level still wants it.
constexpr bool IsShown(Credit c) { return c != Credit::Never; }
constexpr bool IsColour(Credit c) { return c == Credit::Line; }

namespace kinds_detail {
constexpr bool RowsInOrder() {
    for (int i = 0; i < kKindCount; ++i)
        if (KindNumber(kFigureKinds[i].kind) != i) return false;
    return true;
}
// How many kinds from kind 0 on are picked, without a gap.
constexpr int Leading(bool (*pick)(Credit)) {
    int n = 0;
    while (n < kKindCount && pick(kFigureKinds[n].credit)) ++n;
    return n;
}
// One past the highest kind picked.
constexpr int Reach(bool (*pick)(Credit)) {
    int n = 0;
    for (int i = 0; i < kKindCount; ++i)
        if (pick(kFigureKinds[i].credit)) n = i + 1;
    return n;
}
}  // namespace kinds_detail
static_assert(kinds_detail::RowsInOrder(), "row N of kFigureKinds must be kind N");
static_assert(kinds_detail::Leading(IsColour) == kinds_detail::Reach(IsColour), "the colours come first");

// The colours, kinds 0 to kColourKinds - 1: the random fill and new figures draw from them.
inline constexpr int kColourKinds = kinds_detail::Leading(IsColour);
// The target counters, by kind number: a level's targets and its collected counts.
inline constexpr int kTargetKinds = kinds_detail::Reach(IsTarget);
// The target label's icon set, by kind number.
inline constexpr int kIconCount = kinds_detail::Reach(IsShown);

// The row of kind `kind`; a number outside the table gives kind 0's.
const KindRow& KindOf(int kind);
inline const KindRow& KindOf(FigureKind kind) { return KindOf(KindNumber(kind)); }

}  // namespace puzzle
