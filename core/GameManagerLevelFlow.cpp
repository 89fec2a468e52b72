// Missions and the settlement of time spent away.

#include <string>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/AnalyticsManager.h"
#include "core/LevelFlowRules.h"
#include "engine/platform/Log.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

namespace {

using CommanderLootType = LevelDataManager::LevelData::CommanderLootType;
using GeneralHint = HintManager::GeneralHint;

}  // namespace

// Records the chosen stage in the player data and starts the LEVEL loading; the mission itself is
// built later by the loading steps, which read the area stored here. Everything is validated
// before the first field is written, so a refused call leaves the previous stage data as it was
// and starts no loading. CollectLevelRewards later reads the same area and stage to know what to
// reward.
void GameManager::StartLevel(int levelArea, int levelStage) {
    PlayerData* pd = playerData.get();
    if (!pd) return;
    // Area and stage come from an event or the save: a stage outside the table starts nothing.
    const int arena =
        levelStage == LevelDataManager::ARENA_STAGE ? LevelFlowRules::ArenaNumber(pd->arena, levelArea) : 0;
    // The ranges are tested before GetLevelData is called, so the table lookup at the end of this
    // chain gets an area and stage within bounds. ARENA_STAGE itself is accepted, being the
    // highest stage number.
    if (levelArea < 0 || levelArea >= LevelDataManager::AREA_COUNT || levelStage < 0 ||
        levelStage > LevelDataManager::ARENA_STAGE || !levelDataManager ||
        !levelDataManager->GetLevelData(levelArea, levelStage, arena)) {
        engine::Log::Error("Start level " + std::to_string(levelArea) + "/" + std::to_string(levelStage) +
                           " : no such stage");
        return;
    }
    // The arena number has to be stored first, since the difficulty and level data below are
    // looked up with it. For an ordinary stage it is 0.
    pd->currentLevelArena = arena;
    pd->currentLevelArea = levelArea;
    pd->currentLevelStage = levelStage;
    pd->currentPlayfieldLevel =
        levelDataManager ? levelDataManager->GetBaseDifficulty(levelArea, levelStage, pd->currentLevelArena)
                         : 0;
    pd->currentLevelData = levelDataManager
                               ? levelDataManager->GetLevelData(levelArea, levelStage, pd->currentLevelArena)
                               : nullptr;

    // A commander is on offer only while the stage's special reward is uncollected, so replaying a
    // stage whose reward was taken has none. Arena stages are excluded by the stage comparison,
    // whatever their level data says.
    pd->currentLevelCommanderAvailable =
        pd->currentLevelData && pd->currentLevelData->hasCommanderLoot &&
        levelStage < LevelDataManager::ARENA_STAGE && levelProgressManager &&
        !levelProgressManager->HasSpecialRewardCollected(levelArea, levelStage);

    if (hintManager) {
        // These are exact matches, not minimums. The hints for values 1 and 2 are the ones
        // CollectLevelRewards triggers at the same progress, so starting the next mission is what
        // settles them.
        if (pd->highestDifficultyBeaten == 1) hintManager->SolveHint(GeneralHint::LOOP_HINT);
        if (pd->highestDifficultyBeaten == 2) hintManager->SolveHint(GeneralHint::LOOP_HINT_FIRST_COMMANDER);
        if (pd->highestDifficultyBeaten == 3 && tutorialManager &&
            tutorialManager->HasTutorialQuestSolved(TutorialData::TutorialQuest::TUTORIAL_QUEST_NEW_WEAPON))
            hintManager->SolveHint(GeneralHint::LOOP_HINT_NEW_WEAPON);
    }

    // The dog joins from the fourth stage of an area on; its first mission comes with a boost.
    if (levelStage >= 3 && !pd->familyDogSelectionAvailable) {
        // Stages count from 0, so stage 3 is the fourth. The unlock makes the outer condition fail
        // next time, which is why the dog and the boost are preselected just once by this branch.
        pd->UnlockDogSelection();
        pd->currentLevelDogSelected = true;
        pd->currentLevelBoostSelected = true;
    }

    engine::Log::Info("Start level " + std::to_string(levelArea) + "/" + std::to_string(levelStage));
    // This only resets the step counter and puts up the loading screen. The stage fields above
    // must be complete by now, because the loading steps work from them.
    SetLoadingState(LoadingState::LEVEL);
    if (tutorialManager) tutorialManager->ResetQuest();
}

