/*
 * Reads, writes and tweens the colour, font size and text of objects that carry a sprite or a text
 * label. The tweens hold the object through a Ref and look its component up again at each call. A
 * missing object or component is accepted: reads give white, zero or empty text, and writes do
 * nothing.
 */
#include "jewel/fade.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace jewel {

using namespace engine;

Color MaterialColour(const Object* o) {
    if (!o) return Color::White();
    if (auto* s = o->GetComponent<SpriteRenderer>()) return s->color;
    if (auto* t = o->GetComponent<TextLabel>()) return t->color;
    return Color::White();
}

void SetMaterialColour(Object* o, Color c) {
    if (!o) return;
    // Sprite first, as in MaterialColour, so a tween reads and writes the same component.
    if (auto* s = o->GetComponent<SpriteRenderer>()) s->color = c;
    else if (auto* t = o->GetComponent<TextLabel>()) t->color = c;
}

TweenRef TweenMaterialColour(Object* o, Color to, float seconds) {
    Ref<Object> r(o);
    auto t = Tweens::Colour(
        o, [r] { return MaterialColour(r.get()); }, [r](Color c) { SetMaterialColour(r.get(), c); }, to, seconds);
    t->SetEase(Ease::OutQuart);
    return t;
}

TweenRef TweenFontSize(Object* o, float to, float seconds) {
    Ref<Object> r(o);
    auto get = [r] {
        auto* l = r ? r->GetComponent<TextLabel>() : nullptr;
        return l ? l->fontSize : 0.0f;
    };
    auto set = [r](float v) {
        if (auto* l = r ? r->GetComponent<TextLabel>() : nullptr) l->fontSize = v;
    };
    auto t = Tweens::Float(o, get, set, to, seconds);
    t->SetEase(Ease::OutQuart);
    return t;
}

std::vector<Object*> Hierarchy(Object* root) {
    std::vector<Object*> out;
    if (!root) return out;
    out.push_back(root);
    // Walks by index because the loop appends to the vector, and growth may move its storage.
    // Parents come before their children, level by level.
    for (size_t i = 0; i < out.size(); ++i)
        for (auto* ch : out[i]->children()) out.push_back(ch);
    return out;
}

void SetText(Object* o, const std::string& text) {
    if (auto* l = o ? o->GetComponent<TextLabel>() : nullptr) l->text = text;
}

std::string TextOf(const Object* o) {
    auto* l = o ? o->GetComponent<TextLabel>() : nullptr;
    return l ? l->text : std::string();
}

}  // namespace jewel
