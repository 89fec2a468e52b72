/*
 * Checks the level flow from starting a stage to booking its rewards, in two layers. The first
 * tests call the rules with plain values and player data, without a running game. The fixture
 * tests start a game on the world map, edit the live level table and player data, then drive
 * StartLevel, FinishLevel, CollectLevelRewards or the offline simulation. Most reward tests skip
 * the mission itself: they write its results into the player data and then book them. Level edits
 * must come before the call that reads them, and loading has to run through before the next step
 * of the flow is checked.
 */
#include <string>

#include "combat/playfield/LevelDataManager.h"
#include "combat/units/AlienData.h"
#include "combat/units/WeaponManager.h"
#include "core/LevelFlowRules.h"
#include "engine/platform/Log.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/core/GameTestSupport.h"
#include "worldmap/WorldMapManager.h"

namespace {

using CommanderLootType = LevelDataManager::LevelData::CommanderLootType;
using LootType = LootData::LootType;
using gametest::GameTest;

// --- rules on their inputs ---

TEST(LevelFlowRulesTest, ArenaNumberIsTheLatestEndingInTheAreaDigit) {
    // The area is the wanted last digit and the arena is the upper limit. With arena 23, area 3
    // gives 23 itself and area 2 gives 22, but 25 lies beyond the limit, so area 5 falls back by
    // ten to 15.
    struct Row {
        int arena, area, expected;
    };
    for (const Row& r :
         {Row{23, 3, 23}, Row{23, 2, 22}, Row{23, 5, 15}, Row{0, 0, 0}, Row{9, 9, 9}, Row{10, 0, 10}})
        EXPECT_EQ(LevelFlowRules::ArenaNumber(r.arena, r.area), r.expected) << r.arena << " / " << r.area;
}

// Three conditions must hold together: more than 60 seconds, at least one item after rounding
// down, and a beaten difficulty above zero. The third row gives floor(20 x 180 / 3600) = 1, while
// the last has plenty of time and items and fails on difficulty alone.
TEST(LevelFlowRulesTest, HarvestNeedsMoreThanAMinuteAndOneWholeItem) {
    struct Row {
        float seconds;
        int perHour;
        int difficulty;
        bool due;
    };
    const Row rows[] = {
        {60, 100, 1, false},   // exactly a minute
        {61, 20, 1, false},    // floor(20 x 61 / 3600) = 0
        {180, 20, 1, true},    // one whole item
        {3600, 20, 0, false},  // nothing beaten yet
    };
    for (const Row& r : rows)
        EXPECT_EQ(LevelFlowRules::HarvestDue(r.seconds, r.perHour, r.difficulty), r.due) << r.seconds << " s";
}

TEST(LevelFlowRulesTest, RatingLadderAsksOnceAtEachRung) {
    using P = LevelFlowRules::RatingPrompt;
    // Compared in single precision: a tick more is not yet more, a second is.
    const int64_t due = (int64_t{PlayerData::RATE_ME_MINIMUM_INTERVAL} + 1) * PlayerData::TICKS_TO_SECOND;
    // One second short of the interval, since due lies one second beyond it. The row that uses due
    // minus a second plus one tick sits a single tick past the interval, a difference that
    // rounding to single precision swallows.
    const int64_t early = due - 2 * PlayerData::TICKS_TO_SECOND;
    // The stars and the number of prompts already shown together choose the rung: 25 stars at 0
    // shown, 105 at 1, 255 at 2 and 505 at 3. After four prompts no rung is left, so even 600
    // stars give NONE.
    struct Row {
        int stars, shown;
        int64_t since;
        bool passed;
        P prompt;
        int shownAfter;
    };
    const Row rows[] = {
        {25, 0, due, true, P::CONDITION_1, 1},
        {24, 0, due, true, P::NONE, 0},  // the interval passed: the clock still moves
        {25, 0, early, false, P::NONE, 0},
        {25, 0, due - PlayerData::TICKS_TO_SECOND + 1, false, P::NONE, 0},
        {105, 1, due, true, P::CONDITION_2, 2},
        {600, 0, due, true, P::CONDITION_1, 1},  // the first matching rung only
        {255, 2, due, true, P::MENU, 3},
        {505, 3, due, true, P::MENU, 4},
        {600, 4, due, true, P::NONE, 4},
    };
    // All three results are checked for each row because they move separately: the interval can
    // pass without a prompt, and the shown count rises by one only when a prompt is given.
    for (const Row& r : rows) {
        const LevelFlowRules::RatingStep step = LevelFlowRules::RateMeLadder(r.stars, r.shown, r.since);
        SCOPED_TRACE(std::to_string(r.stars) + " stars, shown " + std::to_string(r.shown));
        EXPECT_EQ(step.intervalPassed, r.passed);
        EXPECT_EQ(step.prompt, r.prompt);
        EXPECT_EQ(step.rateMeShowed, r.shownAfter);
    }
}

// A badge marks an upgrade whose price lies above the old balance and within the new one. Going
// from 2 to 6, price 1 was payable before, price 5 is crossed and price 10 stays out of reach, so
// only the middle upgrade gets one.
TEST(LevelFlowRulesTest, AlienTechBadgesTheUpgradesItMakesAffordable) {
    PlayerData pd;
    DroneUpgradeData& d = pd.droneUpgradeData;
    d.Init();
    d.attributes = {0, 3, 5};  // prices 1, 5, 10
    d.alienTechAvailable = 2;
    // Cleared first, so that the flag seen after the reward can only have been raised by
    // AddAlienTechReward.
    pd.flagDroneUpgradeAvailable = false;
    pd.AddAlienTechReward(4);
    EXPECT_EQ(d.alienTechAvailable, 6);
    EXPECT_EQ(d.showUpgradeBadge, (std::vector<bool>{false, true, false})) << "already affordable: no badge";
    EXPECT_TRUE(pd.flagDroneUpgradeAvailable);
    EXPECT_EQ(d.GetUpgradePrice(2), 10);
    // GetUpgradePrice takes the index of an upgrade and derives the price from that upgrade's
    // current level, so replacing the levels is enough to probe other prices: level 30 costs 220,
    // 31 costs 245 and 33 costs 310.
    d.attributes = {30, 31, 33};
    EXPECT_EQ(d.GetUpgradePrice(0), 220);
    EXPECT_EQ(d.GetUpgradePrice(1), 245);
    EXPECT_EQ(d.GetUpgradePrice(2), 310);
}

// --- the game manager's level flow ---

class LevelFlowTest : public GameTest {
protected:
    // News of the booking: its flag, or the badge of the building on the map that took the flag.
    bool NewsShown(bool flag, WorldMapSelectable::SelectableType st) const {
        // Without a world map, or without that building on it, the result rests on the flag alone.
        const WorldMapManager* wm = gm->GetWorldMapManager();
        const WorldMapSelectable* sel = wm ? wm->GetSelectableByID(st) : nullptr;
        return flag || (sel && sel->hasNew);
    }
    GameManager* gm = nullptr;
    PlayerData* pd = nullptr;

