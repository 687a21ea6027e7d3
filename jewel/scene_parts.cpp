#include "jewel/scene_parts.h"
#include "engine/core/camera.h"
#include "engine/physics/physics2d.h"
#include "jewel/layers.h"

namespace jewel {

using namespace engine;

Object* MakeCamera() {
    Object* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition({3, 5, -20});
    auto* c = cam->AddComponent<Camera>();
    c->orthographic = true;
    c->orthographicSize = 8;
    c->backgroundColor = Color::Hex(0x0f1226);
    return cam;
}

Object* MakeSprite(const std::string& name, Object* parent, Vec3 localPos, Shape shape, Color c, Vec2 size) {
    Object* o = CreateObject(name, parent);
    o->SetLocalPosition(localPos);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite.shape = shape;
    s->color = c;
    s->size = size;
    return o;
}

Object* MakeLabel(const std::string& name, Object* parent, Vec3 localPos, const std::string& text, float fontSize,
                  Color c, bool bold, TextAlign align) {
    Object* o = CreateObject(name, parent);
    o->SetLocalPosition(localPos);
    auto* t = o->AddComponent<TextLabel>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = c;
    t->bold = bold;
    t->align = align;
    t->rich = false;
    return o;
}

Object* MakeButton(const std::string& name, Vec3 pos, Shape shape, Vec2 size, Color c, const std::string& glyph) {
    Object* o = MakeSprite(name, nullptr, pos, shape, c, size);
    o->layer = kButtonLayer;
    auto* s = o->GetComponent<SpriteRenderer>();
    s->sprite.glyph = glyph;
    s->sprite.glyphColor = Color::White();
    s->outline = 0.05f;
    s->outlineColor = Color::Lerp(c, Color::Black(), 0.4f);
    auto* col = o->AddComponent<BoxCollider2D>();
    col->size = size;
    col->isTrigger = true;
    return o;
}

}  // namespace jewel
