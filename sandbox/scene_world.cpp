/*
 * Builds the playable world in one pass: light, scenery, player, inventory, items, hazards,
 * platforms, camera and, last, the display. Small helpers create an object, add its colliders,
 * meshes and behaviours, and fill in their public fields. The animator tables carry the motion of
 * the character and the crate as lambdas that pose child objects found by name. Objects know each
 * other through Ref fields set during the build, so whatever a step refers to has to be made
 * before it. Several positions are matched to the blocks that BuildScenery places.
 */
#include "sandbox/scene_world.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include "engine/core/camera.h"
#include "engine/core/template.h"
#include "engine/physics/physics3d.h"
#include "sandbox/crate.h"
#include "sandbox/damage_source.h"
#include "sandbox/game_manager.h"
#include "sandbox/items.h"
#include "sandbox/moving_platform.h"
#include "sandbox/player_follow.h"
#include "sandbox/reach_area.h"
#include "sandbox/scene_parts.h"
#include "sandbox/touch_look.h"

namespace sandbox {

using namespace engine;

namespace scene {

// Places the mesh relative to the parent; a null parent makes a root object. The size goes to the
// renderer and not to the object's scale, so children added later are not stretched.
MeshRenderer* Mesh(Object* parent, const std::string& name, engine::Mesh kind, Vec3 at, Vec3 size, Color c) {
    Object* o = CreateObject(name, parent);
    o->SetLocalPosition(at);
    auto* m = o->AddComponent<MeshRenderer>();
    m->mesh = kind;
    m->size = size;
    m->color = c;
    return m;
}

// The position is the centre, so a block 1.5 high stands on the ground at y = 0.75.
Object* Block(const std::string& name, Vec3 centre, Vec3 size, Color c) {
    Object* o = CreateObject(name);
    o->SetPosition(centre);
    auto* m = o->AddComponent<MeshRenderer>();
    m->size = size;
    m->color = c;
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

}  // namespace scene

namespace {

using scene::Mesh;

// The character's animation states; they pose the "Model" child.
void BuildPlayerAnimator(Animator* a) {
    // Looked up on each call, because BuildPlayer sets up the animator before the model exists.
    // The paths must match the names given in BuildPlayer and BuildCharacterModel; when a lookup
    // finds nothing, the pose leaves that part alone.
    auto model = [](Object& o) { return o.Find("Model"); };
    auto hand = [](Object& o) { return o.Find("Model/Hand"); };
    // Standing still for a moment with empty hands, the character turns round
    // to look at the camera (the model only: the character itself keeps its
    // facing). Holding an item it keeps facing forward, so a throw starts
    // from the hand where the character faces.
    AnimatorState idle{"Idle", 1.0f, true, nullptr, [model](Object& o, float t) {
                           Object* m = model(o);
                           if (!m) return;
                           m->SetLocalPosition({0, 0.015f * std::sin(t * kPi * 1.2f), 0});
                           float yaw = 0;
                           auto* p = o.GetComponent<PlayerController>();
                           if (Camera* cam = Camera::main(); cam && p && !p->GetCurrentItem()) {
                               // The direction to the camera in the character's own frame, where 0
                               // degrees is straight ahead. With the camera right behind, atan2
                               // gives 180 degrees one way or the other and the clamp stops the
                               // turn at 150.
                               Vec3 d = o.rotation().Inverse() * (cam->gameObject()->position() - o.position());
                               float want = std::clamp(std::atan2(d.x, d.z) * kRad2Deg, -150.0f, 150.0f);
                               // k is 0 until t = 1 and reaches 1 at t = 1.6, with both ends eased
                               // below. At t = 1.3, k is 0.5 and half of the turn is done.
                               float k = std::clamp((t - 1.0f) / 0.6f, 0.0f, 1.0f);
                               yaw = want * k * k * (3 - 2 * k);
                           }
                           // Written in each pose, even with yaw 0, so taking an item in hand
                           // turns the model forward at once.
                           m->SetLocalRotation(Quat::AngleAxis(yaw, {0, 1, 0}));
                       }};
    // Run on entering a state, to undo the turn Idle may have left on the model. Idle, Pickup and
    // Death do without it, since their poses set the model's rotation themselves.
    auto straight = [model](Object& o) {
        if (Object* m = model(o)) m->SetLocalRotation(Quat::Identity());
    };
    AnimatorState run{"Run", 0.4f, true, straight, [model](Object& o, float t) {
                          if (Object* m = model(o))
                              m->SetLocalPosition({0, 0.06f * std::fabs(std::sin(t * kPi * 2)), 0});
                      }};
    AnimatorState air{"InAir", 0.3f, false, straight, nullptr};
    // Half a sine wave: the hand turns to 100 degrees at t = 0.5 and is back at 0 at t = 1. The
    // cap on t keeps it from swinging the other way afterwards.
    AnimatorState attack{
        "Attack_1", 0.4f, false, straight, [hand](Object& o, float t) {
            if (Object* h = hand(o))
                h->SetLocalRotation(Quat::AngleAxis(std::sin(std::min(t, 1.0f) * kPi) * 100, {1, 0, 0}));
        }};
    AnimatorState drop{"Drop", 0.3f, false, straight, nullptr};
    // InteractWithItem is called by its name as text, so a rename has to be repeated here. The
    // delay of 0.15 has to stay below the state's length of 0.35 for the grab to fall within the
    // reach.
    AnimatorState pickup{
        "Pickup", 0.35f, false,
        [](Object& o) {
            // The grab happens part-way into the reach.
            if (auto* p = o.GetComponent<PlayerController>()) p->Invoke("InteractWithItem", 0.15f);
        },
        [model](Object& o, float t) {
            if (Object* m = model(o))
                m->SetLocalRotation(Quat::AngleAxis(std::sin(std::min(t, 1.0f) * kPi) * 25, {1, 0, 0}));
        }};
    AnimatorState talk{"Talk", 0.5f, false, straight, nullptr};
    AnimatorState death{"Death", 0.6f, false, nullptr, [model](Object& o, float t) {
                            if (Object* m = model(o))
                                m->SetLocalRotation(Quat::AngleAxis(std::min(t, 1.0f) * 85, {1, 0, 0}));
                        }};
    // The transitions use these names, and PlayerController hashes "Base Layer.Attack_1", so a
    // renamed state has to be changed there too.
    a->states = {idle, run, air, attack, drop, pickup, talk, death};
    a->defaultState = "Idle";
    using C = AnimatorCondition;
    a->transitions.push_back({"Any", "Death", {{C::If, "death", 0}}, false});
    for (const char* from : {"Idle", "Run", "InAir"}) {
        a->transitions.push_back({from, "Attack_1", {{C::If, "attack_1", 0}}, false});
        a->transitions.push_back({from, "Drop", {{C::If, "tr_drop", 0}}, false});
        a->transitions.push_back({from, "Pickup", {{C::If, "tr_pickup", 0}}, false});
        a->transitions.push_back({from, "Talk", {{C::If, "tr_talk", 0}}, false});
    }
    a->transitions.push_back({"Idle", "InAir", {{C::If, "is_in_air", 0}}, false});
    a->transitions.push_back({"Run", "InAir", {{C::If, "is_in_air", 0}}, false});
    a->transitions.push_back({"InAir", "Idle", {{C::IfNot, "is_in_air", 0}}, false});
    a->transitions.push_back({"Idle", "Run", {{C::If, "run", 0}}, false});
    a->transitions.push_back({"Run", "Idle", {{C::IfNot, "run", 0}}, false});
    // No condition, but the last flag is set: the action plays to its end and then returns to
    // Idle. In mid-air, is_in_air leads on from there to InAir.
    for (const char* from : {"Attack_1", "Drop", "Pickup", "Talk"}) a->transitions.push_back({from, "Idle", {}, true});
}

PlayerController* BuildPlayer(Vec3 at) {
    Object* o = CreateObject("Player");
    o->SetPosition(at);
    auto* cc = o->AddComponent<CharacterController>();
    // The origin is at the feet: a height of 1.8 centred at 0.9 spans 0 to 1.8.
    cc->radius = 0.4f;
    cc->height = 1.8f;
    cc->center = {0, 0.9f, 0};
    BuildPlayerAnimator(o->AddComponent<Animator>());
    auto* p = o->AddComponent<PlayerController>();

    Object* hand = scene::BuildCharacterModel(CreateObject("Model", o));

    // The reach is a child with its own trigger, apart from the body's collider. Its centre is 0.9
    // above the feet, so for an item lying at 0.1 the radius of 1.3 still reaches about 1.0
    // sideways.
    Object* reach = CreateObject("Reach", o);
    auto* rs = reach->AddComponent<SphereCollider>();
    rs->radius = 1.3f;
    rs->center = {0, 0.9f, 0};
    rs->isTrigger = true;
    reach->AddComponent<ReachArea>()->Player = Ref<PlayerController>(p);

    p->Hand = Ref<Object>(hand);
    p->HungerRate = 1.0f;  // a gentler pace for play: 100 seconds to starve
    return p;
}

// An item lying in the world: meshes under a root with a solid box the size of the item.
template <class T>
T* Item(const std::string& name, Vec3 at, Vec3 box, EItemType type, Shape icon, Color iconColor) {
    // One name serves as object name, item name, picture name and prompt, so all apples share
    // "Apple". No mesh is made here; the caller adds the looks to the returned item's object.
    Object* o = CreateObject(name);
    o->SetPosition(at);
    o->AddComponent<BoxCollider>()->size = box;
    auto* it = o->AddComponent<T>();
    it->Name = name;
    it->ItemType = type;
    it->Image.shape = icon;
    it->Image.name = name;
    it->ImageColor = iconColor;
    it->InteractText = "Press F to pick up " + name;
    return it;
}

void BuildItems() {
    auto* axe = Item<Axe>("Axe", {-2.2f, 0.1f, 2.6f}, {0.9f, 0.2f, 0.3f}, EItemType::Weapon, Shape::Triangle,
                          Color::Hex(0xadb5bd));
    Object* ao = axe->gameObject();
    Mesh(ao, "Handle", engine::Mesh::Box, {0, 0, 0}, {0.9f, 0.1f, 0.1f}, Color::Hex(0x9c6644));
    Mesh(ao, "Blade", engine::Mesh::Box, {0.38f, 0, 0.1f}, {0.2f, 0.08f, 0.3f}, Color::Hex(0xced4da));
    axe->PickPosition = {0, 0.1f, 0.15f};
    axe->PickRotation = {0, 90, 90};
    axe->DropRotation = {0, 30, 0};
    axe->UseItemAfterPickup = true;

    // The tower's top is at y = 3 and the gem's box is 0.5 high, so a centre at 3.25 rests exactly
    // on it.
    auto* gem =
        Item<Gem>("Gem", {-11, 3.25f, 10}, {0.4f, 0.5f, 0.4f}, EItemType::Default, Shape::Gem, Color::Hex(0xb5179e));
    Mesh(gem->gameObject(), "Stone", engine::Mesh::Cone, {0, 0, 0}, {0.4f, 0.5f, 0.4f}, Color::Hex(0xb5179e));
    gem->PickPosition = {0, 0.15f, 0.1f};

    auto* key =
        Item<Key>("Key", {5, 0.1f, -5}, {0.6f, 0.2f, 0.25f}, EItemType::Default, Shape::Pentagon, Color::Hex(0xffd60a));
    Mesh(key->gameObject(), "Bow", engine::Mesh::Cylinder, {-0.2f, 0, 0}, {0.25f, 0.08f, 0.25f}, Color::Hex(0xffd60a));
    Mesh(key->gameObject(), "Shaft", engine::Mesh::Box, {0.1f, 0, 0}, {0.4f, 0.07f, 0.07f}, Color::Hex(0xffc300));
    key->PickPosition = {0, 0, 0.1f};

    auto food = [](Vec3 at) {
        auto* f =
            Item<Food>("Apple", at, {0.4f, 0.4f, 0.4f}, EItemType::Consumable, Shape::Heart, Color::Hex(0xe63946));
        Mesh(f->gameObject(), "Fruit", engine::Mesh::Sphere, {0, 0, 0}, {0.4f, 0.4f, 0.4f}, Color::Hex(0xe63946));
        Mesh(f->gameObject(), "Leaf", engine::Mesh::Box, {0.05f, 0.23f, 0}, {0.12f, 0.04f, 0.08f},
             Color::Hex(0x52b788));
    };
    food({1.4f, 0.2f, 1.8f});
    food({-7.5f, 0.2f, 6});
    food({9, 0.2f, -8});
    food({8, 0.85f, 11});  // on the landing the ferry brings you to

    auto* aid = Item<FirstAid>("First aid kit", {6, 0.2f, -1}, {0.5f, 0.35f, 0.4f}, EItemType::Consumable, Shape::Plus,
                               Color::Hex(0xf8f9fa));
    Object* kit = aid->gameObject();
    Mesh(kit, "Case", engine::Mesh::Box, {0, 0, 0}, {0.5f, 0.35f, 0.4f}, Color::Hex(0xf8f9fa));
    Mesh(kit, "CrossA", engine::Mesh::Box, {0, 0.18f, 0}, {0.3f, 0.02f, 0.08f}, Color::Hex(0xd62828));
    Mesh(kit, "CrossB", engine::Mesh::Box, {0, 0.18f, 0}, {0.08f, 0.02f, 0.3f}, Color::Hex(0xd62828));
}

void BuildCrate(Vec3 at) {
    Object* o = CreateObject("Crate");
    o->SetPosition(at);
    o->AddComponent<BoxCollider>()->size = {1, 1, 1};
    Mesh(o, "Box", engine::Mesh::Box, {0, -0.05f, 0}, {1, 0.9f, 1}, Color::Hex(0xbc6c25));
    // The hinge lies on the box's top back edge and the lid is offset by half its depth, so
    // turning the hinge swings the lid about that edge and not about its middle.
    Object* hinge = CreateObject("Hinge", o);
    hinge->SetLocalPosition({0, 0.4f, -0.5f});
    Mesh(hinge, "Lid", engine::Mesh::Box, {0, 0.05f, 0.5f}, {1.04f, 0.1f, 1.04f}, Color::Hex(0xdda15e));
    auto* a = o->AddComponent<Animator>();
    // The lid swings from wherever it is toward shut or open.
    auto angle = std::make_shared<float>(0.0f);
    // Both states share this angle, so a reversal starts from where the lid is. If opening stops
    // at 40 degrees, Closed holds min(40, 100 * (1 - t)), which stays at 40 until t = 0.6 and then
    // falls to 0 at t = 1. Open does the same upward with max.
    auto lid = [angle](Object& c, float a) {
        *angle = a;
        if (Object* h = c.Find("Hinge")) h->SetLocalRotation(Quat::AngleAxis(-a, {1, 0, 0}));
    };
    a->states = {
        {"Closed", 0.3f, false, nullptr, [lid, angle](Object& c, float t) { lid(c, std::min(*angle, 100 * (1 - t))); }},
        {"Open", 0.3f, false, nullptr, [lid, angle](Object& c, float t) { lid(c, std::max(*angle, 100 * t)); }}};
    a->defaultState = "Closed";
    a->transitions = {{"Closed", "Open", {{AnimatorCondition::If, "open", 0}}, false},
                      {"Open", "Closed", {{AnimatorCondition::IfNot, "open", 0}}, false}};
    auto* c = o->AddComponent<Crate>();
    c->Name = "Crate";
    c->InteractText = "Press F to open";
}

// Only x and z of size count: the trigger is 1.2 high whatever y is, and stands on the given
// point. The repeating flag also picks the looks, a glowing pool or a field of spikes.
void BuildDamageZone(const std::string& name, Vec3 at, Vec3 size, bool repeating, int amount, Color c) {
    Object* o = CreateObject(name);
    o->SetPosition(at);
    auto* t = o->AddComponent<BoxCollider>();
    t->size = {size.x, 1.2f, size.z};
    t->center = {0, 0.6f, 0};
    t->isTrigger = true;
    auto* d = o->AddComponent<DamageSource>();
    d->Repeating = repeating;
    d->DamageAmount = amount;
    if (repeating) {
        Mesh(o, "Pool", engine::Mesh::Box, {0, 0.02f, 0}, {size.x, 0.04f, size.z}, c);
        Mesh(o, "Glow", engine::Mesh::Box, {0, 0.05f, 0}, {size.x * 0.6f, 0.02f, size.z * 0.6f},
             Color::Lerp(c, Color::Yellow(), 0.5f))
            ->unlit = true;
    } else {
        // Spikes stand a third of the size apart: for 2.4, at -0.8, 0 and 0.8 on each axis.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                Mesh(o, "Spike", engine::Mesh::Cone, {(i - 1) * size.x / 3, 0.2f, (j - 1) * size.z / 3},
                     {0.3f, 0.4f, 0.3f}, c);
    }
}

// Starts the platform on its first waypoint, so the list must not be empty: front() on an empty
// vector is undefined.
void BuildPlatform(const std::string& name, std::vector<Vec3> waypoints, Color c) {
    Object* o = CreateObject(name);
    o->SetPosition(waypoints.front());
    Vec3 size{2.2f, 0.4f, 2.2f};
    auto* m = o->AddComponent<MeshRenderer>();
    m->size = size;
    m->color = c;
    o->AddComponent<BoxCollider>()->size = size;
    // A second box, as a trigger. It spans -0.1 to 0.9 in height while the solid top is at 0.2, so
    // it also takes in the lower part of a rider.
    auto* t = o->AddComponent<BoxCollider>();
    t->size = {size.x + 0.3f, 1.0f, size.z + 0.3f};  // reaches past the sides, so side contact is seen
    t->center = {0, 0.4f, 0};
    t->isTrigger = true;
    auto* p = o->AddComponent<MovingPlatform>();
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // Waypoints are root objects; as children they would move along with the platform.
        Object* w = CreateObject(name + "_Waypoint" + std::to_string(i));
        w->SetPosition(waypoints[i]);
        p->Positions.push_back(Ref<Object>(w));
    }
}

}  // namespace