    // A fatal failure here keeps GoogleTest from running the test body, so the tests can use gm
    // without checking it again.
    void SetUp() override {
        GameTest::SetUp();
        gm = StartToWorldMap();
        ASSERT_NE(gm, nullptr);
        pd = gm->GetPlayerData();
    }

    // Returns the live table entry, so writing to it changes what the game reads later. The lookup
    // result is dereferenced unchecked: area and stage must exist in the table.
    LevelDataManager::LevelData& Level(int area, int stage) {
        return *gm->GetLevelDataManager()->GetLevelData(area, stage, 0);
    }
    void GiveCommander(int area, int stage, CommanderLootType type, int id) {
        LevelDataManager::LevelData& ld = Level(area, stage);
        ld.hasCommanderLoot = true;
        ld.commanderLootType = type;
        ld.commanderLootID = id;
    }
    // A finished, uncollected mission of (area, stage) as the playfield leaves it.
    void Played(int area, int stage, int score, bool commanderDefeated) {
        // The star thresholds decide what a score is worth in the tests below: 100 earns no star,
        // 4000 just reaches the first and 9000 passes all three. The reward flag marks the result
        // as waiting for CollectLevelRewards.
        pd->currentLevelArea = area;
        pd->currentLevelStage = stage;
        pd->currentLevelScore = score;
        pd->currentLevelStarScore = {4000, 6000, 8000};
        pd->currentLevelCommanderDefeated = commanderDefeated;
        pd->currentLevelRewardAvailable = true;
    }
    WeaponData& AddWeapon(int id, bool owned) {
        WeaponData& wd = gm->weaponManager->weaponList.emplace_back();
        wd.uniqueID = id;
        wd.collected = owned;
        return wd;
    }
};

TEST_F(LevelFlowTest, AScriptedStageIsPlayedBookedAndSurvivesTheAutosave) {
    // Must precede StartLevel, which is where the commander's availability for this mission is
    // set.
    GiveCommander(0, 1, CommanderLootType::DIAMONDS, 2);
    gm->StartLevel(0, 1);
    EXPECT_TRUE(pd->currentLevelCommanderAvailable);
    EXPECT_EQ(pd->currentPlayfieldLevel, 2);
    RunLoading(gm);
    Step();
    ASSERT_TRUE(gm->showPlayfield);

    // The tallies a mission would leave: a kill dealt by the daughter alone, then the rest.
    AlienData kill;
    kill.xp = 40;
    kill.level = 1;
    kill.damageDealer[0] = 100;
    const int64_t xpBefore = pd->GetHeroUpgradeData(HeroData::HeroID::DAUGHTER)->totalXp;
    pd->OnAlienKilled(&kill);
    const int64_t xpAfterKill = pd->GetHeroUpgradeData(HeroData::HeroID::DAUGHTER)->totalXp;
    EXPECT_GT(xpAfterKill, xpBefore) << "the kill gives the daughter experience";
    // Compares the dad's whole total, not his gain, with what the daughter gained, so it also
    // relies on his total before the kill being small.
    EXPECT_LT(pd->GetHeroUpgradeData(HeroData::HeroID::DAD)->totalXp, xpAfterKill - xpBefore)
        << "the dad, who dealt no damage, learns less";
    pd->currentLevelScore = 8500;
    pd->levelStorage = {LootStorage(LootType::FLESH_1, 7)};
    pd->currentLevelCrystalsCollected = 4;
    pd->currentLevelTechCollected = 3;
    pd->currentLevelCraftingNormalCollected = 2;
    pd->GainCommanderLoot();
    pd->currentLevelRewardAvailable = true;
    // Taken after GainCommanderLoot, yet the rise expected below still includes the commander's
    // 100 crystals. That payment therefore has to arrive during the later booking, not in that
    // call.
    const int crystalsBefore = pd->crystals;
    const int fleshBefore = gm->warehouseManager->GetWarehouseLootCount(LootType::FLESH_1);
    const int matsBefore = gm->craftingManager->normalCraftingMatsAvailable;

    gm->FinishLevel();
    RunLoading(gm);
    Step();
    ASSERT_TRUE(gm->showWorldMap);
    EXPECT_TRUE(pd->currentLevelRewardAvailable) << "waits for the result screen";

    gm->CollectLevelRewards();
    const LevelProgressManager::LevelStage* stage = gm->levelProgressManager->GetLevelStage(0, 1);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->starsCollected, 3);
    EXPECT_EQ(stage->bestScore, 8500);
    EXPECT_EQ(pd->totalStarsCollected, 3);
    EXPECT_EQ(gm->warehouseManager->GetWarehouseLootCount(LootType::FLESH_1), fleshBefore + 7);
    // 3 new stars x 5, 4 picked up, 2 x 50 for the commander.
    EXPECT_EQ(pd->crystals, crystalsBefore + 15 + 4 + 100);
    EXPECT_EQ(pd->droneUpgradeData.alienTechAvailable, 3);
    EXPECT_EQ(gm->craftingManager->normalCraftingMatsAvailable, matsBefore + 2);
    EXPECT_TRUE(gm->levelProgressManager->HasSpecialRewardCollected(0, 1));
    EXPECT_FALSE(pd->currentLevelRewardAvailable);
    EXPECT_EQ(pd->currentLevelCrystalsCollected, 0);
    EXPECT_EQ(pd->currentLevelTechCollected, 0);
    EXPECT_TRUE(pd->levelStorage.empty()) << "booked once";

