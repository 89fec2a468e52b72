// The nine-tile box and the switchable sprite: layouts, variations, opacity and the sprite sizes
// they measure, on sheets of the test's own and on the menu sheets of the assets.

#include "ui/TiledBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PrefabFactory.h"
#include "engine/platform/Log.h"
#include "tests/ui/MenuTestSupport.h"
#include "ui/MenuBaseComponent.h"
#include "ui/TiledBar.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

// The layout tests add a tile's covered size to its position to find its far edge, which holds
// only with the pivot at the lower-left corner.
engine::SpritePtr Tile(const std::string& name, float w, float h) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->size = {w, h};
    s->pivot = {0, 0};
    return s;
}

class TiledBoxTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        // Has to run first, because the sheets below go into the srm that the base fixture
        // provides.
        MenuTest::SetUp();
        // Two looks of a full box and one without centre, all of 64 x 64 pieces.
        for (const char* look : {"a", "b"}) {
            std::vector<engine::SpritePtr> sheet;
            // The name joins look and index, so b4 is the fifth piece of look b and a test can
            // tell from the name which sprite a tile shows.
            for (int i = 0; i < 9; ++i) sheet.push_back(Tile(std::string(look) + std::to_string(i), 64, 64));
            srm->resourceMapMultiple[std::string("GFX/Test/box_") + look] = sheet;
        }
        std::vector<engine::SpritePtr> open;
        // Eight pieces instead of nine are what marks a sheet without a centre.
        for (int i = 0; i < 8; ++i) open.push_back(Tile("o" + std::to_string(i), 64, 64));
        srm->resourceMapMultiple["GFX/Test/open"] = open;
    }

    // Returns null when the prefab or its component is missing. s selects the variation shown
    // first, and without a parent the box stays where the factory put it.
    TiledBox* Make(const std::vector<std::string>& variations, float w, float h, int s = 0,
                   engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TILED_BOX);
        if (!object) return nullptr;
        // Placed under its parent before Create: the measured corner must not see the parent's scale.
        if (parent) object->SetParent(parent);
        TiledBox* box = object->GetComponent<TiledBox>();
        if (box) box->Create(variations, w, h, s);
        return box;
    }

    // Size tile k covers in the box's local units; -1 for a missing tile.
    static engine::Vec2 Covered(const TiledBox& box, int k) {
        // Only the tile's own scale counts, so the result is the same under a scaled parent.
        const engine::SceneObject* tile = box.tiles[k].Get();
        const engine::SpriteRenderer* r = box.tileRenderer[k].Get();
        if (!tile || !r || !r->sprite) return {-1, -1};
        return {r->sprite->size.x * tile->transform.localScale.x,
                r->sprite->size.y * tile->transform.localScale.y};
    }
    static std::string SpriteName(const TiledBox& box, int k) {
        const engine::SpriteRenderer* r = box.tileRenderer[k].Get();
        return r && r->sprite ? r->sprite->name : "";
    }
};

