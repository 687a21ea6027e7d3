#pragma once
// How the jewel gems look: every kind has its own shape and colour (and the
// special gems a symbol too), so no kind depends on colour alone.
#include <string>
#include <vector>
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace jewel {

struct GemLook {
    std::string name;  // template name; the board tells kinds apart by it
    engine::Shape shape;
    engine::Color color;
    std::string glyph;  // symbol drawn on the gem (special gems)
    engine::Color glyphColor = engine::Color::White();
    std::string tag = "Untagged";
    std::string caption;  // what the tutorial card calls it
};

// The ordinary kinds, in the order of the scene's gem list.
const std::vector<GemLook>& OrdinaryGemLooks();
const GemLook& JokerLook();
// The nine special kinds: randomize, change fate, flappy bird, reset time,
// black hole, bomb, freeze, increase time, blindness.
const std::vector<GemLook>& SpecialGemLooks();

// A gem template: the shape with a soft shine, a collider filling its cell,
// on the gem layer.
engine::TemplateRef MakeGemTemplate(const GemLook& look);
// The same look without a collider, under `parent` (cards and menus).
engine::Object* MakeGemIcon(const GemLook& look, engine::Object* parent, engine::Vec3 localPos, float size);

}  // namespace jewel
