/*
 * Lays a dragged item down when it is released outside the panel's rectangle, provided the
 * inventory still held it and RemoveItem() succeeded.
 */
#include "sandbox/item_drop_handler.h"
#include "sandbox/item_drag_handler.h"

namespace sandbox {

using namespace engine;

void ItemDropHandler::OnDrop(const PointerEvent& e) {
    auto* rect = GetComponent<UIRect>();
    if (rect && rect->screenRect().Contains(e.position)) return;
    auto* drag = e.pointerDrag ? e.pointerDrag->GetComponent<ItemDragHandler>() : nullptr;
    InventoryItemBase* item = drag ? drag->Item.get() : nullptr;
    if (!item || !_Inventory) return;
    if (_Inventory->RemoveItem(item)) item->OnDrop();
}

}  // namespace sandbox
