/*
 * Keeps the running state of one mission inside PlayerData: it sets the level up, turns kills,
 * pick-ups and frame time into score and mission progress, and answers queries about stars and
 * goals. PrepareLevel comes first, since it resets state the other methods build on and then loads
 * the level's own star thresholds. OnAlienKilled and OnLootCollected push progress as events
 * happen, while AdvanceCommanderMission handles goals that depend on time or on the current score.
 * They meet in shared fields: a kill zeroes the no-kill timers that the per-frame step counts up.
 */
#include <cmath>
#include <string>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "hud/HUDManager.h"
#include "state/MissionRules.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "tutorial/TutorialManager.h"

namespace {

using StyleMod = LevelDataManager::StyleMod;
using CommanderMissionType = LevelDataManager::LevelData::CommanderMissionType;

// Loot stacks of the running mission hold up to this many items.
constexpr int LEVEL_STORAGE_STACK_BORDER = 9999;
// A shortened mission lasts this many seconds less.
constexpr int REDUCED_LEVEL_TIME = 60;
// The arena commander comes after this fraction of the third star's score.
constexpr float ARENA_COMMANDER_SCORE_SHARE = 0.7f;

// Can be null, so callers here test the result before reaching for a manager through it.
GameManager* Game() { return GameManager::instance; }

}  // namespace

// --- set-up ---

void PlayerData::ResetLevel(bool reducedLevelTime) {
    // Resets the state of a mission without needing level data, so PrepareLevel can call it before
    // it checks currentLevelData.
    currentLevelReduced = reducedLevelTime;
    currentLevelScore = 0;
    currentLevelFinishTimer = 0;
    currentLevelTimer = static_cast<float>(LEVEL_TIME - (reducedLevelTime ? REDUCED_LEVEL_TIME : 0));
    // Keeps the starting length, already shortened if that applies, as the reference for the
    // timer.
    currentMaxLevelTimer = currentLevelTimer;
    // Fallback thresholds; PrepareLevel replaces them when the level has data, so this reset has
    // to run before that assignment.
    currentLevelStarScore = {4000, 6000, 8000};
    levelStorage.clear();
    currentLevelFastKillList.clear();
    currentLevelEndTrigger = false;
    currentLevelHasArenaCommander = false;
    currentLevelCommanderDefeated = false;
    currentLevelSpecialTechDestroyed = 0;
    currentCommanderMissionProgress = 0;
    currentSpecialMissionProgress = 0;
    currentSpecialMissionSolved = false;
    currentLevelNoAlienKillTimer = 0;
    currentLevelNoUfoKillTimer = 0;
    currentLevelTotalKnockbackDistance = 0;
    currentLevelMainMusicLoopPlaying = false;
    // Projectiles draw their damage bonus from the squad's average combat range: 0 to 0.2 at the
    // start value 100.
    float minBonus = 0;
    float maxBonus = 0;
    for (HeroUpgradeData& h : heroUpgradeData) {
        h.UpdateLevelProgressVisibility();
        const auto combat = static_cast<float>(h.GetAttribute(HeroUpgradeData::Attributes::COMBAT));
        // Each hero adds a thousandth per combat point above 100 to the minimum, and the maximum
        // lies 0.2 higher. Combat values of 100, 100 and 130 sum to 0.03 and 0.63, which the
        // division below turns into 0.01 and 0.21. A combat value below 100 makes a hero's share
        // of the minimum negative.
        minBonus += (combat - 100.0f) * 0.001f;
        maxBonus += (combat + 100.0f) * 0.001f;
    }
    // The divisor is fixed at three rather than taken from the container, so it gives an average
    // only while heroUpgradeData holds three heroes.
    currentLevelAverageMinDamageBonus = minBonus / 3.0f;
    currentLevelAverageMaxDamageBonus = maxBonus / 3.0f;
}

