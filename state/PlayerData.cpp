/*
 * Keeps the player's record through its life: it builds a new one, advances its clocks each frame,
 * converts it for saving and loading, and handles prices, unlocks and progress. The frame step has
 * two halves: Update collects a snapshot from the game's managers, AdvanceFrame changes the record
 * from that snapshot alone and returns requests, and Update then carries those out. Saving mirrors
 * the tally maps into lists that the file can hold, and loading rebuilds the maps from the lists,
 * so PrepareSaveGame must run before the record is written and PostLoadGame after it is read.
 * CheckLoaded only inspects the record, while PostLoadGame repairs what an older file lacks.
 * Managers are looked up at each use and may be absent, in which case the record still changes but
 * the side effect is dropped.
 */
#include "state/PlayerData.h"

#include <algorithm>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "state/LevelProgressManager.h"
#include "state/SaveDataCheck.h"
#include "state/SaveGame.h"
#include "tutorial/TutorialManager.h"

namespace {

// Seconds until the arena commander returns.
constexpr auto ARENA_COMMANDER_COOLDOWN = static_cast<int64_t>(GameManager::ARENA_COMMANDER_COOLDOWN);
// Mission time runs at this fraction of the frame time during a time freeze.
constexpr float TIME_FREEZE_FACTOR = 0.1f;
// Seconds one production boost adds, and the range of its factor.
constexpr float PRODUCTION_BOOST_SECONDS = 1800;
// The lower bound matters for a first boost: the factor is then 0 in a fresh record or 1 after an
// expiry, and both lead to 2.
constexpr float PRODUCTION_BOOST_MIN_MULTIPLIER = 2;
constexpr float PRODUCTION_BOOST_MAX_MULTIPLIER = 4;
// The shortened mission's music starts this far into the track, seconds.
constexpr float REDUCED_LEVEL_MUSIC_POSITION = 61.85f;
// A kill leaves the fast-kill list once the mission timer is this many seconds past it.
constexpr float FAST_KILL_WINDOW = 120;

// Price of adding a slot to a building with `slot` slots: free below `first`, the base table for
// the next eight, then the continued table, ten times dearer for each full five beyond.
int64_t ExpansionCost(int slot, int first, int maxSlots, const std::array<int64_t, 8>& base,
                      const std::array<int64_t, 5>& cont) {
    // Counts past the maximum are priced as the maximum, which also bounds the number of tenfold
    // steps below.
    slot = std::min(slot, maxSlots);
    if (slot < first) return 0;
    if (slot < first + static_cast<int>(base.size())) return base[static_cast<std::size_t>(slot - first)];
    // With first = 3, slot 17 gives beyond = 17 - 3 - 8 = 6: the remainder 1 picks 15000 and the
    // quotient 1 multiplies it once, so the price is 150000.
    const int beyond = slot - first - static_cast<int>(base.size());
    // The price needs 64 bits: at 40 production slots beyond is 29, so 65000 is multiplied by 10
    // five times to 6.5 billion, more than a 32-bit integer holds.
    int64_t price = cont[static_cast<std::size_t>(beyond % static_cast<int>(cont.size()))];
    for (int i = 0; i < beyond / static_cast<int>(cont.size()); ++i) price *= 10;
    return price;
}

// Null while there is no game manager or it has no tutorial manager, so callers test the result.
// The pointer is borrowed, the game manager keeps ownership.
TutorialManager* Tutorials() {
    return GameManager::instance ? GameManager::instance->tutorialManager.get() : nullptr;
}

// Null under the same terms as Tutorials; each caller tests it before use.
SoundManager* Sound() { return GameManager::instance ? GameManager::instance->soundManager.Get() : nullptr; }

// The three unlock switches of internal test builds (all off in a release).
void ApplyDebugUnlocks(PlayerData& pd) {
    // A switch that is off leaves the record's own flag alone, so an unlock earned in play
    // survives this call.
    if (GameManager::DEBUG_SHOP_UNLOCKED) pd.UnlockShop();
    if (GameManager::DEBUG_DUPLICATE_WEAPONS_UNLOCKED) pd.UnlockDuplicateWeapons();
    if (GameManager::DEBUG_ARENA_MODE_UNLOCKED) pd.UnlockArenaMode();
}

}  // namespace

