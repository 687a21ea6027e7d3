// The work skipped while nothing changed: component lookups by class index,
// cached hierarchy activity, physics syncs and trigger passes that reuse
// what they saw, and a character controller's still move. Each case changes
// one thing after the engine has settled and checks the change is seen.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "engine/core/object_internal.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

using namespace engine;

namespace {

class Base : public Behaviour {};
class Derived : public Base {};
class Handler : public Behaviour, public PointerHandler {};

class TriggerLog : public Behaviour {
 public:
    std::vector<std::string> calls;
    void OnTriggerEnter2D(Collider2D* c) override { calls.push_back("enter:" + c->gameObject()->name); }
    void OnTriggerExit2D(Collider2D* c) override { calls.push_back("exit:" + c->gameObject()->name); }
    void OnTriggerEnter(Collider* c) override { calls.push_back("enter:" + c->gameObject()->name); }
    void OnTriggerExit(Collider* c) override { calls.push_back("exit:" + c->gameObject()->name); }
};

using Calls = std::vector<std::string>;

class Hover : public Behaviour, public PointerHandler {
 public:
    std::vector<std::string> events;
    void OnPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
};

class ChangeTrackingTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(); }

    static BoxCollider2D* Box2(const std::string& name, Vec2 pos, Vec2 size = {1, 1}) {
        Object* o = CreateObject(name);
        o->SetPosition(Vec3(pos, 0));
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    }
};

TEST_F(ChangeTrackingTest, LookupsByTypeFindBasesAndMixinsAndSkipOthers) {
    Object* o = CreateObject("O");
    auto* d = o->AddComponent<Derived>();
    auto* h = o->AddComponent<Handler>();
    // Asked twice: the second answer comes from the remembered verdict.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(o->GetComponent<Base>(), d);
        EXPECT_EQ(o->GetComponent<Derived>(), d);
        EXPECT_EQ(o->GetComponent<PointerHandler>(), static_cast<PointerHandler*>(h));
        EXPECT_EQ(o->GetComponent<Collider2D>(), nullptr);
        EXPECT_EQ(o->GetComponents<Behaviour>().size(), 2u);
        EXPECT_EQ(FindObjectOfType<Handler>(), h);
    }
    Destroy(d);
    EXPECT_EQ(o->GetComponent<Base>(), nullptr) << "a component waiting for destruction is not found";
}

TEST_F(ChangeTrackingTest, HierarchyActivityFollowsEveryChange) {
    Object* a = CreateObject("A");
    Object* b = CreateObject("B", a);
    Object* c = CreateObject("C", b);
    Object* other = CreateObject("Other");
    struct Step {
        std::function<void()> change;
        bool b, c;
    };
    const Step steps[] = {
        {[&] { a->SetActive(false); }, false, false},   {[&] { c->SetActive(false); }, false, false},
        {[&] { a->SetActive(true); }, true, false},     {[&] { c->SetActive(true); }, true, true},
        {[&] { other->SetActive(false); }, true, true}, {[&] { b->SetParent(other); }, false, false},
        {[&] { other->SetActive(true); }, true, true},  {[&] { b->SetActive(false); }, false, false},
        {[&] { c->SetParent(a); }, false, true},
    };
    int i = 0;
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(b->activeInHierarchy(), s.b) << "step " << i;
        EXPECT_EQ(c->activeInHierarchy(), s.c) << "step " << i;
        ++i;
    }
    Object* child = CreateObject("Late", b);
    EXPECT_FALSE(child->activeInHierarchy()) << "created under an inactive parent";
}

