#pragma once
// Builders for the pieces the puzzle's screens are made of: interface images,
// labels and buttons, and sprites and labels in the world. Each takes a
// description with defaults and names what it sets:
//
//   parts::Label(panel, {.name = "Title", .pos = {0, -80}, .text = "Worlds", .fontSize = 60, .bold = true});
#include <string>
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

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
}  // namespace colour

// ---- interface ----------------------------------------------------------------
struct CanvasDesc {
    std::string name = "Canvas";
    int sortingOrder = 0;
};
engine::Object* Canvas(const CanvasDesc& d);

struct ImageDesc {
    std::string name = "Image";
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pos{0, 0};
    engine::Vec2 size{100, 100};
    bool stretch = false;  // fill the parent instead
    engine::Shape shape = engine::Shape::RoundedRect;
    engine::Color color = engine::Color::White();
    float corner = 0.2f;
    engine::Color outline = engine::Color::Clear();
    std::string glyph;
    engine::Color glyphColor = engine::Color::White();
    bool raycast = false;
};
engine::Image* Image(engine::Object* parent, const ImageDesc& d);

struct LabelDesc {
    std::string name = "Label";
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pos{0, 0};
    engine::Vec2 size{400, 60};
    std::string text;
    float fontSize = 36;
    engine::Color color = colour::kText;
    engine::TextAlign align = engine::TextAlign::Center;
    bool bold = false;
};
engine::TextLabel* Label(engine::Object* parent, const LabelDesc& d);

struct ButtonDesc {
    std::string name = "Button";
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pos{0, 0};
    engine::Vec2 size{400, 100};
    std::string text;
    float fontSize = 40;
    engine::Color color = colour::kButton;
    engine::Shape shape = engine::Shape::RoundedRect;
    float corner = 0.3f;
    std::string glyph;  // an icon letter instead of a text
    engine::Behaviour* target = nullptr;
    std::string op;  // the target's operation a tap calls
};
engine::Object* Button(engine::Object* parent, const ButtonDesc& d);

// ---- world --------------------------------------------------------------------
struct SpriteDesc {
    std::string name = "Sprite";
    engine::Vec3 pos{0, 0, 0};  // local
    engine::Vec2 size{1, 1};
    engine::Shape shape = engine::Shape::RoundedRect;
    engine::Color color = engine::Color::White();
    int order = 0;
    float outline = 0;
    engine::Color outlineColor = engine::Color::Black();
    std::string glyph;
    engine::Color glyphColor = engine::Color::White();
};
// A sprite on `o` itself.
engine::SpriteRenderer* AddSprite(engine::Object* o, const SpriteDesc& d);
// A child object with a sprite.
engine::Object* Sprite(engine::Object* parent, const SpriteDesc& d);

struct WorldTextDesc {
    std::string name = "Text";
    engine::Vec3 pos{0, 0, 0};  // local
    std::string text;
    float fontSize = 30;  // hundredths of a world unit
    engine::Color color = colour::kText;
    engine::TextAlign align = engine::TextAlign::Center;
    bool bold = false;
    int order = 0;
};
engine::TextLabel* AddWorldText(engine::Object* o, const WorldTextDesc& d);
engine::Object* WorldText(engine::Object* parent, const WorldTextDesc& d);

}  // namespace puzzle::parts