// Timestamps of this class are taken through here, so that differences between them are in the
// same ticks and on the same clock.
int64_t PlayerData::Now() { return GameManager::Now(); }

// --- life cycle ---

void PlayerData::Create(bool byReset) {
    currentLevelStarScore = {0, 0, 0};
    // The order of the three Init calls is a rule of the record: the position in the vector must
    // equal the numeric hero id, and CheckLoaded rejects a file where it does not. The assign also
    // invalidates pointers that GetHeroUpgradeData handed out earlier.
    heroUpgradeData.assign(3, HeroUpgradeData{});
    heroUpgradeData[0].Init(HeroData::HeroID::DAUGHTER);
    heroUpgradeData[1].Init(HeroData::HeroID::DAD);
    heroUpgradeData[2].Init(HeroData::HeroID::MOM);
    droneUpgradeData = DroneUpgradeData{};
    droneUpgradeData.Init();
    cash = 0;
    boosts = 5;
    crystals = 100;
    totalStarsCollected = 0;
    arena = 0;
    // Arena 0 is a real arena number, so -1 is needed to say that no arena has been started yet.
    arenaStarted = -1;
    SetNextRandomCrystalDrop();
    specialOffers.clear();
    freeOffers.clear();
    quickOfferPool.clear();
    lootCollected.clear();
    aliensKilled.clear();
    ApplyDebugUnlocks(*this);
    disableNotificationFree = false;
    disableNotificationDog = true;
    disableNotificationProduction = true;
    disableNotificationArena = false;
    disableNotificationDrone = false;
    callDroneAfterVictory = true;
    startTime = Now();
    // A fresh game starts at 0, which leaves the next-day return open; 999 marks it as already
    // dealt with.
    dayTracked = byReset ? 999 : 0;
    // The mission fields start as every mission does: full timer, the default stars and the
    // squad's damage range.
    ResetLevel(false);
}

// Translates between the managers and AdvanceFrame. A manager that does not exist leaves its
// inputs at their defaults of false or 0, so the matching rules simply do not fire.
void PlayerData::Update(float dt) {
    FrameInput in;
    in.now = Now();
    const GameManager* gm = GameManager::instance;
    if (gm) {
        in.showPlayfield = gm->showPlayfield;
        in.showWorldMap = gm->showWorldMap;
        in.tutorialRunning = gm->IsTutorialRunning();
        in.combatTutorialRunning = gm->tutorialManager && gm->tutorialManager->IsCombatTutorialRunning();
        in.tutorialScreen = gm->tutorialManager && gm->tutorialManager->tutorialScreen;
        if (const AlienManager* am = gm->alienManager.Get()) {
            in.commanderLoot = am->HasCommanderLoot();
            // A difference of two running counts, taken fresh each frame, so the record keeps no
            // saucer count of its own.
            in.ufosAlive = am->ufoSpawned - am->ufoKilled;
        }
        if (const PlayfieldManager* pf = gm->playfieldManager.Get()) {
            in.timeFreeze = pf->IsTimeFreeze();
            in.cancelMission = pf->cancelMission;
            if (const Squad* squad = pf->squad.Get()) {
                in.droneTransportEnterMode = squad->droneTransportEnterMode;
                in.droneBlast = squad->droneBlast;
                in.droneBlastPositiveResult = squad->droneBlastPositiveResult;
            }
        }
    }
    // The requests are acted on only after the record has finished its step, so FinishLevel and
    // the dialog find timers and flags that already belong to this frame.
    const FrameRequests out = AdvanceFrame(dt, in);
    if (out.startLevelMusic)
        if (SoundManager* sm = Sound()) sm->StartMusic(SoundManager::Music::LEVEL, out.levelMusicPosition);
    if (out.finishLevel && GameManager::instance) GameManager::instance->FinishLevel();
    if (out.showArenaInstruction && GameManager::instance)
        GameManager::instance->CreateMenuConfirmArenaInstruction();
}

