#pragma once
// The scene-building kit: one call per thing a scene is made of (a text
// label, a sprite, a panel, a button, an orthographic camera), each taking a
// description whose fields start from defaults, so a call names only what it
// changes:
//
//     kit::Label(hud, {.name = "Score", .anchor = {0.5f, 1}, .pos = {0, -40}, .text = "0", .fontSize = 48, .bold =
//     true});
//
// Under a canvas (a parent with a Canvas or a UIRect) labels are interface
// elements laid out by anchor, pivot, pos and size in reference pixels;
// elsewhere they stand in the world at `pos`.
//
// A game's styles are descriptions too: constants it copies and changes.
//
//     const kit::ButtonDef kMenuButton{.size = {400, 100}, .color = kBlue, .textColor = kInk};
//     kit::ButtonDef play = kMenuButton;
//     play.name = "Play";
//     play.text = "Play";
//     kit::Button(canvas, play);
//
// and kit::Buttons(parent, look, rows) makes several in one look.
#include <initializer_list>
#include <string>
#include <vector>
#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace engine {
class TouchButton;  // engine/kit/touch_button.h
}

namespace engine::kit {

struct LabelDef {
    std::string name = "Label";
    Vec2 anchor{0.5f, 0.5f};  // interface: the anchor point in the parent
    Vec2 pivot{0.5f, 0.5f};   // interface: the point of the label placed at `pos`
    Vec3 pos;                 // interface: offset from the anchor; world: local position
    Vec2 size{400, 60};       // interface: the label's box in reference pixels
    std::string text;
    float fontSize = 36;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;
    bool rich = true;
    Color outlineColor = Color::Clear();
    int sortingOrder = 0;  // world labels
};
TextLabel* Label(Object* parent, const LabelDef& d);
// The label's text on `o` itself (its name, placement and size are left out).
TextLabel* AddLabel(Object* o, const LabelDef& d);
// The description of a label there already: its text and look, for a copy made with AddLabel.
LabelDef LabelOf(const TextLabel& l);

// A shape (or a texture) drawn in the world.
struct SpriteDef {
    std::string name = "Sprite";
    Vec3 pos;  // local position
    Shape shape = Shape::Rect;
    Color color = Color::White();
    Vec2 size{1, 1};  // world units
    int sortingOrder = 0;
    std::string texture;
    std::string glyph;  // an icon letter drawn on top
    Color glyphColor = Color::White();
    float outline = 0;  // world units, 0 for none
    Color outlineColor = Color::Black();
    // A button the player taps in the world: a trigger box of its size on
    // `layer`, checked by the layout check as an interface button is.
    bool button = false;
    int layer = 0;  // the object's physics layer (with or without `button`)
};
SpriteRenderer* Sprite(Object* parent, const SpriteDef& d);
// The sprite's look on `o` itself (its name, position, layer and button are left out).
SpriteRenderer* AddSprite(Object* o, const SpriteDef& d);

// An interface image: a coloured shape under a canvas.
struct PanelDef {
    std::string name = "Panel";
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos;
    Vec2 size{100, 100};
    Shape shape = Shape::RoundedRect;
    Color color = Color::White();
    std::string glyph;  // an icon letter drawn on top
    Color glyphColor = Color::White();
    float cornerRadius = 0.2f;  // fraction of the short side
    Color outlineColor = Color::Clear();
    bool raycastTarget = true;  // takes pointer input (and hides world taps under it)
    bool stretch = false;       // fills its parent instead (anchor, pos and size unused)
};
Image* Panel(Object* parent, const PanelDef& d);

// An interface button: a panel with a centred caption (an object named "Text"),
// or an icon letter for a face; a tap calls the operation `op` of `target`.
struct ButtonDef {
    std::string name = "Button";
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos;
    Vec2 size{240, 88};
    std::string text;
    float fontSize = 0;  // 0: 0.4 of the button's height
    Shape shape = Shape::RoundedRect;
    Color color = Color::Hex(0x3c6df0);
    Color textColor = Color::White();
    float cornerRadius = 0.35f;
    Color outlineColor = Color::Clear();
    bool bold = true;
    std::string glyph;  // an icon letter drawn on the face, in textColor
    Behaviour* target = nullptr;
    std::string op;
};
engine::Button* Button(Object* parent, const ButtonDef& d);
// Buttons in one look, in the order of `rows`: each row gives a button's name,
// place (anchor, pivot, pos, size), caption or glyph, colour and binding; the
// look gives the rest (font size, shape, caption colour, corners, outline, bold).
std::vector<engine::Button*> Buttons(Object* parent, const ButtonDef& look, std::initializer_list<ButtonDef> rows);

// A button held down with any finger while another steers (see TouchButton):
// a round face with a centred caption (an object named "Text"); the game adds
// its handlers to the TouchButton's OnPress or asks it Held().
struct TouchButtonDef {
    std::string name = "TouchButton";
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos;
    Vec2 size{110, 110};
    std::string text;
    float fontSize = 0;  // 0: 0.22 of the button's height, so the caption fits inside a circle
    Shape shape = Shape::Circle;
    Color color = Color::Hex(0x118ab2, 0.8f);
    Color textColor = Color::White();
    float cornerRadius = 0.2f;  // a face of another shape than the circle
    Color outlineColor = Color::Clear();
    bool bold = true;
};
engine::TouchButton* TouchButton(Object* parent, const TouchButtonDef& d);

// The main camera, orthographic, looking along +z from `pos`.
struct CameraDef {
    std::string name = "Main Camera";
    std::string tag = "MainCamera";
    Vec3 pos{0, 0, -10};
    float orthographicSize = 6.4f;  // half the view height: 100 pixels a unit on a 720 x 1280 phone
    Color backgroundColor = Color::Hex(0x1f2a44);
    float minHalfWidth = 0;  // > 0: the view always shows this much either side (see ViewFit)
    bool growDown = false;   // with minHalfWidth: a taller view keeps its top edge
};
engine::Camera* OrthoCamera(const CameraDef& d);

// A screen-space canvas laid out in reference pixels.
struct CanvasDef {
    std::string name = "Canvas";
    Vec2 referenceResolution{720, 1280};
    int sortingOrder = 0;
    bool shrinkToFit = true;  // the whole reference area stays on screen, on any shape of screen
};
Object* Canvas(const CanvasDef& d);

// An interface element (an object with a UIRect) and nothing else.
struct ElementDef {
    std::string name = "Element";
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos;
    Vec2 size{100, 100};
};
Object* Element(Object* parent, const ElementDef& d);

// True when children of `o` are laid out by the interface (it is a canvas or an element).
bool InCanvas(const Object* o);

}  // namespace engine::kit
