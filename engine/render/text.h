#pragma once
// Text labels. Under a Canvas the label is an interface element sized by its
// UIRect and `fontSize` is in reference pixels; elsewhere it is drawn in the
// world at the object's position, `fontSize` × 0.01 world units tall.
// Rich text: see engine/core/richtext.h.
#include <string>
#include <utility>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class TextLabel : public Component {
 public:
    std::string text;
    float fontSize = 36;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool rich = true;
    bool bold = false;
    int sortingOrder = 0;       // world labels
    Vec2 worldBox{0, 0};        // world labels: wrap width (0: no wrap)
    std::vector<Sprite> icons;  // icon set for <sprite=N>
    std::vector<Color> iconColors;
    Color outlineColor = Color::Clear();
    // Markup colours drawn as others: {from, to} pairs, e.g. a screen's own
    // gold for the "<color=yellow>" of a text it is handed.
    std::vector<std::pair<Color, Color>> markupColours;
    void Visit(Inspector& v) override {
        FIELD(text);
        FIELD(fontSize);
        FIELD(color);
    }
    void SetText(const std::string& t) { text = t; }
};

}  // namespace engine
