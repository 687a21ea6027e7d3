#pragma once
// The looks the puzzle's screens share, for the engine's kit
// (engine/kit/kit.h) to build them with:
//
//   engine::kit::Label(panel, {.name = "Title", .pos = {0, -80}, .text = "Worlds", .fontSize = 60,
//                              .color = parts::colour::kText, .bold = true});
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace puzzle::parts {

// The screens' palette.
namespace colour {
inline const engine::Color kNight = engine::Color::Hex(0x0a0f22);
inline const engine::Color kPanel = engine::Color::Hex(0x1c2540, 0.96f);
inline const engine::Color kCard = engine::Color::Hex(0x26305a);
inline const engine::Color kButton = engine::Color::Hex(0x3c6df0);
inline const engine::Color kButtonAlt = engine::Color::Hex(0x4a5578);
inline const engine::Color kGold = engine::Color::Hex(0xFFC83D);
inline const engine::Color kText = engine::Color::Hex(0xF2F4FA);
inline const engine::Color kDim = engine::Color::Hex(0x9aa3c7);
inline const engine::Color kGreen = engine::Color::Hex(0x3ddc97);
inline const engine::Color kRim = engine::Color::Hex(0xffffff, 0.18f);  // a button's outline
}  // namespace colour

// The faces of a round on/off switch (sound, music, hints): its glyph while
// on, a red cross while off, each named for the dump.
inline engine::Sprite SwitchOnFace(const char* name, const char* glyph) {
    engine::Sprite s{engine::Shape::Circle, "", glyph, colour::kText};
    s.name = name;
    return s;
}
inline engine::Sprite SwitchOffFace(const char* name) {
    engine::Sprite s{engine::Shape::Circle, "", "\u2715", engine::Color::Hex(0xff8080)};
    s.name = name;
    return s;
}

}  // namespace puzzle::parts