// Works from its arguments and the record, in a fixed order: mission clocks, play time and boosts,
// arena commander, offers, fast kills. The mission part runs only while the playfield is shown;
// the rest also runs on the world map.
PlayerData::FrameRequests PlayerData::AdvanceFrame(float dt, const FrameInput& in) {
    FrameRequests out;
    if (in.showPlayfield) {
        // The mission clock stands still while the squad is flown in, during the end blast and
        // during a tutorial, so none of these costs the player mission time.
        if (!in.droneTransportEnterMode && !in.droneBlast && !in.tutorialRunning) {
            if (in.timeFreeze) {
                // A frame of 0.05 s takes only 0.005 s off the mission here. The crystal countdown
                // is not touched, so a freeze does not bring the next random crystal closer.
                currentLevelTimer -= TIME_FREEZE_FACTOR * dt;
            } else if (!in.combatTutorialRunning) {
                currentLevelTimer -= dt;
                nextRandomCrystalDropCountdown -= dt;
            }
            // The strict comparison first holds once the clock has really moved, so the music
            // waits for the end of the fly-in. The flag set below makes this a single request per
            // mission instead of one per frame.
            if (currentLevelTimer < currentMaxLevelTimer && !currentLevelMainMusicLoopPlaying) {
                out.startLevelMusic = true;
                out.levelMusicPosition = currentLevelReduced ? REDUCED_LEVEL_MUSIC_POSITION : 0;
                currentLevelMainMusicLoopPlaying = true;
            }
        }
        if (in.droneBlast) {
            currentLevelFinishTimer += dt;
            // The wait lets the blast play out before the mission is left. Winning the very first
            // stage takes 3.5 + 1 + 1 = 5.5 s, while abandoning a later stage takes 3 s if the
            // blast is not a positive one.
            float limit = in.cancelMission ? 3.0f : 3.5f;
            if (in.droneBlastPositiveResult) limit += 1;
            if (currentLevelArea == 0 && currentLevelStage == 0) limit += 1;
            // The finish timer keeps growing after the limit, so without the end trigger every
            // later frame would ask to finish the mission again.
            if (currentLevelFinishTimer > limit && !currentLevelEndTrigger) {
                out.finishLevel = true;
                currentLevelEndTrigger = true;
            }
        }
        if (in.commanderLoot) AdvanceCommanderMission(dt, in);
    }
    sessionPlayTimeHP += dt;
    currentSessionPlayTimeHP += dt;
    productionBoostTime -= dt;
    // Without a boost the time is 0 and falls below it on each frame with a positive dt, so this
    // branch also keeps the factor at 1 between boosts. The next boost therefore starts again at
    // 2.
    if (productionBoostTime < 0) {
        productionBoostTime = 0;
        productionBoostMultiplier = 1;
    }
    dogCooldownTime = std::max(0.0f, dogCooldownTime - dt);
    if (arenaModeUnlocked) {
        // The first frame after the arena is unlocked starts the cool-down. The flag is needed
        // because a start time of 0 would otherwise count as a cool-down that ended long ago.
        if (!arenaCommander) {
            arenaCommanderTime = in.now;
            arenaCommander = true;
        }
        const int64_t since = in.now - arenaCommanderTime;
        // Compared in ticks, with the constant widened to 64 bits beforehand. The flag is only
        // ever raised here; clearing it is left to whoever uses up the commander.
        if (ARENA_COMMANDER_COOLDOWN * TICKS_TO_SECOND < since) arenaCommanderReady = true;
        const int countdown =
            static_cast<int>(std::max<int64_t>(0, ARENA_COMMANDER_COOLDOWN - since / TICKS_TO_SECOND));
        // A restarted cool-down is shown at once, since only the way down is animated.
        if (visualArenaCommanderCountdown < countdown) {
            visualArenaCommanderCountdown = countdown;
        } else if (countdown < visualArenaCommanderCountdown && in.showWorldMap) {
            // The shown number runs down quickly after a jump, never below the true value.
            const int gap = visualArenaCommanderCountdown - countdown;
            // The step grows with the gap: 340 seconds behind gives 1 + 340 / 17 = 21 per frame, a
            // gap under 17 gives 1, and the cap of 43 limits it to 44. Off the world map the
            // number is held, so the player sees it run down on returning.
            visualArenaCommanderCountdown =
                std::max(countdown, visualArenaCommanderCountdown - (1 + std::min(gap / 17, 43)));
        }
    }
    // The wait for the next special offer is frozen while one is running, so the pause counts from
    // the end of the last offer.
    if (specialOffersRunning == 0) specialOfferCooldown -= dt;
    UpdateOffers(in.now);
    // The flag is not cleared here, so the request repeats each frame until other code resets it.
    if (mayShowArenaInstruction) out.showArenaInstruction = true;
    // The mission timer counts down, so older kills hold larger values: a kill noted at 170 is
    // dropped when the timer reaches 50. Only the front is tested and one entry leaves per frame,
    // which relies on the oldest kill standing first.
    if (!currentLevelFastKillList.empty() &&
        currentLevelFastKillList.front() >= currentLevelTimer + FAST_KILL_WINDOW)
        currentLevelFastKillList.erase(currentLevelFastKillList.begin());
    return out;
}

