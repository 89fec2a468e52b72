// The world map in the running game: the view's glide, drag and zoom limits, the areas' unlock
// show and star counters, the chapter reward, presses and badges, and the customers who come to
// the kitchens, buy the finished dishes and leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "state/CustomerData.h"
#include "state/CustomerManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/Customer.h"
#include "worldmap/WorldMapCash.h"
#include "worldmap/WorldMapManager.h"
#include "worldmap/WorldMapWeather.h"
#include "core/PrefabFactory.h"

namespace {

using ST = WorldMapSelectable::SelectableType;
using CS = CustomerData::CustomerState;

// Runs the started game up to the world map and keeps plain pointers into it. The game owns these
// objects; the fixture only borrows them for the length of a test.
class WorldMapInGameTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gm = StartToWorldMap();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them again.
        ASSERT_NE(gm, nullptr);
        wm = gm->GetWorldMapManager();
        ASSERT_NE(wm, nullptr);
        pd = gm->GetPlayerData();
        cm = gm->customerManager.Get();
        ASSERT_NE(cm, nullptr);
    }
    void Steps(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    // Converts seconds to whole frames at 60 per second. Adding 0.5 rounds to the nearest frame,
    // so 3.1 s is 186 frames even if the product falls just below that.
    void Seconds(float s) { Steps(static_cast<int>(s * 60 + 0.5f)); }

    // Finds the selectable by its zone number and skips handles whose object is gone. Returns null
    // when there is no match.
    WorldMapSelectable* Area(int zone) const {
        for (const engine::ObjectHandle& h : wm->worldMapSelectables) {
            auto* sel = h.Get() ? h->GetComponent<WorldMapSelectable>() : nullptr;
            if (sel && sel->levelZone == zone) return sel;
        }
        return nullptr;
    }
    // The handle is tested with Get before it is followed, so a destroyed label gives an empty
    // text instead of a crash.
    static std::string TextOf(engine::ObjectHandle h) {
        const auto* mesh = h.Get() ? h->GetComponent<engine::TextMesh>() : nullptr;
        return mesh ? mesh->text : "";
    }
    static engine::Color FaceOf(engine::ObjectHandle h) {
        const auto* mesh = h.Get() ? h->GetComponent<engine::TextMesh>() : nullptr;
        return mesh ? mesh->color : engine::Color{};
    }

    // --- customers ---
    void TeachCooking() {
        // Writes the solved quest straight into the tutorial's list. Customers stay away until it
        // is there, so tests choose the moment at which they may begin to come.
        gm->tutorialManager->tutorialQuestsSolved.push_back(
            TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD);
    }
    // n dishes of meatballs (10 s each) queued on the line.
    void Cook(int line, int n) {
        // The ASSERT leaves only this helper and not the calling test, which would go on without
        // any dishes.
        const RecipeData* meatballs = gm->recipeManager->GetRecipeByID(1);
        ASSERT_NE(meatballs, nullptr);
        for (int i = 0; i < n; ++i) gm->foodProductionManager->AddFoodProduction(*meatballs, line);
    }
    // A negative line returns the customers of all lines, in the order of customerList. The
    // pointers are good only while those customers remain in the scene.
    std::vector<Customer*> Customers(int line = -1) const {
        std::vector<Customer*> out;
        for (const engine::ObjectHandle& h : cm->customerList)
            if (auto* c = h.Get() ? h->GetComponent<Customer>() : nullptr)
                if (line < 0 || c->customerData.targetBuilding == line) out.push_back(c);
        return out;
    }

    GameManager* gm = nullptr;
    WorldMapManager* wm = nullptr;
    PlayerData* pd = nullptr;
    CustomerManager* cm = nullptr;
};

// --- the view ---

TEST_F(WorldMapInGameTest, TheMapIsLaidOutWithItsSixteenSelectablesAtTheStartView) {
    ASSERT_EQ(wm->worldMapSelectables.size(), 16u);
    for (int i = 0; i < WorldMapManager::LAYOUT_COUNT; ++i) {
        // Selectable i is made from layout entry i, so the two lists have to keep the same order.
        const WorldMapManager::LayoutEntry& e = WorldMapManager::Layout()[static_cast<size_t>(i)];
        const auto* sel = wm->worldMapSelectables[static_cast<size_t>(i)]->GetComponent<WorldMapSelectable>();
        ASSERT_NE(sel, nullptr);
        EXPECT_EQ(sel->selectableType, e.type);
        EXPECT_EQ(sel->levelZone, e.zone);
        // Lower on the map is nearer the viewer.
        EXPECT_FLOAT_EQ(sel->Object().transform.localPosition.z,
                        0.1f * e.y + WorldMapManager::SURFACE_Z - 250);
        EXPECT_FLOAT_EQ(sel->Object().transform.localScale.x, 0.666667f);
    }
    EXPECT_FLOAT_EQ(wm->GetCityScale(), 1.75f);
    EXPECT_FLOAT_EQ(wm->cityPosition.x, 0);
    EXPECT_FLOAT_EQ(wm->cityPosition.y, 0);
    EXPECT_TRUE(wm->worldMapMap.IsValid());
    EXPECT_TRUE(wm->sunrays.IsValid());
    EXPECT_FALSE(wm->ufo.IsValid()) << "the UFO comes later in the game";
}

