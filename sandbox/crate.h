#pragma once
// A crate that the character opens and closes; its animator bool "open"
// swings the lid.
#include "engine/core/inspect.h"
#include "sandbox/item_base.h"

namespace sandbox {

class Crate : public InteractableItemBase {
 public:
    bool mIsOpen = false;
    void OnInteract() override;
    void Visit(engine::Inspector& v) override {
        InteractableItemBase::Visit(v);
        FIELD(mIsOpen);
    }
};

}  // namespace sandbox