// --- saving ---

void PlayerData::PrepareSaveGame() {
    // The lists are rebuilt from nothing on every save. Without the clear, a second save would
    // append the same tallies again, and loading would add them up to double the amount.
    aliensKilledList.clear();
    for (const auto& [kind, amount] : aliensKilled) aliensKilledList.push_back({kind, amount});
    lootCollectedList.clear();
    for (const auto& [type, amount] : lootCollected) lootCollectedList.push_back({type, amount});
    // Without a sound manager the volumes of the previous save stay in the record instead of being
    // overwritten.
    if (const SoundManager* sm = Sound()) {
        saveGameSFXVolume = sm->sfxDefaultVolume;
        saveGameMusicVolume = sm->musicDefaultVolume;
    }
    saveGameCounter += 1;
    saveGameVersion = SaveGame::CURRENT_SAVEGAME_VERSION_NUMBER;
    saveGameTime = Now();
    saveGamePaused = GameManager::instance && GameManager::instance->IsPaused();
}

void PlayerData::PostLoadGame() {
    ApplyDebugUnlocks(*this);
    // An older file fills only the single-precision field and leaves the double at 0. Taking the
    // larger keeps the old play time without ever setting a newer, more precise value back.
    sessionPlayTimeHP = std::max(sessionPlayTimeHP, static_cast<double>(sessionPlayTime));
    lastAutosaveUsedGameTimeHD =
        std::max(lastAutosaveUsedGameTimeHD, static_cast<double>(lastAutosaveUsedGameTime));
    aliensKilled.clear();
    // Adding instead of assigning means that two entries of the same kind are merged: 3 and 4
    // kills become 7.
    for (const AliensKilledLookup& l : aliensKilledList) aliensKilled[l.aKind] += l.amount;
    lootCollected.clear();
    for (const LootCollectedLookup& l : lootCollectedList) lootCollected[l.lType] += l.amount;
    const auto drone = static_cast<std::size_t>(DroneUpgradeData::Attributes::MAX_ATTRIBUTES);
    if (droneUpgradeData.attributes.size() < drone) droneUpgradeData.Init();
    if (droneUpgradeData.showUpgradeBadge.size() < drone) droneUpgradeData.InitBadges();
    // Files of version 1 hold no volumes. The setter keeps them in range and gives them to the
    // music and every effect source.
    if (saveGameVersion > 1)
        if (SoundManager* sm = Sound()) sm->SetVolume(saveGameMusicVolume, saveGameSFXVolume);
}