TEST_F(WorldMapInGameTest, TheViewGlidesToAPointForThreeSecondsThenTheMapStaysCovered) {
    // Area 4 at (961, 774) can come to the middle of the visible area.
    wm->SetTargetCameraPosition(961, 774);
    const float visH = 1080 - gm->GetHUDManager()->GetHudHeight();
    // The point times the zoom, taken from the middle of the screen: 960 - 1.75 * 961 = -721.75.
    // Vertically the middle is that of the area the HUD leaves free.
    EXPECT_FLOAT_EQ(wm->targetCameraPosition.x, 960 - 1.75f * 961);
    EXPECT_FLOAT_EQ(wm->targetCameraPosition.y, visH / 2 - 1.75f * 774);
    // Counts down the seconds of the glide; at or below 0 the view has stopped following the
    // target.
    EXPECT_FLOAT_EQ(wm->followTargetCameraPosition, 3);
    Seconds(3.1f);
    EXPECT_LE(wm->followTargetCameraPosition, 0);
    EXPECT_NEAR(wm->cityPosition.x, wm->targetCameraPosition.x, 5);
    EXPECT_NEAR(wm->cityPosition.y, wm->targetCameraPosition.y, 5);

    // A glide past the map's edge stops at the edge: the map always covers the screen.
    wm->SetTargetCameraPosition(2048, 1152);
    Seconds(3.1f);
    // The map is 1.75 * 2048 = 3584 wide, so -1664 is as far left as it may go. Centring the point
    // would need -2624 and uncover the right side.
    EXPECT_FLOAT_EQ(wm->cityPosition.x, 1920 - 1.75f * 2048);
    EXPECT_NEAR(wm->cityPosition.y, visH - 1.75f * 1152, 1e-3);
}

TEST_F(WorldMapInGameTest, ADragMovesTheMapByTheFingerOnceItHasCovered16Pixels) {
    // Starting from about -721.75 leaves room before the limit of -1664, so the edge can't cut the
    // drag short.
    wm->SetTargetCameraPosition(961, 500);
    Seconds(3.1f);
    const float x0 = wm->cityPosition.x;
    engine::Vec2 finger{1000, 500};
    Step(kDt, [&] { engine::Input::Get().FingerDown(3, finger); });
    // Four steps of 4 pixels: 16 in all, not more than the threshold.
    for (int i = 0; i < 4; ++i) {
        finger.x -= 4;
        Step(kDt, [&] { engine::Input::Get().FingerMove(3, finger); });
    }
    Steps(2);
    EXPECT_FLOAT_EQ(wm->cityPosition.x, x0) << "16 pixels do not move the map";
    // From the fifth step on the map follows the finger one to one.
    finger.x -= 10;
    // The finger is now 26 pixels from its start, past the threshold. Only this step's 10 pixels
    // move the map; the 16 before are not made up for.
    Step(kDt, [&] { engine::Input::Get().FingerMove(3, finger); });
    Step();  // the map takes the speed in its next update
    const float x1 = wm->cityPosition.x;
    EXPECT_FLOAT_EQ(x1, x0 - 10);
    Step(kDt, [&] { engine::Input::Get().FingerUp(3, finger); });
    // The last speed dies away after the finger has left; it never passes the rest of 15 frames' worth.
    Seconds(2);
    // After the release the map has to run on by more than 5 but less than 160 pixels, and then
    // come to rest.
    EXPECT_LT(wm->cityPosition.x, x1 - 5);
    EXPECT_GT(wm->cityPosition.x, x1 - 10 * 16);
    EXPECT_NEAR(wm->scrollSpeedX, 0, 0.1f);
}

