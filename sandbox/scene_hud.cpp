// The heads-up display of the world scene, laid out for a 720 x 1280 screen.
#include "engine/render/text.h"
#include "engine/ui/ui.h"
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

Image* Img(Object* o, Shape shape, Color c, bool raycast = true) {
    auto* img = o->AddComponent<Image>();
    img->sprite.shape = shape;
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

TextLabel* Label(Object* o, const std::string& text, float size, Color c, TextAlign align = TextAlign::Center) {
    auto* t = o->AddComponent<TextLabel>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->bold = true;
    t->align = align;
    return t;
}

BarDisplay* Bar(Object* panel, const std::string& name, float y, const std::string& caption, Color fill) {
    Object* bar = ui::CreateElement(name, panel, {0.5f, 1}, {0, y}, {300, 38});
    Img(bar, Shape::RoundedRect, Color::Hex(0x1b2233, 0.8f), false)->cornerRadius = 0.5f;
    Object* f = ui::CreateElement("Fill", bar, {0.5f, 0.5f}, {0, 0}, {292, 30});
    auto* fi = Img(f, Shape::RoundedRect, fill, false);
    fi->cornerRadius = 0.5f;
    fi->fillMethod = FillMethod::Horizontal;
    Object* l = ui::CreateElement("Label", bar, {0.5f, 0.5f}, {0, 0}, {280, 38});
    auto* lab = Label(l, caption, 22, Color::White());
    lab->outlineColor = Color::Hex(0x000000, 0.6f);
    auto* b = bar->AddComponent<BarDisplay>();
    b->Caption = caption;
    b->Fill = Ref<Image>(fi);
    b->Label = Ref<TextLabel>(lab);
    return b;
}

TouchButton* RoundButton(Object* canvas, const std::string& name, Vec2 pos, float size, const std::string& text,
                         Color c) {
    Object* o = ui::CreateElement(name, canvas, {1, 0}, pos, {size, size});
    auto* img = Img(o, Shape::Circle, c.WithAlpha(0.8f));
    img->outlineColor = Color::Hex(0xffffff, 0.6f);
    Object* l = ui::CreateElement("Label", o, {0.5f, 0.5f}, {0, 0}, {size, size});
    Label(l, text, size * 0.22f, Color::White());
    return o->AddComponent<TouchButton>();
}

}  // namespace