// Every test runs even after an earlier one has failed, and the verdict comes from the collector
// at the end. The record itself is not changed.
bool PlayerData::CheckLoaded(SaveDataCheck& check) const {
    check.ExpectSize(heroUpgradeData.size(), 3, "heroUpgradeData");
    // The second bound keeps the loop to the three valid positions when the size test above has
    // already failed, so no expected id beyond 2 is made up.
    for (std::size_t i = 0; i < heroUpgradeData.size() && i < 3; ++i) {
        const HeroUpgradeData& h = heroUpgradeData[i];
        check.Expect(static_cast<std::size_t>(h.heroID) == i,
                     "heroUpgradeData[" + std::to_string(i) + "] is not hero " + std::to_string(i));
        check.ExpectSize(h.attributes.size(),
                         static_cast<std::size_t>(HeroUpgradeData::Attributes::MAX_ATTRIBUTES),
                         "heroUpgradeData.attributes");
        check.ExpectRange(h.level, 0, 1'000'000, "heroUpgradeData.level");
    }
    // Shorter drone arrays are repaired after loading; longer ones are damage. The levels index
    // the alien-tech price table.
    const auto drone = static_cast<std::size_t>(DroneUpgradeData::Attributes::MAX_ATTRIBUTES);
    check.Expect(droneUpgradeData.attributes.size() <= drone,
                 "droneUpgradeData.attributes has too many entries");
    check.Expect(droneUpgradeData.showUpgradeBadge.size() <= drone,
                 "droneUpgradeData.showUpgradeBadge has too many entries");
    for (const int level : droneUpgradeData.attributes)
        check.ExpectRange(level, 0, 1'000'000, "droneUpgradeData.attributes");
    check.ExpectSize(currentLevelStarScore.size(), 3, "currentLevelStarScore");
    // The stars index the cash-case table.
    check.ExpectRange(totalStarsCollected, 0, MAX_TOTAL_STARS, "totalStarsCollected");
    check.ExpectRange(currentLevelArea, 0, LevelDataManager::AREA_COUNT - 1, "currentLevelArea");
    // The upper limit is the arena's stage number and not the last normal stage, because a save
    // made during an arena mission is valid too.
    check.ExpectRange(currentLevelStage, 0, LevelDataManager::ARENA_STAGE, "currentLevelStage");
    check.ExpectRange(arenaCurrentArea, 0, LevelDataManager::AREA_COUNT - 1, "arenaCurrentArea");
    check.ExpectRange(freeOfferCategory, 0, 2, "freeOfferCategory");
    for (const LootCollectedLookup& l : lootCollectedList)
        check.ExpectMember(l.lType, "lootCollectedList.lType");
    for (const AliensKilledLookup& l : aliensKilledList)
        check.ExpectMember(l.aKind, "aliensKilledList.aKind");
    // Both stack lists obey the same limits, so they are walked through pointers, which avoids
    // copying the vectors.
    for (const std::vector<LootStorage>* list : {&levelStorage, &offlineHarvestStorage}) {
        for (const LootStorage& ls : *list) {
            check.ExpectMember(ls.lootType, "loot stack type");
            check.ExpectRange(ls.amount, 0, 1'000'000'000, "loot stack amount");
        }
    }
    // Fewer gifts than a full set are accepted, since a new record starts with an empty list.
    check.Expect(freeOffers.size() <= static_cast<std::size_t>(FreeOffer::SET_SIZE),
                 "freeOffers has too many entries");
    for (const FreeOffer& f : freeOffers) {
        check.ExpectMember(f.freeOfferState, "freeOffers.freeOfferState");
        check.ExpectMember(f.freeOfferReward, "freeOffers.freeOfferReward");
        check.ExpectRange(f.id, 0, FreeOffer::SET_SIZE - 1, "freeOffers.id");
    }
    for (const SpecialOffer& s : specialOffers) {
        check.ExpectMember(s.specialOfferReason, "specialOffers.specialOfferReason");
        check.ExpectMember(s.specialOfferFlavor, "specialOffers.specialOfferFlavor");
    }
    for (const SpecialOffer::SpecialOfferFlavor f : quickOfferPool) check.ExpectMember(f, "quickOfferPool");
    check.ExpectMember(lastQuickOffer, "lastQuickOffer");
    return check.Ok();
}

// --- currencies ---

void PlayerData::AddCash(int64_t g) {
    cash += g;
    if (TutorialManager* tm = Tutorials()) tm->CheckCanUpgradeRecipeCondition();
}

void PlayerData::AddBoosts(int b) {
    boosts += b;
    if (SoundManager* sm = Sound()) sm->PlaySFX(SoundManager::SFX::ACTIVATE_BOOST);
}

// A balance equal to the price is enough. The price is ignored for the currencies without a
// balance in this record.
bool PlayerData::CanAfford(Currency c, int64_t price) const {
    switch (c) {
        case Currency::NONE:
        case Currency::CONDITIONAL_CITY_LEVEL:
        case Currency::CONDITIONAL_ALWAYS_ENABLED:
        case Currency::KNUDDEL:
        case Currency::SEASON_CURRENCY:
            return true;
        case Currency::GOLD:
            return cash >= price;
        case Currency::DIAMONDS:
            return crystals >= price;
        case Currency::ALIEN_TECH:
            return droneUpgradeData.alienTechAvailable >= price;
        case Currency::CONDITIONAL_ALWAYS_DISABLED:
            return false;
    }
    // Reached only by a number that is no member of the enumeration, for example one cast from an
    // integer; such a price counts as not affordable.
    return false;
}

// Time and factor stack: three boosts in a row give 5400 s less what has elapsed, with factors 2,
// 3 and 4. A fourth adds time but leaves the factor at 4, and the new factor applies to all the
// remaining time.
void PlayerData::AddProductionBoostTime() {
    productionBoostTime += PRODUCTION_BOOST_SECONDS;
    productionBoostMultiplier = GetNextProductionBoostMultiplier();
}

float PlayerData::GetNextProductionBoostMultiplier() const {
    return std::clamp(productionBoostMultiplier + 1, PRODUCTION_BOOST_MIN_MULTIPLIER,
                      PRODUCTION_BOOST_MAX_MULTIPLIER);
}

float PlayerData::GetProductionBoostMultiplier() const {
    // The time is tested because the factor is reset only once the time has dropped below 0, so at
    // exactly 0 a stale factor can still be stored.
    return productionBoostTime > 0 ? productionBoostMultiplier : 1;
}

float PlayerData::GetProductionBoostTime() const {
    return productionBoostMultiplier > 1 ? productionBoostTime : 0;
}

// Sets the full wait whatever is left of an earlier one; AdvanceFrame then runs it down and stops
// at 0.
void PlayerData::ResetDogCooldown() { dogCooldownTime = GameManager::DOG_COOLDOWN; }

int64_t PlayerData::GetCashCaseValue() const {
    // The division drops the remainder: 105 stars give index 5 and 37 thousand, so 37000 cash. The
    // full 600 stars give index 30, which is 3 million. The clamp protects the table from counts
    // outside it.
    const int index = std::clamp(totalStarsCollected / 20, 0, static_cast<int>(CASH_CASH_VALUE.size()) - 1);
    return static_cast<int64_t>(CASH_CASH_VALUE[static_cast<std::size_t>(index)] * 1000);
}

int64_t PlayerData::GetProductionExpansionGoldCost(int slot) {
    // The first paid slot is the fourth: 3 slots cost 100 and 10 cost 6000, then 11 starts the
    // continued table at 10000.
    return ExpansionCost(slot, 3, MAX_PRODUCTION_CAPACITY, PRODUCTION_EXPANSION_BASE_PRICE,
                         PRODUCTION_EXPANSION_BASE_PRICE_CONT);
}

int64_t PlayerData::GetWarehouseExpansionGoldCost(int slot) {
    // The same curve shifted by five slots: 8 slots cost 100, 16 cost 10000, and 21 cost 100000 as
    // the first step of the next tenfold round.
    return ExpansionCost(slot, 8, MAX_WAREHOUSE_CAPACITY, WAREHOUSE_EXPANSION_BASE_PRICE,
                         WAREHOUSE_EXPANSION_BASE_PRICE_CONT);
}

// --- unlocks ---

void PlayerData::UnlockShop() {
    // The flag is stored even when there is no tutorial manager; only the condition is then not
    // raised.
    shopUnlocked = true;
    if (TutorialManager* tm = Tutorials())
        tm->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_SHOP_UNLOCKED);
}