TEST_F(WorldMapInGameTest, PinchAndWheelEaseTheZoomWithin12And25TimesTheDefault) {
    struct Case {
        const char* name;
        float d, speed;
        float want;
    };
    // The expected target grows by the change times the frame's length; the speed does not enter
    // into it. A change of 500 over one frame would add about 8.3, far past the limit of 2.5.
    const std::vector<Case> cases{
        {"the wheel, a notch", 0.1f, 1, 1.75f + 0.1f * kDt},
        {"a pinch, a little", 6, 10, 1.75f + 6 * kDt},
        {"a pinch far out", 500, 10, 2.5f},
        {"a pinch far in", -500, 10, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the zoom back to 1.75 and gives it time to settle, so every case starts from the
        // same state.
        wm->SetTargetCityScale(1.75f);
        Seconds(3);
        wm->OnPinchZoom(c.d, kDt, c.speed);
        Seconds(3);
        EXPECT_NEAR(wm->GetCityScale(), c.want, 1e-3f);
        EXPECT_NEAR(wm->GetCityTargetScale(), c.want, 1e-3f) << "a target past a limit is reset to it";
        // Every zoom keeps the map over the visible area.
        EXPECT_LE(wm->cityPosition.x, 0);
        // This is the right edge: at zoom 1.2 the map is 2457.6 wide, and its left side may go no
        // further than -537.6.
        EXPECT_GE(wm->cityPosition.x, 1920 - wm->GetCityScale() * 2048 - 1e-3f);
    }
}

// --- areas ---

TEST_F(WorldMapInGameTest, AnAreaUnlocksWithItsShowWhenTheStarsReachItsBorder) {
    WorldMapSelectable* area = Area(1);
    ASSERT_NE(area, nullptr);
    // One star short of the border of 20, so the area stays locked and shows the number it needs.
    pd->totalStarsCollected = 19;
    wm->CheckForAreaUnlock();
    Step();
    EXPECT_FALSE(area->unlocked);
    EXPECT_EQ(TextOf(area->starCountText), "20");
    EXPECT_EQ(FaceOf(area->starCountText), engine::Color::FromBytes(204, 204, 204));
    EXPECT_EQ(area->currentBuildingGfx, "Worldmap/worldmap_crashsite_locked");
    EXPECT_TRUE(area->levelLock.IsValid());

    // Twenty stars after the next booking: the unlock show, and the view glides to the area.
    pd->totalStarsCollected = 20;
    wm->CheckForAreaUnlock();
    // Holds without a single frame in between: the area is open as soon as the check returns, and
    // only the show takes time.
    EXPECT_TRUE(area->unlocked);
    EXPECT_TRUE(area->hasUnlockFadeOver);
    EXPECT_TRUE(area->unlockText.IsValid());
    EXPECT_TRUE(area->unlockFX.IsValid());
    EXPECT_FLOAT_EQ(wm->followTargetCameraPosition, 3);
    EXPECT_EQ(area->currentBuildingGfx, "Worldmap/worldmap_crashsite");
    // Halfway through the four-second fade the number turns into the area's stars over 60.
    Seconds(2.1f);
    EXPECT_EQ(TextOf(area->starCountText), "0/60");
    // Brings the total to 4.1 s, just past the end of the four-second fade.
    Seconds(2);
    EXPECT_FALSE(area->hasUnlockFadeOver);
    EXPECT_FALSE(area->levelLock.IsValid()) << "the lock is gone with the fade";
    EXPECT_FLOAT_EQ(FaceOf(area->starCountText).r, 1);
    EXPECT_FLOAT_EQ(FaceOf(area->starCountText).a, 1);
    // The unlock text has risen and faded out by about 3.75 s.
    EXPECT_FALSE(area->hasUnlockText);
    // A second check plays nothing again.
    wm->CheckForAreaUnlock();
    // The show is tied to the moment of unlocking, so checking an area that is already open must
    // not start it over.
    EXPECT_FALSE(area->hasUnlockFadeOver);
}

TEST_F(WorldMapInGameTest, TheStarCounterCountsOneStarPerFrame) {
    WorldMapSelectable* area = Area(0);  // shows its stars even while locked
    ASSERT_NE(area, nullptr);
    Step();
    ASSERT_EQ(area->visualStarsCollected, 0);
    // Sets the stored result at once, while the number on the map follows it frame by frame.
    gm->GetLevelProgressManager()->GetLevelArea(0)->starsCollected = 5;
    std::vector<std::string> shown;
    // Six frames for five stars: the last one shows that the counter stops at the stored value.
    for (int i = 0; i < 6; ++i) {
        Step();
        shown.push_back(TextOf(area->starCountText));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1/60", "2/60", "3/60", "4/60", "5/60", "5/60"}));
}

TEST_F(WorldMapInGameTest, TheChapterRewardIsPaidOnceAndTheNextTapOpensTheLevelSelect) {
    WorldMapSelectable* area = Area(1);
    ASSERT_NE(area, nullptr);
    LevelProgressManager::LevelArea* record = gm->GetLevelProgressManager()->GetLevelArea(1);
    record->starsCollected = 60;
    record->commanderLootsAvailable = 0;
    pd->totalStarsCollected = 60;
    wm->CheckForAreaUnlock();
    // Lets the four-second unlock show run out, and with it the three-second glide that moves the
    // map.
    Seconds(4.2f);
    ASSERT_TRUE(area->showCompleteIcon);
    ASSERT_TRUE(area->showReward);
    EXPECT_EQ(TextOf(area->rewardText), "× 25");

    const int crystals = pd->GetCrystals();
    const float zoom = wm->GetCityScale();
    const auto tapArea = [&] {
        // Turns a map point into a screen point: position plus zoom times map coordinate. The
        // position is read anew at each tap because the view has moved since the start, while the
        // zoom was read once and must not change in between.
        Tap(wm->cityPosition.x + zoom * area->x,
            wm->cityPosition.y + zoom * (area->y + WorldMapManager::TOUCH_OFFSET_Y));
    };
    tapArea();
    EXPECT_EQ(pd->GetCrystals(), crystals + 25);
    EXPECT_TRUE(record->stageCompleteRewardCollected);
    EXPECT_FALSE(gm->showMenuLevelSelect) << "the tap only collected";
    // Calls the collection directly a second time; the record already marks the reward as
    // collected, so no more crystals may arrive.
    area->CollectReward();
    EXPECT_EQ(pd->GetCrystals(), crystals + 25) << "paid once";
    // The reward icon needs this time to shrink away before the next tap is tried.
    Seconds(0.6f);
    EXPECT_FALSE(area->fadeOutReward);
    EXPECT_FLOAT_EQ(area->rewardIcon->transform.localScale.x, 0);
    tapArea();
    EXPECT_TRUE(gm->showMenuLevelSelect);
}

TEST_F(WorldMapInGameTest, ALongPressCancelsTheTapAndAPressedBuildingShrinks) {
    WorldMapSelectable* kitchen = wm->GetSelectableByID(ST::PRODUCTION_1);
    ASSERT_NE(kitchen, nullptr);
    const float zoom = wm->GetCityScale();
    // Leaves out the map's position, which is right only because the view still rests at 0, 0
    // after the start.
    const engine::Vec2 at{zoom * kitchen->x, zoom * (kitchen->y + WorldMapManager::TOUCH_OFFSET_Y)};
    Step(kDt, [&] { engine::Input::Get().FingerDown(4, at); });
    Seconds(0.2f);
    // After 0.2 s the building has already shrunk, but the press isn't long yet. After another 1.5
    // s it is.
    EXPECT_NEAR(kitchen->scale, 0.95f, 1e-4f);
    EXPECT_FALSE(kitchen->onLongPressTriggered);
    Seconds(1.5f);
    EXPECT_TRUE(kitchen->onLongPressTriggered);
    // Lifting the finger after a long press must not count as a tap, so the kitchen's menu stays
    // closed.
    Step(kDt, [&] { engine::Input::Get().FingerUp(4, at); });
    Steps(2);
    EXPECT_FALSE(gm->showMenuFoodProduction);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(kitchen->scale, 1) << "springs back";
}

TEST_F(WorldMapInGameTest, TheSecondKitchensLockFadesOutOnceItIsOwned) {
    WorldMapSelectable* second = wm->GetSelectableByID(ST::PRODUCTION_2);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->visibleBuildingLock);
    EXPECT_EQ(second->currentBuildingGfx, "Worldmap/worldmap_production_04_na");
    pd->productionUnlocked = true;
    // The selectable takes up the new ownership on this refresh, which starts the cross-fade to
    // the other picture at once.
    wm->UpdateWorldMapSelectable(ST::PRODUCTION_2);
    EXPECT_TRUE(second->hasBuildingFadeOver) << "the picture cross-fades";
    Seconds(0.5f);
    // The lock fades evenly over one second, so half of it is left after half a second.
    EXPECT_NEAR(second->buildingLockAlpha, 0.5f, 0.02f);
    Seconds(0.6f);
    EXPECT_FALSE(second->visibleBuildingLock);
    // The lock object is only switched off and its handle stays valid, whereas the old picture's
    // object is destroyed.
    EXPECT_FALSE(second->buildingLock->ActiveSelf());
    EXPECT_FALSE(second->hasBuildingFadeOver);
    EXPECT_FALSE(second->fadeOverSprite.IsValid()) << "the old picture is gone";
    EXPECT_EQ(second->currentBuildingGfx, "Worldmap/worldmap_production_04");
}

TEST_F(WorldMapInGameTest, TheBadgesMarkTheBuildingsWithNews) {
    // Pairs a building with the player flag behind its badge. The member pointer lets one loop
    // body set and read any of the flags.
    struct Case {
        ST type;
        bool PlayerData::*flag;
    };
    const std::vector<Case> cases{
        {ST::PRODUCTION_1, &PlayerData::flagNewRecipe},
        {ST::SHOP, &PlayerData::flagNewOffer},
        {ST::WEAPON_SHOP, &PlayerData::flagNewWeapon},
        {ST::WEAPON_SHOP, &PlayerData::flagDroneUpgradeAvailable},
    };
    for (const Case& c : cases) {
        WorldMapSelectable* sel = wm->GetSelectableByID(c.type);
        ASSERT_NE(sel, nullptr);
        // The weapon shop occurs twice with different flags, so the badge left by the first has to
        // be cleared for the second to prove anything.
        sel->hasNew = false;
        pd->*c.flag = true;
        wm->CheckForHasNewBadges();
        EXPECT_TRUE(sel->hasNew);
        EXPECT_FALSE(pd->*c.flag) << "the flag is taken by the badge";
    }
    // The warehouse's badge says it overflows, and clears itself when it no longer does.
    WorldMapSelectable* storage = wm->GetSelectableByID(ST::STORAGE);
    WarehouseManager* wh = gm->GetWarehouseManager();
    const int slots = wh->warehouseStorageSlots;
    // One slot fewer than there are stored items, which overflows the warehouse whatever the game
    // started with, even when it is empty.
    wh->warehouseStorageSlots = static_cast<int>(wh->warehouseStorage.size()) - 1;
    wm->CheckForHasNewBadges();
    EXPECT_TRUE(storage->hasNew);
    // Frames alone must not remove the badge while the overflow lasts.
    Seconds(0.3f);
    EXPECT_TRUE(storage->hasNew);
    wh->warehouseStorageSlots = slots;
    Step();
    EXPECT_FALSE(storage->hasNew);

    // The kitchen's badge grows in while it has news; the closed shop shows none.
    WorldMapSelectable* kitchen = wm->GetSelectableByID(ST::PRODUCTION_1);
    WorldMapSelectable* shop = wm->GetSelectableByID(ST::SHOP);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(kitchen->hasNewScale, 1);
    // The shop did get hasNew in the loop above, so a scale of 0 shows that a closed building
    // hides its badge but still records the news.
    EXPECT_FLOAT_EQ(shop->hasNewScale, 0);
    EXPECT_GT(kitchen->hasNewIcon->transform.localScale.x, 0.7f);
}

TEST_F(WorldMapInGameTest, AGoneSelectableOrPuffIsPassedOver) {
    WorldMapSelectable* kitchen = wm->GetSelectableByID(ST::PRODUCTION_1);
    ASSERT_NE(kitchen, nullptr);
    // The workshop smokes always; its puffs live in the map holder.
    WorldMapSelectable* workshop = wm->GetSelectableByID(ST::WEAPON_SHOP);
    StepUntil([&] { return !workshop->dustFXList.empty(); }, 600);
    // Destroyed from outside, so the workshop's list still holds handles to objects that are gone
    // when its next update runs.
    for (engine::ObjectHandle& h : workshop->dustFXList) h->Destroy();
    kitchen->Object().Destroy();
    Steps(3);
    EXPECT_EQ(wm->GetSelectableByID(ST::PRODUCTION_1), nullptr);
    // With the kitchen gone these calls find nothing to refresh and must simply return.
    wm->UpdateWorldMapSelectable(ST::PRODUCTION_1);
    wm->CheckForHasNewBadges();
    // A sale of the first line still books; only its label has no building to rise from.
    TeachCooking();
    Cook(0, 1);
    // Finishes the dish at once, so the six seconds only have to cover the customer's arrival,
    // walk and purchase.
    gm->foodProductionManager->FinishTotalFoodProduction(0);
    const int64_t cash = pd->cash;
    Seconds(6);
    EXPECT_EQ(pd->cash, cash + 150);
}

// --- customers ---

TEST_F(WorldMapInGameTest, CustomersComeEveryCheckWaitAtTheCounterBuyAndLeave) {
    Seconds(1);
    EXPECT_FALSE(cm->isActive) << "no customers before cooking has been taught";
    TeachCooking();
    Cook(0, 2);
    // Arrivals: one per check of 1.25 s while the line has more unsold dishes than customers.
    std::vector<float> arrivals;
    // The limit of 300 frames, five seconds, ends the loop even if nobody comes; the assertion
    // after it then reports the missing arrivals.
    for (int f = 0; f < 300 && arrivals.size() < 2; ++f) {
        const size_t before = cm->customerList.size();
        Step();
        if (cm->customerList.size() > before) arrivals.push_back(time);
    }
    ASSERT_EQ(arrivals.size(), 2u);
    // The check after the one that let the first come, give or take the frames of its count-down.
    EXPECT_NEAR(arrivals[1] - arrivals[0], CustomerManager::MAX_SPAWN_DELAY, 3 * kDt);
    // Long enough for at least one more check of 1.25 s, which must not let in a third customer.
    Seconds(2);
    EXPECT_EQ(cm->customerList.size(), 2u) << "two dishes, two customers";

    // Both walk along the kitchen's row; the first waits at the counter, the second behind it.
    Seconds(3);
    std::vector<Customer*> line = Customers(0);
    ASSERT_EQ(line.size(), 2u);
    // These refer into the customers' own components, so each is valid only until its customer is
    // removed.
    CustomerData& first = line[0]->customerData;
    CustomerData& second = line[1]->customerData;
    EXPECT_EQ(first.customerState, CS::STATE_WAIT_FOR_SERVICE);
    // The place at the counter is near x = 138 and the next one 40 to its left, at 98.
    EXPECT_NEAR(first.x, 138, 5);
    EXPECT_FLOAT_EQ(first.y, 98);
    EXPECT_EQ(second.queuePosition, 1);
    EXPECT_NEAR(second.x, 98, 1e-3f);
    EXPECT_EQ(line[0]->CurrentFrame(), 0) << "standing still";

    // The first dish is ready: the customer buys it for a second, the cash rises over the kitchen.
    const int64_t cash = pd->cash;
    StepUntil([&] { return first.customerState == CS::STATE_RECEIVE_SERVICE; }, 600);
    EXPECT_EQ(pd->cash, cash + 150);
    WorldMapSelectable* kitchen = wm->GetSelectableByID(ST::PRODUCTION_1);
    int labels = 0;
    // The cash label is a child of the kitchen that made the sale, so counting such children gives
    // the number of sales still on show.
    for (const engine::SceneObject* child : kitchen->Object().Children())
        labels += child->GetComponent<WorldMapCash>() ? 1 : 0;
    EXPECT_EQ(labels, 1);
    EXPECT_FLOAT_EQ(first.customerStateDelay, CustomerData::SERVICE_SECONDS);
    // A little more than the second of service, so the change to walking out has surely happened.
    Seconds(1.05f);
    EXPECT_EQ(first.customerState, CS::STATE_WALK_OUT);
    EXPECT_EQ(second.queuePosition, 0) << "the queue moves up";
    // The queue count drops as soon as a customer turns to leave, although that customer is still
    // on the map.
    EXPECT_EQ(cm->customerQueue[0], 1);
    EXPECT_GE(line[0]->CurrentFrame(), Customer::WALK_AWAY_FRAMES) << "walking away";
    // Straight down and off the map; its look is free again.
    const int look = first.kind;
    // The look was copied beforehand, because first refers into a customer who no longer exists
    // after these four seconds.
    Seconds(4);
    EXPECT_EQ(Customers(0).size(), 1u);
    EXPECT_NE(std::find(cm->idsAvailable.begin(), cm->idsAvailable.end(), look), cm->idsAvailable.end());
}

TEST_F(WorldMapInGameTest, AQueueHoldsThreeCustomersAtTheFirstKitchenAndFourAtTheSecond) {
    TeachCooking();
    struct Case {
        int line;
        bool owned;
        size_t most;
    };
    // The order matters, since all cases share one game: the second kitchen is tried before it is
    // owned and again afterwards. Ten dishes are more than either queue holds, so the queue's
    // length is what limits the customers.
    for (const Case& c : {Case{1, false, 0}, Case{0, false, 3}, Case{1, true, 4}}) {
        pd->productionUnlocked = c.owned;
        Cook(c.line, 10);
        // Eight seconds contain six checks of 1.25 s, enough to fill a queue of four. At the first
        // kitchen the first dish takes 10 s, so nobody is served and leaves meanwhile.
        Seconds(8);
        EXPECT_EQ(Customers(c.line).size(), c.most) << "line " << c.line;
        for (Customer* customer : Customers(c.line))
            EXPECT_FLOAT_EQ(customer->customerData.y, c.line == 0 ? 98 : 56);
    }
}

TEST_F(WorldMapInGameTest, ACustomerWhoCameWhileManyDishesWereReadyWalksAndBuysFaster) {
    Cook(0, 5);
    // The dishes are finished before cooking counts as taught, so all five are ready when the
    // first customer is let in. That is what gives this customer the fast service.
    gm->foodProductionManager->FinishTotalFoodProduction(0);
    Seconds(1);
    ASSERT_EQ(gm->foodProductionManager->GetFoodReadyCount(0), 5);
    TeachCooking();
    StepUntil([&] { return !cm->customerList.empty(); }, 120);
    Customer* c = Customers(0).front();
    CustomerData& cd = c->customerData;
    EXPECT_TRUE(cd.fastService);
    // Keeps the highest speed seen while walking to the counter, since the speed need not be the
    // same in every frame.
    float fastest = 0;
    StepUntil([&] {
        if (cd.customerState == CS::STATE_WALK_QUEUE) fastest = std::max(fastest, cd.movementSpeed);
        return cd.customerState == CS::STATE_RECEIVE_SERVICE;
    });
    EXPECT_NEAR(fastest, 64, 0.5f);
    EXPECT_FLOAT_EQ(cd.customerStateDelay, CustomerData::FAST_SERVICE_SECONDS) << "four more are ready";
    StepUntil([&] { return cd.customerState == CS::STATE_WALK_OUT; });
    // One more frame, so that the speed belongs to the walk out and no longer to the state before.
    Step();
    EXPECT_NEAR(cd.movementSpeed, 48, 0.5f);
}

TEST_F(WorldMapInGameTest, AfterTheTimeAwayTheCustomersWithoutADishLeaveLastComeFirst) {
    TeachCooking();
    Cook(0, 3);
    StepUntil([&] { return cm->customerList.size() == 3; }, 400);
    const std::vector<Customer*> line = Customers(0);
    // A handle instead of a pointer, since it can still be compared after objects have been
    // destroyed.
    const engine::ObjectHandle firstCustomer = line[0]->Object().Handle();
    // Away for 18 s: two of the three dishes were finished and sold while the game was closed.
    gm->HandlePauseApplication(true);
    // Moves the clock without running frames. The third customer came two checks of 1.25 s after
    // the first, so a bit more than 20 s have passed since the cooking began: two dishes of 10 s
    // are done and the third is not.
    engine::Clock::AdvanceFixed(18.0f);
    gm->HandlePauseApplication(false);
    ASSERT_EQ(gm->foodProductionManager->GetFoodCount(0), 1);
    Steps(2);
    ASSERT_EQ(cm->customerList.size(), 1u);
    // Customers are sent away from the end of the queue, so the one who has waited longest stays
    // for the last dish.
    EXPECT_EQ(cm->customerList[0], firstCustomer) << "the first keeps its place";
    EXPECT_EQ(cm->customerQueue[0], 1);
    // Thirteen free looks and the one still in use make fourteen; both customers who left must
    // have given theirs back.
    EXPECT_EQ(cm->idsAvailable.size(), 13u);
}

TEST_F(WorldMapInGameTest, AGoneCustomerIsPassedOver) {
    TeachCooking();
    Cook(0, 2);
    StepUntil([&] { return cm->customerList.size() == 2; }, 400);
    // Removed behind the manager's back; its next updates have to drop the dead entry and leave
    // the other customer alone.
    Customers(0)[1]->Object().Destroy();
    Steps(3);
    EXPECT_EQ(cm->customerList.size(), 1u);
}

// Needs no fixture, because SheetName works from its three arguments alone.
TEST(CustomerSheets, TheLookChoosesItsSheetAndTheRareOneComesOnlyLateInEach500Dishes) {
    struct Case {
        int kind, dishesSold, roll;
        const char* want;
    };
    // Look 10 alone has a second sheet. It needs a roll of 0 and a count past 450 within the
    // current 500: 951 leaves 451 and qualifies, while 1000 leaves 0 and does not.
    const std::vector<Case> cases{
        {1, 0, 0, "01"},     {9, 0, 0, "09"},    {14, 0, 0, "14"},    {10, 450, 0, "10"}, {10, 451, 0, "10B"},
        {10, 951, 0, "10B"}, {10, 999, 1, "10"}, {10, 1000, 0, "10"}, {11, 480, 0, "11"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Customer::SheetName(c.kind, c.dishesSold, c.roll), c.want) << c.kind;
}

}  // namespace

// --- cash labels ---

namespace {

class WorldMapLabelTest : public WorldMapInGameTest {
protected:
    WorldMapCash* Label(WorldMapCash::Currency c = WorldMapCash::Currency::CASH) {
        auto* label = PrefabFactory::CreateWith<WorldMapCash>(PrefabFactory::WORLD_MAP_CASH);
        if (!label) return nullptr;
        // Set ahead of CreateCash, so that the currency is known when the label is built.
        label->currency = c;
        label->CreateCash(150);
        label->Object().SetParent(wm->GetWorldMapLayer());
        return label;
    }
};

TEST_F(WorldMapLabelTest, ALabelFadesInRisesAndIsGoneAtThreeAndAHalfSeconds) {
    struct Case {
        float speed;
        float risen;
    };
    // The full rise is speed times lifetime: 25 * 3.5 = 87.5 and 40 * 3.5 = 140.
    for (const Case& c : {Case{25, 87.5f}, Case{40, 140}}) {
        SCOPED_TRACE(c.speed);
        WorldMapCash* label = Label();
        ASSERT_NE(label, nullptr);
        label->SetSpeedY(c.speed);
        // The label removes itself when its time is up, so its end can only be seen through a
        // handle; the pointer must not be used after that.
        const engine::ObjectHandle h = label->Object().Handle();
        EXPECT_EQ(TextOf(label->cashText), "150");
        Seconds(0.25f);
        EXPECT_FLOAT_EQ(label->cashShowAlpha, 1) << "fully shown after a quarter second";
        EXPECT_FLOAT_EQ(label->cashScale, 0.35f);
        Seconds(2.75f);
        EXPECT_FLOAT_EQ(label->cashShowAlpha, 1);
        Seconds(0.45f);
        ASSERT_TRUE(h.IsValid());
        // Taken at 3.45 s, shortly before the end: at speed 25 the label has risen 86.25, within 2
        // of the full way. It starts at 40.
        EXPECT_NEAR(label->cashY - 40, c.risen, 2);
        Seconds(0.1f);
        EXPECT_FALSE(h.IsValid()) << "gone at 3.5 s";
    }
}

TEST_F(WorldMapLabelTest, EachCurrencyShowsItsIconAndAnUnknownOneOnlyTheNumber) {
    using C = WorldMapCash::Currency;
    struct Case {
        C currency;
        const char* icon;
    };
    const std::vector<Case> cases{
        {C::CASH, "HUD/icon_money_96"},
        {C::MATS_NORMAL, "HUD/icon_alientech_yellow_96"},
        {C::MATS_RARE, "HUD/icon_alientech_blue_96"},
        {C::MATS_LEGENDARY, "HUD/icon_alientech_purple_96"},
        {static_cast<C>(7), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldMapCash::IconOf(c.currency), c.icon);
        WorldMapCash* label = Label(c.currency);
        ASSERT_NE(label, nullptr);
        // The icon object and its renderer are there for every currency, even an unknown one; only
        // the sprite may be missing.
        const auto* renderer = label->cashIcon->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sprite != nullptr, *c.icon != 0) << c.icon;
        EXPECT_EQ(TextOf(label->cashText), "150");
    }
}

// --- weather ---

TEST_F(WorldMapInGameTest, CloudsKeepOutOfTheBuildingsCornerAndApartAndNeverPassNine) {
    auto* weather = wm->worldMapWeather->GetComponent<WorldMapWeather>();
    ASSERT_NE(weather, nullptr);
    // A cloud added in this frame (not yet aged) stands outside the corner and 250 from every other.
    int added = 0;
    // ASSERT_LE needs a function without a result and leaves only this lambda, so the loop that
    // calls it goes on after a failure.
    const auto checkClouds = [&] {
        ASSERT_LE(weather->clouds.size(), 9u);
        for (const WorldMapWeather::CloudData& n : weather->clouds) {
            // Only a cloud that has not aged is checked. Drifting may later bring clouds closer
            // together or into the corner, which the placement rules do not forbid.
            if (n.lifeTime != 0) continue;
            ++added;
            EXPECT_FALSE(n.x <= 500 && n.y <= 500);
            for (const WorldMapWeather::CloudData& o : weather->clouds) {
                if (&o == &n) continue;
                const float dx = o.x - n.x, dy = o.y - n.y;
                // Compares squares and so needs no root: 250 * 250 = 62500.
                EXPECT_GE(dx * dx + dy * dy, 250.0f * 250);
            }
        }
    };
    // At the start every placed cloud is fully shown and three seconds into its life. The clouds
    // of the started map have drifted since, so the start is checked on a fresh placement.
    for (const WorldMapWeather::CloudData& c : weather->clouds) {
        // Each entry holds only handles, so the cloud and its shadow have to be destroyed in the
        // scene separately.
        if (engine::SceneObject* o = c.cloud.Get()) o->Destroy();
        if (engine::SceneObject* o = c.cloudShadow.Get()) o->Destroy();
    }
    weather->Create(weather->parent.Get(), weather->width, weather->height);
    ASSERT_GE(weather->clouds.size(), 1u);
    for (const WorldMapWeather::CloudData& c : weather->clouds) {
        EXPECT_FALSE(c.x <= 500 && c.y <= 500);
        EXPECT_GE(c.maxLifeTime, 20);
        EXPECT_LE(c.maxLifeTime, 30);
        EXPECT_GE(c.h, 160);
        EXPECT_LT(c.h, 200);
    }
    checkClouds();
    // 2400 frames are 40 s, longer than the longest life of 30 s, so every cloud of the fresh
    // placement ends within the loop.
    for (int i = 0; i < 60 * 40; ++i) {
        Step();
        checkClouds();
    }
    // Without a newly added cloud the placement checks above would have passed without testing
    // anything.
    EXPECT_GT(added, 0);
    // Forty seconds on, every first cloud has gone and new ones have faded in.
    EXPECT_GE(weather->clouds.size(), 1u);
    for (const WorldMapWeather::CloudData& c : weather->clouds) EXPECT_LT(c.lifeTime, 30);

    // The placement rules themselves.
    struct Spot {
        float x, y;
        bool free;
    };
    // With no clouds left, the corner rule alone decides. The border belongs to the corner: 500 is
    // refused and 500.1 is free if either coordinate passes it.
    weather->clouds.clear();
    const std::vector<Spot> corner{
        {500, 500, false}, {500.1f, 0, true}, {0, 500.1f, true}, {250, 250, false}};
    for (const Spot& s : corner) EXPECT_EQ(weather->IsFreeSpot(s.x, s.y), s.free) << s.x << " " << s.y;
    WorldMapWeather::CloudData other;
    other.x = 1000;
    other.y = 600;
    weather->clouds.push_back(other);
    const std::vector<Spot> apart{
        {1249.9f, 600, false}, {1250, 600, true}, {1000, 850, true}, {1100, 700, false}};
    // A distance of exactly 250 is allowed. The point 100 off in both directions is refused, since
    // 100 * 100 + 100 * 100 = 20000 is below 62500.
    for (const Spot& s : apart) EXPECT_EQ(weather->IsFreeSpot(s.x, s.y), s.free) << s.x << " " << s.y;
}

TEST_F(WorldMapInGameTest, AWeatherWithNoFreeSpotGivesUpAtOnce) {
    // An area inside the clear corner: no attempt can succeed, and none is repeated.
    auto* weather = PrefabFactory::CreateWith<WorldMapWeather>(PrefabFactory::WORLD_MAP_WEATHER);
    ASSERT_NE(weather, nullptr);
    weather->Create(wm->GetWorldMapLayer(), 400, 400);
    EXPECT_TRUE(weather->clouds.empty());
    // A direct request must report its failure too, and not keep trying for a spot that can't
    // exist.
    EXPECT_FALSE(weather->CreateCloud(false));
    Steps(10);
    EXPECT_TRUE(weather->clouds.empty());
}

TEST_F(WorldMapInGameTest, ACloudFadesInDriftsWithTheWindAndFadesOut) {
    WorldMapWeather::CloudData c;
    c.maxLifeTime = 20;
    c.speed = 20;
    // Up the map at first (wind 0): a second moves it 20 units up; the alpha follows the fades.
    c.Update(1, 0);
    EXPECT_NEAR(c.y, 20, 1e-4f);
    EXPECT_NEAR(c.x, 0, 1e-4f);
    // Fading in takes three seconds, so after one second a third of the full alpha is reached.
    EXPECT_NEAR(c.Alpha(), WorldMapWeather::MAX_ALPHA / 3, 1e-4f);
    c.Update(1, 1.5707964f);  // to the right
    // The wind angle is measured from straight up towards the right, so a quarter turn moves the
    // cloud by its full speed in x.
    EXPECT_NEAR(c.x, 20, 1e-3f);
    c.Update(10, 0);
    EXPECT_FLOAT_EQ(c.Alpha(), WorldMapWeather::MAX_ALPHA);
    c.Update(6.5f, 0);
    // The cloud is now 18.5 s old and has 1.5 of its 20 s left, half of the three-second fade out.
    EXPECT_NEAR(c.Alpha(), WorldMapWeather::MAX_ALPHA * 1.5f / 3, 1e-4f);
    EXPECT_FALSE(c.deleteMe);
    c.Update(1.5f, 0);
    // The last step brings the age to exactly 20 s, which already counts as the end.
    EXPECT_TRUE(c.deleteMe);
    EXPECT_FLOAT_EQ(c.Alpha(), 0);

    // The wind turns at 0.02 radians per second towards its target, never across 2 pi to 0.
    auto* weather = wm->worldMapWeather->GetComponent<WorldMapWeather>();
    weather->windAngle = 6.2f;
    weather->targetWindAngle = 0.1f;
    Seconds(10);
    // Ten seconds turn the wind by 0.02 * 10 = 0.2, downwards from 6.2. The way across the full
    // circle would be much shorter, about 0.18, but it is not taken.
    EXPECT_NEAR(weather->windAngle, 6.2f - 0.2f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(WorldMapInGameTest, TheUfoFliesInWithTheViewAndTheLastAreasShowTheMothership) {
    WorldMapSelectable* hangar = Area(8);
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(hangar->currentBuildingGfx, "Worldmap/worldmap_unknown");
    pd->showUfo = true;
    // The map manager picks up the player's flag in its own update, so one frame has to pass
    // first.
    Step();
    ASSERT_TRUE(wm->showUfo);
    EXPECT_TRUE(wm->focusOnUfo);
    EXPECT_NEAR(wm->ufoX, 2048 - 200, 1.01f) << "in from the upper right, a frame into its flight";
    // An area unlocking meanwhile does not take the view: the UFO's corner wins.
    wm->SetTargetCameraPosition(793, 103);
    Seconds(3.5f);
    const float visH = 1080 - gm->GetHUDManager()->GetHudHeight();
    // The limit at the right edge, -1664. Had the request for (793, 103) been followed, the view
    // would have gone to 960 - 1.75 * 793 = -427.75.
    EXPECT_NEAR(wm->cityPosition.x, 1920 - 1.75f * 2048, 4);
    EXPECT_NEAR(wm->cityPosition.y, visH - 1.75f * 1152, 4);
    Seconds(20);
    EXPECT_FALSE(wm->moveUfo);
    // The flight ends with the UFO flush against the map's upper right corner, its own size taken
    // off the map's.
    EXPECT_NEAR(wm->ufoX, 2048 - WorldMapManager::UFO_WIDTH, 2);
    EXPECT_NEAR(wm->ufoY, 1152 - WorldMapManager::UFO_HEIGHT, 2);
    // The UFO tutorial's end refreshes areas 8 and 9; the one-argument refresh touches no area.
    wm->UpdateWorldMapSelectable(ST::LEVEL_ZONE);
    EXPECT_EQ(hangar->currentBuildingGfx, "Worldmap/worldmap_unknown");
    // The zone number picks a single area, so area 9 keeps its old picture until it is refreshed
    // itself.
    wm->UpdateWorldMapSelectable(ST::LEVEL_ZONE, 8);
    EXPECT_EQ(hangar->currentBuildingGfx, "Worldmap/worldmap_ufo_hangar_locked");
    EXPECT_EQ(Area(9)->currentBuildingGfx, "Worldmap/worldmap_unknown");
}

}  // namespace

namespace {

TEST_F(WorldMapInGameTest, TheBookingOfAMissionShowsTheOpenedAreasAndTheNews) {
    pd->totalStarsCollected = 20;
    pd->flagNewRecipe = true;
    // Nothing but this one call is made, so it has to run both the unlock check and the badge
    // check.
    gm->CollectLevelRewards();
    ASSERT_GE(pd->totalStarsCollected, 20);
    EXPECT_TRUE(Area(1)->unlocked);
    EXPECT_TRUE(Area(1)->hasUnlockFadeOver);
    // Twenty stars reach the border of area 1 but not that of area 2.
    EXPECT_FALSE(Area(2)->unlocked);
    EXPECT_TRUE(wm->GetSelectableByID(ST::PRODUCTION_1)->hasNew);
    EXPECT_FALSE(pd->flagNewRecipe);
}

}  // namespace