// Leaves the mission for the world map. Rewards are not booked here; that is the work of
// CollectLevelRewards. The playfield is asked to check its touches before the state changes, while
// the mission is still the current view.
void GameManager::FinishLevel() {
    if (hintManager) hintManager->SolveHint(GeneralHint::GAMEPLAY_3STAR);
    if (tutorialManager) tutorialManager->postMissionProductionStarted = 0;
    if (PlayfieldManager* pf = playfieldManager.Get()) pf->CheckAttackTouches();
    SetLoadingState(LoadingState::WORLD);
}

// Books everything a mission earned. The order matters: progress and stars are updated first, then
// loot and commander reward, then the difficulty unlocks, and the amounts are paid before the map,
// offers and hints look at the new state. Without player data or level progress nothing is booked
// and the takings stay in place.
void GameManager::CollectLevelRewards() {
    PlayerData* pd = playerData.get();
    if (!pd || !levelProgressManager) return;
    const int area = pd->currentLevelArea;
    const int stage = pd->currentLevelStage;

    // Stars and best score of the stage, stage blocks and the star crystals.
    const int stars = pd->GetStarValue(pd->currentLevelScore);
    // Taken before any progress is updated, so that the comparison after UpdateUnlocks shows
    // whether this mission opened something new.
    const int craftingUnlocksBefore = craftingManager ? craftingManager->GetCraftingUnlockCount() : 0;
    levelProgressManager->UpdateAndGetRewards(area, stage, stars, pd->currentLevelScore, *pd, Now());

    // The mission's loot goes into the warehouse.
    if (warehouseManager) warehouseManager->AddToWarehouse(pd->levelStorage);
    // Emptied once handed over, so that the same loot is not added again by another call.
    pd->levelStorage.clear();

    // The collected crystals, and for an ordinary stage the commander reward and the unlocks.
    int crystals = pd->currentLevelCrystalsCollected;
    if (stage != LevelDataManager::ARENA_STAGE) {
        LevelDataManager::LevelData* ld =
            levelDataManager ? levelDataManager->GetLevelData(area, stage) : nullptr;
        // The commander reward is paid once per stage: the commander must have been defeated and
        // the reward not yet marked as collected. The arena unlock further down sits inside this
        // same condition.
        if (ld && pd->currentLevelCommanderDefeated &&
            !levelProgressManager->HasSpecialRewardCollected(area, stage)) {
            const int id = ld->commanderLootID;
            switch (ld->commanderLootType) {
                case CommanderLootType::NONE:
                    break;
                case CommanderLootType::RECIPE:
                    // A recipe the player already owns gives nothing in its place, yet the reward
                    // still counts as collected below.
                    if (RecipeData* rd = recipeManager ? recipeManager->GetRecipeByID(id) : nullptr;
                        rd && !rd->IsCollected()) {
                        recipeManager->UnlockRecipe(*rd);
                        pd->flagNewRecipe = true;
                    }
                    break;
                case CommanderLootType::WEAPON: {
                    WeaponData* wd = weaponManager ? weaponManager->GetWeaponByID(id) : nullptr;
                    // An owned weapon is swapped for its twin. A negative twin number means there
                    // is none, and then, as with a twin that is owned too, no weapon is given.
                    // Reaching this line with a weapon proves that weaponManager exists, so it
                    // needs no further check.
                    if (wd && wd->collected) {
                        const int twin = LevelFlowRules::TwinWeaponID(id);
                        wd = twin >= 0 ? weaponManager->GetWeaponByID(twin) : nullptr;
                    }
                    if (wd && !wd->collected) {
                        wd->SetCollected(true);
                        wd->SetIsNew(true);
                        pd->flagNewWeapon = true;
                        weaponManager->weaponUnlockCount += 1;
                    }
                    break;
                }
                case CommanderLootType::DIAMONDS:
                    // For this loot type the number is an amount and not an identifier: 3 gives
                    // 150 crystals. They join the crystals picked up in the mission and are paid
                    // together with them below.
                    crystals += id * 50;
                    break;
                case CommanderLootType::SPECIAL_DUPLICATE_WEAPONS:
                    pd->UnlockDuplicateWeapons();
                    break;
            }
            // Both counts are one past the last index, so this is the last ordinary stage of the
            // last area.
            if (area == LevelDataManager::AREA_COUNT - 1 && stage == LevelDataManager::STAGE_COUNT - 1) {
                pd->UnlockArenaMode();
                pd->hideArena = true;
            }
            // A stage without commander loot is not marked, as there was nothing to collect.
            if (ld->commanderLootType != CommanderLootType::NONE)
                levelProgressManager->SetSpecialRewardCollected(area, stage, true);
        }

        // The value is read on both sides of the update, because the new offers are those between
        // the old and the new progress.
        const int before = pd->highestDifficultyBeaten;
        pd->UpdateHighestDifficultyBeaten();
        const int after = pd->highestDifficultyBeaten;
        // Either threshold is enough, so the shop opens at the lower of the two levels.
        if (after >= RecipeManager::FIRST_LEVEL_SHOP_RECIPE ||
            after >= WeaponManager::FIRST_LEVEL_SHOP_WEAPON)
            pd->UnlockShop();
        if (before < after) {
            bool anyNew = recipeManager && recipeManager->MarkNewShopRecipes(before, after);
            if (weaponManager) {
                for (WeaponData& wd : weaponManager->weaponList) {
                    // Only weapons that became available with this step forward are new: going
                    // from 3 to 5 marks those with 4 and 5, but not 3, which was on offer before,
                    // nor 6, which is still to come.
                    if (wd.collected || wd.storeAvailabilty <= before || wd.storeAvailabilty > after)
                        continue;
                    wd.SetIsNew(true);
                    anyNew = true;
                }
            }
            if (anyNew) pd->flagNewOffer = true;
            if (tutorialManager) tutorialManager->CheckCanUpgradeRecipeCondition();
        }
        // The first result is reported for base difficulties up to 7, and only if the stage was
        // above the earlier progress or the progress has just risen. Repeating a beaten stage is
        // therefore not reported.
        const int base = levelDataManager ? levelDataManager->GetBaseDifficulty(area, stage) : 0;
        if (AnalyticsManager* am = analyticsManager.Get();
            am && base <= 7 && (before < base || before < after))
            am->SendMissionFirstResult(area, stage, stars);
    }

    // Crystals, alien tech and crafting materials are booked.
    if (crystals > 0) pd->AddCrystals(crystals);
    if (pd->currentLevelTechCollected > 0) pd->AddAlienTechReward(pd->currentLevelTechCollected);
    if (craftingManager) {
        if (pd->currentLevelCraftingNormalCollected > 0)
            craftingManager->AddNormalCraftingMats(pd->currentLevelCraftingNormalCollected);
        if (pd->currentLevelCraftingRareCollected > 0)
            craftingManager->AddRareCraftingMats(pd->currentLevelCraftingRareCollected);
        if (pd->currentLevelCraftingLegendaryCollected > 0)
            craftingManager->AddLegendaryCraftingMats(pd->currentLevelCraftingLegendaryCollected);
        // Runs after the stars were updated and before the count is compared with the one taken at
        // the start; moving either would hide a new unlock.
        craftingManager->UpdateUnlocks(pd->totalStarsCollected);
        if (craftingManager->GetCraftingUnlockCount() > craftingUnlocksBefore)
            pd->flagDroneUpgradeAvailable = true;
    }

    // The mothership appears, and the rating ladder may ask for a rating.
    if (pd->totalStarsCollected >= PlayerData::UFO_SHOW_STARS_AMOUNT) pd->ShowUfo();
    // The question is kept for a three-star result without a commander defeat, and ends for good
    // once the player has rated.
    if (stars == 3 && !pd->currentLevelCommanderDefeated && !pd->rated) {
        const int64_t now = Now();
        // The ladder decides from the stars, the rung reached so far and the time since the last
        // question. It returns the new rung along with the prompt.
        const LevelFlowRules::RatingStep step = LevelFlowRules::RateMeLadder(
            pd->totalStarsCollected, pd->rateMeShowed, now - pd->lastRateMeQuestion);
        switch (step.prompt) {
            case LevelFlowRules::RatingPrompt::NONE:
                break;
            case LevelFlowRules::RatingPrompt::CONDITION_1:
                if (tutorialManager)
                    tutorialManager->AddTutorialCondition(
                        TutorialData::TutorialCondition::CONDITION_ASK_FOR_RATING_1);
                break;
            case LevelFlowRules::RatingPrompt::CONDITION_2:
                if (tutorialManager)
                    tutorialManager->AddTutorialCondition(
                        TutorialData::TutorialCondition::CONDITION_ASK_FOR_RATING_2);
                break;
            case LevelFlowRules::RatingPrompt::MENU:
                triggerShowMenuRateMe = true;
                triggerShowMenuRateMeDelay = 1.5f;
                break;
        }
        // The rung is stored whatever the prompt was, while the time of the last question moves
        // only when the interval has passed. Otherwise each three-star mission would restart the
        // waiting time.
        pd->rateMeShowed = step.rateMeShowed;
        if (step.intervalPassed) pd->lastRateMeQuestion = now;
    }

    // The map shows the areas the stars have opened and the buildings with news.
    if (WorldMapManager* wm = worldMapManager.Get()) {
        wm->CheckForAreaUnlock();
        wm->CheckForHasNewBadges();
    }

    // New special offers and the hints.
    pd->CheckForNewSpecialOffers();
    if (hintManager) {
        // These read the progress raised above, so the hint appears right after the mission that
        // reached the value. StartLevel settles it again.
        if (pd->highestDifficultyBeaten == 1) hintManager->TriggerHint(GeneralHint::LOOP_HINT);
        if (pd->highestDifficultyBeaten == 2)
            hintManager->TriggerHint(GeneralHint::LOOP_HINT_FIRST_COMMANDER);
        hintManager->SolveHint(GeneralHint::GAMEPLAY);
    }

    // The mission's takings are booked: nothing is left to collect.
    pd->currentLevelRewardAvailable = false;
    // The counters are zeroed after they were paid, so another call finds no crystals, tech or
    // materials to book. The score and the commander flag are not reset here.
    pd->currentLevelCrystalsCollected = 0;
    pd->currentLevelTechCollected = 0;
    pd->currentLevelCraftingNormalCollected = 0;
    pd->currentLevelCraftingRareCollected = 0;
    pd->currentLevelCraftingLegendaryCollected = 0;
}

