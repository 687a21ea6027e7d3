// Lifecycle order, deferred destruction and weak references.
#include <gtest/gtest.h>
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "support/harness.h"

using namespace engine;

namespace {
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Behaviour {
 public:
    std::string tag_ = "r";
    int value = 0;
    int seenValueAtStart = -1;
    void Visit(Inspector& v) override { FIELD(value); }
    void Awake() override { g_calls->push_back(tag_ + ":Awake"); }
    void OnEnable() override { g_calls->push_back(tag_ + ":OnEnable"); }
    void Start() override {
        seenValueAtStart = value;
        g_calls->push_back(tag_ + ":Start");
    }
    void Update() override { g_calls->push_back(tag_ + ":Update"); }
    void LateUpdate() override { g_calls->push_back(tag_ + ":LateUpdate"); }
    void OnDisable() override { g_calls->push_back(tag_ + ":OnDisable"); }
    void OnDestroy() override { g_calls->push_back(tag_ + ":OnDestroy"); }
};

// Clones a recorder during its Update and sets a field on the clone.
class Spawner : public Behaviour {
 public:
    TemplateRef pref;
    Ref<Object> made;
    void Update() override {
        if (made) return;
        made = Instantiate(pref, {1, 2, 0});
        made->GetComponent<Recorder>()->value = 42;
    }
};

class LifecycleTest : public ::testing::Test {
 protected:
    std::vector<std::string> calls;
    void SetUp() override {
        harness::Reset();
        g_calls = &calls;
    }
    void TearDown() override {
        World::Get().Reset();
        g_calls = nullptr;
    }
};
}  // namespace

TEST_F(LifecycleTest, OrderOfCallsAcrossFrames) {
    Object* o = CreateObject("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    harness::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
    calls.clear();
    o->SetActive(false);
    harness::Step();
    o->SetActive(true);
    Destroy(o);
    harness::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable", "r:OnEnable", "r:Update", "r:LateUpdate", "r:OnDisable",
                                               "r:OnDestroy"}));
}

TEST_F(LifecycleTest, CloneMadeDuringAFrameStartsAfterItsFieldsAreSet) {
    auto recorderPref = MakeTemplate("Rec", [](Object& root) { root.AddComponent<Recorder>()->tag_ = "clone"; });
    Object* s = CreateObject("Spawner");
    s->AddComponent<Spawner>()->pref = recorderPref;
    harness::Step();  // Start of the spawner; its Update clones
    Spawner* sp = s->GetComponent<Spawner>();
    ASSERT_TRUE(sp->made);
    EXPECT_EQ(sp->made->name, "Rec(Clone)");
    EXPECT_EQ(sp->made->position(), (Vec3{1, 2, 0}));
    auto* rec = sp->made->GetComponent<Recorder>();
    EXPECT_FALSE(rec->started());  // no Start or Update in the frame that made it
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "clone:Update"), 0);
    harness::Step();
    EXPECT_EQ(rec->seenValueAtStart, 42);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "clone:Update"), 1);
}

TEST_F(LifecycleTest, TemplateBuildsOwnObjectsPerClone) {
    auto pref = MakeTemplate("Pair", [](Object& root) {
        root.AddComponent<Recorder>();
        CreateObject("Child", &root)->AddComponent<Recorder>();
    });
    Object* a = Instantiate(pref, {});
    Object* b = Instantiate(pref, {});
    ASSERT_EQ(a->childCount(), 1);
    ASSERT_EQ(b->childCount(), 1);
    EXPECT_NE(a->GetChild(0), b->GetChild(0));
    a->GetComponent<Recorder>()->value = 5;
    EXPECT_EQ(b->GetComponent<Recorder>()->value, 0);
    // Awake of both objects of a clone runs after the build.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:Awake"), 4);
}