    const int crystals = pd->crystals;
    ASSERT_TRUE(SaveGame::SaveOnLeave(SaveGame::AUTOSAVE));
    // Spoils the live values after saving. Without this, the checks after Load would pass on what
    // was still in memory, even if nothing had been restored.
    pd->crystals = 0;
    pd->droneUpgradeData.alienTechAvailable = 0;
    gm->levelProgressManager->GetLevelStage(0, 1)->starsCollected = 0;
    ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
    // Fetched again because the pointer held from before Load need not be the game's current
    // player data.
    pd = gm->GetPlayerData();
    EXPECT_EQ(pd->crystals, crystals);
    EXPECT_EQ(pd->totalStarsCollected, 3);
    EXPECT_EQ(pd->droneUpgradeData.alienTechAvailable, 3);
    EXPECT_EQ(gm->levelProgressManager->GetLevelStage(0, 1)->starsCollected, 3);
    EXPECT_EQ(gm->levelProgressManager->GetLevelStage(0, 1)->bestScore, 8500);
    EXPECT_TRUE(gm->levelProgressManager->HasSpecialRewardCollected(0, 1));
    EXPECT_EQ(gm->warehouseManager->GetWarehouseLootCount(LootType::FLESH_1), fleshBefore + 7);
    EXPECT_EQ(gm->craftingManager->normalCraftingMatsAvailable, matsBefore + 2);
    EXPECT_EQ(pd->GetHeroUpgradeData(HeroData::HeroID::DAUGHTER)->totalXp, xpAfterKill);
}

