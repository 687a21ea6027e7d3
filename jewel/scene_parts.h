#pragma once
// The looks the jewel scenes share, for the engine's kit to build them with.
#include "engine/kit/kit.h"
#include "jewel/layers.h"

namespace jewel {

// Everything lives in world space; the camera frames x -1.5 .. 7.5 and
// y -3 .. 13 on a phone held upright, the board's cells being (0..6, 0..8).
// On a narrower screen it shows more above and below, or only below with
// `growDown` (the game's menus wait above the view): copy it and set that.
inline const engine::kit::CameraDef kCamera{.pos = {3, 5, -20},
                                            .orthographicSize = 8,
                                            .backgroundColor = engine::Color::Hex(0x0f1226),
                                            .minHalfWidth = 4.5f};

// Buttons are world sprites the player taps (`.button = true` on the button
// layer, jewel/layers.h), a shape with a symbol and a darker rim of this width.
constexpr float kButtonRim = 0.05f;
inline engine::Color RimOf(engine::Color face) { return engine::Color::Lerp(face, engine::Color::Black(), 0.4f); }
// Their faces.
inline const engine::Color kGoButton = engine::Color::Hex(0x2dc653);      // play, resume
inline const engine::Color kMenuButton = engine::Color::Hex(0x4361ee);    // pause, the title
inline const engine::Color kAgainButton = engine::Color::Hex(0xf77f00);   // a new game
inline const engine::Color kSwitchButton = engine::Color::Hex(0x3a4a9a);  // a setting that is on
inline const engine::Color kBackButton = engine::Color::Hex(0x4a5578);    // out of the game

}  // namespace jewel
