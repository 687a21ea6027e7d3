#pragma once
// An item icon in an inventory slot: dragged it follows the pointer and goes
// back to its slot when let go; released off the inventory panel it hands
// the drop to the panel. A tap uses the item.
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "sandbox/item_base.h"

namespace sandbox {

class ItemDropHandler;

class ItemDragHandler : public engine::Behaviour, public engine::PointerHandler {
 public:
    engine::Ref<InventoryItemBase> Item;
    engine::Ref<ItemDropHandler> DropHandler;  // the inventory panel

    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;

    void Visit(engine::Inspector& v) override { FIELD(Item); }
};

}  // namespace sandbox