TEST_F(LevelFlowTest, TheArenaPlaysTheNumberOfItsAreaAndHasNoCommanderReward) {
    // Area 2 takes the latest arena ending in 2, which is 22 under a limit of 23. The commander
    // loot placed on the area's first stage must not leak into the arena run.
    pd->arena = 23;
    GiveCommander(2, 0, CommanderLootType::DIAMONDS, 1);
    gm->StartLevel(2, LevelDataManager::ARENA_STAGE);
    EXPECT_EQ(pd->currentLevelArena, 22);
    EXPECT_FALSE(pd->currentLevelCommanderAvailable);
}

TEST_F(LevelFlowTest, AStageOutsideTheTableStartsNothing) {
    struct Case {
        const char* name;
        int area, stage, arena;
    };
    const Case cases[] = {
        {"area below", -1, 0, 0},
        {"area above", 10, 0, 0},
        {"stage below", 0, -1, 0},
        {"stage above", 0, 21, 0},
        {"no arena yet in area 6", 5, 20, 0},
    };
    // A refused start must leave no trace: no loading begins and the current area and stage keep
    // their initial 0. The last case fails for another reason than its indices: with the arena at
    // 0, no number up to 0 ends in 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pd->arena = c.arena;
        // Created anew in each pass, so a message logged by an earlier case cannot satisfy this
        // one.
        engine::Log::Capture log;
        gm->StartLevel(c.area, c.stage);
        EXPECT_FALSE(gm->isLoading);
        EXPECT_EQ(pd->currentLevelArea, 0);
        EXPECT_EQ(pd->currentLevelStage, 0);
        EXPECT_TRUE(log.Contains("no such stage"));
    }
    // The counterpart to the refusals: the stage just below the arena in the same area starts
    // normally, though no arena is open there yet.
    gm->StartLevel(5, LevelDataManager::ARENA_STAGE - 1);
    EXPECT_TRUE(gm->isLoading);
    EXPECT_EQ(pd->currentLevelArea, 5);
}

