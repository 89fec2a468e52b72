// Terrain on small maps: tiles from the atlases, decorations and the marker lists, the random
// leave-out of destructables, wall runs, deep water, and the water and swamp masks.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "combat/playfield/PlayfieldManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/AsyncLoader.h"
#include "engine/scene/SceneObject.h"
#include "tests/combat/CombatTestSupport.h"
#include "worldmap/WorldMapManager.h"

namespace {

using combattest::Ground;
using combattest::PlayfieldTest;
using combattest::Tmx;
using DT = Decoration::DecorationType;
using Style = DecorationCollider::ColliderStyle;

// Overlay document entries: tile set first number 101 and id = tile number + 1.
constexpr int Overlay(int id) { return 100 + id; }

// The document entry of a cell given by playfield column and row (row 0 at the bottom).
int& Cell(Tmx& doc, std::vector<int>& layer, int c, int r) {
    return layer[static_cast<size_t>(c + (doc.height - 1 - r) * doc.width)];
}

struct Box {
    Style style;
    float x, y, w, h;
};

std::vector<Box> Colliders(const PlayfieldManager& pf) {
    std::vector<Box> out;
    for (const auto& ref : pf.decorationColliderList)
        if (const DecorationCollider* dc = ref.Get())
            out.push_back({dc->colliderStyle, dc->x, dc->y, dc->width, dc->height});
    return out;
}

void ExpectBox(const std::vector<Box>& boxes, float x, float y, float w, float h) {
    const bool found = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
        return b.style == Style::BOX && std::abs(b.x - x) < 0.01f && std::abs(b.y - y) < 0.01f &&
               std::abs(b.w - w) < 0.01f && std::abs(b.h - h) < 0.01f;
    });
    EXPECT_TRUE(found) << "no box " << w << " x " << h << " at " << x << ", " << y;
}

TEST_F(PlayfieldTest, TilesComeFromTheAreasAtlasesAtTheirCells) {
    Tmx doc = Ground(3, 2);
    doc.base = {1, 2, 0, 4, 5, 6};  // document rows from the top; 0 is no tile
    doc.overlay = {0, 0, Overlay(10), 0, 0, 0};
    PlayfieldManager* pf = Make(doc);
    ASSERT_NE(pf, nullptr);
    pf->LoadTilesets(0);
    engine::AsyncLoader::Get().Pump();
    pf->LoadOverlayTileset(0);
    EXPECT_FALSE(pf->tilesetLoaded);
    engine::AsyncLoader::Get().Pump();
    pf->PollTilesets();
    EXPECT_TRUE(pf->tilesetLoaded);
    pf->CreateMap(0, 100);

    // The top document row is playfield row 1.
    EXPECT_EQ(pf->bgMapTilesID, (std::vector<int>{4, 5, 6, 1, 2, 0}));
    EXPECT_EQ(pf->bgMapOverlayTilesID, (std::vector<int>{0, 0, 0, 0, 0, 10}));
    const engine::SceneObject* tile = pf->bgMapTiles[4].Get();  // column 1, row 1: document value 2
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->transform.localPosition, (engine::Vec3{252, 252, WorldMapManager::SURFACE_Z}));
    EXPECT_EQ(tile->GetComponent<engine::SpriteRenderer>()->sprite->name, "tileset_farmland_base_01_1");
    EXPECT_FALSE(pf->bgMapTiles[5].IsValid());
    const engine::SceneObject* water = pf->bgMapOverlayTiles[5].Get();
    ASSERT_NE(water, nullptr);
    EXPECT_FLOAT_EQ(water->transform.localPosition.z, WorldMapManager::SURFACE_Z - 0.1f);
    EXPECT_EQ(water->GetComponent<engine::SpriteRenderer>()->sprite->name, "tileset_farmland_overlay_01_9");
}

TEST_F(PlayfieldTest, AMissingAtlasIsLoggedAndItsLayerLaidWithoutTiles) {
    PlayfieldManager* pf = Make(Ground(2, 2));
    ASSERT_NE(pf, nullptr);
    engine::Log::Capture log;
    pf->CreateMap(0, 100);
    EXPECT_EQ(log.Errors().size(), 2u) << "one line per layer";
    EXPECT_TRUE(std::none_of(pf->bgMapTiles.begin(), pf->bgMapTiles.end(),
                             [](const engine::ObjectHandle& h) { return h.IsValid(); }));
    EXPECT_EQ(pf->bgMapTilesID, (std::vector<int>{1, 1, 1, 1})) << "the ground's ids stand";
}

