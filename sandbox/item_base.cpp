/*
 * Gives items their default behaviour: the reaching animation, placement in the hand, hiding on
 * pickup and laying down on the ground. OnDrop() does not touch the inventory; ItemDropHandler
 * takes the item out before calling it.
 */
#include "sandbox/item_base.h"
#include "sandbox/game_manager.h"
#include "sandbox/player_controller.h"

namespace sandbox {

using namespace engine;

void InteractableItemBase::OnInteractAnimation(Animator* animator) {
    if (animator) animator->SetTrigger("tr_pickup");
}

bool InteractableItemBase::CanInteract(Collider* other) { return other && other->gameObject() && isActiveAndEnabled(); }

void InteractableItemBase::Visit(Inspector& v) {
    FIELD(Name);
    FIELD(InteractText);
    FIELD(ItemType);
    OP(OnInteract);
}

void InventoryItemBase::OnUse() {
    gameObject()->SetLocalPosition(PickPosition);
    gameObject()->SetLocalRotation(Quat::Euler(PickRotation));
}

void InventoryItemBase::OnDrop() {
    Object* me = gameObject();
    me->SetActive(true);
    me->SetParent(nullptr);
    Vec3 at = me->position();
    // Without a known character the item is laid down where it already is.
    if (GameManager* gm = GameManager::Get(); gm && gm->Player) {
        Object* p = gm->Player->gameObject();
        at = p->position() + p->forward() * 1.2f;
    }
    // Rest it on whatever lies below that spot.
    RaycastHit hit;
    float height = 0.25f;
    // Half the scaled box height lifts the item off the ground: size 0.6 at scale 1 gives 0.3, so
    // ground at y 0 puts it at 0.3.
    if (auto* box = me->GetComponent<BoxCollider>()) height = box->size.y * me->lossyScale().y * 0.5f;
    // The ray starts 2 above the spot and is 10 long, so it finds ground down to 8 below; without
    // a hit the height stays unchanged.
    if (Physics::Raycast(at + Vec3{0, 2, 0}, {0, -1, 0}, hit, 10, kAllLayers, false)) at.y = hit.point.y + height;
    me->SetPosition(at);
    me->SetRotation(Quat::Euler(DropRotation));
}

void InventoryItemBase::OnPickup() {
    // A thrown item keeps its body until picked up again; in the hand it must not fall.
    if (auto* rb = gameObject()->GetComponent<Rigidbody>()) Destroy(rb);
    gameObject()->SetActive(false);
}

void InventoryItemBase::Visit(Inspector& v) {
    InteractableItemBase::Visit(v);
    FIELD(Slot);
    FIELD(PickPosition);
    FIELD(PickRotation);
    FIELD(DropRotation);
    FIELD(UseItemAfterPickup);
    OP(OnUse);
    OP(OnDrop);
    OP(OnPickup);
}

}  // namespace sandbox
