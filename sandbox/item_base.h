#pragma once
// The two kinds of items of the sandbox: an interactable item (a crate) that
// the character can interact with, and an inventory item that can also be
// picked up, held, used and dropped.
#include <string>
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/physics/physics3d.h"
#include "engine/render/sprite.h"

namespace sandbox {

enum class EItemType { Default, Consumable, Weapon };

class InteractableItemBase : public engine::Behaviour {
 public:
    std::string Name;
    engine::Sprite Image{engine::Shape::Circle};  // the icon of the item
    engine::Color ImageColor = engine::Color::White();
    std::string InteractText = "Press F to pick the item";
    EItemType ItemType = EItemType::Default;

    // Starts the character's reaching animation; its grabbing moment calls
    // PlayerController::InteractWithItem().
    virtual void OnInteractAnimation(engine::Animator* animator);
    virtual void OnInteract() {}
    virtual bool CanInteract(engine::Collider* other);

    void Visit(engine::Inspector& v) override;
};

class InventoryItemBase : public InteractableItemBase {
 public:
    int Slot = -1;              // the inventory slot, -1 outside the inventory
    engine::Vec3 PickPosition;  // placement in the hand
    engine::Vec3 PickRotation;  // Euler degrees in the hand
    engine::Vec3 DropRotation;  // Euler degrees when laid down
    bool UseItemAfterPickup = false;

    // Default use: placed at the hold position and rotation in its parent.
    virtual void OnUse();
    // Laid down on the ground in front of the character.
    virtual void OnDrop();
    // Taken out of the world: hidden until it is held or dropped.
    virtual void OnPickup();

    void Visit(engine::Inspector& v) override;
};

}  // namespace sandbox