TEST_F(LevelFlowTest, FromTheFourthStageTheDogJoinsWithABoost) {
    // Stages count from 0, so 2 is the third stage and 3 the fourth. The first mission is finished
    // and its loading run to the end before the next start, so the two starts do not overlap.
    gm->StartLevel(0, 2);
    EXPECT_FALSE(pd->familyDogSelectionAvailable);
    RunLoading(gm);
    gm->FinishLevel();
    RunLoading(gm);
    gm->StartLevel(0, 3);
    EXPECT_TRUE(pd->familyDogSelectionAvailable);
    EXPECT_TRUE(pd->currentLevelDogSelected);
    EXPECT_TRUE(pd->currentLevelBoostSelected);
}

TEST_F(LevelFlowTest, CommanderRewardsByLootType) {
    struct Row {
        const char* name;
        CommanderLootType type;
        int id;
    };
    // Recipe 2 is not a starter recipe.
    for (const Row& r : {Row{"recipe", CommanderLootType::RECIPE, 2},
                         Row{"clone", CommanderLootType::SPECIAL_DUPLICATE_WEAPONS, 0},
                         Row{"weapon", CommanderLootType::WEAPON, 20}}) {
        SCOPED_TRACE(r.name);
        // The rows share one stage, so the collected mark of the previous row has to be taken
        // back, or the next reward would count as already given.
        gm->levelProgressManager->SetSpecialRewardCollected(0, 4, false);
        GiveCommander(0, 4, r.type, r.id);
        // The weapon is added unowned, so the reward unlocks weapon 20 itself and not a
        // substitute.
        if (r.type == CommanderLootType::WEAPON) AddWeapon(20, false);
        const int recipes = gm->recipeManager->recipeUnlockCount;
        Played(0, 4, 100, true);
        gm->CollectLevelRewards();
        EXPECT_TRUE(gm->levelProgressManager->HasSpecialRewardCollected(0, 4));
        switch (r.type) {
            case CommanderLootType::RECIPE:
                EXPECT_TRUE(gm->recipeManager->GetRecipeByID(2)->IsCollected());
                EXPECT_EQ(gm->recipeManager->recipeUnlockCount, recipes + 1);
                EXPECT_TRUE(NewsShown(pd->flagNewRecipe, WorldMapSelectable::SelectableType::PRODUCTION_1));
                break;
            case CommanderLootType::SPECIAL_DUPLICATE_WEAPONS:
                EXPECT_TRUE(pd->duplicateWeaponsUnlocked);
                break;
            case CommanderLootType::WEAPON:
                EXPECT_TRUE(gm->weaponManager->GetWeaponByID(20)->collected);
                EXPECT_TRUE(NewsShown(pd->flagNewWeapon, WorldMapSelectable::SelectableType::WEAPON_SHOP));
                break;
            case CommanderLootType::NONE:
            case CommanderLootType::DIAMONDS:
                break;
        }
    }
    // A second win of the same commander grants nothing more.
    const int recipes = gm->recipeManager->recipeUnlockCount;
    GiveCommander(0, 5, CommanderLootType::RECIPE, 2);
    // Set by hand to stand for the earlier win. The mission is again won against the commander, so
    // only this mark holds the reward back.
    gm->levelProgressManager->SetSpecialRewardCollected(0, 5, true);
    Played(0, 5, 100, true);
    gm->CollectLevelRewards();
    EXPECT_EQ(gm->recipeManager->recipeUnlockCount, recipes);
}

