/*
 * Builds scene objects from template files in the test data folder and checks the resulting tree,
 * the errors logged for bad templates and the handling of unknown components. The fixture points
 * the global asset root at that folder, registers TreeWatcher under the name the templates use and
 * empties the scene, so each test starts from a known state. TreeWatcher records what it sees in
 * its creation hook, and the tests read that record after Instantiate returns.
 */
#include "engine/scene/TemplateLibrary.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Sees the whole copied tree in its creation hook.
struct TreeWatcher : Behaviour {
    int speed = 0;
    std::string label;
    size_t childrenAtAwake = 0;
    bool sawSibling = false;
    void ApplySettings(const ComponentSettings& s) override {
        ReadSetting(s, "speed", speed);
        ReadSetting(s, "label", label);
    }
    void Awake() override {
        childrenAtAwake = Object().Children().size();
        sawSibling = Object().GetComponentInChildren<TreeWatcher>() != nullptr;
    }
};

class TemplateLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = Assets::Root();
        Assets::SetRoot(std::string(QUORBEL_TEST_DATA_DIR) + "/scene");
        // The cache is emptied after the root changes and again before it is restored, so a
        // template loaded under one root is not served under the other.
        TemplateLibrary::Get().ClearCache();
        ComponentRegistry::Get().Register<TreeWatcher>("TreeWatcher");
        Scene::Get().Clear();
    }
    void TearDown() override {
        Scene::Get().Clear();
        TemplateLibrary::Get().ClearCache();
        Assets::SetRoot(savedRoot);
    }
    std::string savedRoot;
};

}  // namespace

TEST_F(TemplateLibraryTest, CopiesTreeTransformActiveStateAndSettings) {
    SceneObject* a = TemplateLibrary::Get().Instantiate("Prefabs/Sample");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Sample");
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->transform.localPosition, Vec3(10, 20, 5));
    EXPECT_FLOAT_EQ(a->transform.localRotation, 45);
    EXPECT_EQ(a->transform.localScale, Vec3(2, 2, 1));
    ASSERT_EQ(a->Children().size(), 2u);
    EXPECT_EQ(a->Children()[0]->name, "Left");
    EXPECT_FALSE(a->Children()[1]->ActiveSelf());

    auto* w = a->GetComponent<TreeWatcher>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->speed, 7);
    EXPECT_EQ(w->label, "hello");
    // The creation hook ran after the children existed.
    EXPECT_EQ(w->childrenAtAwake, 2u);

    // A second copy is independent.
    SceneObject* b = TemplateLibrary::Get().Instantiate("Prefabs/Sample");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    b->transform.localPosition.x = 99;
    EXPECT_EQ(a->transform.localPosition.x, 10);
}

TEST_F(TemplateLibraryTest, MissingOrBrokenTemplateLogsOneErrorNamingThePath) {
    // The capture lives for one path, so the count of one error belongs to that path alone.
    for (const char* path : {"Prefabs/DoesNotExist", "Prefabs/Broken", "Prefabs/TooDeep", "../escape"}) {
        Log::Capture capture;
        EXPECT_EQ(TemplateLibrary::Get().Instantiate(path), nullptr) << path;
        ASSERT_EQ(capture.Errors().size(), 1u) << path;
        EXPECT_NE(capture.Errors()[0].find(path), std::string::npos);
    }
    // The scene was empty after SetUp, so zero means that the four failures left no partly built
    // objects behind.
    EXPECT_EQ(Scene::Get().ObjectCount(), 0u);
}

TEST_F(TemplateLibraryTest, UnknownComponentIsSkippedWithOneError) {
    Log::Capture capture;
    SceneObject* o = TemplateLibrary::Get().Instantiate("Prefabs/UnknownComponent");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(capture.Errors().size(), 1u);
    // Skipping the unknown component must not cost the object its known ones.
    EXPECT_NE(o->GetComponent<TreeWatcher>(), nullptr);
}