// Resets first and then layers the level's own values on top. Without level data it stops after
// the reset: the default star scores stay, no boost is spent and nothing is reported.
void PlayerData::PrepareLevel() {
    const GameManager* gm = Game();
    // A missing game or tutorial manager counts as a tutorial not yet cleared, so the very first
    // stage then gets the shortened time.
    const bool combatTutorialCleared =
        gm && gm->tutorialManager && gm->tutorialManager->combatTutorialCleared;
    ResetLevel(currentLevelArea == 0 && currentLevelStage == 0 && !combatTutorialCleared);
    if (!currentLevelData) return;
    currentLevelData->SetupLevel();
    const auto& req = currentLevelData->starCollectStoreRequirements;
    currentLevelStarScore.assign(req.begin(), req.end());
    // The boost is paid for on every call with level data, so call this once per mission start.
    // The same flag later goes into the XP calculation for each kill.
    if (currentLevelBoostSelected) boosts -= 1;
    // The arena commander needs all three: it is ready, the stage is the arena stage, and the
    // arena being played is the player's current one. ResetLevel has already cleared the flag, so
    // a failed test leaves it false.
    if (arenaCommanderReady && currentLevelStage == LevelDataManager::ARENA_STAGE &&
        currentLevelArena == arena) {
        // Reads the third star score, so it must follow the assign above, and the level must
        // supply at least three requirements. The result is rounded down: a third star at 5001
        // gives 3500.7 and so 3500 points.
        currentArenaCommanderPointsTotal = static_cast<int>(
            std::floor(static_cast<float>(currentLevelStarScore[2]) * ARENA_COMMANDER_SCORE_SHARE));
        currentArenaCommanderPointsLeft = currentArenaCommanderPointsTotal;
        currentLevelHasArenaCommander = true;
    }
    if (AnalyticsManager* am = gm ? gm->GetAnalyticsManager() : nullptr) {
        if (currentLevelArea == 0 && currentLevelStage == 0) am->SendTutorialBegin();
        am->SendMissionFirstStart(currentLevelArea, currentLevelStage);
    }
}

// --- kills and pick-ups ---

void PlayerData::GainXP(const AlienData& ad) {
    // No shares for this damage dealer means that no hero gains anything from the kill.
    const auto shares = MissionRules::GetXpShares(ad.damageDealer);
    if (!shares) return;
    // Dad, mom, daughter: the order the HUD sees the gains in.
    for (const HeroData::HeroID id :
         {HeroData::HeroID::DAD, HeroData::HeroID::MOM, HeroData::HeroID::DAUGHTER}) {
        // The hero's enum value is also the index into the shares, so the loop order can differ
        // from the order in which the shares are stored.
        HeroUpgradeData* h = GetHeroUpgradeData(id);
        if (!h) continue;
        // The HUD is told only about a positive gain, and once per hero, so one kill can notify it
        // up to three times.
        const int64_t bonus =
            h->OnEnemyDefeated(ad, (*shares)[static_cast<std::size_t>(id)], currentLevelBoostSelected);
        if (bonus > 0 && Game())
            if (HUDManager* hud = Game()->hudManager.Get()) hud->OnXPGained();
    }
}

