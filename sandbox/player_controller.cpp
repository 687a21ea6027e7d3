/*
 * Drives the sandbox character: movement, health and hunger, and the item in its hand. Update()
 * reads input and moves the character, LateUpdate() adds movement imposed from outside, and
 * FixedUpdate() carries out drops. Items pass through the inventory, whose ItemUsed and
 * ItemRemoved events come back to OnItemUsed() and OnItemRemoved(); these put an item into the
 * hand or release it, so mCurrentItem can change during an inventory call. Start() must run first,
 * as it subscribes to those events and records the starting health and food that later cap healing
 * and eating.
 */
#include "sandbox/player_controller.h"
#include <cmath>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/kit/touch_button.h"
#include "engine/ui/ui.h"
#include "sandbox/touch_stick.h"

namespace sandbox {

using namespace engine;

namespace {
bool NonZero(Vec3 v) { return v.x != 0 || v.y != 0 || v.z != 0; }
}  // namespace

void PlayerController::Start() {
    _animator = Ref<Animator>(GetComponent<Animator>());
    _characterController = Ref<CharacterController>(GetComponent<CharacterController>());
    if (Inventory) {
        // The handlers hold a Ref and test it, because the inventory keeps them in its lists and
        // may still raise events after this character is gone.
        Ref<PlayerController> self(this);
        Inventory->ItemUsed.push_back([self](const InventoryEventArgs& e) {
            if (self) self->OnItemUsed(e.Item);
        });
        Inventory->ItemRemoved.push_back([self](const InventoryEventArgs& e) {
            if (self) self->OnItemRemoved(e.Item);
        });
    }
    Object* hud = Hud ? Hud->gameObject() : nullptr;
    Object* hb = hud ? hud->Find("Bars_Panel/HealthBar") : nullptr;
    Object* fb = hud ? hud->Find("Bars_Panel/FoodBar") : nullptr;
    mHealthBar = Ref<BarDisplay>(hb ? hb->GetComponent<BarDisplay>() : nullptr);
    mFoodBar = Ref<BarDisplay>(fb ? fb->GetComponent<BarDisplay>() : nullptr);
    // Recorded before the first hunger tick below, so the caps and the bar maxima keep the full
    // starting values.
    startHealth = Health;
    startFood = Food;
    if (mHealthBar) {
        mHealthBar->SetMinimum(0);
        mHealthBar->SetMaximum(static_cast<float>(Health));
        mHealthBar->SetValue(static_cast<float>(Health));
    }
    if (mFoodBar) {
        mFoodBar->SetMinimum(0);
        mFoodBar->SetMaximum(static_cast<float>(Food));
        mFoodBar->SetValue(static_cast<float>(Food));
    }
    // The first point of food goes at once: a start of 100 shows 99 of 100. A start of 1 already
    // ends in Die(), which is why Alive() is checked before the repeating call is set up. A
    // HungerRate of zero or less leaves it at this one tick.
    IncreaseHunger();
    if (HungerRate > 0 && Alive()) InvokeRepeating("IncreaseHunger", HungerRate, HungerRate);
}

// ---- queries ---------------------------------------------------------------

bool PlayerController::IsAttacking() const {
    // Compares the current state of animator layer 0, so this turns true when the attack state is
    // entered and not when the trigger is set.
    return _animator && _animator->GetCurrentAnimatorStateInfo(0).fullPathHash == Attack_1_Hash;
}

bool PlayerController::IsArmed() const { return mCurrentItem && mCurrentItem->ItemType == EItemType::Weapon; }

bool PlayerController::CarriesItem(const std::string& itemName) const {
    return mCurrentItem && mCurrentItem->Name == itemName;
}

// ---- health and food -------------------------------------------------------

void PlayerController::Eat(int amount) {
    // Capped at the starting amount: 95 + 20 with a start of 100 gives 100.
    Food = std::min(Food + amount, startFood);
    if (mFoodBar) mFoodBar->SetValue(static_cast<float>(Food));
}

void PlayerController::Rehab(int amount) {
    Health = std::min(Health + amount, startHealth);
    if (mHealthBar) mHealthBar->SetValue(static_cast<float>(Health));
}

void PlayerController::TakeDamage(int amount) {
    // Damage arriving during the short drop pause is discarded, not postponed.
    if (!mCanTakeDamage) return;
    Health = std::max(0, Health - amount);
    if (mHealthBar) mHealthBar->SetValue(static_cast<float>(Health));
    if (IsDead()) Die();
}

void PlayerController::IncreaseHunger() {
    Food = std::max(0, Food - 1);
    if (mFoodBar) mFoodBar->SetValue(static_cast<float>(Food));
    if (Food == 0) {
        // Stops the repeating tick; otherwise the next one would find food still at 0 and call
        // Die() again.
        CancelInvoke();
        Die();
    }
}

void PlayerController::Die() {
    if (_animator) _animator->SetTrigger("death");
    // Iterates over a copy, so a handler may change PlayerDied while the calls are being made.
    auto handlers = PlayerDied;
    for (auto& h : handlers) h(*this);
}

void PlayerController::Talk() {
    if (_animator) _animator->SetTrigger("tr_talk");
}

// ---- the frame ---------------------------------------------------------------

void PlayerController::Update() {
    bool interact = Input::GetKeyDown("f") || interactPressed_;
    bool attack = (Input::GetMouseButtonDown(0) && !ui::PointerOverUI()) || attackPressed_;
    // A key press that FixedUpdate() has already handled in this frame is not latched again.
    // Otherwise one press would count for a later step too.
    if ((Input::GetKeyDown("r") && dropSeenFrame_ != Time::frameCount()) || dropPressed_) dropLatched_ = true;
    // Cleared before the early return, so a press made while dead or without control does not take
    // effect later.
    interactPressed_ = attackPressed_ = dropPressed_ = false;
    if (!Alive() || !mIsControlEnabled) return;

    // This starts the animation; the item itself is dealt with in InteractWithItem().
    if (mInteractItem && interact) mInteractItem->OnInteractAnimation(_animator.get());
    if (mCurrentItem && attack && _animator) _animator->SetTrigger("attack_1");

    Object* me = gameObject();
    float h = Input::GetAxis("Horizontal");
    float v = Input::GetAxis("Vertical");
    if (Stick) {
        // Keys and stick add up within the normal range: 0.7 + 0.6 becomes 1.
        h = std::clamp(h + Stick->Value.x, -1.0f, 1.0f);
        v = std::clamp(v + Stick->Value.y, -1.0f, 1.0f);
    }
    Vec3 f{0, 0, 1}, r{1, 0, 0};
    if (Camera* cam = Camera::main()) {
        Object* co = cam->gameObject();
        // The camera's forward is flattened and brought back to length 1, so looking down at the
        // character does not slow it.
        f = Vec3::Scale(co->forward(), {1, 0, 1}).Normalized();
        r = co->right();
    }
    Vec3 m = f * v + r * h;
    // Limits diagonals, where 1 and 1 would give a length of about 1.41, but leaves shorter input
    // alone, so a half-pushed stick walks at half speed.
    if (m.Length() > 1) m = m.Normalized();

    // In the character's own frame the angle is 0 for straight ahead and about 1.57 for directly
    // right. The turn is proportional to it, so it slows as the character comes round, and no
    // input gives no turn.
    Vec3 local = me->rotation().Inverse() * m;
    float turn = std::atan2(local.x, local.z) * RotationSpeed * Time::deltaTime();
    me->SetRotation(me->rotation() * Quat::AngleAxis(turn, {0, 1, 0}));

    // Movement imposed from outside counts as standing on ground, so the character can walk and
    // jump while being carried.
    bool grounded = (_characterController && _characterController->isGrounded()) || NonZero(mExternalMovement);
    if (grounded) {
        // Uses the facing after the turn above, not the input direction, so the character walks in
        // a curve. In the air this line is skipped and the last horizontal velocity carries on.
        _moveDirection = me->forward() * (m.Length() * Speed);
        bool jump = Input::GetButton("Jump") || (JumpButton && JumpButton->Held());
        if (jump) {
            if (_animator) _animator->SetBool("is_in_air", true);
            _moveDirection.y = JumpSpeed;
        } else {
            if (_animator) {
                _animator->SetBool("is_in_air", false);
                _animator->SetBool("run", m.Length() > 0);
            }
        }
    } else {
        Gravity = 20;
    }
    // Applied on the ground as well, which keeps the character pressed down. Grounded frames
    // rebuild the velocity first, so the fall speed does not build up there.
    _moveDirection.y -= Gravity * Time::deltaTime();
    if (_characterController) _characterController->Move(_moveDirection * Time::deltaTime());
}

void PlayerController::LateUpdate() {
    // Used as a distance for this frame, without deltaTime, unlike the velocity in Update().
    if (NonZero(mExternalMovement) && _characterController) _characterController->Move(mExternalMovement);
}

void PlayerController::FixedUpdate() {
    // The press is kept from the frame it happened in: fixed steps do not run every frame.
    bool drop = dropLatched_;
    if (Input::GetKeyDown("r") && dropSeenFrame_ != Time::frameCount()) {
        drop = true;
        dropSeenFrame_ = Time::frameCount();
    }
    // Cleared even when nothing could be dropped, so an old press cannot throw away an item picked
    // up later.
    dropLatched_ = false;
    if (Alive() && mCurrentItem && drop) DropCurrentItem();
}

// ---- items ---------------------------------------------------------------------

void PlayerController::OnReachEnter(Collider* other) {
    Object* o = other ? other->gameObject() : nullptr;
    if (!o || o->IsChildOf(gameObject())) return;  // held items are no prompts
    auto* item = o->GetComponent<InteractableItemBase>();
    if (!item || !item->CanInteract(other)) return;
    mInteractItem = Ref<InteractableItemBase>(item);
    if (Hud) Hud->OpenMessagePanel(item);
}

void PlayerController::OnReachExit(Collider* other) {
    Object* o = other ? other->gameObject() : nullptr;
    if (!o || !o->GetComponent<InteractableItemBase>()) return;
    if (Hud) Hud->CloseMessagePanel();
    mInteractItem = nullptr;
}

void PlayerController::InteractWithItem() {
    Ref<InteractableItemBase> item = mInteractItem;
    if (!item) return;
    item->OnInteract();
    auto* inv = dynamic_cast<InventoryItemBase*>(item.get());
    if (!inv) {
        // It stays in reach: its prompt may have changed ("open" / "close").
        if (Hud && item && Hud->IsMessagePanelOpen()) Hud->OpenMessagePanel(item.get());
        return;
    }
    // A full inventory leaves the item where it lies, prompt and all.
    if (!Inventory || !Inventory->AddItem(inv)) return;
    Ref<InventoryItemBase> keep(inv);
    // Pickup comes before use: OnPickup() hides the item, and OnItemUsed() then shows it again in
    // the hand. The other order would leave a held item hidden.
    inv->OnPickup();
    if (keep && keep->UseItemAfterPickup) Inventory->UseItem(inv);
    if (Hud) Hud->CloseMessagePanel();
    mInteractItem = nullptr;
}

void PlayerController::OnItemUsed(InventoryItemBase* item) {
    // Consumables do not go into the hand; the first-aid kit and the food destroy themselves in
    // their own OnUse().
    if (!item || item->ItemType == EItemType::Consumable) return;
    // The item held before is hidden and detached but not removed from the inventory, so it can be
    // used again from its slot.
    if (mCurrentItem && mCurrentItem.get() != item) {
        mCurrentItem->gameObject()->SetActive(false);
        mCurrentItem->gameObject()->SetParent(nullptr);
    }
    Object* o = item->gameObject();
    o->SetActive(true);
    // Parented first, because the pick position and rotation are relative to the hand.
    if (Hand) o->SetParent(Hand.get(), false);
    o->SetLocalPosition(item->PickPosition);
    o->SetLocalRotation(Quat::Euler(item->PickRotation));
    mCurrentItem = Ref<InventoryItemBase>(item);
}

void PlayerController::OnItemRemoved(InventoryItemBase* item) {
    if (!item) return;
    Object* o = item->gameObject();
    o->SetActive(true);
    o->SetParent(nullptr);
    if (mCurrentItem.get() == item) mCurrentItem = nullptr;
}

void PlayerController::DropCurrentItem() {
    mCanTakeDamage = false;
    if (_animator) _animator->SetTrigger("tr_drop");
    // A reference of its own is needed, since RemoveItem() raises ItemRemoved and OnItemRemoved()
    // then clears mCurrentItem.
    Ref<InventoryItemBase> item = mCurrentItem;
    if (!item) {
        // Scheduled even with an empty hand, because DoDropItem() is what turns damage back on.
        // The call is made by name, so renaming the method means changing this string as well.
        Invoke("DoDropItem", 0.25f);
        return;
    }
    if (Inventory) Inventory->RemoveItem(item.get());
    mCurrentItem = nullptr;
    Object* o = item->gameObject();
    auto* rb = o->GetComponent<Rigidbody>();
    if (!rb) rb = o->AddComponent<Rigidbody>();
    rb->AddForce(gameObject()->forward() * 2.0f, ForceMode::Impulse);
    Invoke("DoDropItem", 0.25f);
}

void PlayerController::DoDropItem() {
    mCanTakeDamage = true;
    if (mCurrentItem) {
        if (auto* rb = mCurrentItem->gameObject()->GetComponent<Rigidbody>()) Destroy(rb);
        mCurrentItem = nullptr;
    }
}

void PlayerController::DropAndDestroyCurrentItem() {
    Ref<InventoryItemBase> item = mCurrentItem;
    if (!item) return;
    if (Inventory) Inventory->RemoveItem(item.get());
    // Tested again because the ItemRemoved handlers have run in between and could have destroyed
    // the item.
    if (item) Destroy(item->gameObject());
    mCurrentItem = nullptr;
}

void PlayerController::Visit(Inspector& v) {
    FIELD(Gravity);
    FIELD(_moveDirection);
    FIELD(mCurrentItem);
    FIELD(startHealth);
    FIELD(startFood);
    FIELD(mCanTakeDamage);
    FIELD(Speed);
    FIELD(RotationSpeed);
    FIELD(JumpSpeed);
    FIELD(Attack_1_Hash);
    FIELD(Health);
    FIELD(Food);
    FIELD(HungerRate);
    FIELD(mIsControlEnabled);
    FIELD(mExternalMovement);
    FIELD(mInteractItem);
    OP(Talk);
    OP(EnableControl);
    OP(DisableControl);
    OP(DropCurrentItem);
    OP(DropAndDestroyCurrentItem);
    OP(DoDropItem);
    OP(IncreaseHunger);
    OP(InteractWithItem);
    OP(PressInteract);
    OP(PressAttack);
    OP(PressDrop);
}

}  // namespace sandbox
