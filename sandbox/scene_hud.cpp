// The heads-up display of the world scene, laid out for a 720 x 1280 screen.
#include "engine/kit/kit.h"
#include "engine/kit/touch_button.h"
#include "sandbox/bar_display.h"
#include "sandbox/death_panel.h"
#include "sandbox/item_drag_handler.h"
#include "sandbox/item_drop_handler.h"
#include "sandbox/scene_parts.h"
#include "sandbox/touch_stick.h"

namespace sandbox::scene {

using namespace engine;

namespace {

// The panels behind the bars, the prompt and the inventory let taps through to the world.
const kit::PanelDef kBackdrop{.color = Color::Hex(0x0d1321, 0.6f), .raycastTarget = false};
// Captions are bold and centred in a box of their own.
const kit::LabelDef kCaption{.name = "Label", .color = Color::White(), .bold = true};

// One bar's name, place and look. y counts down from the panel's top edge, so it is negative: at
// -32 a bar 38 high spans -13 to -51.
struct BarDef {
    std::string name;
    float y = 0;  // from the top of the panel
    std::string caption;
    Color fill;
};

// Builds one bar in three layers: a dark rounded back, a coloured fill and a caption. The
// BarDisplay on the back keeps references to the fill and the label, so later changes can go
// through it. The panel must exist already, because the bar becomes its child.
BarDisplay* Bar(Object* panel, const BarDef& d) {
    kit::PanelDef back = kBackdrop;
    back.name = d.name;
    back.anchor = {0.5f, 1};
    back.pos = {0, d.y};
    back.size = {300, 38};
    back.color = Color::Hex(0x1b2233, 0.8f);
    back.cornerRadius = 0.5f;
    Object* bar = kit::Panel(panel, back)->gameObject();
    // The fill is 292 x 30 inside a back of 300 x 38, which leaves a rim of 4 on each side.
    Image* fi = kit::Panel(
        bar, {.name = "Fill", .size = {292, 30}, .color = d.fill, .cornerRadius = 0.5f, .raycastTarget = false});
    fi->fillMethod = FillMethod::Horizontal;
    kit::LabelDef caption = kCaption;
    caption.size = {280, 38};
    caption.text = d.caption;
    caption.fontSize = 22;
    caption.outlineColor = Color::Hex(0x000000, 0.6f);
    TextLabel* lab = kit::Label(bar, caption);
    auto* b = bar->AddComponent<BarDisplay>();
    b->Caption = d.caption;
    b->Fill = Ref<Image>(fi);
    b->Label = Ref<TextLabel>(lab);
    return b;
}

// The touch controls' rim.
const Color kControlRim = Color::Hex(0xffffff, 0.6f);

}  // namespace

// Builds the whole display under one canvas and ties it to the player and the inventory. Both
// pointers must be valid and SlotCount must be final, since the slots are made once from it here.
// It writes Stick and JumpButton into the player itself, but leaves the player's Hud to the
// caller, who gets the HUD back.
HUD* BuildHud(PlayerController* player, Inventory* inventory) {
    Object* canvasObj = kit::Canvas({.name = "HUD", .shrinkToFit = false});
    auto* hud = canvasObj->AddComponent<HUD>();
    hud->_Inventory = Ref<Inventory>(inventory);

    // Bars in the top-right corner (the top-left one belongs to the home control).
    kit::PanelDef barsBack = kBackdrop;
    barsBack.name = "Bars_Panel";
    barsBack.anchor = {1, 1};
    // The offset runs from the corner to the panel's centre: half of 330 is 165 and half of 110 is
    // 55, so a margin of 15 is left on both edges.
    barsBack.pos = {-180, -70};
    barsBack.size = {330, 110};
    barsBack.color = Color::Hex(0x0d1321, 0.45f);
    Object* bars = kit::Panel(canvasObj, barsBack)->gameObject();
    Bar(bars, {.name = "HealthBar", .y = -32, .caption = "Health", .fill = Color::Hex(0xef476f)});
    Bar(bars, {.name = "FoodBar", .y = -78, .caption = "Food", .fill = Color::Hex(0xf4a261)});

    // The prompt above the controls.
    kit::PanelDef msgBack = kBackdrop;
    msgBack.name = "MessagePanel";
    msgBack.anchor = {0.5f, 0};
    msgBack.pos = {0, 620};
    msgBack.size = {560, 64};
    msgBack.color = Color::Hex(0x0d1321, 0.75f);
    msgBack.cornerRadius = 0.5f;
    Object* msg = kit::Panel(canvasObj, msgBack)->gameObject();
    hud->MessagePanel = Ref<Object>(msg);
    kit::LabelDef msgText = kCaption;
    msgText.name = "Text";
    msgText.size = {540, 60};
    msgText.fontSize = 28;
    msgText.color = Color::Hex(0xffe66d);
    hud->MessageText = Ref<TextLabel>(kit::Label(msg, msgText));

    // Inventory slots along the bottom edge; icons are dragged off the panel to drop, tapped to use.
    kit::PanelDef panelBack = kBackdrop;
    panelBack.name = "InventoryPanel";
    panelBack.anchor = {0.5f, 0};
    panelBack.pos = {0, 74};
    panelBack.size = {600, 112};
    panelBack.cornerRadius = 0.15f;
    panelBack.raycastTarget = true;  // it takes the items dropped back on it
    Object* panel = kit::Panel(canvasObj, panelBack)->gameObject();
    auto* drop = panel->AddComponent<ItemDropHandler>();
    drop->_Inventory = Ref<Inventory>(inventory);
    // Slots are centred on the panel, 116 apart: five of them land at -232, -116, 0, 116 and 232.
    // Six would put the outer two at -290 and 290, almost on the edge of the 600-wide panel, so a
    // larger SlotCount needs a new spacing or width.
    for (int i = 0; i < inventory->SlotCount; ++i) {
        Object* slot = kit::Panel(panel, {.name = "Slot" + std::to_string(i),
                                          .pos = {(i - (inventory->SlotCount - 1) * 0.5f) * 116.0f, 0},
                                          .color = Color::Hex(0x3a4660, 0.9f),
                                          .outlineColor = Color::Hex(0x8d99ae, 0.7f),
                                          .raycastTarget = false})
                           ->gameObject();
        Object* icon = kit::Panel(slot, {.name = "Icon", .size = {72, 72}, .shape = Shape::Circle})->gameObject();
        // All icons share the panel's one drop handler. The slot between icon and panel takes no
        // raycasts, so it does not cover the panel.
        auto* dh = icon->AddComponent<ItemDragHandler>();
        dh->DropHandler = Ref<ItemDropHandler>(drop);
        // Pushed from left to right, so an index into Slots is also the slot's place on screen.
        hud->Slots.push_back(Ref<Object>(slot));
    }

    // Touch controls over the inventory: a stick on the left, buttons on the right.
    Object* pad = kit::Panel(canvasObj, {.name = "Stick",
                                         .anchor = {0, 0},
                                         .pos = {160, 330},
                                         .size = {240, 240},
                                         .shape = Shape::Circle,
                                         .color = Color::Hex(0xffffff, 0.16f),
                                         .outlineColor = Color::Hex(0xffffff, 0.45f)})
                      ->gameObject();
    // The knob ignores raycasts because it lies over the pad: the touch has to reach the pad,
    // which carries the TouchStick.
    Object* knob = kit::Panel(pad, {.name = "Knob",
                                    .size = {110, 110},
                                    .shape = Shape::Circle,
                                    .color = Color::Hex(0xffffff, 0.55f),
                                    .raycastTarget = false})
                       ->gameObject();
    auto* stick = pad->AddComponent<TouchStick>();
    stick->Knob = Ref<Object>(knob);
    player->Stick = Ref<TouchStick>(stick);

    // The press handlers outlive this function, so they copy this Ref and test it on each press,
    // in case the player is gone by then.
    Ref<PlayerController> p(player);
    // Jump is kept as a button on the player because it counts as being held down; the other three
    // report single presses, which set flags in the player.
    player->JumpButton = Ref<TouchButton>(kit::TouchButton(canvasObj, {.name = "JumpButton",
                                                                       .anchor = {1, 0},
                                                                       .pos = {-120, 320},
                                                                       .size = {160, 160},
                                                                       .text = "JUMP",
                                                                       .color = Color::Hex(0x118ab2, 0.8f),
                                                                       .outlineColor = kControlRim}));
    kit::TouchButton(canvasObj, {.name = "UseButton",
                                 .anchor = {1, 0},
                                 .pos = {-290, 250},
                                 .text = "USE",
                                 .color = Color::Hex(0x06d6a0, 0.8f),
                                 .outlineColor = kControlRim})
        ->OnPress.push_back([p] {
            if (p) p->PressInteract();
        });
    kit::TouchButton(canvasObj, {.name = "HitButton",
                                 .anchor = {1, 0},
                                 .pos = {-120, 490},
                                 .text = "HIT",
                                 .color = Color::Hex(0xef476f, 0.8f),
                                 .outlineColor = kControlRim})
        ->OnPress.push_back([p] {
            if (p) p->PressAttack();
        });
    kit::TouchButton(canvasObj, {.name = "DropButton",
                                 .anchor = {1, 0},
                                 .pos = {-270, 410},
                                 .size = {96, 96},
                                 .text = "DROP",
                                 .color = Color::Hex(0x8d6a9f, 0.8f),
                                 .outlineColor = kControlRim})
        ->OnPress.push_back([p] {
            if (p) p->PressDrop();
        });

    // The death screen.
    Object* deathRoot = CreateObject("DeathScreen", canvasObj);
    Object* dim =
        kit::Panel(deathRoot,
                   {.name = "Panel", .size = {720, 1280}, .shape = Shape::Rect, .color = Color::Hex(0x000000, 0.6f)})
            ->gameObject();
    // 720 x 1280 is only the design size; stretching lets the dimming cover screens of another
    // shape.
    dim->GetComponent<UIRect>()->Stretch();
    kit::LabelDef title = kCaption;
    title.name = "Title";
    title.pos = {0, 120, 0};
    title.size = {600, 100};
    title.text = "You collapsed";
    title.fontSize = 64;
    title.color = Color::Hex(0xffd166);
    kit::Label(dim, title);
    Object* again =
        kit::Panel(dim, {.name = "TryAgain", .pos = {0, -40}, .size = {300, 100}, .color = Color::Hex(0x06d6a0)})
            ->gameObject();
    kit::LabelDef againText = kCaption;
    againText.size = {300, 100};
    againText.text = "Try again";
    againText.fontSize = 40;
    kit::Label(again, againText);
    // DeathPanel sits on the root and not on the panel it is given, so switching that panel off
    // leaves this component's own object active.
    auto* death = deathRoot->AddComponent<DeathPanel>();
    death->Player = p;
    death->Panel = Ref<Object>(dim);
    // The method is named as text, so a rename of Restart has to be repeated here; the compiler
    // will not report a mismatch.
    again->AddComponent<Button>()->Bind(death, "Restart");
    return hud;
}

}  // namespace sandbox::scene
