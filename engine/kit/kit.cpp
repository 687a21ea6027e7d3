/*
 * Turns descriptions into scene objects: a builder creates an object, adds its components, copies
 * the description's fields over and returns what the caller is likely to go on with. The builders
 * are layered: panels and interface labels stand on Element, and both kinds of button stand on
 * Panel through Face and Caption. Label and Sprite do the placing and leave the look to AddLabel
 * and AddSprite, which also work on an object that already exists.
 */
#include "engine/kit/kit.h"
#include "engine/kit/layout_marks.h"
#include "engine/kit/touch_button.h"
#include "engine/kit/view_fit.h"
#include "engine/physics/physics2d.h"

namespace engine::kit {

// Looks at the object itself, not its ancestors, so a plain object under a canvas counts as world.
// Null gives false, which sends Label down its world branch.
bool InCanvas(const Object* o) { return o && (o->GetComponent<engine::Canvas>() || o->GetComponent<UIRect>()); }

Object* Element(Object* parent, const ElementDef& d) {
    Object* o = ui::CreateElement(d.name, parent, d.anchor, d.pos, d.size);
    o->GetComponent<UIRect>()->pivot = d.pivot;
    return o;
}

TextLabel* Label(Object* parent, const LabelDef& d) {
    Object* o = nullptr;
    if (InCanvas(parent)) {
        // The z of `pos` is dropped here, while the world branch ignores anchor, pivot and size.
        o = Element(parent, {.name = d.name, .anchor = d.anchor, .pivot = d.pivot, .pos = d.pos.xy(), .size = d.size});
    } else {
        o = CreateObject(d.name, parent);
        o->SetLocalPosition(d.pos);
    }
    return AddLabel(o, d);
}

TextLabel* AddLabel(Object* o, const LabelDef& d) {
    auto* t = o->AddComponent<TextLabel>();
    t->text = d.text;
    t->fontSize = d.fontSize;
    t->color = d.color;
    t->align = d.align;
    t->valign = d.valign;
    t->bold = d.bold;
    t->rich = d.rich;
    t->outlineColor = d.outlineColor;
    t->sortingOrder = d.sortingOrder;
    return t;
}

// Mirrors the fields AddLabel sets; one added there must be added here too, or copies lose it.
// Name and placement keep their defaults.
LabelDef LabelOf(const TextLabel& l) {
    return {.text = l.text,
            .fontSize = l.fontSize,
            .color = l.color,
            .align = l.align,
            .valign = l.valign,
            .bold = l.bold,
            .rich = l.rich,
            .outlineColor = l.outlineColor,
            .sortingOrder = l.sortingOrder};
}

SpriteRenderer* Sprite(Object* parent, const SpriteDef& d) {
    Object* o = CreateObject(d.name, parent);
    o->SetLocalPosition(d.pos);
    SpriteRenderer* s = AddSprite(o, d);
    // Layer 0 means "leave it as created", so it cannot be used to force an object onto layer 0.
    if (d.layer) o->layer = d.layer;
    if (d.button) {
        o->AddComponent<ScreenButton>();
        auto* box = o->AddComponent<BoxCollider2D>();
        // Copied once: resizing the sprite later does not resize the tap area.
        box->size = d.size;
        box->isTrigger = true;
    }
    return s;
}

SpriteRenderer* AddSprite(Object* o, const SpriteDef& d) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite.shape = d.shape;
    s->sprite.texture = d.texture;
    s->sprite.glyph = d.glyph;
    s->sprite.glyphColor = d.glyphColor;
    s->color = d.color;
    s->size = d.size;
    s->sortingOrder = d.sortingOrder;
    s->outline = d.outline;
    s->outlineColor = d.outlineColor;
    return s;
}

Image* Panel(Object* parent, const PanelDef& d) {
    Object* o = Element(parent, {.name = d.name, .anchor = d.anchor, .pivot = d.pivot, .pos = d.pos, .size = d.size});
    auto* img = o->AddComponent<Image>();
    img->sprite.shape = d.shape;
    img->color = d.color;
    img->sprite.glyph = d.glyph;
    img->sprite.glyphColor = d.glyphColor;
    img->cornerRadius = d.cornerRadius;
    img->outlineColor = d.outlineColor;
    img->raycastTarget = d.raycastTarget;
    // Comes last because it overrides the placement Element has already applied.
    if (d.stretch) o->GetComponent<UIRect>()->Stretch();
    return img;
}