void BuildWorldScene(Scene&) {
    Object* sun = CreateObject("Sun");
    sun->SetRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<DirectionalLight>()->ambient = 0.45f;

    scene::BuildScenery();
    PlayerController* player = BuildPlayer({0, 0.05f, 0});
    Object* invObj = CreateObject("Inventory");
    auto* inventory = invObj->AddComponent<Inventory>();
    // Has to be set before BuildHud, which makes one slot on screen for each.
    inventory->SlotCount = 5;
    player->Inventory = Ref<Inventory>(inventory);

    Object* gm = CreateObject("GameManager");
    gm->AddComponent<GameManager>()->Player = Ref<PlayerController>(player);

    BuildItems();
    BuildCrate({1.8f, 0.5f, 5.2f});
    BuildDamageZone("Lava", {-7, 0, -1}, {3, 0, 3}, true, 1, Color::Hex(0xff4d00));
    BuildDamageZone("Spikes", {4, 0, -9}, {2.4f, 0, 2.4f}, false, 10, Color::Hex(0xced4da));
    // At z = 8.6 the ferry's edge is at 9.7, just short of the landing's at 9.75, and its top at
    // 0.4 leaves a step of 0.2 up.
    BuildPlatform("Ferry", {{8, 0.2f, 2}, {8, 0.2f, 8.6f}}, Color::Hex(0x00b4d8));
    // At the upper stop the top is at 2.8 + 0.2 = 3, level with the tower, across a gap of 0.1.
    BuildPlatform("Lift", {{-8.3f, 0.2f, 10}, {-8.3f, 2.8f, 10}}, Color::Hex(0xf15bb5));

    Object* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition(player->gameObject()->position() + Vec3{0, 2.8f, -7.6f});  // low enough to see the sky
    auto* c = cam->AddComponent<Camera>();
    c->orthographic = false;
    c->fieldOfView = 60;
    c->backgroundColor = Color::Hex(0x8ecae6);
    cam->SetRotation(Quat::LookRotation(player->gameObject()->position() - cam->position()));
    auto* follow = cam->AddComponent<PlayerFollow>();
    follow->PlayerTransform = Ref<Object>(player->gameObject());
    follow->Look = Ref<TouchLook>(cam->AddComponent<TouchLook>());

    // Comes last because BuildHud needs the finished player and inventory.
    player->Hud = Ref<HUD>(scene::BuildHud(player, inventory));
}

}  // namespace sandbox