TEST_F(ChangeTrackingTest, SettledQueriesSeeEveryLaterChange) {
    auto* box = Box2("Box", {0, 0});
    harness::Step(3);
    auto found = [] { return Physics2D::OverlapPoint({0.8f, 0}) != nullptr; };
    EXPECT_FALSE(found());
    box->size = {2, 1};
    EXPECT_TRUE(found()) << "a whole new size at once";
    box->size = {1, 1};
    harness::Step();
    EXPECT_FALSE(found());
    box->size.x = 2;
    EXPECT_TRUE(found()) << "a part alone";
    harness::Step();
    EXPECT_TRUE(found());
    box->gameObject()->SetPosition({5, 0, 0});
    EXPECT_FALSE(found()) << "moved away";
    box->gameObject()->SetPosition({0, 0, 0});
    Object* holder = CreateObject("Holder");
    box->gameObject()->SetParent(holder);
    holder->SetPosition({10, 0, 0});
    EXPECT_FALSE(found()) << "carried away by a new parent";
    const uint64_t v = Physics2D::StateVersion();
    EXPECT_EQ(Physics2D::StateVersion(), v) << "nothing changed in between";
    holder->SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::StateVersion(), v) << "set to where it was: no change";
    holder->SetPosition({0, 0, 0});
    EXPECT_NE(Physics2D::StateVersion(), v);
}

TEST_F(ChangeTrackingTest, TriggerPairsFollowMovesAmongManyStillColliders) {
    // A row of still colliders beside a still trigger: the passes reuse
    // their tests while only the mover changes.
    auto* area = Box2("Area", {0, 0}, {3, 1});
    area->isTrigger = true;
    auto* log = area->gameObject()->AddComponent<TriggerLog>();
    for (int i = 0; i < 6; ++i) Box2("Still" + std::to_string(i), {-5.0f + 2.0f * static_cast<float>(i), 3});
    auto* mover = Box2("Mover", {-6, 0}, {0.5f, 0.5f});
    harness::Step(3);
    EXPECT_EQ(log->calls, Calls{});
    const float path[] = {-3, -1.6f, 0, 1.6f, 3, 6};
    for (float x : path) {
        mover->gameObject()->SetPosition({x, 0, 0});
        harness::Step(2);
    }
    EXPECT_EQ(log->calls, (Calls{"enter:Mover", "exit:Mover"}));
    // A still collider made to reach into the area, then one removed while inside.
    auto* still = Box2("Grower", {0, 3});
    harness::Step(2);
    still->size = {1, 6};
    harness::Step(2);
    Destroy(still->gameObject());
    harness::Step(2);
    EXPECT_EQ(log->calls, (Calls{"enter:Mover", "exit:Mover", "enter:Grower", "exit:Grower"}));

    // Several changes between two passes: two colliders moved in against
    // their creation order enter in creation order; one moved in and then
    // switched off and on again counts once; one moved in and destroyed in
    // the same frame is inside until the frame's end.
    log->calls.clear();
    auto* first = Box2("First", {-6, 2});
    auto* second = Box2("Second", {6, 2});
    auto* flicker = Box2("Flicker", {-6, -2});
    auto* gone = Box2("Gone", {6, -2});
    harness::Step(2);
    ASSERT_EQ(log->calls, Calls{});
    second->gameObject()->SetPosition({0.5f, 0, 0});
    first->gameObject()->SetPosition({-0.5f, 0, 0});
    flicker->gameObject()->SetPosition({1, 0, 0});
    (void)Physics2D::StateVersion();
    flicker->gameObject()->SetActive(false);
    flicker->gameObject()->SetActive(true);
    gone->gameObject()->SetPosition({-1, 0, 0});
    (void)Physics2D::StateVersion();
    Destroy(gone->gameObject());
    harness::Step();
    EXPECT_EQ(log->calls, (Calls{"enter:First", "enter:Second", "enter:Flicker", "enter:Gone", "exit:Gone"}));
    harness::Step(2);
    EXPECT_EQ(log->calls.size(), 5u) << "nothing more while they stay";
}