void PlayerData::UnlockDuplicateWeapons() {
    duplicateWeaponsUnlocked = true;
    if (TutorialManager* tm = Tutorials())
        tm->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_DUPLICATE_WEAPON_UNLOCKED);
}

void PlayerData::UnlockArenaMode() {
    arenaModeUnlocked = true;
    if (TutorialManager* tm = Tutorials())
        tm->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_VICTORY);
    // Taken anew on each call, so unlocking an arena that is already open restarts the quick-offer
    // wait.
    lastQuickOfferTimeStamp = Now();
}

void PlayerData::ShowUfo() {
    showUfo = true;
    if (TutorialManager* tm = Tutorials())
        tm->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_SHOW_UFO);
}

// --- heroes ---

HeroUpgradeData* PlayerData::GetHeroUpgradeData(HeroData::HeroID id) {
    for (HeroUpgradeData& h : heroUpgradeData)
        if (h.heroID == id) return &h;
    return nullptr;
}

HeroUpgradeData* PlayerData::GetHeroUpgradeData(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= heroUpgradeData.size()) return nullptr;
    return &heroUpgradeData[static_cast<std::size_t>(i)];
}

int PlayerData::GetTotalImprovementPointsAvailable() const {
    int sum = 0;
    for (const HeroUpgradeData& h : heroUpgradeData) sum += h.improvementsAvailable;
    return sum;
}