TEST_F(TiledBoxTest, CornersKeepTheirSizeAndEdgesAndCentreStretch) {
    struct Case {
        float w, h;
        float corner, middleW;   // widths of the side columns and of the middle column
        float cornerH, middleH;  // heights of the top and bottom rows and of the middle row
    };
    // Two corners take 128 of each direction, so 200 x 300 leaves 72 for the middle column and 172
    // for the middle row. Width and height shrink independently of each other.
    const std::vector<Case> cases{
        {200, 300, 64, 72, 64, 172},
        // Narrower than two corners: they shrink to half the width; the rows keep their corners.
        {100, 300, 50, 0, 64, 172},
        {300, 100, 64, 172, 50, 0},
        {128, 128, 64, 0, 64, 0},
        {0, 0, 0, 0, 0, 0},
    };
    // Made smaller than two corners on purpose: the corners must still grow to 64 later, so their
    // size has to come from the sprite and not from the size at creation.
    TiledBox* box = Make({"Test/box_a"}, 10, 10);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->emptyCenterElement);
    EXPECT_EQ(box->Object().Children().size(), 9u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        box->SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(box->GetWidth(), c.w);
        EXPECT_FLOAT_EQ(box->GetHeight(), c.h);
        for (int k = 0; k < 9; ++k) {
            // Tiles are numbered row by row from the top left: tile 5 is column 2 of row 1, the
            // right edge, and tile 6 is the bottom-left corner.
            const int column = k % 3, row = k / 3;
            const engine::Vec2 size = Covered(*box, k);
            EXPECT_FLOAT_EQ(size.x, column == 1 ? c.middleW : c.corner) << "tile " << k;
            EXPECT_FLOAT_EQ(size.y, row == 1 ? c.middleH : c.cornerH) << "tile " << k;
        }
        // Bottom-left corner at the origin, top-right tile ending at the box's far corner.
        EXPECT_EQ(box->tiles[6]->transform.localPosition, (engine::Vec3{0, 0, 0}));
        // For 200 x 300 tile 2 starts at 64 + 72 = 136 and 64 + 172 = 236, and its 64 reach
        // exactly 200 and 300.
        const engine::Vec3 topRight = box->tiles[2]->transform.localPosition;
        EXPECT_FLOAT_EQ(topRight.x + Covered(*box, 2).x, c.w);
        EXPECT_FLOAT_EQ(topRight.y + Covered(*box, 2).y, c.h);
        EXPECT_FLOAT_EQ(box->tiles[4]->transform.localPosition.x, c.corner);
        EXPECT_FLOAT_EQ(box->tiles[4]->transform.localPosition.y, c.cornerH);
    }
}

TEST_F(TiledBoxTest, ABoxWithoutCentreHasEightTilesThatSkipTheCentre) {
    // The first sheet has eight pieces and the second nine. The box keeps its eight tiles even
    // after switching to the full sheet.
    TiledBox* box = Make({"Test/open", "Test/box_b"}, 200, 200);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->emptyCenterElement);
    EXPECT_EQ(box->Object().Children().size(), 8u);
    // Slot 4 stays in the array with an empty handle, so the other tiles keep the numbers they
    // have in a full box.
    EXPECT_FALSE(box->tiles[4].IsValid());
    // Tiles 5 to 8 show the sheet's sprites 4 to 7.
    EXPECT_EQ(SpriteName(*box, 3), "o3");
    EXPECT_EQ(SpriteName(*box, 5), "o4");
    EXPECT_EQ(SpriteName(*box, 8), "o7");

    // Set before the switch, so the check below shows that a new variation keeps the opacity.
    box->SetOpacity(0.4f);
    box->SetVariation(1);
    EXPECT_EQ(box->GetVariation(), 1);
    // The shift by one belongs to the box and not to the sheet shown, so tile 5 takes sprite 4 of
    // the nine-piece sheet too.
    EXPECT_EQ(SpriteName(*box, 5), "b4");
    for (int k : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_FLOAT_EQ(box->tileRenderer[k]->color.a, 0.4f) << k;
    EXPECT_EQ(box->Object().Children().size(), 8u);
}

TEST_F(TiledBoxTest, VariationsOutsideTheListChangeNothingAndAreLogged) {
    TiledBox* box = Make({"Test/box_a", "Test/box_b"}, 200, 200, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SpriteName(*box, 4), "b4");
    for (int bad : {2, 5, -1}) {
        // A fresh capture for each index, so every refused call must log exactly one error of its
        // own.
        engine::Log::Capture capture;
        box->SetVariation(bad);
        EXPECT_EQ(capture.Errors().size(), 1u) << bad;
    }
    // A new layout would bring up the wrong sprites if a refused index had been stored.
    box->SetSize(300, 100);
    EXPECT_EQ(box->GetVariation(), 1);
    EXPECT_EQ(SpriteName(*box, 0), "b0");
}

