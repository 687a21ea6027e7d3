#pragma once
// The character's inventory: a fixed number of slots and three events (item
// added, removed, used), each raised at once with the item concerned.
#include <functional>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "sandbox/item_base.h"

namespace sandbox {

struct InventoryEventArgs {
    explicit InventoryEventArgs(InventoryItemBase* item) : Item(item) {}
    InventoryItemBase* Item = nullptr;
};

class Inventory : public engine::Behaviour {
 public:
    using Handler = std::function<void(const InventoryEventArgs&)>;
    int SlotCount = 5;

    // Puts the item into the first free slot; false when every slot is taken
    // or the item is already inside.
    bool AddItem(InventoryItemBase* item);
    // Takes the item out of its slot and raises ItemRemoved; false when it is not inside.
    bool RemoveItem(InventoryItemBase* item);
    // Calls the item's use and raises ItemUsed.
    void UseItem(InventoryItemBase* item);
    bool Contains(const InventoryItemBase* item) const;
    InventoryItemBase* ItemInSlot(int slot) const;
    int Count() const;

    std::vector<Handler> ItemAdded, ItemRemoved, ItemUsed;

    void Awake() override;
    void Visit(engine::Inspector& v) override;

 private:
    static void Raise(const std::vector<Handler>& hs, InventoryItemBase* item);
    std::vector<engine::Ref<InventoryItemBase>> slots_;
};

}  // namespace sandbox
