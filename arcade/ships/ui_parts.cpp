#include "arcade/ships/ui_parts.h"

namespace ships::ui_parts {

using namespace engine;

Image* MakePanel(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color colour) {
    Object* o = ui::CreateElement(name, parent, anchor, pos, size);
    auto* img = o->AddComponent<Image>();
    img->color = colour;
    return img;
}

TextLabel* MakeLabel(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
                 float fontSize, Color colour, TextAlign align, bool bold) {
    Object* o = ui::CreateElement(name, parent, anchor, pos, size);
    auto* t = o->AddComponent<TextLabel>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = colour;
    t->align = align;
    t->bold = bold;
    return t;
}

engine::Button* MakeButton(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
               Color face, Color textColour) {
    Image* img = MakePanel(parent, name, anchor, pos, size, face);
    img->cornerRadius = 0.35f;
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    MakeLabel(img->gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, size, text, size.y * 0.4f, textColour, TextAlign::Center,
          true);
    return b;
}

Slider* MakeSlider(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, int lo, int hi,
                      int value, Color accent) {
    Object* o = ui::CreateElement(name, parent, anchor, pos, size);
    auto* s = o->AddComponent<Slider>();
    s->minValue = static_cast<float>(lo);
    s->maxValue = static_cast<float>(hi);
    s->wholeNumbers = true;

    Object* track = ui::CreateElement("Track", o, {0.5f, 0.5f}, {0, 0}, {0, 10});
    track->GetComponent<UIRect>()->anchorMin = {0, 0.5f};
    track->GetComponent<UIRect>()->anchorMax = {1, 0.5f};
    track->AddComponent<Image>()->color = Color::Hex(0x0a0f22);
    for (int i = lo; i <= hi; ++i) {
        float t = hi > lo ? static_cast<float>(i - lo) / (hi - lo) : 0;
        MakePanel(o, "Step", {t, 0.5f}, {0, 0}, {14, 14}, Color::Hex(0x3a4670))->sprite.shape = Shape::Circle;
    }
    Object* fill = ui::CreateElement("Fill", o, {0, 0.5f}, {0, 0}, {0, 10});
    fill->AddComponent<Image>()->color = accent;
    Image* handle = MakePanel(o, "Handle", {0, 0.5f}, {0, 0}, {40, 40}, Color::Hex(0xf4f6ff));
    handle->sprite.shape = Shape::Circle;
    handle->outlineColor = accent;
    s->fillRect = fill;
    s->handleRect = handle->gameObject();
    s->SetValueWithoutNotify(static_cast<float>(value));
    return s;
}

}  // namespace ships::ui_parts