TEST_F(ChangeTrackingTest, StillControllerNoticesTheFloorGoing) {
    Object* floor = CreateObject("Floor");
    floor->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    Object* p = CreateObject("Player");
    p->SetPosition({0, 0.02f, 0});
    auto* cc = p->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    auto* hook = p->AddComponent<harness::FrameHook>();
    hook->update = [cc] { cc->Move({0, -0.1f, 0}); };
    harness::Step(30);
    ASSERT_TRUE(cc->isGrounded());
    const float rest = p->position().y;
    harness::Step(10);
    EXPECT_EQ(p->position().y, rest) << "standing still";
    // A box far away moving changes nothing; the floor moving down does.
    Object* far = CreateObject("Far");
    far->AddComponent<BoxCollider>();
    far->SetPosition({50, 0, 0});
    harness::Step(5);
    EXPECT_EQ(p->position().y, rest);
    floor->SetPosition({0, -3, 0});
    harness::Step(5);
    EXPECT_LT(p->position().y, rest) << "falls once the floor has gone";
}

TEST_F(ChangeTrackingTest, RestingPointerSeesTheInterfaceChangeUnderIt) {
    Object* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* el = CreateObject("El", canvas);
    el->AddComponent<UIRect>()->Size({200, 200});
    el->AddComponent<Image>();
    auto* h = el->AddComponent<Hover>();
    Input::PointerMove({360, 640});
    harness::Step(3);
    EXPECT_EQ(h->events, (std::vector<std::string>{"enter"}));
    EXPECT_TRUE(ui::PointerOverUI());
    el->SetLocalPosition({400, 0, 0});  // moved from under the resting pointer
    harness::Step(2);
    EXPECT_EQ(h->events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_FALSE(ui::PointerOverUI());
    el->SetLocalPosition({0, 0, 0});
    harness::Step();
    EXPECT_EQ(h->events, (std::vector<std::string>{"enter", "exit", "enter"}));
    EXPECT_TRUE(ui::PointerOverUI());
    el->SetActive(false);  // an inactive element hears nothing, but is no longer under the pointer
    harness::Step();
    EXPECT_FALSE(ui::PointerOverUI());
}

// While the pointer is held, the targets kept from an earlier frame follow
// the fields that change no version: the order of two canvases, an
// element's width assigned alone, whether its image takes the pointer.
TEST_F(ChangeTrackingTest, HeldPointerSeesPlainFieldsOfTheInterfaceChange) {
    Object* low = CreateObject("Low");
    low->AddComponent<Canvas>()->sortingOrder = 0;
    Object* under = CreateObject("Under", low);
    under->AddComponent<UIRect>()->Size({200, 200});
    under->AddComponent<Image>();
    Object* high = CreateObject("High");
    auto* highCanvas = high->AddComponent<Canvas>();
    highCanvas->sortingOrder = 1;
    Object* el = CreateObject("El", high);
    auto* rect = el->AddComponent<UIRect>();
    rect->Size({400, 200});
    el->SetLocalPosition({150, 0, 0});  // still over the middle of the screen
    auto* image = el->AddComponent<Image>();
    auto* h = el->AddComponent<Hover>();
    Input::PointerMove({360, 640});
    Input::ButtonDown(0);
    harness::Step(2);
    ASSERT_EQ(h->events, (std::vector<std::string>{"enter"}));
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* event;
    };
    const Case cases[] = {
        {"its canvas drawn below the other", [&] { highCanvas->sortingOrder = -1; }, "exit"},
        {"and above again", [&] { highCanvas->sortingOrder = 1; }, "enter"},
        {"its width set alone, off the pointer", [&] { rect->sizeDelta.x = 100; }, "exit"},
        {"and back", [&] { rect->sizeDelta.x = 400; }, "enter"},
        {"its image no target", [&] { image->raycastTarget = false; }, "exit"},
        {"and a target again", [&] { image->raycastTarget = true; }, "enter"},
    };
    for (const Case& c : cases) {
        const size_t before = h->events.size();
        c.change();
        harness::Step();
        ASSERT_EQ(h->events.size(), before + 1) << c.what;
        EXPECT_EQ(h->events.back(), c.event) << c.what;
    }
    Input::ButtonUp(0);
    harness::Step();
}

}  // namespace

