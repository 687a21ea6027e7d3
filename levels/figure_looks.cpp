#include "levels/figure_looks.h"

namespace puzzle {

using engine::Color;
using engine::Shape;

const KindLook& LookOf(int kind) {
    static const KindLook looks[] = {
        {Shape::Circle, Color::Hex(0xE8603C)},              // 0 vermilion circle
        {Shape::Diamond, Color::Hex(0x56B4E9)},             // 1 sky-blue diamond
        {Shape::Triangle, Color::Hex(0x2BB58A)},            // 2 green triangle
        {Shape::Star, Color::Hex(0xF0E442)},                // 3 yellow star
        {Shape::Hexagon, Color::Hex(0xC77CC0)},             // 4 purple hexagon
        {Shape::RoundedRect, Color::Hex(0x7FD6E8, 0.45f)},  // 5 grid cell
        {Shape::Rect, Color::Hex(0xA8743F)},                // 6 box
        {Shape::Ring, Color::Hex(0xFFC83D)},                // 7 ring
    };
    return looks[kind >= 0 && kind < 8 ? kind : 0];
}

}  // namespace puzzle
