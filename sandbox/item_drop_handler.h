#pragma once
// The inventory panel as a drop target: an icon let go outside the panel
// takes its item out of the inventory and lays it down.
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "sandbox/inventory.h"

namespace sandbox {

class ItemDropHandler : public engine::Behaviour, public engine::PointerHandler {
 public:
    engine::Ref<Inventory> _Inventory;

    void OnDrop(const engine::PointerEvent& e) override;
    void Visit(engine::Inspector& v) override { FIELD(_Inventory); }
};

}  // namespace sandbox
