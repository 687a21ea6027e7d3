/*
 * Turns each description into one engine object or component by copying its fields across. The
 * interface pieces and Sprite go through the engine::kit builders, while AddSprite, AddWorldText
 * and WorldText set up the components themselves. No state is kept between calls, and the caller
 * gets the engine's own pointer to adjust further. A field added to a description has no effect
 * until it is copied here, for sprites in both AddSprite and Sprite.
 */
#include "levels/ui_parts.h"
#include "engine/kit/kit.h"

namespace puzzle::parts {

using engine::Object;

Object* Canvas(const CanvasDesc& d) { return engine::kit::Canvas({.name = d.name, .sortingOrder = d.sortingOrder}); }

engine::Image* Image(Object* parent, const ImageDesc& d) {
    engine::Image* img = engine::kit::Panel(parent, {.name = d.name,
                                                     .anchor = d.anchor,
                                                     .pos = d.pos,
                                                     .size = d.size,
                                                     .shape = d.shape,
                                                     .color = d.color,
                                                     .glyph = d.glyph,
                                                     .glyphColor = d.glyphColor,
                                                     .cornerRadius = d.corner,
                                                     .outlineColor = d.outline,
                                                     .raycastTarget = d.raycast});
    // Stretch comes after Panel has been given anchor, pos and size, so it has the last word on
    // the rectangle.
    if (d.stretch) img->gameObject()->GetComponent<engine::UIRect>()->Stretch();
    return img;
}

engine::TextLabel* Label(Object* parent, const LabelDesc& d) {
    // The kit takes a position with depth, so the flat one gets z 0: {0, -80} becomes {0, -80, 0}.
    return engine::kit::Label(parent, {.name = d.name,
                                       .anchor = d.anchor,
                                       .pos = {d.pos.x, d.pos.y, 0},
                                       .size = d.size,
                                       .text = d.text,
                                       .fontSize = d.fontSize,
                                       .color = d.color,
                                       .align = d.align,
                                       .bold = d.bold});
}

// Text colour and outline are fixed here, not described; a caller that needs others changes them
// on the returned object.
Object* Button(Object* parent, const ButtonDesc& d) {
    engine::Button* btn = engine::kit::Button(parent, {.name = d.name,
                                                       .anchor = d.anchor,
                                                       .pos = d.pos,
                                                       .size = d.size,
                                                       .text = d.text,
                                                       .fontSize = d.fontSize,
                                                       .shape = d.shape,
                                                       .color = d.color,
                                                       .textColor = colour::kText,
                                                       .cornerRadius = d.corner,
                                                       .outlineColor = engine::Color::Hex(0xffffff, 0.18f)});
    Object* b = btn->gameObject();
    // The glyph goes on the Image that sits on the button's own object. It does not replace
    // d.text, already passed above, so an icon button should leave the text empty.
    if (!d.glyph.empty()) {
        auto* face = b->GetComponent<engine::Image>();
        face->sprite.glyph = d.glyph;
        face->sprite.glyphColor = colour::kText;
    }
    // A target without an operation name, or a name without a target, leaves the button unbound
    // here.
    if (d.target && !d.op.empty()) btn->Bind(d.target, d.op);
    return b;
}

// d.name and d.pos are not used: the object keeps its own name and place.
engine::SpriteRenderer* AddSprite(Object* o, const SpriteDesc& d) {
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    // Filled by position, so the values must follow the member order of engine::Sprite.
    sr->sprite = engine::Sprite{d.shape, "", d.glyph, d.glyphColor};
    sr->color = d.color;
    sr->size = d.size;
    sr->sortingOrder = d.order;
    sr->outline = d.outline;
    sr->outlineColor = d.outlineColor;
    return sr;
}

Object* Sprite(Object* parent, const SpriteDesc& d) {
    return engine::kit::Sprite(parent, {.name = d.name,
                                        .pos = d.pos,
                                        .shape = d.shape,
                                        .color = d.color,
                                        .size = d.size,
                                        .sortingOrder = d.order,
                                        .glyph = d.glyph,
                                        .glyphColor = d.glyphColor,
                                        .outline = d.outline,
                                        .outlineColor = d.outlineColor})
        ->gameObject();
}

// As in AddSprite, name and pos are ignored; WorldText applies them.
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
    engine::Object* o = engine::CreateObject(d.name, parent);  // in the world even under an interface parent
    // Set once the parent is known, so d.pos is an offset from the parent.
    o->SetLocalPosition(d.pos);
    AddWorldText(o, d);
    return o;
}

}  // namespace puzzle::parts
