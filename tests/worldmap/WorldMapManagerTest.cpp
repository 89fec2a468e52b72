// The world map's building lookup, and the tap targets of its areas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameTexts.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/InfoTouchText.h"
#include "screens/worldmap/MenuFoodProduction.h"
#include "screens/worldmap/MenuLevelSelect.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

namespace {

using ST = WorldMapSelectable::SelectableType;

// Fixture for the lookup alone. It needs neither the game manager nor taps: Place() builds the
// list entry by entry, and the tests ask GetSelectableByID() about it.
class WorldMapManagerTest : public ::testing::Test {
protected:
    // The scene is reached through Get() and outlives a single test, so it is cleared at both
    // ends. Otherwise objects from one test would still be there in the next.
    void SetUp() override { engine::Scene::Get().Clear(); }
    void TearDown() override { engine::Scene::Get().Clear(); }

    // A building object of type st, listed on the map.
    WorldMapSelectable* Place(ST st) {
        engine::SceneObject* object = engine::Scene::Get().CreateObject("selectable");
        auto* selectable = object->AddComponent<WorldMapSelectable>();
        selectable->selectableType = st;
        // Appending makes the order of the Place() calls the list order, which decides the winner
        // when two buildings share a type. The list stores a handle, while the caller gets a raw
        // pointer that must not be followed once the object is gone.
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
    // No entry has this type, so the search has to get past the empty entry at the end as well
    // before it answers null.
    EXPECT_EQ(map.GetSelectableByID(ST::PRODUCTION_2), nullptr);

    // A destroyed building counts until the end of its frame, then the next in list order does.
    kitchen->Object().Destroy();
    EXPECT_EQ(map.GetSelectableByID(ST::PRODUCTION_1), kitchen);
    engine::Scene::Get().EndFrame();
    // From here on the first kitchen's pointer is stale; the test no longer uses it, and compares
    // with the second one instead.
    EXPECT_EQ(map.GetSelectableByID(ST::PRODUCTION_1), secondKitchen);
}

}  // namespace

// --- the areas' tap targets ---

namespace {

using ST = WorldMapSelectable::SelectableType;

// Works in unscaled layout units and needs no scene, since the lookup is static. The bound is
// exclusive: 892 - 793 = 99 still hits, 893 - 793 = 100 does not, and the anchor hits because it
// is just 75 away. Ownership matters for the second kitchen: (273, 201) gives index 1 when it is
// owned and -1 when not, while (273, 181) gives 1 even unowned.
TEST(WorldMapHitTest, ATapReachesTheNearestSelectableWithinItsBound) {
    struct Case {
        const char* name;
        float x, y;
        bool productionUnlocked;
        int index;
    };
    // Area 0 stands at (793, 103): its touch point is 75 above, at (793, 178).
    const std::vector<Case> cases{
        {"on area 0's touch point", 793, 178, false, 6},
        {"99 units away", 892, 178, false, 6},
        {"100 units away: out of reach", 893, 178, false, -1},
        {"on its anchor, 75 below the touch point", 793, 103, false, 6},
        {"near the second kitchen, owned", 273, 141 + 60, true, 1},
        {"as near the second kitchen, not owned", 273, 141 + 60, false, -1},
        {"on the second kitchen, not owned", 273, 141 + 40, false, 1},
        {"the middle of the sea", 1300, 500, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorldMapManager::GetClosestLayoutIndex(c.x, c.y, c.productionUnlocked), c.index);
    }
    // The layout: six buildings, then the ten areas in their order.
    for (int i = 0; i < WorldMapManager::LAYOUT_COUNT; ++i) {
        const WorldMapManager::LayoutEntry& e = WorldMapManager::Layout()[static_cast<size_t>(i)];
        // Buildings carry zone -1. Entry 6 is zone 0 and entry 15 is zone 9. TapArea() counts on
        // this offset of 6, so a new building in the layout means changing both places.
        EXPECT_EQ(e.zone, i < 6 ? -1 : i - 6);
        EXPECT_EQ(e.type == ST::LEVEL_ZONE, i >= 6);
    }
}

// Fixture for whole taps: it puts a created map into the scene and sends touches at screen
// positions, so that routing, hit test and the opening of a screen are covered together.
class WorldMapTapTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        map = engine::Scene::Get().CreateObject("map")->AddComponent<WorldMapManager>();
        // The game manager needs this reference because opening and closing its screens hides and
        // shows the map, as the last test checks.
        gm.worldMapManager = engine::Ref<WorldMapManager>(map);
        map->Create();
    }
    // Taps the touch point of area z on the screen, at the map's start view.
    void TapArea(int z) {
        const WorldMapManager::LayoutEntry& e = WorldMapManager::Layout()[static_cast<size_t>(6 + z)];
        const float zoom = map->cityScale.x;
        // The offset is in layout units, so it is added before the scaling. Area 0 is tapped at
        // (793 * zoom, 178 * zoom). No scroll is taken into account, so this holds for the start
        // view alone.
        Tap(e.x * zoom, (e.y + WorldMapManager::TOUCH_OFFSET_Y) * zoom);
    }
    // Not owned here: the component belongs to its object in the scene.
    WorldMapManager* map = nullptr;
};

