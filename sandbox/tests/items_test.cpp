// Items: picking up, holding, attacking, dropping, consumables, the crate,
// and dragging icons out of the inventory.
#include "sandbox/items.h"
#include "engine/physics/physics3d.h"
#include "engine/ui/ui.h"
#include "sandbox/crate.h"
#include "sandbox/item_drag_handler.h"
#include "sandbox/item_drop_handler.h"
#include "world_fixture.h"

namespace sandbox::testing {
namespace {

using engine::Vec3;

// Drops the height, so an item's position can serve as a spot on the ground or be compared by
// ground distance alone.
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// Shares the walk-up and pick-up steps between the item tests, on top of the loaded world. An
// ASSERT that fails inside PickUp ends only that helper and the calling test runs on, so tests
// check the outcome themselves.
class Items : public World {
 protected:
    // Walks up to an item (placed next to it) and presses F; the pick-up
    // animation does the grab.
    void PickUp(InteractableItemBase* item) {
        // One unit to the item's -z side is within reach. The two frames Teleport runs let the
        // character notice the item, which has to happen before F is pressed.
        Teleport(Flat(item->gameObject()->position()) + Vec3{0, 0, -1});
        ASSERT_EQ(player->mInteractItem.get(), item);
        Press("f");
        harness::Step(30);
    }
};

TEST_F(Items, TheAxeIsPickedUpIntoTheHandAndSwung) {
    auto* axe = Named<Axe>("Axe");
    ASSERT_NE(axe, nullptr);
    HUD* hud = harness::Find<HUD>();
    // Does the steps of PickUp one by one, because the prompt has to be read between arriving and
    // pressing F.
    Teleport(Flat(axe->gameObject()->position()) + Vec3{0, 0, -1});
    EXPECT_TRUE(hud->IsMessagePanelOpen());
    EXPECT_EQ(hud->MessageText->text, "Press F to pick up Axe");
    Press("f");
    harness::Step(30);
    EXPECT_EQ(player->GetCurrentItem(), axe);
    EXPECT_EQ(axe->gameObject()->parent(), player->Hand.get());
    EXPECT_TRUE(axe->gameObject()->activeSelf());
    EXPECT_TRUE(player->IsArmed());
    EXPECT_TRUE(player->CarriesItem("Axe"));
    EXPECT_TRUE(player->Inventory->Contains(axe));
    EXPECT_FALSE(hud->IsMessagePanelOpen());
    EXPECT_EQ(player->mInteractItem.get(), nullptr) << "a held item is no prompt";

    // A click on the world swings; a click on the interface does not.
    engine::Rect slot = hud->Slots[0]->GetComponent<engine::UIRect>()->screenRect();
    // The centre of a slot is certain to be over the interface, so this click must not reach the
    // axe already in the hand.
    harness::Click({slot.x + slot.w / 2, slot.y + slot.h / 2});
    harness::Step();
    EXPECT_FALSE(player->IsAttacking());
    // This point has to stay clear of every interface element. If the layout grows over it, the
    // swing no longer starts.
    harness::Click({360, 900});
    harness::Step();
    EXPECT_TRUE(player->IsAttacking());
}

TEST_F(Items, DroppingThrowsTheItemAndGivesAShortImmunity) {
    auto* axe = Named<Axe>("Axe");
    PickUp(axe);
    ASSERT_EQ(player->GetCurrentItem(), axe);
    // Press runs just two frames, so the checks below see the character while the immunity from
    // dropping still holds: the blow of 10 leaves Health at 100.
    Press("r");
    EXPECT_EQ(player->GetCurrentItem(), nullptr);
    EXPECT_FALSE(player->Inventory->Contains(axe));
    EXPECT_EQ(axe->gameObject()->parent(), nullptr);
    EXPECT_NE(axe->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(player->mCanTakeDamage);
    player->TakeDamage(10);
    EXPECT_EQ(player->Health, 100);
    // Sixteen more frames make about 0.3 seconds since the key went down, by which time the
    // immunity must be over and the same blow counts.
    harness::Step(16);
    EXPECT_TRUE(player->mCanTakeDamage);
    EXPECT_NE(axe->gameObject()->GetComponent<engine::Rigidbody>(), nullptr) << "the thrown item stays physical";
    player->TakeDamage(10);
    EXPECT_EQ(player->Health, 90);
    // Picked up again it sits still in the hand.
    harness::Step(60);
    // PickUp reads the axe's position once and walks there, so the throw needs the second before
    // this to finish.
    PickUp(axe);
    EXPECT_EQ(player->GetCurrentItem(), axe);
    harness::Step(30);
    EXPECT_EQ(axe->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(axe->gameObject()->parent(), player->Hand.get());
}

TEST_F(Items, FoodAndFirstAidAreUsedUpThroughTheInventory) {
    auto* food = Named<Food>("Apple");
    auto* aid = Named<FirstAid>("First aid kit");
    ASSERT_TRUE(food && aid);
    PickUp(food);
    EXPECT_TRUE(player->Inventory->Contains(food));
    EXPECT_EQ(player->GetCurrentItem(), nullptr) << "consumables are not held";
    // Using the food destroys it, which would leave the raw pointer dangling. The Ref can still be
    // asked afterwards and then compares equal to null.
    engine::Ref<Food> f(food);
    // Set right before use, so that hunger has no frame in which to change it. From 95 there is
    // room for only five points, which shows the cap at 100.
    player->Food = 95;
    player->Inventory->UseItem(food);
    EXPECT_EQ(player->Food, 100);
    EXPECT_FALSE(player->Inventory->Contains(food));
    harness::Step();
    EXPECT_EQ(f, nullptr);

    PickUp(aid);
    player->Health = 50;
    // A tap on its icon uses it.
    HUD* hud = harness::Find<HUD>();
    // The kit knows its own slot number, so the test does not depend on which slot the inventory
    // picked.
    engine::Object* icon = hud->Slots[aid->Slot]->Find("Icon");
    ASSERT_TRUE(icon->activeSelf());
    engine::Rect r = icon->GetComponent<engine::UIRect>()->screenRect();
    // Unlike the food, which is used by a direct call, the kit goes through a real touch on the
    // icon. It restores 20 points, from 50 to 70.
    harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    harness::Step();
    EXPECT_EQ(player->Health, 70);
    EXPECT_EQ(player->Inventory->Count(), 0);
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(Items, TheCrateTogglesItsPromptAndLid) {
    auto* crate = harness::Find<Crate>();
    ASSERT_NE(crate, nullptr);
    HUD* hud = harness::Find<HUD>();
    // The crate takes the same path as an item, but F toggles it in place. It therefore stays the
    // object in reach, and the second press below needs no new walk.
    PickUp(crate);
    EXPECT_TRUE(crate->mIsOpen);
    EXPECT_EQ(crate->InteractText, "Press F to close");
    EXPECT_TRUE(crate->GetComponent<engine::Animator>()->GetBool("open"));
    EXPECT_EQ(player->mInteractItem.get(), crate) << "a crate stays in reach";
    ASSERT_TRUE(hud->IsMessagePanelOpen());
    EXPECT_EQ(hud->MessageText->text, "Press F to close") << "the prompt shown follows the crate";
    Press("f");
    harness::Step(30);
    EXPECT_FALSE(crate->mIsOpen);
    EXPECT_EQ(crate->InteractText, "Press F to open");
    EXPECT_EQ(hud->MessageText->text, "Press F to open");
    EXPECT_FALSE(crate->GetComponent<engine::Animator>()->GetBool("open"));
    // Walking away closes the prompt.
    Teleport({0, 0, -6});
    EXPECT_FALSE(hud->IsMessagePanelOpen());
    EXPECT_EQ(player->mInteractItem.get(), nullptr);
}

TEST_F(Items, IconsDroppedOutsideThePanelLeaveTheInventory) {
    auto* key = Named<Key>("Key");
    PickUp(key);
    ASSERT_TRUE(player->Inventory->Contains(key));
    HUD* hud = harness::Find<HUD>();
    auto* drop = harness::Find<ItemDropHandler>();
    engine::Object* icon = hud->Slots[key->Slot]->Find("Icon");
    engine::Rect ir = icon->GetComponent<engine::UIRect>()->screenRect();
    // Both swipes start from this one point, which works only because the first of them must bring
    // the icon back to its slot.
    engine::Vec2 from{ir.x + ir.w / 2, ir.y + ir.h / 2};
    engine::Rect pr = drop->GetComponent<engine::UIRect>()->screenRect();

    // Let go inside the panel: kept, the icon back in its slot.
    harness::Swipe(from, {pr.x + pr.w - 20, from.y}, 5);
    harness::Step();
    EXPECT_TRUE(player->Inventory->Contains(key));
    EXPECT_EQ(icon->localPosition(), Vec3{});

    // Let go over the world: removed and laid down in front of the character.
    Vec3 at = me()->position();
    harness::Swipe(from, {360, 900}, 5);
    harness::Step();
    EXPECT_FALSE(player->Inventory->Contains(key));
    EXPECT_TRUE(key->gameObject()->activeInHierarchy());
    // Heights are left out, since only the distance along the ground tells whether the key was
    // laid down near the character.
    EXPECT_LT(Vec3::Distance(Flat(key->gameObject()->position()), Flat(at)), 2.0f);
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(Items, AFullInventoryLeavesTheItemWhereItLies) {
    player->Inventory->SlotCount = 0;
    // Awake is run again by hand so the inventory is set up anew with no slots, which makes it
    // full for the very first item.
    player->Inventory->Awake();
    auto* key = Named<Key>("Key");
    PickUp(key);
    EXPECT_FALSE(player->Inventory->Contains(key));
    EXPECT_TRUE(key->gameObject()->activeSelf());
    // The key has to remain the object in reach, so that a refused pick-up can be tried again
    // without walking away first.
    EXPECT_EQ(player->mInteractItem.get(), key);
}

TEST_F(Items, TheHolderKeepsOneInstanceAndItsPlayerAcrossReloads) {
    GameManager* first = GameManager::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Player.get(), player);
    // The second load brings a new character, so the fixture's player belongs to the old scene
    // from here on and the test looks up the new one. The holder must be the same object as
    // before, yet point to the new character.
    ASSERT_NE(harness::Load("sandbox/World"), nullptr);
    harness::Step();
    auto holders = engine::FindObjectsOfType<GameManager>();
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0], first);
    auto* now = harness::Find<PlayerController>();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(first->Player.get(), now) << "consumables reach the new character";
}

}  // namespace
}  // namespace sandbox::testing
