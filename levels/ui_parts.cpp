#include "levels/ui_parts.h"
#include "engine/kit/kit.h"

namespace puzzle::parts {

using engine::Object;

Object* Canvas(const CanvasDesc& d) { return engine::kit::Canvas({.name = d.name, .sortingOrder = d.sortingOrder}); }

engine::Image* Image(Object* parent, const ImageDesc& d) {
    Object* o = engine::ui::CreateElement(d.name, parent, d.anchor, d.pos, d.size);
    if (d.stretch) o->GetComponent<engine::UIRect>()->Stretch();
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = engine::Sprite{d.shape, "", d.glyph, d.glyphColor};
    img->color = d.color;
    img->cornerRadius = d.corner;
    img->outlineColor = d.outline;
    img->raycastTarget = d.raycast;
    return img;
}

engine::TextLabel* Label(Object* parent, const LabelDesc& d) {
    Object* o = engine::ui::CreateElement(d.name, parent, d.anchor, d.pos, d.size);
    auto* l = o->AddComponent<engine::TextLabel>();
    l->text = d.text;
    l->fontSize = d.fontSize;
    l->color = d.color;
    l->align = d.align;
    l->bold = d.bold;
    return l;
}

Object* Button(Object* parent, const ButtonDesc& d) {
    engine::Image* img = Image(parent, {.name = d.name, .anchor = d.anchor, .pos = d.pos, .size = d.size,
                                        .shape = d.shape, .color = d.color, .corner = d.corner,
                                        .outline = engine::Color::Hex(0xffffff, 0.18f), .glyph = d.glyph,
                                        .glyphColor = colour::kText, .raycast = true});
    Object* b = img->obj();
    auto* btn = b->AddComponent<engine::Button>();
    if (d.target && !d.op.empty()) btn->Bind(d.target, d.op);
    if (!d.text.empty())
        Label(b, {.name = "Text", .size = d.size, .text = d.text, .fontSize = d.fontSize, .bold = true});
    return b;
}

engine::SpriteRenderer* AddSprite(Object* o, const SpriteDesc& d) {
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite{d.shape, "", d.glyph, d.glyphColor};
    sr->color = d.color;
    sr->size = d.size;
    sr->sortingOrder = d.order;
    sr->outline = d.outline;
    sr->outlineColor = d.outlineColor;
    return sr;
}

Object* Sprite(Object* parent, const SpriteDesc& d) {
    Object* o = engine::CreateObject(d.name, parent);
    o->SetLocalPosition(d.pos);
    AddSprite(o, d);
    return o;
}

engine::TextLabel* AddWorldText(Object* o, const WorldTextDesc& d) {
    auto* l = o->AddComponent<engine::TextLabel>();
    l->text = d.text;
    l->fontSize = d.fontSize;
    l->color = d.color;
    l->align = d.align;
    l->bold = d.bold;
    l->sortingOrder = d.order;
    return l;
}

Object* WorldText(Object* parent, const WorldTextDesc& d) {
    Object* o = engine::CreateObject(d.name, parent);
    o->SetLocalPosition(d.pos);
    AddWorldText(o, d);
    return o;
}

}  // namespace puzzle::parts