// Readers of the moved objects, each at its own clock, interleaved with moves
// of objects old and new, parents and children, and the log emptied now and
// then: each read names exactly the objects that moved (or whose ancestor
// moved) since that reader's last look.
TEST_F(ChangeTrackingTest, MovedSinceNamesEveryMoveForEveryReader) {
    std::vector<Object*> objs;
    for (int i = 0; i < 12; ++i)
        objs.push_back(CreateObject(fmt::format("O{}", i), i % 3 == 2 ? objs.back() : nullptr));
    uint64_t seed = 7;
    auto next = [&seed](uint64_t n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 33) % n;
    };
    uint64_t since[3] = {0, 0, 0};
    for (int round = 0; round < 400; ++round) {
        for (uint64_t k = next(4); k > 0; --k) {
            Object* o = objs[next(objs.size())];
            o->SetLocalPosition(o->localPosition() + Vec3{1, 0, 0});
        }
        if (next(40) == 0) detail::ClearTouchLog();
        if (next(25) == 0) objs.push_back(CreateObject("New"));
        const int r = static_cast<int>(next(3));
        std::vector<Object*> seen, want;
        World::Get().ForEachMovedSince(since[r], [&](Object* o) { seen.push_back(o); });
        for (Object* o : objs)
            if (o->transformVersion() > since[r]) want.push_back(o);
        std::sort(seen.begin(), seen.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(seen, want) << "round " << round << ", reader " << r;
        since[r] = Object::transformClock();
    }
}

// Readers of different kinds (the 2D and the 3D world each have their own)
// walk the same log: none of them takes an object for one it has already
// seen because another reader saw it.
TEST_F(ChangeTrackingTest, MovedSinceReadersOfEveryKindSeeEveryMove) {
    Object* a = CreateObject("A");
    Object* b = CreateObject("B", a);
    uint64_t first = Object::transformClock(), second = first;
    for (int round = 0; round < 3; ++round) {
        a->SetLocalPosition(a->localPosition() + Vec3{1, 0, 0});
        std::vector<Object*> one, two;
        World::Get().ForEachMovedSince(first, [&](Object* o) { one.push_back(o); });
        World::Get().ForEachMovedSince(second, [&two](Object* o) { two.push_back(o); }, false);
        std::sort(one.begin(), one.end());
        std::sort(two.begin(), two.end());
        std::vector<Object*> want{a, b};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(one, want) << "round " << round;
        EXPECT_EQ(two, want) << "round " << round;
        first = second = Object::transformClock();
    }
}

