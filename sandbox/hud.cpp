/*
 * Mirrors the inventory in the slot icons and shows an item's prompt in the message panel. Start()
 * hides the panel and the icons, then subscribes to ItemAdded and ItemRemoved, and both events end
 * in ShowSlot(). Missing references are skipped, so a partly wired display still serves the rest.
 */
#include "sandbox/hud.h"
#include "engine/ui/ui.h"
#include "sandbox/item_drag_handler.h"

namespace sandbox {

using namespace engine;

void HUD::Start() {
    CloseMessagePanel();
    for (auto& s : Slots)
        if (Object* icon = s ? s->Find("Icon") : nullptr) icon->SetActive(false);
    if (!_Inventory) return;
    Ref<HUD> self(this);
    _Inventory->ItemAdded.push_back([self](const InventoryEventArgs& e) {
        if (self) self->ShowSlot(e.Item, true);
    });
    _Inventory->ItemRemoved.push_back([self](const InventoryEventArgs& e) {
        if (self) self->ShowSlot(e.Item, false);
    });
}

// On adding, Inventory has already set item->Slot, so Slot 2 picks Slots[2]. On removal Slot is
// already -1, so the icon is found by the item it stores.
void HUD::ShowSlot(InventoryItemBase* item, bool filled) {
    if (!item) return;
    for (size_t i = 0; i < Slots.size(); ++i) {
        Object* icon = Slots[i] ? Slots[i]->Find("Icon") : nullptr;
        auto* drag = icon ? icon->GetComponent<ItemDragHandler>() : nullptr;
        if (!drag) continue;
        // Added: the icon of the item's slot. Removed: the icon standing for the item.
        if (filled ? static_cast<int>(i) != item->Slot : drag->Item.get() != item) continue;
        drag->Item = filled ? Ref<InventoryItemBase>(item) : Ref<InventoryItemBase>();
        if (auto* img = icon->GetComponent<Image>()) {
            img->sprite = item->Image;
            img->color = item->ImageColor;
        }
        // A drag may have left the icon away from its slot's centre.
        icon->SetLocalPosition({0, 0, 0});
        icon->SetActive(filled);
        return;
    }
}

void HUD::OpenMessagePanel(InteractableItemBase* item) {
    if (!MessagePanel) return;
    if (MessageText && item) MessageText->text = item->InteractText;
    MessagePanel->SetActive(true);
}

void HUD::CloseMessagePanel() {
    if (MessagePanel) MessagePanel->SetActive(false);
}

bool HUD::IsMessagePanelOpen() const { return MessagePanel && MessagePanel->activeSelf(); }

void HUD::Visit(Inspector& v) {
    FIELD(MessagePanel);
    FIELD(Slots);
    OP(CloseMessagePanel);
}

}  // namespace sandbox
