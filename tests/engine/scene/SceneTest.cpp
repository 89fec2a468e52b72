/*
 * Exercises Scene and its objects through whole frames: Update runs the behaviours, Destroy just
 * marks, and EndFrame removes what is marked. The scene is a singleton, so the fixture clears it
 * around each test. Probes write their hooks into the fixture's journal, which lets a test compare
 * the exact order of calls. Handles and Ref are used where an object may be gone after EndFrame,
 * since they can still be asked whether it exists.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every hook into a shared journal.
struct Probe : Behaviour {
    // Not owned. While it is null the probe counts its updates but writes nothing; an Awake that
    // runs inside AddComponent finds it null, since AddProbe sets it afterwards.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    int updates = 0;
    void Awake() override {
        if (journal) journal->push_back("awake " + tag);
    }
    void Update(float) override {
        ++updates;
        if (journal) journal->push_back("update " + tag);
    }
    void OnDestroy() override {
        if (journal) journal->push_back("destroy " + tag);
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::Get().Clear(); }
    // Runs before the fixture's members are destroyed, so a hook called by Clear still finds the
    // journal alive. Left to the next SetUp, probes would point to a dead journal.
    void TearDown() override { Scene::Get().Clear(); }
    Scene& scene = Scene::Get();

    Probe* AddProbe(SceneObject* o, std::string tag) {
        auto* p = o->AddComponent<Probe>();
        p->journal = &journal;
        p->tag = std::move(tag);
        return p;
    }
    std::vector<std::string> journal;
};

} // namespace

TEST_F(SceneTest, WorldTransformComposesPositionRotationScaleAndDepth) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->transform.localPosition = {100, 50, 10};
    parent->transform.localRotation = 90;
    parent->transform.localScale = {2, 3, 0.5f};
    SceneObject* child = scene.CreateObject("child", parent);
    child->transform.localPosition = {10, 0, -4};

    Vec3 p = child->WorldPosition();
    // Rotated 90 degrees: local +x points to world +y; scaled by 2 first.
    EXPECT_NEAR(p.x, 100, 1e-3);
    // 10 * 2 = 20 along x turns into 20 along y, and 50 + 20 = 70.
    EXPECT_NEAR(p.y, 70, 1e-3);
    // Depth: parent z plus child z times the parent's z scale.
    EXPECT_NEAR(p.z, 8, 1e-5);

    // Zero and negative scales compose too.
    parent->transform.localRotation = 0;
    parent->transform.localScale = {-1, 0, 1};
    child->transform.localPosition = {10, 20, 0};
    p = child->WorldPosition();
    // 100 + 10 * -1 = 90, and the zero scale folds y onto the parent: 50 + 20 * 0 = 50.
    EXPECT_NEAR(p.x, 90, 1e-4);
    EXPECT_NEAR(p.y, 50, 1e-4);
}

TEST_F(SceneTest, SetParentKeepingWorldPlacement) {
    SceneObject* a = scene.CreateObject("a");
    a->transform.localPosition = {30, 40, 5};
    a->transform.localScale = {2, 2, 1};
    SceneObject* b = scene.CreateObject("b");
    b->transform.localPosition = {50, 60, 1};
    // Keeping the world placement means a new local one: (50 - 30) / 2 = 10, (60 - 40) / 2 = 10
    // and depth (1 - 5) / 1 = -4.
    b->SetParent(a, true);
    Vec3 p = b->WorldPosition();
    EXPECT_NEAR(p.x, 50, 1e-3);
    EXPECT_NEAR(p.y, 60, 1e-3);
    EXPECT_NEAR(p.z, 1, 1e-5);
    EXPECT_EQ(b->Parent(), a);
    // An object cannot become its own ancestor.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(SceneTest, UpdatesRunInCreationOrderAndSkipInactiveSubtrees) {
    SceneObject* root = scene.CreateObject("root");
    SceneObject* child = scene.CreateObject("child", root);
    SceneObject* other = scene.CreateObject("other");
    // Probes are added in the reverse order of their objects, so the expected journal shows that
    // updates follow the creation of components, not of objects or the tree.
    AddProbe(other, "other");
    AddProbe(child, "child");
    Probe* disabled = AddProbe(root, "root");
    journal.clear();

    scene.Update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update other", "update child", "update root"}));

    journal.clear();
    root->SetActive(false);
    scene.Update(0.016f);
    EXPECT_EQ(journal, std::vector<std::string>{"update other"});
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    journal.clear();
    root->SetActive(true);
    // Switching off one component leaves its object active, so the child below still updates.
    disabled->enabled = false;
    scene.Update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update other", "update child"}));
}

TEST_F(SceneTest, TheFrameTimeOfTheLastUpdateStaysReadableUntilTheNext) {
    EXPECT_FLOAT_EQ(scene.DeltaTime(), 0);
    scene.Update(0.025f);
    scene.EndFrame();
    EXPECT_FLOAT_EQ(scene.DeltaTime(), 0.025f);
    scene.Update(0.5f);
    EXPECT_FLOAT_EQ(scene.DeltaTime(), 0.5f);
    scene.Clear();
    EXPECT_FLOAT_EQ(scene.DeltaTime(), 0);
}

TEST_F(SceneTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        Probe* spawned = nullptr;
        void Update(float) override {
            // Creates its object once, in the middle of the scene's update pass; the new probe
            // must not join that pass, so its count is 0 until the second Update.
            if (!spawned) spawned = Scene::Get().CreateObject("late")->AddComponent<Probe>();
        }
    };
    auto* spawner = scene.CreateObject("s")->AddComponent<Spawner>();
    scene.Update(0.016f);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->updates, 0);
    scene.Update(0.016f);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST_F(SceneTest, DestructionWaitsForEndOfFrameAndTakesChildren) {
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", parent);
    AddProbe(parent, "parent");
    Probe* childProbe = AddProbe(child, "child");
    ObjectHandle hp = parent->Handle(), hc = child->Handle();
    Ref<Probe> ref(childProbe);
    journal.clear();

    parent->Destroy();
    // Still there within the frame, but no longer updated.
    EXPECT_TRUE(hp.IsValid());
    EXPECT_TRUE(hc.IsValid());
    EXPECT_TRUE(child->IsDestroyPending());
    scene.Update(0.016f);
    EXPECT_TRUE(journal.empty());

    scene.EndFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy parent", "destroy child"}));
    EXPECT_FALSE(hp.IsValid());
    EXPECT_FALSE(hc.IsValid());
    EXPECT_EQ(hc.Get(), nullptr);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);

    // A reused slot does not revive the old handle.
    SceneObject* fresh = scene.CreateObject("fresh");
    // Both slots are free, and either may be taken first. With the index in use again, the old
    // handles must tell by more than the index that their object is gone.
    EXPECT_EQ(fresh->Handle().Index() == hp.Index() || fresh->Handle().Index() == hc.Index(), true);
    EXPECT_FALSE(hp.IsValid());
    EXPECT_FALSE(hc.IsValid());
}

TEST_F(SceneTest, DestroyFromOwnUpdateAndFromDestructionHook) {
    struct SelfDestruct : Behaviour {
        ObjectHandle alsoKill;
        void Update(float) override { Object().Destroy(); }
        void OnDestroy() override {
            // Called during EndFrame, so that same EndFrame must also remove the victim marked
            // here; the object count of 0 below checks it.
            if (SceneObject* o = alsoKill.Get()) o->Destroy();
        }
    };
    SceneObject* victim = scene.CreateObject("victim");
    auto* s = scene.CreateObject("self")->AddComponent<SelfDestruct>();
    s->alsoKill = victim->Handle();
    ObjectHandle hv = victim->Handle();
    scene.Update(0.016f);
    scene.EndFrame();
    EXPECT_FALSE(hv.IsValid());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, ReparentingUnderDyingObjectDiesWithIt) {
    SceneObject* dying = scene.CreateObject("dying");
    dying->Destroy();
    SceneObject* newcomer = scene.CreateObject("newcomer");
    ObjectHandle h = newcomer->Handle();
    // The parent was marked before it had this child, so marking the children at the time of
    // Destroy is not enough by itself.
    newcomer->SetParent(dying);
    scene.EndFrame();
    EXPECT_FALSE(h.IsValid());
}

TEST_F(SceneTest, ComponentLookupByType) {
    struct Other : Behaviour {};
    SceneObject* root = scene.CreateObject("root");
    SceneObject* child = scene.CreateObject("child", root);
    Probe* p = AddProbe(child, "p");
    EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
    // A base type matches a derived component, while an unrelated behaviour type does not.
    EXPECT_EQ(child->GetComponent<Behaviour>(), p);
    EXPECT_EQ(child->GetComponent<Other>(), nullptr);
    EXPECT_EQ(root->FindChild("child"), child);
    EXPECT_EQ(scene.Find("child"), child);
}