// The walk for move watchers (colliders), through moves, new parents,
// colliders coming and going and objects destroyed: each read names exactly
// the moved objects that carry a collider or have one below them.
TEST_F(ChangeTrackingTest, MovedSinceForWatchersFollowsTheColliders) {
    std::vector<Ref<Object>> objs;
    uint64_t seed = 11;
    auto next = [&seed](uint64_t n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 33) % n;
    };
    for (int i = 0; i < 16; ++i) {
        Object* parent = i > 0 && next(2) ? objs[next(objs.size())].get() : nullptr;
        Object* o = CreateObject(fmt::format("O{}", i), parent);
        if (next(3) == 0) o->AddComponent<BoxCollider2D>();
        objs.push_back(Ref<Object>(o));
    }
    uint64_t since = Object::transformClock();
    for (int round = 0; round < 300; ++round) {
        std::vector<Object*> live;
        for (auto& r : objs)
            if (r && !r->destroyPending()) live.push_back(r.get());
        ASSERT_FALSE(live.empty());
        auto any = [&] { return live[next(live.size())]; };
        switch (next(6)) {
            case 0: {
                Object* o = any();
                Object* p = next(3) ? any() : nullptr;
                o->SetParent(p == o ? nullptr : p, next(2) == 0);
                break;
            }
            case 1: any()->AddComponent<BoxCollider2D>(); break;
            case 2:
                if (auto* c = any()->GetComponent<BoxCollider2D>()) Destroy(c);
                break;
            case 3:
                if (live.size() > 4) Destroy(any());
                break;
            case 4: objs.push_back(Ref<Object>(CreateObject("N", next(2) ? any() : nullptr))); break;
            default: break;
        }
        for (uint64_t k = next(4); k > 0; --k) {
            Object* o = any();
            o->SetLocalPosition(o->localPosition() + Vec3{1, 0, 0});
        }
        if (next(5) == 0) harness::Step();  // destruction takes effect
        std::vector<Object*> seen, want;
        World::Get().ForEachMovedSince(since, [&](Object* o) { seen.push_back(o); }, true);
        for (auto& r : objs) {
            Object* o = r.get();
            if (!o || o->transformVersion() <= since) continue;
            // A collider removed this frame still counts until it is gone.
            if (!o->GetComponentsInChildren<Collider2D>(true).empty()) want.push_back(o);
        }
        std::sort(seen.begin(), seen.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(seen, want) << "round " << round;
        since = Object::transformClock();
    }
}

// The first active behaviour of a type, asked again after each change: new
// ones come after it; an earlier one woken (its object activated, moved out
// of an inactive parent, itself enabled) comes first; the answer disabled or
// destroyed gives the next.
TEST_F(ChangeTrackingTest, FindObjectOfTypeFollowsWhatComesFirst) {
    Object* shelf = CreateObject("Shelf");
    shelf->SetActive(false);
    Object* a = CreateObject("A");
    auto* ta = a->AddComponent<Base>();
    a->SetActive(false);
    Object* b = CreateObject("B", shelf);
    auto* tb = b->AddComponent<Derived>();
    auto* tc = CreateObject("C")->AddComponent<Base>();
    harness::Step();
    EXPECT_EQ(FindObjectOfType<Base>(), tc);
    CreateObject("D")->AddComponent<Base>();
    EXPECT_EQ(FindObjectOfType<Base>(), tc) << "a new one comes after";
    a->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Base>(), ta) << "an earlier object activated";
    ta->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Base>(), tc) << "the answer disabled";
    b->SetParent(nullptr);
    EXPECT_EQ(FindObjectOfType<Base>(), tb) << "out of an inactive parent";
    ta->SetEnabled(true);
    EXPECT_EQ(FindObjectOfType<Base>(), ta) << "an earlier one enabled";
    EXPECT_EQ(FindObjectOfType<Derived>(), tb);
    Destroy(a);
    harness::Step();
    EXPECT_EQ(FindObjectOfType<Base>(), tb) << "the answer destroyed";
    EXPECT_EQ(FindObjectOfType<Base>(true), tb);
}

// The world's list of components keeps the order they came in through
// components and objects freed, one batch after another.
TEST_F(ChangeTrackingTest, ComponentListKeepsItsOrderThroughFrees) {
    std::vector<Component*> made;
    for (int i = 0; i < 6; ++i) made.push_back(CreateObject(fmt::format("C{}", i))->AddComponent<Base>());
    auto ours = [&] {
        std::vector<Component*> v;
        for (Component* c : AllComponentsRaw())
            if (As<Base>(c)) v.push_back(c);
        return v;
    };
    Destroy(made[1]);
    Destroy(made[4]->gameObject());
    harness::Step();
    EXPECT_EQ(ours(), (std::vector<Component*>{made[0], made[2], made[3], made[5]}));
    Destroy(made[0]);
    harness::Step();
    Component* last = CreateObject("Last")->AddComponent<Base>();
    Destroy(made[3]->gameObject());
    harness::Step();
    EXPECT_EQ(ours(), (std::vector<Component*>{made[2], made[5], last}));
}