namespace {
// A button's face, from a button's description.
template <class Def>
Image* Face(Object* parent, const Def& d) {
    // Works for any description with these field names, as ButtonDef and TouchButtonDef share no
    // base. The glyph is not passed on because TouchButtonDef has none; Button sets it afterwards.
    return Panel(parent, {.name = d.name,
                          .anchor = d.anchor,
                          .pivot = d.pivot,
                          .pos = d.pos,
                          .size = d.size,
                          .shape = d.shape,
                          .color = d.color,
                          .cornerRadius = d.cornerRadius,
                          .outlineColor = d.outlineColor});
}

// Its caption, an object named "Text" filling the face; without a font size,
// `share` of the face's height.
template <class Def>
TextLabel* Caption(Image* face, const Def& d, float share) {
    // A default 88-high button at a share of 0.4 gets a font size of 35.2; a 110-high touch button
    // at 0.22 gets 24.2.
    return Label(face->gameObject(), {.name = "Text",
                                      .size = d.size,
                                      .text = d.text,
                                      .fontSize = d.fontSize > 0 ? d.fontSize : d.size.y * share,
                                      .color = d.textColor,
                                      .bold = d.bold});
}
}  // namespace

engine::Button* Button(Object* parent, const ButtonDef& d) {
    Image* face = Face(parent, d);
    if (!d.glyph.empty()) {
        face->sprite.glyph = d.glyph;
        face->sprite.glyphColor = d.textColor;
    }
    auto* b = face->gameObject()->AddComponent<engine::Button>();
    // With either half missing the button is left unbound, and the caller can Bind it later, as
    // BuildEndCard does.
    if (d.target && !d.op.empty()) b->Bind(d.target, d.op);
    Caption(face, d, 0.4f);
    return b;
}

std::vector<engine::Button*> Buttons(Object* parent, const ButtonDef& look, std::initializer_list<ButtonDef> rows) {
    std::vector<engine::Button*> made;
    for (const ButtonDef& row : rows) {
        // Row fields are copied even when left at their defaults: a row without a size gets 240 x
        // 88, not the look's size, and likewise for colour and target. A font size set in a row is
        // ignored.
        ButtonDef d = look;
        d.name = row.name;
        d.anchor = row.anchor;
        d.pivot = row.pivot;
        d.pos = row.pos;
        d.size = row.size;
        d.text = row.text;
        d.glyph = row.glyph;
        d.color = row.color;
        d.target = row.target;
        d.op = row.op;
        made.push_back(Button(parent, d));
    }
    return made;
}

engine::TouchButton* TouchButton(Object* parent, const TouchButtonDef& d) {
    Image* face = Face(parent, d);
    Caption(face, d, 0.22f);
    return face->gameObject()->AddComponent<engine::TouchButton>();
}

engine::Camera* OrthoCamera(const CameraDef& d) {
    Object* o = CreateObject(d.name);
    o->tag = d.tag;
    o->SetPosition(d.pos);
    auto* c = o->AddComponent<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = d.orthographicSize;
    c->backgroundColor = d.backgroundColor;
    if (d.minHalfWidth > 0) {
        auto* fit = o->AddComponent<ViewFit>();
        fit->halfHeight = d.orthographicSize;
        fit->halfWidth = d.minHalfWidth;
        fit->growDown = d.growDown;
        // The limits must be set before this call, which fits the view at once.
        fit->Apply();
    }
    return c;
}

Object* Canvas(const CanvasDef& d) {
    Object* o = CreateObject(d.name);
    // Qualified because plain `Canvas` names this function inside the kit namespace.
    auto* c = o->AddComponent<engine::Canvas>();
    c->referenceResolution = d.referenceResolution;
    c->sortingOrder = d.sortingOrder;
    c->shrinkToFit = d.shrinkToFit;
    return o;
}

}  // namespace engine::kit