TEST_F(LevelFlowTest, AnOwnedCommanderWeaponGivesItsTwinOrNothing) {
    struct Row {
        int id;
        bool twinOwned;
        int granted;  // -1: none
    };
    // Weapons 20 and 23 replace each other when one is already owned. The third row owns both, and
    // 21 has no twin, so neither of these grants anything.
    for (const Row& r : {Row{20, false, 23}, Row{23, false, 20}, Row{20, true, -1}, Row{21, false, -1}}) {
        SCOPED_TRACE(r.id);
        gm->weaponManager->weaponList.clear();
        AddWeapon(r.id, true);
        // For weapon 21 this adds 24 as a bystander, which shows that an unrelated unowned weapon
        // is not handed out instead.
        const int twin = r.id == 20 ? 23 : r.id == 23 ? 20 : 24;
        AddWeapon(twin, r.twinOwned);
        gm->weaponManager->weaponUnlockCount = 0;
        gm->levelProgressManager->SetSpecialRewardCollected(0, 6, false);
        GiveCommander(0, 6, CommanderLootType::WEAPON, r.id);
        Played(0, 6, 100, true);
        gm->CollectLevelRewards();
        EXPECT_EQ(gm->weaponManager->weaponUnlockCount, r.granted < 0 ? 0 : 1);
        if (r.granted >= 0) {
            EXPECT_TRUE(gm->weaponManager->GetWeaponByID(r.granted)->collected);
        } else if (!r.twinOwned) {
            EXPECT_FALSE(gm->weaponManager->GetWeaponByID(twin)->collected);
        }
        EXPECT_TRUE(gm->levelProgressManager->HasSpecialRewardCollected(0, 6)) << "counts as collected";
    }
}

TEST_F(LevelFlowTest, TheLastCommanderOpensTheArena) {
    // Area 9, stage 19 is the last ordinary stage of the last area, as both count from 0.
    GiveCommander(9, 19, CommanderLootType::DIAMONDS, 1);
    Played(9, 19, 100, true);
    gm->CollectLevelRewards();
    EXPECT_TRUE(pd->arenaModeUnlocked);
    EXPECT_TRUE(pd->hideArena);
}

TEST_F(LevelFlowTest, ReachingDifficultyFourOpensTheShopAndMarksNewOffers) {
    // One star on each of the first three stages counts as difficulty 3. The stars are written
    // directly, so UpdateHighestDifficultyBeaten has to be called to bring the stored value in
    // line; the fourth stage, won with exactly the first star's 4000 points, then lifts it to 4.
    for (int s = 0; s < 3; ++s) gm->levelProgressManager->GetLevelStage(0, s)->starsCollected = 1;
    pd->UpdateHighestDifficultyBeaten();
    ASSERT_EQ(pd->highestDifficultyBeaten, 3);
    Played(0, 3, 4000, false);
    gm->CollectLevelRewards();
    EXPECT_EQ(pd->highestDifficultyBeaten, 4);
    EXPECT_TRUE(pd->shopUnlocked);
    // Looks for at least one uncollected recipe that the shop offers from difficulty 4 and that is
    // marked new; recipes already owned are left out.
    bool anyNew = false;
    for (const RecipeData& rd : gm->recipeManager->recipeList)
        if (rd.storeAvailabilty == 4 && !rd.IsCollected()) anyNew = anyNew || rd.isNew;
    EXPECT_TRUE(anyNew);
    EXPECT_TRUE(NewsShown(pd->flagNewOffer, WorldMapSelectable::SelectableType::SHOP));
    // The shop's opening is a milestone: the first special offer comes with the booking.
    ASSERT_EQ(pd->specialOffers.size(), 1u);
    EXPECT_EQ(pd->specialOffers[0].specialOfferReason, SpecialOffer::SpecialOfferReason::STARTER);
}