TEST_F(PlayfieldTest, MapObjectsBecomeDecorationsMarkersAndColliders) {
    Tmx doc = Ground(8, 4);
    doc.Place(DT::MISSION_MARKER, 300, 200);
    doc.Place(DT::BARREL_1, 500, 200);
    doc.Place(DT::CART_1, 700, 300);
    doc.Place(DT::GRAINFIELD_1, 900, 100);
    doc.Place(DT::FENCE_1, 1200, 400);
    doc.Place(DT::TREE_1, 1500, 400);
    doc.Place(DT::MISSION_MARKER, 1700, 600);
    engine::Random::Seed(3);
    PlayfieldManager* pf = Build(doc);
    ASSERT_NE(pf, nullptr);

    EXPECT_EQ(pf->missionMarkerList, (std::vector<engine::Vec2>{{300, 200}, {1700, 600}}));
    // Barrel and cart wait for the spawner as markers; with one full destructable, a leave-out
    // draw of 0 would have dropped the barrel.
    ASSERT_FALSE(pf->destructableMarkerList.empty());
    EXPECT_EQ(pf->destructableMarkerList.back(), (engine::Vec3{700, 300, 23}));

    std::vector<std::pair<DT, float>> decorations;
    for (const auto& d : pf->decorationList) decorations.emplace_back(d->decorationType, d->y);
    const std::vector<std::pair<DT, float>> expected = {
        {DT::GRAINFIELD_ROW_1, 100}, {DT::GRAINFIELD_ROW_2, 148}, {DT::GRAINFIELD_ROW_3, 196},
        {DT::GRAINFIELD_ROW_1, 244}, {DT::GRAINFIELD_ROW_2, 292}, {DT::GRAINFIELD_ROW_3, 340},
        {DT::FENCE_1, 400},          {DT::TREE_1, 400},
    };
    EXPECT_EQ(decorations, expected);
    const Decoration& tree = *pf->decorationList.back();
    EXPECT_FLOAT_EQ(tree.zOrderOffset, 32);
    EXPECT_FLOAT_EQ(tree.maxDist, 200);
    EXPECT_EQ(tree.Object().Parent(), pf->mapHolder.Get());
    EXPECT_FLOAT_EQ(tree.Object().transform.localPosition.z, PlayfieldManager::GetObjectZOrder(432));
    ASSERT_NE(tree.mySprite, nullptr);
    EXPECT_EQ(tree.mySprite->name, "object_tree_01");

    // Only the fence has a collider; markers, grain fields and trees have none.
    const std::vector<Box> boxes = Colliders(*pf);
    ASSERT_EQ(boxes.size(), 1u);
    ExpectBox(boxes, 1200, 410, 180, 50);
    EXPECT_EQ(pf->CreateDecorationCollider(DT::MISSION_MARKER, 0, 0), nullptr);
    EXPECT_TRUE(pf->CreateDecorationObject(DT::MISSION_MARKER, 5, 6));
    EXPECT_FALSE(pf->CreateDecorationObject(DT::CRATE_2, 5, 6));
}

TEST_F(PlayfieldTest, AtMostFourOfTheFirstTwelveFullDestructablesAreLeftOutAtRandom) {
    Tmx doc = Ground(20, 4);
    for (int i = 0; i < 14; ++i) doc.Place(i % 2 ? DT::CRATE_1 : DT::BARREL_2, 100.0f + 100 * i, 300);
    PlayfieldManager* pf = Make(doc);
    ASSERT_NE(pf, nullptr);
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        std::set<int> out;
        for (int k = 0; k < 4; ++k) out.insert(engine::Random::Range(0, 12));
        std::vector<float> expected;
        for (int i = 0; i < 14; ++i)
            if (!out.count(i)) expected.push_back(100.0f + 100 * i);

        pf->destructableMarkerList.clear();
        engine::Random::Seed(seed);
        pf->CreateDecoration();
        std::vector<float> kept;
        for (const engine::Vec3& m : pf->destructableMarkerList) kept.push_back(m.x);
        EXPECT_EQ(kept, expected);
        EXPECT_GE(kept.size(), 10u);
    }
}

TEST_F(PlayfieldTest, WallRunsOfTheMothershipGetOneBoxEach) {
    const float h = 126;
    Tmx doc = Ground(8, 5);
    // A run of two and a run of three, the second one's middle wall slightly off its spot.
    doc.Place(DT::UFO_WALL_HORIZONTAL_1, 2 * h, 2 * h);
    doc.Place(DT::UFO_WALL_HORIZONTAL_4, 3 * h, 2 * h);
    doc.Place(DT::UFO_WALL_HORIZONTAL_1, 2 * h, 5 * h);
    doc.Place(DT::UFO_WALL_HORIZONTAL_2, 3 * h + 20, 5 * h);
    doc.Place(DT::UFO_WALL_HORIZONTAL_4, 4 * h, 5 * h);
    // A vertical run of three, and a wall alone.
    doc.Place(DT::UFO_WALL_VERTICAL_1, 9 * h, 1 * h);
    doc.Place(DT::UFO_WALL_VERTICAL_2, 9 * h, 2 * h);
    doc.Place(DT::UFO_WALL_VERTICAL_4, 9 * h, 3 * h);
    doc.Place(DT::UFO_WALL_VERTICAL_1, 12 * h, 7 * h);
    PlayfieldManager* pf = Build(doc);
    ASSERT_NE(pf, nullptr);

    const std::vector<Box> boxes = Colliders(*pf);
    EXPECT_EQ(boxes.size(), 4u);
    ExpectBox(boxes, 2 * h - 40 + 100, 2 * h + 40.8f, 200, 102);
    ExpectBox(boxes, 2 * h - 40 + 163, 5 * h + 40.8f, 326, 102);
    ExpectBox(boxes, 9 * h, 1 * h - 10 + 158, 168, 316);
    ExpectBox(boxes, 12 * h, 7 * h + 22, 168, 64);
    // The walls of a run line up behind their head, at its depth.
    const Decoration& middle = *pf->decorationList[3];
    EXPECT_FLOAT_EQ(middle.Object().transform.localPosition.x, 3 * h);
    EXPECT_FLOAT_EQ(middle.Object().transform.localPosition.z, pf->decorationList[2]->GetZOrder(5 * h));
    EXPECT_FALSE(middle.tmpFlag);
}