HUD* BuildHud(PlayerController* player, Inventory* inventory) {
    Object* canvasObj = CreateObject("HUD");
    canvasObj->AddComponent<Canvas>();
    auto* hud = canvasObj->AddComponent<HUD>();
    hud->_Inventory = Ref<Inventory>(inventory);

    // Bars in the top-right corner (the top-left one belongs to the home control).
    Object* bars = ui::CreateElement("Bars_Panel", canvasObj, {1, 1}, {-180, -70}, {330, 110});
    Img(bars, Shape::RoundedRect, Color::Hex(0x0d1321, 0.45f), false);
    Bar(bars, "HealthBar", -32, "Health", Color::Hex(0xef476f));
    Bar(bars, "FoodBar", -78, "Food", Color::Hex(0xf4a261));

    // The prompt above the inventory.
    Object* msg = ui::CreateElement("MessagePanel", canvasObj, {0.5f, 0}, {0, 570}, {560, 64});
    Img(msg, Shape::RoundedRect, Color::Hex(0x0d1321, 0.75f), false)->cornerRadius = 0.5f;
    Object* msgText = ui::CreateElement("Text", msg, {0.5f, 0.5f}, {0, 0}, {540, 60});
    hud->MessagePanel = Ref<Object>(msg);
    hud->MessageText = Ref<TextLabel>(Label(msgText, "", 28, Color::Hex(0xffe66d)));

    // Inventory slots; icons are dragged off the panel to drop, tapped to use.
    Object* panel = ui::CreateElement("InventoryPanel", canvasObj, {0.5f, 0}, {0, 450}, {600, 112});
    Img(panel, Shape::RoundedRect, Color::Hex(0x0d1321, 0.6f))->cornerRadius = 0.15f;
    auto* drop = panel->AddComponent<ItemDropHandler>();
    drop->_Inventory = Ref<Inventory>(inventory);
    for (int i = 0; i < inventory->SlotCount; ++i) {
        Object* slot = ui::CreateElement("Slot" + std::to_string(i), panel, {0.5f, 0.5f},
                                         {(i - (inventory->SlotCount - 1) * 0.5f) * 116.0f, 0}, {100, 100});
        Img(slot, Shape::RoundedRect, Color::Hex(0x3a4660, 0.9f), false)->outlineColor = Color::Hex(0x8d99ae, 0.7f);
        Object* icon = ui::CreateElement("Icon", slot, {0.5f, 0.5f}, {0, 0}, {72, 72});
        Img(icon, Shape::Circle, Color::White());
        auto* dh = icon->AddComponent<ItemDragHandler>();
        dh->DropHandler = Ref<ItemDropHandler>(drop);
        hud->Slots.push_back(Ref<Object>(slot));
    }

    // Touch controls: a stick on the left, buttons on the right.
    Object* pad = ui::CreateElement("Stick", canvasObj, {0, 0}, {170, 175}, {260, 260});
    Img(pad, Shape::Circle, Color::Hex(0xffffff, 0.16f))->outlineColor = Color::Hex(0xffffff, 0.45f);
    Object* knob = ui::CreateElement("Knob", pad, {0.5f, 0.5f}, {0, 0}, {110, 110});
    Img(knob, Shape::Circle, Color::Hex(0xffffff, 0.55f), false);
    auto* stick = pad->AddComponent<TouchStick>();
    stick->Knob = Ref<Object>(knob);
    player->Stick = Ref<TouchStick>(stick);

    Ref<PlayerController> p(player);
    player->JumpButton = Ref<TouchButton>(RoundButton(canvasObj, "JumpButton", {-115, 120}, 170, "JUMP",
                                                      Color::Hex(0x118ab2)));
    RoundButton(canvasObj, "UseButton", {-290, 95}, 120, "USE", Color::Hex(0x06d6a0))
        ->OnPress.push_back([p] { if (p) p->PressInteract(); });
    RoundButton(canvasObj, "HitButton", {-110, 300}, 120, "HIT", Color::Hex(0xef476f))
        ->OnPress.push_back([p] { if (p) p->PressAttack(); });
    RoundButton(canvasObj, "DropButton", {-270, 250}, 100, "DROP", Color::Hex(0x8d6a9f))
        ->OnPress.push_back([p] { if (p) p->PressDrop(); });

    // The death screen.
    Object* deathRoot = CreateObject("DeathScreen", canvasObj);
    Object* dim = ui::CreateElement("Panel", deathRoot, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    dim->GetComponent<UIRect>()->Stretch();
    Img(dim, Shape::Rect, Color::Hex(0x000000, 0.6f));
    Object* dt = ui::CreateElement("Title", dim, {0.5f, 0.5f}, {0, 120}, {600, 100});
    Label(dt, "You collapsed", 64, Color::Hex(0xffd166));
    Object* again = ui::CreateElement("TryAgain", dim, {0.5f, 0.5f}, {0, -40}, {300, 100});
    Img(again, Shape::RoundedRect, Color::Hex(0x06d6a0));
    Label(ui::CreateElement("Label", again, {0.5f, 0.5f}, {0, 0}, {300, 100}), "Try again", 40, Color::White());
    auto* death = deathRoot->AddComponent<DeathPanel>();
    death->Player = p;
    death->Panel = Ref<Object>(dim);
    again->AddComponent<Button>()->Bind(death, "Restart");
    return hud;
}

}  // namespace sandbox::scene
