/*
 * Checks a bar built from three tiles in a row, whose two end tiles keep a fixed width while the
 * middle one stretches to fill the rest. SetUp publishes the fixture's own game manager and puts
 * hand-made sheets into its sprite cache, which the bars made by Make then draw from. The tests
 * resize, recolour or switch a bar and read the result back from the tiles' transforms, renderers
 * and stored colours. One test loads a sheet from the asset folder instead, to see that two bars
 * share what the cache holds.
 */
#include "ui/TiledBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SpriteResourceManager.h"
#include "engine/app/EngineComponents.h"
#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"

using engine::Vec3;

namespace {

// With the pivot at 0, 0 a tile's local position is its lower-left corner, so position plus
// covered width gives its right edge.
engine::SpritePtr Tile(const std::string& name, float w, float h) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->size = {w, h};
    s->pivot = {0, 0};
    return s;
}

// A game manager with a sprite cache that holds two test sheets of three 40 x 88 tiles.
class TiledBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Get().Clear();
        engine::Assets::SetRoot(QUORBEL_ASSET_DIR);
        engine::TemplateLibrary::Get().ClearCache();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        // The static pointer refers to a member of this fixture, so TearDown has to reset it
        // before the fixture is destroyed.
        GameManager::instance = &gm;
        srm = engine::Scene::Get().CreateObject("srm")->AddComponent<SpriteResourceManager>();
        srm->Init();
        gm.srm = engine::Ref<SpriteResourceManager>(srm);
        for (const char* look : {"a", "b"}) {
            const std::string sheet = std::string("bar_") + look;
            // The cache key carries the GFX/ prefix, while the tests name the same sheet without
            // it, as in Test/bar_a.
            srm->resourceMapMultiple["GFX/Test/" + sheet] = {
                Tile(sheet + "_0", 40, 88), Tile(sheet + "_1", 40, 88), Tile(sheet + "_2", 40, 88)};
        }
        srm->resourceMapMultiple["GFX/Test/short"] = {Tile("short_0", 40, 88)};
    }
    void TearDown() override {
        // The scene is emptied while instance is still set, so whatever runs during the clearing
        // can still reach the manager.
        engine::Scene::Get().Clear();
        GameManager::instance = nullptr;
    }

    // Returns null when the prefab can't be created or has no TiledBar, so callers assert on the
    // result first. s is the index of the variation shown at the start.
    TiledBar* Make(const std::vector<std::string>& variations, float w, float h, int s = 0) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TILED_BAR);
        if (!object) return nullptr;
        TiledBar* bar = object->GetComponent<TiledBar>();
        if (bar) bar->Create(variations, w, h, s);
        return bar;
    }

    // Width and height tile k covers, in the bar's local units.
    static engine::Vec2 Covered(const TiledBar& bar, int k) {
        // Sprite size times local scale, without the parents' scale: a 40 wide sprite at scale 3
        // covers 120. A missing tile or sprite gives -1, because 0 is a valid width for the middle
        // tile.
        const engine::SceneObject* tile = bar.tiles[k].Get();
        const engine::SpriteRenderer* r = bar.tileRenderer[k].Get();
        if (!tile || !r || !r->sprite) return {-1, -1};
        return {r->sprite->size.x * tile->transform.localScale.x,
                r->sprite->size.y * tile->transform.localScale.y};
    }
    static std::string SpriteName(const TiledBar& bar, int k) {
        const engine::SpriteRenderer* r = bar.tileRenderer[k].Get();
        return r && r->sprite ? r->sprite->name : "";
    }

    GameManager gm;
    SpriteResourceManager* srm = nullptr;
};

}  // namespace

TEST_F(TiledBarTest, EndsKeepTheirShapeAndTheMiddleFillsTheRest) {
    TiledBar* bar = Make({"Test/bar_a"}, 200, 88);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Object().Children().size(), 3u);
    EXPECT_FLOAT_EQ(bar->tileWidth, 40);
    EXPECT_FLOAT_EQ(bar->tileHeight, 88);
    EXPECT_FLOAT_EQ(bar->tileWidthMultiplier, 1);

    struct Case {
        float w, h;
        float end, middle, endHeight;
    };
    // The middle gets what two ends of 40 leave over: 200 - 80 = 120, and nothing at 80.
    const std::vector<Case> cases{
        {200, 88, 40, 120, 88},
        {80, 88, 40, 0, 88},
        // Too narrow for two ends: they shrink to half the width each.
        {60, 88, 30, 0, 88},
        {0, 88, 0, 0, 88},
        // Only the height changes: the ends keep the width fixed at creation.
        {200, 44, 40, 120, 44},
    };
    // All cases run on the same bar, so a layout must not depend on the one before: after width 0
    // the ends have to come back to 40.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        bar->SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(bar->GetWidth(), c.w);
        EXPECT_FLOAT_EQ(bar->GetHeight(), c.h);
        EXPECT_FLOAT_EQ(Covered(*bar, 0).x, c.end);
        EXPECT_FLOAT_EQ(Covered(*bar, 1).x, c.middle);
        EXPECT_FLOAT_EQ(Covered(*bar, 2).x, c.end);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Covered(*bar, k).y, c.endHeight);
        // Side by side from x = 0, covering exactly the width.
        EXPECT_FLOAT_EQ(bar->tiles[0]->transform.localPosition.x, 0);
        EXPECT_FLOAT_EQ(bar->tiles[1]->transform.localPosition.x, c.end);
        EXPECT_FLOAT_EQ(bar->tiles[2]->transform.localPosition.x, c.end + c.middle);
        EXPECT_FLOAT_EQ(bar->tiles[2]->transform.localPosition.x + Covered(*bar, 2).x, c.w);
    }
}