// Pays out what CreateOfflineHarvestLoot prepared during an absence. Each amount is cleared
// directly after booking, so a second call pays nothing.
void GameManager::CollectOfflineHarvest() {
    PlayerData* pd = playerData.get();
    if (!pd) return;
    if (!pd->offlineHarvestStorage.empty() && warehouseManager)
        warehouseManager->AddToWarehouse(pd->offlineHarvestStorage);
    pd->offlineHarvestStorage.clear();
    if (pd->offlineHarvestCrystalLoot > 0) {
        pd->AddCrystals(pd->offlineHarvestCrystalLoot);
        pd->offlineHarvestCrystalLoot = 0;
    }
    if (pd->offlineHarvestTechLoot > 0) {
        pd->AddAlienTechReward(pd->offlineHarvestTechLoot);
        pd->offlineHarvestTechLoot = 0;
    }
    pd->offlineHarvestAvailable = false;
}

// Settles an absence of the given number of seconds: food production first, then the running
// timers, then the harvest. RunInitialStep calls it when a loaded game reaches the world map.
void GameManager::StartOfflineSimulation(float secondsGone) {
    engine::Log::Info("Offline simulation : " + std::to_string(static_cast<int64_t>(secondsGone)) + " s");
    PlayerData* pd = playerData.get();
    if (!pd) return;
    const int64_t cash =
        foodProductionManager ? foodProductionManager->StartOfflineSimulation(secondsGone) : 0;
    // The world map pays the value out; a settlement before that adds to it, so that no sale is lost.
    if (cash > 0) pd->cashFromOfflineSimulation += cash;
    // The timers are not held at zero here: with 100 seconds left and 250 gone, the value becomes
    // -150. Readers must treat a negative time as run out.
    pd->productionBoostTime -= secondsGone;
    pd->dogCooldownTime -= secondsGone;
    // The harvest is made only while the world map is showing. The caller in the loading therefore
    // has to set showWorldMap before it starts the simulation.
    if (showWorldMap &&
        LevelFlowRules::HarvestDue(
            secondsGone,
            pd->droneUpgradeData.GetValue(DroneUpgradeData::Attributes::WEAPON, 0),
            pd->highestDifficultyBeaten))
        pd->CreateOfflineHarvestLoot(secondsGone);
}