// Only the weapon's id is stored, and the hero follows from the weapon itself. Whether the player
// owns it is not tested, so callers must settle that first.
int PlayerData::SwitchWeapon(const WeaponData& wd) {
    for (std::size_t i = 0; i < heroUpgradeData.size(); ++i) {
        if (heroUpgradeData[i].heroID != wd.user) continue;
        heroUpgradeData[i].weaponSelectedID = wd.uniqueID;
        return static_cast<int>(i);
    }
    return -1;
}

// --- progress ---

int PlayerData::GetHighestDifficultyBeaten() const {
    const GameManager* gm = GameManager::instance;
    // Without both managers there is no progress to read, and the answer is the same 0 as for a
    // player without stars.
    if (!gm || !gm->levelProgressManager || !gm->levelDataManager) return 0;
    return GetHighestDifficultyBeaten(*gm->levelProgressManager, *gm->levelDataManager);
}

int PlayerData::GetHighestDifficultyBeaten(const LevelProgressManager& lpm, const LevelDataManager& ldm) {
    int best = 0;
    for (int area = 0; area < LevelDataManager::AREA_COUNT; ++area) {
        for (int stage = 0; stage < LevelDataManager::STAGE_COUNT; ++stage) {
            const LevelProgressManager::LevelStage* s = lpm.GetLevelStage(area, stage);
            // Ends only the current area; the next one is still walked from its stage 0. Stars
            // behind a gap do not count: with stars on stages 0, 1 and 3, stage 3 is ignored.
            if (!s || s->starsCollected <= 0) break;
            // The maximum is taken over all areas, so the result does not depend on difficulties
            // rising from one area to the next.
            best = std::max(best, ldm.GetBaseDifficulty(area, stage));
        }
    }
    return best;
}

void PlayerData::UpdateHighestDifficultyBeaten() {
    highestDifficultyBeaten = GetHighestDifficultyBeaten();
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetInt("difBeaten", highestDifficultyBeaten);
    prefs.Save();
}

// Both limits are drawn together, so each new wait combines a fresh time and a fresh kill count.
// The constants' types matter: the float pair can yield 300 s, while the integer pair ends at 299
// kills.
void PlayerData::SetNextRandomCrystalDrop() {
    nextRandomCrystalDropCountdown =
        engine::Random::Range(NEXT_RANDOM_CRYSTAL_DROP_MIN_TIME, NEXT_RANDOM_CRYSTAL_DROP_MAX_TIME);
    nextRandomCrystalDropKillCount =
        engine::Random::Range(NEXT_RANDOM_CRYSTAL_DROP_MIN_KILL, NEXT_RANDOM_CRYSTAL_DROP_MAX_KILL);
}