TEST_F(TiledBarTest, HeightAndSizeSettersAndTheCreationHeight) {
    // Made at half the sheet's height: the ends become half as wide as well.
    TiledBar* bar = Make({"Test/bar_a"}, 300, 44);
    ASSERT_NE(bar, nullptr);
    // 44 / 88 = 0.5, so the ends are 40 * 0.5 = 20 wide and the middle gets 300 - 2 * 20 = 260.
    EXPECT_FLOAT_EQ(bar->tileWidthMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(Covered(*bar, 0).x, 20);
    EXPECT_FLOAT_EQ(Covered(*bar, 1).x, 260);
    EXPECT_FLOAT_EQ(Covered(*bar, 0).y, 44);

    bar->SetHeight(88);
    EXPECT_FLOAT_EQ(bar->GetWidth(), 300);
    // The width factor was fixed at creation, so the ends stay 20 wide even at the full sheet
    // height.
    EXPECT_FLOAT_EQ(Covered(*bar, 0).x, 20);
    EXPECT_FLOAT_EQ(Covered(*bar, 0).y, 88);
    bar->SetWidth(100);
    EXPECT_FLOAT_EQ(bar->GetHeight(), 88);
    EXPECT_FLOAT_EQ(Covered(*bar, 1).x, 60);
}

TEST_F(TiledBarTest, VariationsSwitchOnlyToValidIndices) {
    TiledBar* bar = Make({"Test/bar_a", "Test/bar_b"}, 200, 88, 1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maxVariations, 2);
    EXPECT_EQ(bar->selected, 1);
    EXPECT_EQ(SpriteName(*bar, 0), "bar_b_0");
    EXPECT_EQ(SpriteName(*bar, 1), "bar_b_1");
    EXPECT_EQ(SpriteName(*bar, 2), "bar_b_2");

    bar->SetVariation(0);
    EXPECT_EQ(SpriteName(*bar, 1), "bar_a_1");
    // With two variations 2 is the first index past the end, and -1 lies below the start.
    for (int bad : {5, 2, -1}) bar->SetVariation(bad);
    EXPECT_EQ(bar->selected, 0);
    // A later layout keeps the old look.
    bar->SetSize(150, 88);
    EXPECT_EQ(SpriteName(*bar, 0), "bar_a_0");
    EXPECT_EQ(SpriteName(*bar, 2), "bar_a_2");
}

TEST_F(TiledBarTest, OpacityAndColourAreEachTilesOwn) {
    TiledBar* bar = Make({"Test/bar_a"}, 200, 88);
    ASSERT_NE(bar, nullptr);
    bar->SetColor({1, 0.5f, 0.25f, 0.8f});
    bar->SetOpacity(0.3f);
    for (int k = 0; k < 3; ++k) {
        // The opacity replaces the alpha of 0.8 and is not multiplied with it, which would give
        // 0.24.
        EXPECT_EQ(bar->tileColor[k], (engine::Color{1, 0.5f, 0.25f, 0.3f}));
        EXPECT_EQ(bar->tileRenderer[k]->color, bar->tileColor[k]);
    }
    // Each tile keeps its own tint: an opacity change keeps every tile's colour.
    bar->tileColor[1] = {0, 1, 0, 1};
    bar->SetOpacity(0.6f);
    EXPECT_EQ(bar->tileRenderer[0]->color, (engine::Color{1, 0.5f, 0.25f, 0.6f}));
    EXPECT_EQ(bar->tileRenderer[1]->color, (engine::Color{0, 1, 0, 0.6f}));
}

TEST_F(TiledBarTest, SheetsComeFromTheSharedCache) {
    TiledBar* first = Make({"Loading/loadbar_outer"}, 500, 48);
    ASSERT_NE(first, nullptr);
    // SetUp never stored this key, so the first bar's Create must have brought it into the cache.
    ASSERT_EQ(srm->resourceMapMultiple.count("GFX/Loading/loadbar_outer"), 1u);
    TiledBar* second = Make({"Loading/loadbar_outer"}, 300, 48);
    ASSERT_NE(second, nullptr);
    // Compares pointers: both bars hold the very same sprite object, not two equal ones.
    EXPECT_EQ(first->tileSprites[0][1], second->tileSprites[0][1]);
    // The loading bar's frame: three tiles with their pivots on the lower-left corner, so the bar
    // covers 0 to its width from its origin.
    ASSERT_EQ(first->tileSprites[0].size(), 3u);
    for (const engine::SpritePtr& s : first->tileSprites[0]) EXPECT_EQ(s->pivot, (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(first->tiles[2]->transform.localPosition.x + Covered(*first, 2).x, 500);
}

TEST_F(TiledBarTest, ShortOrMissingSheetsAreLoggedAndDrawNothingForTheMissingTiles) {
    engine::Log::Capture capture;
    TiledBar* bar = Make({"Test/short"}, 200, 88);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(capture.Contains("GFX/Test/short"));
    EXPECT_EQ(SpriteName(*bar, 0), "short_0");
    // The tile and its renderer still exist; only the sprite is missing.
    EXPECT_EQ(bar->tileRenderer[1]->sprite, nullptr);

    // Emptied so that the count below covers the second bar alone.
    capture.Clear();
    TiledBar* none = Make({"Test/no_such_sheet"}, 200, 88);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(capture.Errors().size(), 1u);
    // Nothing to measure: the tiles stay at scale 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(none->tileWidth, 0);
    // The requested size is still recorded, so GetWidth reports 100 although nothing is drawn.
    none->SetSize(100, 40);
    EXPECT_FLOAT_EQ(none->tiles[1]->transform.localScale.x, 0);
    EXPECT_FLOAT_EQ(none->GetWidth(), 100);
}