TEST_F(LifecycleTest, DestroyedObjectAnswersUntilTheFrameEnds) {
    // A finder sees the victim during the frame it was destroyed, not after.
    struct Finder : Behaviour {
        std::vector<bool> seen;
        std::string name;
        void LateUpdate() override { seen.push_back(FindObjectByName(name) != nullptr); }
    };
    struct Killer : Behaviour {
        Ref<Object> victim;
        void Update() override {
            if (victim) Destroy(victim.get());
        }
    };
    Object* victim = CreateObject("Victim");
    victim->AddComponent<Recorder>();
    Ref<Object> ref(victim);
    Ref<Recorder> cref(victim->GetComponent<Recorder>());
    std::vector<Ref<Object>> list{ref, CreateObject("Other")};
    auto* f = CreateObject("F")->AddComponent<Finder>();
    f->name = "Victim";
    harness::Step();
    auto* k = CreateObject("K")->AddComponent<Killer>();
    k->victim = victim;
    EXPECT_TRUE(ref != nullptr);
    harness::Step();  // K destroys in its Update; F still finds the victim in LateUpdate
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(cref == nullptr);
    EXPECT_EQ(f->seen, (std::vector<bool>{true, true}));
    harness::Step();
    EXPECT_FALSE(f->seen.back());
    RemoveNone(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->name, "Other");
}

TEST_F(LifecycleTest, DelayedDestroyAndChildrenGoWithParent) {
    Object* p = CreateObject("P");
    Object* c = CreateObject("C", p);
    Ref<Object> rp(p), rc(c);
    Destroy(p, 0.5f);
    harness::Step(29);
    EXPECT_TRUE(rp != nullptr);
    harness::Step(1);
    EXPECT_TRUE(rp == nullptr);
    EXPECT_TRUE(rc == nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivated) {
    Object* p = CreateObject("P");
    p->SetActive(false);
    CreateObject("C", p)->AddComponent<Recorder>();
    harness::Step();
    EXPECT_TRUE(calls.empty());
    p->SetActive(true);
    harness::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, TransformHierarchy) {
    Object* p = CreateObject("P");
    p->SetPosition({1, 0, 0});
    p->SetLocalScale({2, 2, 2});
    p->SetRotation(Quat::AngleAxis(90, {0, 0, 1}));
    Object* c = CreateObject("C", p);
    c->SetLocalPosition({1, 0, 0});
    Vec3 w = c->position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    c->SetParent(nullptr);  // keeps its world place
    EXPECT_NEAR(c->position().y, 2, 1e-5);
    EXPECT_NEAR(c->lossyScale().x, 2, 1e-5);
    c->SetParent(p);
    EXPECT_NEAR(c->localPosition().x, 1, 1e-5);
    EXPECT_EQ(p->Find("C"), c);
}

TEST_F(LifecycleTest, ChildAndParentDestroyedInOneFrameGoOnce) {
    Object* p = CreateObject("P");
    p->AddComponent<Recorder>()->tag_ = "p";
    Object* c = CreateObject("C", p);
    c->AddComponent<Recorder>()->tag_ = "c";
    harness::Step();
    calls.clear();
    Destroy(c);  // queued on its own first...
    Destroy(p);  // ...then again with its parent
    harness::Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c:OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p:OnDestroy"), 1);
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

namespace {
class Plain : public Component {};
class Marked : public Component {};
class MarkedMore : public Marked {};
}  // namespace

// A lookup gives the first component of the type that is not being
// destroyed, however the components came and went since the last lookup.
TEST_F(LifecycleTest, ComponentLookupsFollowAddsAndRemovals) {
    Object* o = CreateObject("Holder");
    o->AddComponent<Plain>();
    EXPECT_EQ(o->GetComponent<Marked>(), nullptr);
    auto* first = o->AddComponent<Marked>();
    EXPECT_EQ(o->GetComponent<Marked>(), first) << "added after a lookup that found none";
    auto* second = o->AddComponent<MarkedMore>();
    EXPECT_EQ(o->GetComponent<Marked>(), first);
    EXPECT_EQ(o->GetComponent<MarkedMore>(), second) << "another type asked of the same object";
    EXPECT_EQ(o->GetComponent<Marked>(), first);
    Destroy(first);
    EXPECT_EQ(o->GetComponent<Marked>(), second) << "the one found is being destroyed";
    harness::Step();
    EXPECT_EQ(o->GetComponent<Marked>(), second);
    EXPECT_NE(o->GetComponent<Plain>(), nullptr);
    Destroy(second);
    EXPECT_EQ(o->GetComponent<Marked>(), nullptr);
    harness::Step();
    EXPECT_EQ(o->GetComponent<MarkedMore>(), nullptr);
    auto* third = o->AddComponent<MarkedMore>();
    EXPECT_EQ(o->GetComponent<Marked>(), third);
}

// A search of the whole world follows every change that can change its answer.
TEST_F(LifecycleTest, FindingOneOfATypeFollowsTheWorld) {
    EXPECT_EQ(FindObjectOfType<Marked>(), nullptr);
    Object* a = CreateObject("A");
    auto* first = a->AddComponent<Marked>();
    EXPECT_EQ(FindObjectOfType<Marked>(), first) << "added after a search that found none";
    Object* b = CreateObject("B");
    auto* second = b->AddComponent<MarkedMore>();
    EXPECT_EQ(FindObjectOfType<Marked>(), first);
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marked>(), second) << "its object switched off";
    EXPECT_EQ(FindObjectOfType<Marked>(true), first) << "asked with inactive ones";
    a->SetActive(true);
    first->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Marked>(), second) << "disabled";
    first->SetEnabled(true);
    EXPECT_EQ(FindObjectOfType<Marked>(), first);
    Destroy(a);
    harness::Step();
    EXPECT_EQ(FindObjectOfType<Marked>(), second) << "destroyed";
    World::Get().Reset();
    EXPECT_EQ(FindObjectOfType<Marked>(), nullptr) << "after a reset";
}

