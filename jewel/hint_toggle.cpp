/*
 * A button that flips the stored hints setting and shows its state. Update finds a tap on this
 * object, writes the setting, then calls Show, which reads it back and sets both label and colour.
 * Start calls Show too, so a new switch opens with the stored state.
 */
#include "jewel/hint_toggle.h"
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/settings.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "jewel/fade.h"
#include "jewel/move_hint.h"
#include "jewel/scene_parts.h"

namespace jewel {

using namespace engine;

void HintToggle::Start() { Show(); }

void HintToggle::Show() {
    const bool on = HintsOn();
    SetText(label.get(), on ? "Hints: on" : "Hints: off");
    if (auto* s = GetComponent<SpriteRenderer>()) s->color = on ? kSwitchButton : Color::Hex(0x2b2f55);
}

void HintToggle::Update() {
    if (!Input::GetButtonDown("Fire1")) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 m = Input::mousePosition();
    // A ray of zero length tests just the point under the pointer.
    auto hit = Physics2D::Raycast(cam->ScreenToWorldPoint({m.x, m.y, 0}).xy(), {0, 0}, 0);
    // Anything else hit there, such as a collider lying over the switch, leaves the setting alone.
    if (!hit || hit.gameObject() != gameObject()) return;
    Settings().SetInt(kHintsKey, HintsOn() ? 0 : 1);
    // Refreshes this switch only; another one alive at the time keeps its old look until its own
    // Show runs.
    Show();
}

void HintToggle::Visit(Inspector& v) { FIELD(label); }

Object* MakeHintSwitch(Vec3 pos) {
    Object* hints = kit::Sprite(nullptr, {.name = "HintsButton",
                                          .pos = pos,
                                          .shape = Shape::Capsule,
                                          .color = kSwitchButton,
                                          .size = {3.2f, 0.8f},
                                          .outline = kButtonRim,
                                          .outlineColor = RimOf(kSwitchButton),
                                          .button = true,
                                          .layer = kButtonLayer})
                        ->gameObject();
    auto* toggle = hints->AddComponent<HintToggle>();
    // The text given here is a placeholder that Start replaces; the label reference must be set
    // for that to work.
    toggle->label = kit::Label(hints, {.name = "HintsText",
                                       .pos = {0, 0, -0.01f},
                                       .text = "Hints: on",
                                       .fontSize = 34,
                                       .color = Color::White(),
                                       .bold = true,
                                       .rich = false})
                        ->gameObject();
    return hints;
}

}  // namespace jewel
