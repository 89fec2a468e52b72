/*
 * Exercises sprite caching against a real scene object: single sprites, whole sheets, and the two
 * atlases that load asynchronously. Each test starts from a cleared global scene with one freshly
 * initialised manager. The synchronous tests compare returned sprites with the manager's maps,
 * while the atlas test must run a frame before its flags change.
 */
#include "core/SpriteResourceManager.h"

#include <gtest/gtest.h>

#include "engine/resources/AsyncLoader.h"
#include "engine/scene/Scene.h"

namespace {

class SpriteResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Get().Clear();
        srm = engine::Scene::Get().CreateObject("srm")->AddComponent<SpriteResourceManager>();
        srm->Init();
    }
    void TearDown() override { engine::Scene::Get().Clear(); }

    // One engine frame: async completions, then the behaviours.
    void Frame() {
        engine::AsyncLoader::Get().Pump();
        engine::Scene::Get().Update(1.0f / 60);
        engine::Scene::Get().EndFrame();
    }

    // Raw pointer to a component created through the scene; SetUp renews it for each test.
    SpriteResourceManager* srm = nullptr;
};

} // namespace

TEST_F(SpriteResourceManagerTest, CachesHitsAndMisses) {
    engine::SpritePtr first = srm->Load("GFX/Demo/star");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(srm->Load("GFX/Demo/star"), first);

    EXPECT_EQ(srm->Load("GFX/No/such_sprite"), nullptr);
    // The miss is remembered, not retried.
    ASSERT_EQ(srm->resourceMap.count("GFX/No/such_sprite"), 1u);
    EXPECT_EQ(srm->resourceMap.at("GFX/No/such_sprite"), nullptr);

    // Delete must drop the key itself, so the next Load puts it back.
    srm->Delete("GFX/Demo/star");
    EXPECT_EQ(srm->resourceMap.count("GFX/Demo/star"), 0u);
    EXPECT_NE(srm->Load("GFX/Demo/star"), nullptr);
    EXPECT_EQ(srm->resourceMap.count("GFX/Demo/star"), 1u);
}

TEST_F(SpriteResourceManagerTest, SheetsAreCachedInOrder) {
    const auto& digits = srm->LoadAll("GFX/Demo/digits");
    // Fatal on mismatch, because indexes 0 and 4 are read next.
    ASSERT_EQ(digits.size(), 5u);
    EXPECT_EQ(digits[0]->name, "digits_0");
    EXPECT_EQ(digits[4]->name, "digits_4");
    // An empty result is cached too, so its key exists until DeleteAll.
    EXPECT_TRUE(srm->LoadAll("GFX/No/sheet").empty());
    EXPECT_EQ(srm->resourceMapMultiple.count("GFX/No/sheet"), 1u);
    srm->DeleteAll("GFX/No/sheet");
    EXPECT_EQ(srm->resourceMapMultiple.count("GFX/No/sheet"), 0u);
}

TEST_F(SpriteResourceManagerTest, AtlasFlagsRiseInALaterFrameEvenWithoutAnAtlas) {
    srm->LoadDishes();
    srm->LoadWeapons();
    EXPECT_FALSE(srm->dishesLoaded);
    EXPECT_FALSE(srm->weaponsLoaded);
    // A lookup before loading finishes yields null.
    EXPECT_EQ(srm->GetDish("anything"), nullptr);
    Frame();
    EXPECT_TRUE(srm->dishesLoaded);
    EXPECT_TRUE(srm->weaponsLoaded);
    EXPECT_EQ(srm->GetWeapon("no_such_weapon"), nullptr);
}
