#pragma once
// The heads-up display: the bars (under "Bars_Panel"), the message panel that
// shows an item's prompt, and the inventory slots with their icons.
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "sandbox/inventory.h"

namespace sandbox {

class HUD : public engine::Behaviour {
 public:
    engine::Ref<engine::Object> MessagePanel;
    engine::Ref<engine::TextLabel> MessageText;
    engine::Ref<Inventory> _Inventory;
    // One slot object per inventory slot, each with an "Icon" child.
    std::vector<engine::Ref<engine::Object>> Slots;

    void OpenMessagePanel(InteractableItemBase* item);
    void CloseMessagePanel();
    bool IsMessagePanelOpen() const;

    void Start() override;
    void Visit(engine::Inspector& v) override;

 private:
    void ShowSlot(InventoryItemBase* item, bool filled);
};

}  // namespace sandbox