// The cases share one map and run in order, so each pass first resets stars, quests and lessons.
// The first area needs both the quest and the lesson; the second depends on stars, with 19 refused
// and 20 enough.
TEST_F(WorldMapTapTest, AnOpenAreaOpensItsLevelSelectALockedOneSaysWhatItNeeds) {
    // With a default scale of 1, the touch point (793, 178) would lie at (1387.75, 311.5) on the
    // screen.
    EXPECT_FLOAT_EQ(map->cityScale.x, 1.75f * gm.GetDefaultScale());
    struct Case {
        const char* name;
        int zone;
        int stars;
        bool sellQuestSolved, startLessonPlayed;
        const char* tip;  // "" when the level select opens
    };
    const std::vector<Case> cases{
        {"area 1 before the sell quest", 0, 0, false, false, "AREA_NOT_AVAILABLE"},
        {"area 1 after it, before the lesson that sends the family out", 0, 0, true, false,
         "AREA_NOT_AVAILABLE"},
        {"area 1 after both", 0, 0, true, true, ""},
        {"area 2 one star short", 1, 19, true, true, "COLLECT_STARS_TO_UNLOCK"},
        {"area 2 with its stars", 1, 20, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroyed objects last until the end of the frame, so a step follows. Without it, an old
        // tooltip could be counted in the check for exactly one below.
        for (InfoTouchText* t : Tooltips()) t->Object().Destroy();
        Step();
        pd->totalStarsCollected = c.stars;
        gm.tutorialManager->tutorialQuestsSolved.clear();
        gm.tutorialManager->tutorialsSolved.clear();
        if (c.sellQuestSolved)
            gm.tutorialManager->tutorialQuestsSolved.push_back(
                TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD);
        if (c.startLessonPlayed)
            gm.tutorialManager->AddTutorialSolved(TutorialData::TutorialEvent::TUTORIAL_START_LEVEL);
        // The booking of a mission asks the map to show the areas that have opened.
        map->CheckForAreaUnlock();
        TapArea(c.zone);
        const std::string tip = c.tip;
        EXPECT_EQ(gm.showMenuLevelSelect, tip.empty());
        if (tip.empty()) {
            EXPECT_EQ(ScreenOf<MenuLevelSelect>(gm.menuLevelSelect)->levelZone, c.zone);
            // The level select must be closed before the next pass, or its flag would still be set
            // when a locked area is expected to leave it false.
            gm.DisposeMenuLevelSelect();
            Step();
        } else {
            // A fatal check, because the next lines read element 0.
            ASSERT_EQ(Tooltips().size(), 1u);
            const std::string border = std::to_string(LevelProgressManager::areaUnlockBorders[c.zone]);
            // The expected headline is built from the same text and the same border table as the
            // game uses, so it follows a change of language or of borders.
            EXPECT_EQ(Tooltips()[0]->headline, GameTexts::Replace(lm->GetText(tip), "$NUMBER", border));
        }
    }
}

// A null opens means a tooltip is expected, otherwise it names the flag that must be set. The case
// that ends in the confirm dialog stands last: the clean-up at the end of the loop does not close
// that dialog, so a case added after it would start with it open.
TEST_F(WorldMapTapTest, ABuildingOpensItsScreenOrSaysItIsNotOpenYet) {
    struct Case {
        const char* name;
        ST type;
        bool productionOwned, shopOpen;
        int difficultyBeaten;  // at least
        // What opens: the flag of its screen, or the tooltip's key.
        bool GameManager::*opens;
        const char* tip;
    };
    const std::vector<Case> cases{
        {"kitchen", ST::PRODUCTION_1, false, false, 0, &GameManager::showMenuFoodProduction, ""},
        {"second kitchen, owned", ST::PRODUCTION_2, true, false, 0, &GameManager::showMenuFoodProduction, ""},
        {"second kitchen, too early", ST::PRODUCTION_2, false, false, 3, nullptr, "BUILDING_NOT_AVAILABLE"},
        {"warehouse", ST::STORAGE, false, false, 0, &GameManager::showMenuStorage, ""},
        {"farmhouse", ST::HOME, false, false, 0, &GameManager::showMenuFamily, ""},
        {"shop, closed", ST::SHOP, false, false, 0, nullptr, "BUILDING_NOT_AVAILABLE"},
        {"shop, open", ST::SHOP, false, true, 0, &GameManager::showMenuShop, ""},
        {"workshop", ST::WEAPON_SHOP, false, false, 0, &GameManager::showMenuWeapons, ""},
        {"second kitchen, for sale", ST::PRODUCTION_2, false, false, 4, &GameManager::showMenuConfirm, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (InfoTouchText* t : Tooltips()) t->Object().Destroy();
        Step();
        pd->productionUnlocked = c.productionOwned;
        pd->shopUnlocked = c.shopOpen;
        // Stars on the first stages until the hardest one beaten is hard enough.
        for (int stage = 0; stage < 20; ++stage)
            gm.levelProgressManager->GetLevelStage(0, stage)->starsCollected = 0;
        // Stars are added one stage at a time and stop as soon as the target is reached. The value
        // may jump past it, or 20 stages may not suffice; the check that follows catches both, for
        // instance a target of 3 that landed on 4.
        for (int stage = 0; stage < 20 && pd->GetHighestDifficultyBeaten() < c.difficultyBeaten; ++stage)
            gm.levelProgressManager->GetLevelStage(0, stage)->starsCollected = 1;
        ASSERT_EQ(WorldMapSelectable::IsProductionAvailableByProgress(), c.difficultyBeaten >= 4);
        WorldMapSelectable* sel = map->GetSelectableByID(c.type);
        ASSERT_NE(sel, nullptr);
        // Set before each tap, so that a cleared badge can only come from the tap, including one
        // that ends in a tooltip.
        sel->hasNew = true;
        const float zoom = map->cityScale.x;
        Tap(sel->x * zoom, (sel->y + WorldMapManager::TOUCH_OFFSET_Y) * zoom);
        EXPECT_FALSE(sel->hasNew) << "a tap clears the badge, whatever it opened";
        if (c.opens) {
            EXPECT_TRUE(gm.*c.opens);
            EXPECT_TRUE(Tooltips().empty());
        } else {
            ASSERT_EQ(Tooltips().size(), 1u);
            EXPECT_EQ(Tooltips()[0]->headline, lm->GetText(c.tip));
        }
        if (c.type == ST::PRODUCTION_1 || c.type == ST::PRODUCTION_2) {
            // The second kitchen also appears unowned, where a tooltip or the confirm dialog comes
            // up instead, so the building number is checked only if the production screen is open.
            if (gm.showMenuFoodProduction) {
                EXPECT_EQ(ScreenOf<MenuFoodProduction>(gm.menuFoodProduction)->foodProductionBuildingID,
                          c.type == ST::PRODUCTION_1 ? 0 : 1)
                    << "the screen serves the line of the building";
            }
        }
        // All five calls run whichever screen was opened, so each has to accept that its screen is
        // closed.
        gm.DisposeMenuProduction();
        gm.DisposeMenuStorage();
        gm.DisposeMenuFamily();
        gm.DisposeMenuShop();
        gm.DisposeMenuWeapons();
        Step();
    }
}

TEST_F(WorldMapTapTest, ATapFarFromEverySelectableOrAfterALongPressOpensNothing) {
    const float zoom = map->cityScale.x;
    // The sea between the buildings and the areas.
    Tap(600 * zoom, 700 * zoom);
    EXPECT_FALSE(gm.showMenuFoodProduction || gm.showMenuLevelSelect || gm.showMenuStorage);
    // No tooltip either: a miss is silent, unlike a tap on something locked.
    EXPECT_TRUE(Tooltips().empty());

    WorldMapSelectable* kitchen = map->GetSelectableByID(ST::PRODUCTION_1);
    ASSERT_NE(kitchen, nullptr);
    // Set by hand, as if a long press had just fired on the kitchen. The tap is on target, so this
    // flag is what must keep the screen shut.
    kitchen->onLongPressTriggered = true;
    // The selectable's own frame would clear the flag once the press is over; the tap comes first.
    map->OnClick(kitchen->x * zoom, (kitchen->y + WorldMapManager::TOUCH_OFFSET_Y) * zoom, 0);
    EXPECT_FALSE(gm.showMenuFoodProduction);
}

TEST_F(WorldMapTapTest, AHiddenMapTakesNoTapsUntilItIsShownAgain) {
    WorldMapSelectable* kitchen = map->GetSelectableByID(ST::PRODUCTION_1);
    ASSERT_NE(kitchen, nullptr);
    const float zoom = map->cityScale.x;
    // Worked out once, so that the tap on the hidden map and the one on the shown map hit the same
    // point.
    const float tx = kitchen->x * zoom, ty = (kitchen->y + WorldMapManager::TOUCH_OFFSET_Y) * zoom;
    // The warehouse screen covers the map; a tap where the kitchen was opens no second screen.
    gm.CreateMenuStorage(ST::STORAGE);
    ASSERT_TRUE(gm.showMenuStorage);
    // Hiding has two parts, checked separately: the map leaves the touch router, and its layer is
    // switched off.
    EXPECT_FALSE(router->IsRegistered(map));
    EXPECT_FALSE(map->GetWorldMapLayer()->ActiveSelf());
    map->Hide();  // a second hide changes nothing
    EXPECT_FALSE(router->IsRegistered(map));
    Tap(tx, ty);
    EXPECT_FALSE(gm.showMenuFoodProduction);

    gm.DisposeMenuStorage();
    Step();
    // Closing the warehouse brings both parts back without a call to the map from here; the checks
    // wait for one step.
    EXPECT_TRUE(router->IsRegistered(map));
    EXPECT_TRUE(map->GetWorldMapLayer()->ActiveSelf());
    Tap(tx, ty);
    EXPECT_TRUE(gm.showMenuFoodProduction);
}

}  // namespace