// Applies one kill to every count that depends on it. Call it once per dead unit, since nothing
// here detects a repeat; a null unit is ignored.
void PlayerData::OnAlienKilled(AlienData* ad) {
    if (!ad) return;
    GainXP(*ad);
    // Counts down on every kill, destructable objects included.
    nextRandomCrystalDropKillCount -= 1;
    if (AlienManager::HasCommanderLoot(*this) && currentLevelData) {
        const CommanderMissionType type = currentLevelData->commanderMissionType;
        // The rules return how much this kill is worth for the current goal; zero leaves the
        // progress unchanged and also suppresses the wreck below.
        const int progress = MissionRules::GetCommanderKillProgress(type, *ad);
        currentCommanderMissionProgress += progress;
        const auto wreck = MissionRules::GetCommanderKillDecoration(type);
        // The wreck stands where the target's picture stood, which is drawn below its foot point.
        const Alien* view = ad->unit.Get();
        if (progress > 0 && wreck && Game())
            if (PlayfieldManager* pf = Game()->playfieldManager.Get())
                pf->CreateDecorationObject(*wreck, ad->x, ad->y - (view ? view->visualOffsetY : 0));
    }
    // These points run down, unlike the other progress counts. With 3500 left, a kill worth 50 and
    // a pick-up worth 20 leave 3430. Nothing stops the value at zero, so a large last hit can take
    // it below.
    if (currentLevelHasArenaCommander) currentArenaCommanderPointsLeft -= ad->levelScore;
    // Restarts the survival count for UFOs; AdvanceCommanderMission derives the progress from this
    // timer.
    if (ad->IsUfo()) currentLevelNoUfoKillTimer = 0;
    // Special missions advance only on stages that the level data marks as such. The style then
    // decides which kills count, and each counted kill is followed at once by a check for
    // completion.
    if (currentLevelData && currentLevelData->IsSpecialMission(currentLevelStage)) {
        switch (currentLevelData->styleMod) {
            case StyleMod::EGGISH:
                if (ad->IsEgg()) {
                    currentSpecialMissionProgress += 1;
                    CheckSpecialMissionProgress();
                }
                break;
            case StyleMod::VEGGY:
                // A veggy counts only while it is still growing.
                if (ad->IsVeggy() && ad->isGrowing) {
                    currentSpecialMissionProgress += 1;
                    CheckSpecialMissionProgress();
                }
                break;
            case StyleMod::FLESHY:
                if (!ad->IsDestructable()) {
                    // This style stores the mission timer at each kill instead of raising a
                    // counter. The length of the list is the progress, as
                    // GetCurrentSpecialMissionProgress reads it, so removing an entry lowers it.
                    currentLevelFastKillList.push_back(currentLevelTimer);
                    CheckSpecialMissionProgress();
                }
                break;
            case StyleMod::ALERT:
                // Every kill counts except the mission's own container.
                if (ad->kind != AlienData::AlienKind::SPECIAL_MISSION_CONTAINER) {
                    currentSpecialMissionProgress += 1;
                    CheckSpecialMissionProgress();
                }
                break;
            case StyleMod::NONE:
            case StyleMod::MELEE:
            case StyleMod::SHOOTY:
            case StyleMod::EXPLOSIVE:
            case StyleMod::DIFFICULT:
            case StyleMod::EASY:
            case StyleMod::LESS_EXPLOSIVE:
                break;
        }
    }
    AddAliensKilled(ad->kind, 1);
    // Breaking a destructable object doesn't end a no-kill streak, although it is still counted in
    // the totals above.
    if (!ad->IsDestructable()) currentLevelNoAlienKillTimer = 0;
}

// Books one item per call: its score, its place in the mission storage, and any progress it
// brings. The lifetime counts in AddLootCollected are not touched here.
void PlayerData::OnLootCollected(LootData* ld) {
    if (!ld) return;
    currentLevelScore += ld->score;
    WarehouseManager::AddLootToStorage(levelStorage, ld->lType, 1, LEVEL_STORAGE_STACK_BORDER);
    if (AlienManager::HasCommanderLoot(*this) && currentLevelData) {
        if (currentLevelData->commanderMissionType == CommanderMissionType::COLLECT_LOOT)
            currentCommanderMissionProgress += 1;
        else if (currentLevelData->commanderMissionType == CommanderMissionType::GET_SCORE)
            currentCommanderMissionProgress += ld->score;
    }
    // Crystals, alien tech and crafting materials are counted for the rewards.
    using LootType = LootData::LootType;
    if (ld->lType == LootType::ALIEN_TECH) currentLevelTechCollected += 1;
    if (ld->lType == LootType::CRAFTING_NORMAL) currentLevelCraftingNormalCollected += 1;
    if (ld->lType == LootType::CRAFTING_RARE) currentLevelCraftingRareCollected += 1;
    if (ld->lType == LootType::CRAFTING_LEGENDARY) currentLevelCraftingLegendaryCollected += 1;
    if (ld->lType == LootType::CRYSTAL) currentLevelCrystalsCollected += 1;
    // In an arena commander mission, loot score wears the commander down in the same way as kills
    // do.
    if (currentLevelHasArenaCommander) currentArenaCommanderPointsLeft -= ld->score;
    // Any pick-up sets this, not just the counted types above.
    currentLevelRewardAvailable = true;
}