TEST_F(TiledBoxTest, BarsAndBoxesMeasureTheirSpritesNotTheirParentsScale) {
    engine::SceneObject* big = engine::Scene::Get().CreateObject("scaled");
    // Uneven scales, so that a measurement in world units would show: the corner would read 128 x
    // 192 instead of 64 x 64.
    big->transform.localScale = {2, 3, 1};
    TiledBox* box = Make({"Test/box_a"}, 100, 300, 0, big);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->tileWidth, 64);
    EXPECT_FLOAT_EQ(box->tileHeight, 64);
    // Two corners of 64 don't fit into 100, so each gets half, in local units.
    EXPECT_FLOAT_EQ(Covered(*box, 0).x, 50);

    engine::SceneObject* barObject = PrefabFactory::Create(PrefabFactory::TILED_BAR);
    ASSERT_NE(barObject, nullptr);
    // Put under the scaled parent before Create, since that is when the bar measures its tile.
    barObject->SetParent(big);
    TiledBar* bar = barObject->GetComponent<TiledBar>();
    ASSERT_NE(bar, nullptr);
    bar->Create({"HUD/default_blue_bar_128x88"}, 60, 88, 0);
    EXPECT_FLOAT_EQ(bar->tileWidth, 40);
    EXPECT_FLOAT_EQ(bar->tileHeight, 88);
    // The bar of 40 x 88 ends at 60 wide: ends of 30 each, no middle.
    EXPECT_FLOAT_EQ(bar->tiles[0]->transform.localScale.x * 40, 30);
    // The ends have scale 30 / 40 = 0.75 and use up all 60, which leaves the middle tile at scale
    // 0.
    EXPECT_FLOAT_EQ(bar->tiles[1]->transform.localScale.x, 0);
}

TEST_F(TiledBoxTest, EveryMenuBoxOfTheAssetsIsASheetOfEightOrNineCornerSizedPieces) {
    const std::vector<std::string> boxes{
        MenuBaseComponent::MENU_BOX_BLUE_GRADIENT, MenuBaseComponent::MENU_BOX_BLUE,
        MenuBaseComponent::MENU_BOX_BLUE_SIMPLE,   MenuBaseComponent::MENU_BOX_BEIGE,
        MenuBaseComponent::MENU_BOX_SPECIAL_OFFER, MenuBaseComponent::MENU_WOODEN_BOX,
        MenuBaseComponent::MENU_STONE_BOX,         MenuBaseComponent::MENU_HERO_LIST_BOX,
        MenuBaseComponent::MENU_SCROLL_ALPHA_BOX,  MenuBaseComponent::MENU_GOBLIN_BOX,
        MenuBaseComponent::MENU_OFFER_BOX,         MenuBaseComponent::MENU_WOODEN_SCROLL_BOX,
    };
    // The names refer to sheets in the asset folder, and the trace tells which one failed.
    for (const std::string& name : boxes) {
        SCOPED_TRACE(name);
        engine::Log::Capture capture;
        TiledBox* box = Make({name}, 400, 300);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(capture.Errors().empty());
        const auto& sheet = box->tileSprites[0];
        ASSERT_TRUE(sheet.size() == 9 || sheet.size() == 8) << sheet.size();
        // The hero list box alone is expected to lack a centre, so a sheet that gains or loses a
        // piece is noticed here.
        EXPECT_EQ(box->emptyCenterElement, name == MenuBaseComponent::MENU_HERO_LIST_BOX);
        // The box holds a single tileWidth and tileHeight for all its tiles, so pieces of
        // differing size would not meet at their edges.
        for (const engine::SpritePtr& s : sheet) {
            EXPECT_EQ(s->size, sheet[0]->size);
            EXPECT_EQ(s->pivot, (engine::Vec2{0, 0}));
        }
        // Covers 0..w x 0..h from its origin.
        EXPECT_FLOAT_EQ(box->tiles[2]->transform.localPosition.x + Covered(*box, 2).x, 400);
        EXPECT_FLOAT_EQ(box->tiles[2]->transform.localPosition.y + Covered(*box, 2).y, 300);
    }
}

// --- the switchable sprite ---

class ToggleSpriteTest : public menutest::MenuTest {
protected:
    // The path is the full cache key including GFX/, unlike the shorter names that bars and boxes
    // take.
    ToggleSpritePrefab* Make(const std::string& path) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB);
        if (!object) return nullptr;
        ToggleSpritePrefab* toggle = object->GetComponent<ToggleSpritePrefab>();
        if (toggle) toggle->Create(path);
        return toggle;
    }
};

