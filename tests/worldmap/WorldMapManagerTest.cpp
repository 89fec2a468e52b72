// The world map's building lookup.

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "worldmap/WorldMapManager.h"

namespace {

using ST = WorldMapSelectable::SelectableType;

class WorldMapManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Scene::Get().Clear(); }
    void TearDown() override { engine::Scene::Get().Clear(); }

    // A building object of type st, listed on the map.
    WorldMapSelectable* Place(ST st) {
        engine::SceneObject* object = engine::Scene::Get().CreateObject("selectable");
        auto* selectable = object->AddComponent<WorldMapSelectable>();
        selectable->selectableType = st;
        map.worldMapSelectables.push_back(object->Handle());
        return selectable;
    }

    WorldMapManager map;
};

TEST_F(WorldMapManagerTest, GetSelectableByIDFindsTheFirstLiveBuildingOfTheType) {
    EXPECT_EQ(map.GetSelectableByID(ST::SHOP), nullptr) << "an empty map";
    WorldMapSelectable* shop = Place(ST::SHOP);
    WorldMapSelectable* kitchen = Place(ST::PRODUCTION_1);
    WorldMapSelectable* secondKitchen = Place(ST::PRODUCTION_1);
    map.worldMapSelectables.push_back({});  // an entry without an object is passed over
    EXPECT_EQ(map.GetSelectableByID(ST::SHOP), shop);
    EXPECT_EQ(map.GetSelectableByID(ST::PRODUCTION_1), kitchen);
    EXPECT_EQ(map.GetSelectableByID(ST::PRODUCTION_2), nullptr);

    // A destroyed building counts until the end of its frame, then the next in list order does.
    kitchen->Object().Destroy();
    EXPECT_EQ(map.GetSelectableByID(ST::PRODUCTION_1), kitchen);
    engine::Scene::Get().EndFrame();
    EXPECT_EQ(map.GetSelectableByID(ST::PRODUCTION_1), secondKitchen);
}

}  // namespace