void PlayerData::AddAliensKilled(AlienData::AlienKind ak, int a) {
    // The count per kind and the total move together; changing one without the other would break
    // their match.
    aliensKilled[ak] += a;
    aliensKilledTotal += a;
}

void PlayerData::AddLootCollected(LootData::LootType lt, int a) {
    lootCollected[lt] += a;
    lootCollectedTotal += a;
}

// --- commander missions advanced per frame ---

void PlayerData::AdvanceCommanderMission(float dt, const FrameInput& in) {
    if (!currentLevelData) return;
    const int target = currentLevelData->commanderTargetValue;
    // A survival count: whole seconds on the timer are the progress; reaching the target pays the
    // bonus, and the count stops there, so it pays once.
    const auto survive = [&](float& timer, int bonus) {
        // With a target of 30, a timer at 29.99 and a step of 0.02 gives 30.01, so the progress
        // becomes 30 and the bonus is paid. A kill before that zeroes the timer, and the next
        // counted frame sets the progress back accordingly.
        timer += dt;
        currentCommanderMissionProgress = static_cast<int>(std::floor(timer));
        if (currentCommanderMissionProgress >= target) currentLevelScore += bonus;
    };
    switch (currentLevelData->commanderMissionType) {
        // Time spent in a tutorial screen or while the drone transport enters doesn't count; the
        // timer pauses and keeps its value.
        case CommanderMissionType::KILL_0_ENEMYS:
            if (currentCommanderMissionProgress < target && !in.tutorialScreen && !in.droneTransportEnterMode)
                survive(currentLevelNoAlienKillTimer, MissionRules::KILL_0_ENEMYS_BONUS_SCORE);
            break;
        // Time counts only while at least one UFO is alive, so an empty sky can't fulfil the goal.
        case CommanderMissionType::KILL_0_UFOS:
            if (in.ufosAlive > 0 && currentCommanderMissionProgress < target)
                survive(currentLevelNoUfoKillTimer, MissionRules::KILL_0_UFOS_BONUS_SCORE);
            break;
        // Recomputed from the score each frame instead of added up, so it follows every source of
        // score. It needs the third star's threshold and leaves the progress alone if there is
        // none.
        case CommanderMissionType::FILL_SCORE_BAR:
            if (currentLevelStarScore.size() > 2)
                currentCommanderMissionProgress =
                    MissionRules::GetScoreBarProgress(currentLevelScore, currentLevelStarScore[2]);
            break;
        // Advanced by kills, pick-ups, the units and the mission objects.
        case CommanderMissionType::NONE:
        case CommanderMissionType::KILL_VEGGYS:
        case CommanderMissionType::KILL_EGGS:
        case CommanderMissionType::KILL_UFOS:
        case CommanderMissionType::KILL_ENEMYS:
        case CommanderMissionType::KILL_GROWING_VEGGYS:
        case CommanderMissionType::KILL_UFO_SUB_COMMANDERS:
        case CommanderMissionType::KILL_SUB_COMMANDERS:
        case CommanderMissionType::KILL_WITH_ROLLING_PIN:
        case CommanderMissionType::KILL_WITH_GUN:
        case CommanderMissionType::KILL_WITH_AXE:
        case CommanderMissionType::COLLECT_LOOT:
        case CommanderMissionType::GET_SCORE:
        case CommanderMissionType::CALL_DRONY:
        case CommanderMissionType::ENEMY_KNOCKBACK:
        case CommanderMissionType::DESTROY_RADIO_STATION:
        case CommanderMissionType::DESTROY_ALIEN_MONUMENT:
        case CommanderMissionType::DESTROY_FLIGHT_CONSOLES:
        case CommanderMissionType::DESTROY_ENERGY_CELLS:
        case CommanderMissionType::DESTROY_TOXIC_CONTAINERS:
        case CommanderMissionType::DESTROY_HUMAN_SLAVERY_PODS:
        case CommanderMissionType::GUARD_RADIO_STATION:
        case CommanderMissionType::GUARD_MISSION_COMPUTER:
        case CommanderMissionType::GUARD_ENERGY_CONVERTER:
        case CommanderMissionType::GUARD_SALES_BOOTH:
        case CommanderMissionType::GUARD_DATA_TRANSMITTER:
        case CommanderMissionType::GUARD_TOXIN_CONVERTER:
        case CommanderMissionType::AVOID_ORGANIC_SHOTS:
        case CommanderMissionType::AVOID_PLASMA_SHOTS:
        case CommanderMissionType::AVOID_UFO_GRANADES:
        case CommanderMissionType::AVOID_TOXIC_EXPLOSIONS:
            break;
    }
}

