#pragma once
// The sandbox character: walks relative to the camera, turns toward where it
// walks, jumps, rides platforms, picks up, holds, uses and drops items, and
// has health and food; it dies when either runs out.
#include <functional>
#include <vector>
#include "engine/anim/animator.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/physics/physics3d.h"
#include "sandbox/bar_display.h"
#include "sandbox/hud.h"
#include "sandbox/inventory.h"

namespace engine {
class TouchButton;  // engine/kit/touch_button.h
}

namespace sandbox {

class TouchStick;

class PlayerController : public engine::Behaviour {
 public:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::CharacterController> _characterController;
    float Gravity = 20;
    engine::Vec3 _moveDirection;
    engine::Ref<InventoryItemBase> mCurrentItem;
    engine::Ref<BarDisplay> mHealthBar, mFoodBar;
    int startHealth = 0, startFood = 0;
    bool mCanTakeDamage = true;
    float Speed = 5;
    float RotationSpeed = 240;
    engine::Ref<sandbox::Inventory> Inventory;
    engine::Ref<engine::Object> Hand;
    engine::Ref<HUD> Hud;
    float JumpSpeed = 7;
    std::vector<std::function<void(PlayerController&)>> PlayerDied;
    engine::Ref<engine::Object> QuestCompleted;
    int Attack_1_Hash = engine::AnimatorStringToHash("Base Layer.Attack_1");
    int Health = 100;
    int Food = 100;
    float HungerRate = 0.5f;
    bool mIsControlEnabled = true;
    engine::Vec3 mExternalMovement;
    engine::Ref<InteractableItemBase> mInteractItem;

    // On-screen controls (optional): the stick adds to the movement axes,
    // the jump button counts as holding "Jump".
    engine::Ref<TouchStick> Stick;
    engine::Ref<engine::TouchButton> JumpButton;

    // ---- queries ----
    bool IsAttacking() const;
    bool IsDead() const { return Health <= 0 || Food <= 0; }
    bool IsArmed() const;
    bool CarriesItem(const std::string& itemName) const;
    InventoryItemBase* GetCurrentItem() const { return mCurrentItem.get(); }

    // ---- commands ----
    void Eat(int amount);
    void Rehab(int amount);
    void TakeDamage(int amount);
    void Talk();
    void EnableControl() { mIsControlEnabled = true; }
    void DisableControl() { mIsControlEnabled = false; }
    void ExternalMovement(engine::Vec3 v) { mExternalMovement = v; }
    void DropCurrentItem();
    void DropAndDestroyCurrentItem();
    void DoDropItem();
    void IncreaseHunger();
    void InteractWithItem();
    // The on-screen buttons: what F, the primary button and R do.
    void PressInteract() { interactPressed_ = true; }
    void PressAttack() { attackPressed_ = true; }
    void PressDrop() { dropPressed_ = true; }

    // The character's reach (a trigger child) reports what comes near.
    void OnReachEnter(engine::Collider* other);
    void OnReachExit(engine::Collider* other);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void Visit(engine::Inspector& v) override;

 private:
    bool Alive() const { return Health > 0 && Food > 0; }
    void Die();
    void OnItemUsed(InventoryItemBase* item);
    void OnItemRemoved(InventoryItemBase* item);
    bool interactPressed_ = false, attackPressed_ = false, dropPressed_ = false, dropLatched_ = false;
    long long dropSeenFrame_ = -1;
};

}  // namespace sandbox
