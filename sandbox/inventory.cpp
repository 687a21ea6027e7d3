/*
 * Keeps items in a row of slots and tells subscribers when one is added, removed or used.
 * AddItem() and RemoveItem() update both the slot and the item's own Slot before raising the
 * event, so handlers see the finished state. Handlers run within the call and have returned before
 * it does.
 */
#include "sandbox/inventory.h"

namespace sandbox {

using namespace engine;

void Inventory::Awake() {
    if (SlotCount < 0) SlotCount = 0;
    slots_.resize(SlotCount);
}

bool Inventory::AddItem(InventoryItemBase* item) {
    if (!item || Contains(item)) return false;
    // SlotCount may have been raised since Awake(); the row grows to match but does not shrink.
    if (static_cast<int>(slots_.size()) < SlotCount) slots_.resize(SlotCount);
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i]) continue;
        slots_[i] = Ref<InventoryItemBase>(item);
        item->Slot = static_cast<int>(i);
        Raise(ItemAdded, item);
        return true;
    }
    return false;
}

bool Inventory::RemoveItem(InventoryItemBase* item) {
    if (!item) return false;
    for (auto& s : slots_) {
        if (s.get() != item) continue;
        s = nullptr;
        item->Slot = -1;
        Raise(ItemRemoved, item);
        return true;
    }
    return false;
}

void Inventory::UseItem(InventoryItemBase* item) {
    if (!item) return;
    // OnUse() may destroy the item, as food and first aid do, so ItemUsed is raised only while the
    // reference still holds.
    Ref<InventoryItemBase> keep(item);
    item->OnUse();
    if (keep) Raise(ItemUsed, item);
}

bool Inventory::Contains(const InventoryItemBase* item) const {
    for (auto& s : slots_)
        if (s && s.get() == item) return true;
    return false;
}

InventoryItemBase* Inventory::ItemInSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[slot].get();
}

int Inventory::Count() const {
    int n = 0;
    for (auto& s : slots_) n += s ? 1 : 0;
    return n;
}

void Inventory::Raise(const std::vector<Handler>& hs, InventoryItemBase* item) {
    InventoryEventArgs e(item);
    auto copy = hs;  // a handler may subscribe more
    for (auto& h : copy) h(e);
}

void Inventory::Visit(Inspector& v) {
    FIELD(SlotCount);
    FIELD(slots_);
}

}  // namespace sandbox