TEST_F(PlayfieldTest, AWallOutsideTheMapGetsABoxOfItsOwnAndOneLogLine) {
    Tmx doc = Ground(4, 4);
    doc.Place(DT::UFO_WALL_HORIZONTAL_1, -300, 200);
    doc.Place(DT::UFO_WALL_VERTICAL_1, 500, 5000);
    PlayfieldManager* pf = Make(doc);
    ASSERT_NE(pf, nullptr);
    pf->CreateDecoration();
    // Far beyond any cell number: the grid test must not turn the point into an int first.
    pf->CreateDecorationObject(DT::UFO_WALL_HORIZONTAL_2, 3e12f, 200);
    pf->CreateDecorationObject(DT::UFO_WALL_VERTICAL_2, 500, -3e30f);
    engine::Log::Capture log;
    pf->CreateWallCollision();
    EXPECT_EQ(log.Errors().size(), 4u);
    const std::vector<Box> boxes = Colliders(*pf);
    ASSERT_EQ(boxes.size(), 4u);
    ExpectBox(boxes, -300, 222, 168, 64);
    ExpectBox(boxes, 500, 5022, 168, 64);
    EXPECT_EQ(boxes[2].x, 3e12f);
    EXPECT_EQ(boxes[3].y, -3e30f + 22);
}

TEST_F(PlayfieldTest, DeepWaterRectanglesAreClearedIntoOneSmallerBoxEach) {
    Tmx doc = Ground(6, 4);
    // A 3 x 2 rectangle at columns 1..3, rows 1..2: the start tile at its lower left.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) Cell(doc, doc.overlay, c, r) = Overlay(48);
    Cell(doc, doc.overlay, 1, 1) = Overlay(59);
    // A single deep cell elsewhere gives a box of no size.
    Cell(doc, doc.overlay, 5, 0) = Overlay(41);
    PlayfieldManager* pf = Build(doc);
    ASSERT_NE(pf, nullptr);

    const std::vector<Box> boxes = Colliders(*pf);
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes, 252 + 3 * 126, 252 + 2 * 126 + 252, 504, 252);
    ExpectBox(boxes, 5 * 252 + 126, 126 + 252, 0, 0);
    EXPECT_TRUE(std::all_of(pf->bgMapOverlayTilesID.begin(), pf->bgMapOverlayTilesID.end(),
                            [](int id) { return id == 0; }));
    EXPECT_TRUE(std::all_of(pf->waterSplashMap.begin(), pf->waterSplashMap.end(), [](int m) {
        return m == 0;
    })) << "cleared deep water has no splash";
    EXPECT_FALSE(pf->hasWaterTiles);
}

TEST_F(PlayfieldTest, WaterAndSwampMasksAndTheAreaRule) {
    Tmx doc = Ground(4, 1);
    doc.base = {5, 5, 1, 12};  // swamp ground, swamp under water, plain ground, swamp
    doc.overlay = {0, Overlay(9), Overlay(10), 0};
    PlayfieldManager* pf = Build(doc);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->waterSplashMap, (std::vector<int>{0, 73, 511, 0}));
    EXPECT_EQ(pf->swampMap, (std::vector<int>{511, 0, 0, 511}));

    struct Case {
        int area;
        bool water, swamp;
    };
    for (const Case& c :
         {Case{0, true, false}, Case{3, false, true}, Case{7, false, true}, Case{8, true, false}}) {
        pf->levelArea = c.area;
        pf->CreateWaterMap();
        pf->CreateSwampMap();
        EXPECT_EQ(pf->hasWaterTiles, c.water) << c.area;
        EXPECT_EQ(pf->hasSwampTiles, c.swamp) << c.area;
    }
}

TEST_F(PlayfieldTest, WithoutAnOverlayTileSetTheGroundAloneDecides) {
    Tmx doc = Ground(2, 1);
    doc.overlayGid = 0;
    doc.objectGid = 150;
    doc.base = {5, 1};
    doc.overlay = {110, 110};  // read as nothing: no overlay tile set
    PlayfieldManager* pf = Build(doc);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->bgMapOverlayTilesID, (std::vector<int>{0, 0}));
    EXPECT_EQ(pf->waterSplashMap, (std::vector<int>{0, 0}));
    EXPECT_EQ(pf->swampMap, (std::vector<int>{511, 0}));
}

}  // namespace