// --- stars and missions ---

int PlayerData::GetStarValue(int score) const {
    return MissionRules::GetStarValue(score, currentLevelStarScore, currentLevelCommanderDefeated,
                                      currentLevelCommanderAvailable, currentLevelHasArenaCommander);
}

void PlayerData::CheckSpecialMissionProgress() {
    // The solved flag is what makes the bonus a single payment, as later kills keep calling this
    // method.
    if (currentSpecialMissionSolved) return;
    // A maximum of zero passes this test at once. GetCurrentSpecialMissionMaxProgress returns zero
    // without level data, so callers make sure that a special mission is running first.
    if (GetCurrentSpecialMissionProgress() < GetCurrentSpecialMissionMaxProgress()) return;
    currentSpecialMissionSolved = true;
    currentLevelScore += LevelDataManager::SPECIAL_MISSION_BONUS_SCORE;
    // Sound is optional; the bonus has been granted by this point even if no sound manager exists.
    if (Game())
        if (SoundManager* sm = Game()->soundManager.Get()) {
            sm->PlaySFX(SoundManager::SFX::MISSION_CHECK);
            sm->PlaySFX(SoundManager::SFX::STAR_COMPLETE);
        }
}

int PlayerData::GetCurrentSpecialMissionMaxProgress() const {
    if (!currentLevelData) return 0;
    return MissionRules::GetSpecialMissionMaxProgress(currentLevelData->styleMod, currentLevelArea);
}

int PlayerData::GetCurrentSpecialMissionProgress() const {
    if (currentLevelData && currentLevelData->styleMod == StyleMod::FLESHY)
        return static_cast<int>(currentLevelFastKillList.size());
    return currentSpecialMissionProgress;
}

int PlayerData::GetCurrentCommanderMissionProgress() const {
    // The two values run in opposite directions: arena points left fall towards zero, while
    // mission progress rises towards its target.
    return currentLevelHasArenaCommander ? currentArenaCommanderPointsLeft : currentCommanderMissionProgress;
}

std::string PlayerData::GetCurrentSpecialMissionString() const {
    // Solved wins over the style, so the completed id is returned even if the level data is gone.
    if (currentSpecialMissionSolved) return "SPECIAL_MISSION_COMPLETE";
    if (!currentLevelData) return {};
    switch (currentLevelData->styleMod) {
        case StyleMod::EGGISH:
            return "SPECIAL_MISSION_EGGS_DESC";
        case StyleMod::VEGGY:
            return "SPECIAL_MISSION_VEGGY_DESC";
        case StyleMod::FLESHY:
            return "SPECIAL_MISSION_FLESHY_DESC";
        case StyleMod::ALERT:
            return "SPECIAL_MISSION_ALERT_DESC";
        // Styles without a special mission give an empty string. They are listed without a default
        // so that a compiler warning for unhandled enum values can point here when a style is
        // added.
        case StyleMod::NONE:
        case StyleMod::MELEE:
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::DIFFICULT:
        case StyleMod::EASY:
        case StyleMod::LESS_EXPLOSIVE:
            return {};
    }
    return {};
}

std::string PlayerData::GetCurrentArenaCommanderString() const {
    // Depends on the commander being ready, not on whether the running level contains one.
    return arenaCommanderReady ? "ARENA_COMMANDER_READY" : "ARENA_COMMANDER_COUNTDOWN";
}
