#include "sandbox/item_drag_handler.h"
#include "sandbox/item_drop_handler.h"

namespace sandbox {

using namespace engine;

void ItemDragHandler::OnDrag(const PointerEvent& e) {
    // The icon sits at its slot's centre; follow the pointer from there.
    Object* me = gameObject();
    Object* slot = me->parent();
    auto* slotRect = slot ? slot->GetComponent<UIRect>() : nullptr;
    if (!slotRect) return;
    Rect r = slotRect->screenRect();
    Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    Vec2 size = slotRect->size();
    float scale = size.x > 0 ? r.w / size.x : 1;
    Vec2 offset = (e.position - centre) / (scale > 0 ? scale : 1);
    me->SetLocalPosition({offset.x, offset.y, 0});
}

void ItemDragHandler::OnEndDrag(const PointerEvent& e) {
    gameObject()->SetLocalPosition({0, 0, 0});
    // A release over the panel reaches its drop handler by itself; elsewhere
    // there is no element to receive it, so the panel is told here.
    if (!DropHandler) return;
    Object* under = ui::ElementAt(e.position);
    Object* panel = DropHandler->gameObject();
    bool overPanel = under && (under == panel || under->IsChildOf(panel));
    if (overPanel) return;
    PointerEvent drop = e;
    drop.pointerDrag = gameObject();
    DropHandler->OnDrop(drop);
}

void ItemDragHandler::OnPointerClick(const PointerEvent&) {
    if (Item && DropHandler && DropHandler->_Inventory && DropHandler->_Inventory->Contains(Item.get()))
        DropHandler->_Inventory->UseItem(Item.get());
}

}  // namespace sandbox
