#pragma once
// The inventory items of the sandbox: the axe and the gem are held in the
// hand, the key has no behaviour of its own, the first-aid kit heals and the
// food feeds the character when used (and are used up).
#include "engine/core/inspect.h"
#include "sandbox/item_base.h"

namespace sandbox {

class Axe : public InventoryItemBase {
 public:
    void OnUse() override { InventoryItemBase::OnUse(); }
};

class Gem : public InventoryItemBase {
 public:
    void OnUse() override { InventoryItemBase::OnUse(); }
};

class Key : public InventoryItemBase {};

class FirstAid : public InventoryItemBase {
 public:
    int HealthPoints = 20;
    void OnUse() override;
    void Visit(engine::Inspector& v) override {
        InventoryItemBase::Visit(v);
        FIELD(HealthPoints);
    }
};

class Food : public InventoryItemBase {
 public:
    int FoodPoints = 20;
    void OnUse() override;
    void Visit(engine::Inspector& v) override {
        InventoryItemBase::Visit(v);
        FIELD(FoodPoints);
    }
};

}  // namespace sandbox