namespace {
// Only a late update: it must still get one, whatever the update lists hold.
class LateOnly : public Behaviour {
 public:
    void LateUpdate() override { g_calls->push_back("late"); }
};
}  // namespace

// Each pass calls the behaviours in the order the world keeps them: creation
// order, except that a component removed on its own hands its place to the
// last one. Removals, lone component removals and behaviours without an
// update of their own all keep that order.
TEST_F(LifecycleTest, PassesKeepTheWorldsOrderThroughRemovals) {
    std::vector<Object*> objs;
    for (const char* tag : {"a", "b", "c", "d", "e"}) {
        Object* o = CreateObject(tag);
        o->AddComponent<Recorder>()->tag_ = tag;
        objs.push_back(o);
    }
    CreateObject("L")->AddComponent<LateOnly>();
    harness::Step();
    auto updates = [&] {
        std::vector<std::string> u;
        for (auto& c : calls)
            if (c.ends_with(":Update") || c == "late") u.push_back(c);
        calls.clear();
        return u;
    };
    updates();
    harness::Step();
    EXPECT_EQ(updates(),
              (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "d:Update", "e:Update", "late"}));

    objs[3]->AddComponent<Recorder>()->tag_ = "d2";  // a second behaviour on an object, last of all
    Destroy(objs[2]->GetComponent<Recorder>());      // a lone component: the last behaviour takes its place
    Destroy(objs[1]);                                // a whole object
    harness::Step();
    updates();
    harness::Step();
    EXPECT_EQ(updates(), (std::vector<std::string>{"a:Update", "d2:Update", "d:Update", "e:Update", "late"}));
    EXPECT_EQ(World::Get().behaviours().size(), 5u);
}

// Copies, moves and assignments of references share one answer about their
// object, before and after it goes, and outlive it safely in any order.
TEST_F(LifecycleTest, ReferencesCopiedMovedAndAssignedAgreeAfterTheObjectGoes) {
    Object* o = CreateObject("O");
    Object* other = CreateObject("Other");
    Ref<Object> a(o);
    Ref<Object> copy(a);
    Ref<Object> moved(std::move(copy));
    Ref<Object> assigned = other;
    assigned = a;
    Ref<Object> self(o);
    Ref<Object>& alias = self;
    self = alias;  // assigned to itself
    Ref<Object> emptied(o);
    emptied = Ref<Object>();
    std::vector<Ref<Object>> many(50, a);
    many.erase(many.begin(), many.begin() + 20);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(emptied, nullptr);
    for (const Ref<Object>* r : {&a, &moved, &assigned, &self, &many.front()}) EXPECT_EQ(r->get(), o);
    Destroy(o);
    harness::Step();
    for (const Ref<Object>* r : {&a, &moved, &assigned, &self, &many.back()}) EXPECT_EQ(*r, nullptr);
    a.reset();
    many.clear();
    Ref<Object> late(moved);
    EXPECT_EQ(late, nullptr);
    EXPECT_EQ(Ref<Object>(other)->name, "Other");
}
