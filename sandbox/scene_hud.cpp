// The heads-up display of the world scene, laid out for a 720 x 1280 screen.
#include "engine/kit/kit.h"
#include "sandbox/bar_display.h"
#include "sandbox/death_panel.h"
#include "sandbox/item_drag_handler.h"
#include "sandbox/item_drop_handler.h"
#include "sandbox/scene_parts.h"
#include "sandbox/touch_button.h"
#include "sandbox/touch_stick.h"

namespace sandbox::scene {

using namespace engine;

namespace {

// An interface shape: an element with an image.
Image* Img(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Shape shape, Color c,
           bool raycast = true) {
    return kit::Panel(parent, {.name = name,
                               .anchor = anchor,
                               .pos = pos,
                               .size = size,
                               .shape = shape,
                               .color = c,
                               .raycastTarget = raycast});
}

// A bold caption centred in a box of its own, `pos` from the parent's middle.
TextLabel* Label(Object* parent, const std::string& name, Vec2 size, const std::string& text, float font, Color c,
                 Vec2 pos = {}) {
    return kit::Label(parent, {.name = name,
                               .pos = {pos.x, pos.y, 0},
                               .size = size,
                               .text = text,
                               .fontSize = font,
                               .color = c,
                               .bold = true});
}

BarDisplay* Bar(Object* panel, const std::string& name, float y, const std::string& caption, Color fill) {
    Image* back = Img(panel, name, {0.5f, 1}, {0, y}, {300, 38}, Shape::RoundedRect, Color::Hex(0x1b2233, 0.8f), false);
    back->cornerRadius = 0.5f;
    Object* bar = back->gameObject();
    auto* fi = Img(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {292, 30}, Shape::RoundedRect, fill, false);
    fi->cornerRadius = 0.5f;
    fi->fillMethod = FillMethod::Horizontal;
    auto* lab = Label(bar, "Label", {280, 38}, caption, 22, Color::White());
    lab->outlineColor = Color::Hex(0x000000, 0.6f);
    auto* b = bar->AddComponent<BarDisplay>();
    b->Caption = caption;
    b->Fill = Ref<Image>(fi);
    b->Label = Ref<TextLabel>(lab);
    return b;
}

TouchButton* RoundButton(Object* canvas, const std::string& name, Vec2 pos, float size, const std::string& text,
                         Color c) {
    Image* img = Img(canvas, name, {1, 0}, pos, {size, size}, Shape::Circle, c.WithAlpha(0.8f));
    img->outlineColor = Color::Hex(0xffffff, 0.6f);
    Object* o = img->gameObject();
    Label(o, "Label", {size, size}, text, size * 0.22f, Color::White());
    return o->AddComponent<TouchButton>();
}

}  // namespace

HUD* BuildHud(PlayerController* player, Inventory* inventory) {
    Object* canvasObj = kit::Canvas({.name = "HUD", .shrinkToFit = false});
    auto* hud = canvasObj->AddComponent<HUD>();
    hud->_Inventory = Ref<Inventory>(inventory);

    // Bars in the top-right corner (the top-left one belongs to the home control).
    Object* bars = Img(canvasObj, "Bars_Panel", {1, 1}, {-180, -70}, {330, 110}, Shape::RoundedRect,
                       Color::Hex(0x0d1321, 0.45f), false)
                       ->gameObject();
    Bar(bars, "HealthBar", -32, "Health", Color::Hex(0xef476f));
    Bar(bars, "FoodBar", -78, "Food", Color::Hex(0xf4a261));

    // The prompt above the controls.
    Image* msgBack = Img(canvasObj, "MessagePanel", {0.5f, 0}, {0, 620}, {560, 64}, Shape::RoundedRect,
                         Color::Hex(0x0d1321, 0.75f), false);
    msgBack->cornerRadius = 0.5f;
    Object* msg = msgBack->gameObject();
    hud->MessagePanel = Ref<Object>(msg);
    hud->MessageText = Ref<TextLabel>(Label(msg, "Text", {540, 60}, "", 28, Color::Hex(0xffe66d)));

    // Inventory slots along the bottom edge; icons are dragged off the panel to drop, tapped to use.
    Image* panelBack = Img(canvasObj, "InventoryPanel", {0.5f, 0}, {0, 74}, {600, 112}, Shape::RoundedRect,
                           Color::Hex(0x0d1321, 0.6f));
    panelBack->cornerRadius = 0.15f;
    Object* panel = panelBack->gameObject();
    auto* drop = panel->AddComponent<ItemDropHandler>();
    drop->_Inventory = Ref<Inventory>(inventory);
    for (int i = 0; i < inventory->SlotCount; ++i) {
        Image* slotBack =
            Img(panel, "Slot" + std::to_string(i), {0.5f, 0.5f}, {(i - (inventory->SlotCount - 1) * 0.5f) * 116.0f, 0},
                {100, 100}, Shape::RoundedRect, Color::Hex(0x3a4660, 0.9f), false);
        slotBack->outlineColor = Color::Hex(0x8d99ae, 0.7f);
        Object* slot = slotBack->gameObject();
        Object* icon = Img(slot, "Icon", {0.5f, 0.5f}, {0, 0}, {72, 72}, Shape::Circle, Color::White())->gameObject();
        auto* dh = icon->AddComponent<ItemDragHandler>();
        dh->DropHandler = Ref<ItemDropHandler>(drop);
        hud->Slots.push_back(Ref<Object>(slot));
    }

    // Touch controls over the inventory: a stick on the left, buttons on the right.
    Image* padBack =
        Img(canvasObj, "Stick", {0, 0}, {160, 330}, {240, 240}, Shape::Circle, Color::Hex(0xffffff, 0.16f));
    padBack->outlineColor = Color::Hex(0xffffff, 0.45f);
    Object* pad = padBack->gameObject();
    Object* knob = Img(pad, "Knob", {0.5f, 0.5f}, {0, 0}, {110, 110}, Shape::Circle, Color::Hex(0xffffff, 0.55f), false)
                       ->gameObject();
    auto* stick = pad->AddComponent<TouchStick>();
    stick->Knob = Ref<Object>(knob);
    player->Stick = Ref<TouchStick>(stick);

    Ref<PlayerController> p(player);
    player->JumpButton =
        Ref<TouchButton>(RoundButton(canvasObj, "JumpButton", {-120, 320}, 160, "JUMP", Color::Hex(0x118ab2)));
    RoundButton(canvasObj, "UseButton", {-290, 250}, 110, "USE", Color::Hex(0x06d6a0))->OnPress.push_back([p] {
        if (p) p->PressInteract();
    });
    RoundButton(canvasObj, "HitButton", {-120, 490}, 110, "HIT", Color::Hex(0xef476f))->OnPress.push_back([p] {
        if (p) p->PressAttack();
    });
    RoundButton(canvasObj, "DropButton", {-270, 410}, 96, "DROP", Color::Hex(0x8d6a9f))->OnPress.push_back([p] {
        if (p) p->PressDrop();
    });

    // The death screen.
    Object* deathRoot = CreateObject("DeathScreen", canvasObj);
    Image* dimBack =
        Img(deathRoot, "Panel", {0.5f, 0.5f}, {0, 0}, {720, 1280}, Shape::Rect, Color::Hex(0x000000, 0.6f));
    Object* dim = dimBack->gameObject();
    dim->GetComponent<UIRect>()->Stretch();
    Label(dim, "Title", {600, 100}, "You collapsed", 64, Color::Hex(0xffd166), {0, 120});
    Object* again = Img(dim, "TryAgain", {0.5f, 0.5f}, {0, -40}, {300, 100}, Shape::RoundedRect, Color::Hex(0x06d6a0))
                        ->gameObject();
    Label(again, "Label", {300, 100}, "Try again", 40, Color::White());
    auto* death = deathRoot->AddComponent<DeathPanel>();
    death->Player = p;
    death->Panel = Ref<Object>(dim);
    again->AddComponent<Button>()->Bind(death, "Restart");
    return hud;
}

}  // namespace sandbox::scene