TEST_F(ToggleSpriteTest, VariationsSizeAndTint) {
    ToggleSpritePrefab* toggle = Make("GFX/HUD/button_x_orange_active_112");
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->spriteRenderer);
    EXPECT_FLOAT_EQ(toggle->scW, 112);
    EXPECT_FLOAT_EQ(toggle->scH, 112);
    // scW and scH hold the picture's own size, so asking for exactly that size gives scale 1.
    toggle->SetSize(toggle->scW, toggle->scH);
    EXPECT_EQ(toggle->Object().transform.localScale, (engine::Vec3{1, 1, 1}));
    // 56 / 112 = 0.5 and 224 / 112 = 2; the two directions scale separately and z stays 1.
    toggle->SetSize(56, 224);
    EXPECT_EQ(toggle->Object().transform.localScale, (engine::Vec3{0.5f, 2, 1}));

    toggle->AddVariation("GFX/HUD/button_x_orange_hud_88x104");
    toggle->AddVariation("GFX/HUD/white32x32_center");
    // Create filled index 0 and the two added pictures follow in order, so 2 is the last valid
    // index.
    toggle->SetVariation(2);
    EXPECT_EQ(toggle->spriteRenderer->sprite, toggle->sprites[2]);
    toggle->SetVariation(1);
    EXPECT_EQ(toggle->spriteRenderer->sprite->size, (engine::Vec2{88, 104}));
    // An index outside the list changes nothing and is logged once.
    {
        engine::Log::Capture capture;
        toggle->SetVariation(3);
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
    EXPECT_EQ(toggle->spriteRenderer->sprite, toggle->sprites[1]);
    // SetSize keeps measuring the first variation.
    toggle->SetSize(112, 112);
    // The sprite now shown is 88 x 104. Measuring that one would give 112 / 88, about 1.27, for x.
    EXPECT_EQ(toggle->Object().transform.localScale, (engine::Vec3{1, 1, 1}));

    toggle->SetColor({1, 0, 0, 1});
    EXPECT_EQ(toggle->spriteRenderer->color, (engine::Color{1, 0, 0, 1}));
    // Unlike the bar, this sprite loses its tint here: red becomes white with the new alpha. A
    // caller who wants both has to pass the alpha to SetColor.
    toggle->SetOpacity(0.5f);
    EXPECT_EQ(toggle->spriteRenderer->color, (engine::Color{1, 1, 1, 0.5f}));
}

TEST_F(ToggleSpriteTest, PicturesOfOnePathShareTheCachedSpriteAndMeasureTheirOwnSize) {
    engine::SceneObject* parent = engine::Scene::Get().CreateObject("scaled");
    // A size measured in world units would come out as 336 instead of 112.
    parent->transform.localScale = {3, 3, 1};
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB);
    ASSERT_NE(object, nullptr);
    object->SetParent(parent);
    ToggleSpritePrefab* first = object->GetComponent<ToggleSpritePrefab>();
    first->Create("GFX/HUD/button_x_orange_active_112");
    EXPECT_FLOAT_EQ(first->scW, 112);
    ToggleSpritePrefab* second = Make("GFX/HUD/button_x_orange_active_112");
    EXPECT_EQ(first->sprites[0], second->sprites[0]);
    EXPECT_EQ(srm->resourceMap.count("GFX/HUD/button_x_orange_active_112"), 1u);

    // Drawn under the parent's scale, from its lower-left pivot.
    object->transform.localPosition = {10, 20, 0};
    // The bounds are in world units: 10 * 3 = 30, 20 * 3 = 60 and 112 * 3 = 336.
    const engine::Rect bounds = first->GetBounds();
    EXPECT_FLOAT_EQ(bounds.x, 30);
    EXPECT_FLOAT_EQ(bounds.y, 60);
    EXPECT_FLOAT_EQ(bounds.w, 336);
}

TEST_F(ToggleSpriteTest, APictureNeverCreatedShowsNothingAndIgnoresSetSize) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB);
    ASSERT_NE(object, nullptr);
    ToggleSpritePrefab* toggle = object->GetComponent<ToggleSpritePrefab>();
    // Without Create there is no measured size to divide by, so the call must leave the scale at
    // 1.
    toggle->SetSize(100, 100);
    EXPECT_EQ(object->transform.localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
}

}  // namespace