TEST_F(LevelFlowTest, ThreeStarsAskForARatingOnlyWithoutACommander) {
    // 40 stars lie past the first rung at 25 and short of the second at 105, and a last question
    // at 0 makes the interval long over. Both missions thus qualify for the prompt, and the
    // defeated commander is what sets them apart.
    pd->totalStarsCollected = 40;
    pd->lastRateMeQuestion = 0;
    Played(1, 0, 9000, true);
    gm->CollectLevelRewards();
    EXPECT_EQ(pd->rateMeShowed, 0) << "a defeated commander holds the question back";
    Played(1, 1, 9000, false);
    gm->CollectLevelRewards();
    EXPECT_EQ(pd->rateMeShowed, 1);
    EXPECT_EQ(pd->lastRateMeQuestion, GameManager::Now());
}

TEST_F(LevelFlowTest, OfflineCashAddsToAnUnpaidValueAndTimersRunDown) {
    RecipeData dish;
    dish.Create(1, "dish", "RECIPE_1", "RECIPE_1_DESC", RecipeData::Rarity::NORMAL, 50, 10);
    gm->foodProductionManager->Init();
    // One dish sells for 50 within a 20-second run. The same 20 seconds come off both timers: 100
    // falls to 80 and 30 to 10, and the next run takes the dog's cooldown to -10.
    gm->foodProductionManager->AddFoodProduction(dish, 0);
    pd->productionBoostTime = 100;
    pd->dogCooldownTime = 30;
    gm->StartOfflineSimulation(20);
    EXPECT_EQ(pd->cashFromOfflineSimulation, 50);
    EXPECT_FLOAT_EQ(pd->productionBoostTime, 80);
    EXPECT_FLOAT_EQ(pd->dogCooldownTime, 10);

    gm->foodProductionManager->AddFoodProduction(dish, 0);
    gm->StartOfflineSimulation(20);
    EXPECT_EQ(pd->cashFromOfflineSimulation, 100) << "added to the unpaid value, not replacing it";
    EXPECT_FLOAT_EQ(pd->dogCooldownTime, -10) << "may become negative";

    // No dish was added since the last run, so this also shows that a sold dish is not paid a
    // second time.
    gm->StartOfflineSimulation(20);
    EXPECT_EQ(pd->cashFromOfflineSimulation, 100) << "nothing sold: the unpaid value stays";
}

TEST_F(LevelFlowTest, TheDroneHarvestsOnlyOnTheWorldMapAndIsCollectedOnce) {
    // Needed because no harvest is due while the beaten difficulty is 0; the refusals below then
    // come from the missing world map and from the time, which at 60 seconds is not yet more than
    // a minute.
    pd->highestDifficultyBeaten = 2;
    gm->showWorldMap = false;
    gm->StartOfflineSimulation(600);
    EXPECT_FALSE(pd->offlineHarvestAvailable) << "never during a mission";

    gm->showWorldMap = true;
    gm->StartOfflineSimulation(60);
    EXPECT_FALSE(pd->offlineHarvestAvailable);
    gm->StartOfflineSimulation(600);
    ASSERT_TRUE(pd->offlineHarvestAvailable);
    // Adds up amounts because the items may be spread over several storages. A rate of 20 an hour,
    // for example, gives floor(20 x 600 / 3600) = 3.
    int items = 0;
    for (const LootStorage& ls : pd->offlineHarvestStorage) items += ls.amount;
    EXPECT_EQ(items, 3);

    // Fixed amounts replace whatever the simulation found, so the booking can be checked exactly.
    // Collecting must also zero both and empty the storage, or a second call would pay them again.
    pd->offlineHarvestCrystalLoot = 2;
    pd->offlineHarvestTechLoot = 5;
    const int crystals = pd->crystals;
    gm->CollectOfflineHarvest();
    EXPECT_FALSE(pd->offlineHarvestAvailable);
    EXPECT_EQ(pd->crystals, crystals + 2);
    EXPECT_EQ(pd->droneUpgradeData.alienTechAvailable, 5);
    EXPECT_EQ(pd->offlineHarvestCrystalLoot, 0);
    EXPECT_EQ(pd->offlineHarvestTechLoot, 0);
    EXPECT_TRUE(pd->offlineHarvestStorage.empty());
}

}  // namespace
