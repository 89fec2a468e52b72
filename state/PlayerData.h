#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootData.h"
#include "combat/units/AlienData.h"
#include "combat/units/HeroData.h"
#include "engine/data/Json.h"
#include "state/DroneUpgradeData.h"
#include "state/FreeOffer.h"
#include "state/HeroUpgradeData.h"
#include "state/LootStorage.h"
#include "state/SpecialOffer.h"

class LevelProgressManager;
class SaveDataCheck;
class WeaponData;

// The player's whole persistent record: currencies, stars, unlocks, counters, timers, the arena
// state, hero and drone progression, the offers, the loot of the running mission and of the
// offline harvest, a few settings and the running mission's tallies. One record lives in the
// game manager; other parts of the game read and write its public fields directly, and the
// operations below carry the rules.
//
// The fields are declared in save order: the record's JSON text in the save file lists them in
// this order, so moving one changes the file format. Fields marked "not saved" are left out of
// the field list at the end of the class.
class PlayerData {
public:
    // The kinds of price of a purchase button.
    enum class Currency : int {
        NONE = 0,                         // no price
        GOLD = 1,                         // cash
        DIAMONDS = 2,                     // crystals
        ALIEN_TECH = 3,                   // the drone's alien tech
        CONDITIONAL_CITY_LEVEL = 4,       // no check: always affordable
        CONDITIONAL_ALWAYS_DISABLED = 5,  // always shown as not affordable
        CONDITIONAL_ALWAYS_ENABLED = 6,   // always affordable
        KNUDDEL = 7,                      // no check: always affordable
        SEASON_CURRENCY = 8,              // no check: always affordable
    };

    // Saved form of one entry of lootCollected.
    struct LootCollectedLookup {
        LootData::LootType lType = LootData::LootType::NONE;
        int amount = 0;
        QUORBEL_JSON_FIELDS(lType, amount)
    };
    // Saved form of one entry of aliensKilled.
    struct AliensKilledLookup {
        AlienData::AlienKind aKind = AlienData::AlienKind::NONE;
        int amount = 0;
        QUORBEL_JSON_FIELDS(aKind, amount)
    };

    // What the per-frame update needs to know of the rest of the game.
    struct FrameInput {
        int64_t now = 0;                        // ticks of the game clock
        bool showPlayfield = false;             // a mission is shown
        bool showWorldMap = false;              // the world map is shown
        bool droneTransportEnterMode = false;   // the drone is still flying the squad in
        bool droneBlast = false;                // the drone's end blast is on
        bool droneBlastPositiveResult = false;  // the blast ends the mission as won
        bool cancelMission = false;             // the player abandoned the mission
        bool tutorialRunning = false;           // a tutorial is current
        bool combatTutorialRunning = false;     // the combat drill of the first mission runs
        bool timeFreeze = false;                // the playfield's time freeze is on
        bool tutorialScreen = false;            // a tutorial screen is up
        bool commanderLoot = false;             // a commander reward to win, or the arena commander
        int ufosAlive = 0;                      // saucers the alien manager brought in, minus those killed
    };
    // What the per-frame update asks of the rest of the game.
    struct FrameRequests {
        bool finishLevel = false;           // the mission is over: leave it
        bool startLevelMusic = false;       // start the mission music...
        float levelMusicPosition = 0;       // ...at this position in seconds
        bool showArenaInstruction = false;  // open the arena instruction dialog
    };

    // --- constants ---
    // Ticks (100 ns) per second of the game clock.
    static constexpr int64_t TICKS_TO_SECOND = 10'000'000;
    // Capacity of one loot stack.
    static constexpr int STORAGE_MAX_SIZE = 100;
    // Stars from which the mothership is shown.
    static constexpr int UFO_SHOW_STARS_AMOUNT = 250;
    // Mission time in seconds.
    static constexpr int LEVEL_TIME = 180;
    // Star counts at which reward booking may ask for a rating.
    static constexpr int RATING_STAR_AMOUNT_1 = 25;
    static constexpr int RATING_STAR_AMOUNT_2 = 105;
    static constexpr int RATING_STAR_AMOUNT_3 = 255;
    static constexpr int RATING_STAR_AMOUNT_4 = 505;
    // Range of the random-crystal countdown in seconds (both ends included).
    static constexpr float NEXT_RANDOM_CRYSTAL_DROP_MIN_TIME = 60;
    static constexpr float NEXT_RANDOM_CRYSTAL_DROP_MAX_TIME = 300;
    // Range of the random-crystal kill count (upper end excluded).
    static constexpr int NEXT_RANDOM_CRYSTAL_DROP_MIN_KILL = 75;
    static constexpr int NEXT_RANDOM_CRYSTAL_DROP_MAX_KILL = 300;
    // Slots of the warehouse and of the production queues at most.
    static constexpr int MAX_WAREHOUSE_CAPACITY = 50;
    static constexpr int MAX_PRODUCTION_CAPACITY = 40;
    // Quick-offer timing, seconds and arenas.
    static constexpr int QUICK_OFFER_TIME_REDUCTION_PER_ARENA = 10800;
    static constexpr int QUICK_OFFER_MIN_REAL_TIME = 28800;
    static constexpr int QUICK_OFFER_COUNTDOWN = 172800;
    static constexpr int QUICK_OFFER_COUNTDOWN_LONG_NO_ARENA = 345600;
    static constexpr int QUICK_OFFER_MIN_ARENA_COUNT = 3;
    // Seconds of boost time below which a further production boost is offered.
    static constexpr int MAX_PRODUCTION_BOOST_TIME = 5400;
    // Seconds between special offers.
    static constexpr int SPECIAL_OFFER_COOLDOWN = 600;
    // Seconds at least between two rating questions.
    static constexpr int RATE_ME_MINIMUM_INTERVAL = 72000;
    // Cash price of slot 3 + i of a production building (i = 0..7), then of slot 11 + i mod 5,
    // times 10 for each full 5 beyond 11.
    static constexpr std::array<int64_t, 8> PRODUCTION_EXPANSION_BASE_PRICE{100,  200,  400,  750,
                                                                            1250, 2000, 3500, 6000};
    static constexpr std::array<int64_t, 5> PRODUCTION_EXPANSION_BASE_PRICE_CONT{10000, 15000, 25000, 40000,
                                                                                 65000};
    // The same for the warehouse, from slot 8 and 16.
    static constexpr std::array<int64_t, 8> WAREHOUSE_EXPANSION_BASE_PRICE{100,  200,  400,  750,
                                                                           1250, 2000, 3500, 6000};
    static constexpr std::array<int64_t, 5> WAREHOUSE_EXPANSION_BASE_PRICE_CONT{10000, 15000, 25000, 40000,
                                                                                65000};
    // Cash of a cash case in thousands, by total stars / 20.
    static constexpr std::array<int, 33> CASH_CASH_VALUE{
        10,  13,  17,   22,   28,   37,   48,   62,   80,   105,  135,  180,  235,  300,  375,  460, 570,
        700, 840, 1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800, 3000, 3000, 3000, 3000};
    // Stars of all normal stages at most (10 areas of 20 stages of 3 stars).
    static constexpr int MAX_TOTAL_STARS = 600;

    // --- life cycle ---
    // A new game's record: 0 cash, 100 crystals, 5 boosts, three hero records, a fresh drone,
    // the start time now. A record made by a reset (byReset) never reports the next-day return.
    void Create(bool byReset);
    // Per-frame timers; dt in seconds. Called while a mission (dt clamped to 0.05 s) or the
    // world map is shown. Takes its input from the game manager and acts on the requests.
    void Update(float dt);
    // The rules of Update on the record alone: advances the timers by dt seconds given what the
    // rest of the game is doing, and says what the game must do in turn.
    FrameRequests AdvanceFrame(float dt, const FrameInput& in);
    // Nothing to release.
    void Dispose() {}

    // --- saving ---
    // Before serialising: volumes, the kill and loot lists from their maps, the save counter,
    // version, time and pause state.
    void PrepareSaveGame();
    // After serialising and after loading: nothing to clean.
    void CleanUpAfterPrepareJSON() {}
    // After loading: the double-precision times from older files, the maps from their lists, a
    // drone record without its arrays repaired, and the saved volumes applied.
    void PostLoadGame();
    // The rules that loaded data must keep before it is installed (fixed lengths, enumeration
    // members, indices into the price tables).
    bool CheckLoaded(SaveDataCheck& check) const;

    // --- currencies and counters (no operation checks a balance) ---
    int64_t GetCash() const { return cash; }
    // Adds g cash; the tutorials then test whether a recipe upgrade is affordable.
    void AddCash(int64_t g);
    void RemoveCash(int64_t g) { cash -= g; }
    int GetCrystals() const { return crystals; }
    void AddCrystals(int d) { crystals += d; }
    void RemoveCrystals(int d) { crystals -= d; }
    // Adds b mission boosts and plays the boost sound.
    void AddBoosts(int b);
    // Changes the drone's alien tech.
    void AddAlienTech(int a) { droneUpgradeData.alienTechAvailable += a; }
    void RemoveAlienTech(int a) { droneUpgradeData.alienTechAvailable -= a; }
    int GetTotalStarsCollected() const { return totalStarsCollected; }
    void AddTotalStarsCollected(int s) { totalStarsCollected += s; }
    int GetNumberOfRestarts() const { return restarts; }
    // True if the balance of the currency covers the price (see Currency).
    bool CanAfford(Currency c, int64_t price) const;
    // Adds 1800 seconds of production boost and raises the factor by 1 (2 to 4).
    void AddProductionBoostTime();
    // The factor the next boost would give, 2 to 4.
    float GetNextProductionBoostMultiplier() const;
    // The production speed factor: the boost's while boost time is left, else 1.
    float GetProductionBoostMultiplier() const;
    // Seconds of boost left while the factor is above 1, else 0.
    float GetProductionBoostTime() const;
    // Minutes one production boost adds (for the watch-ad question).
    int GetAdsProductionBoostTime() const { return 30; }
    // The dog waits 1200 seconds before it can join the next mission.
    void ResetDogCooldown();
    // Cash of one cash case: CASH_CASH_VALUE[stars / 20] thousand (index clamped to the table).
    int64_t GetCashCaseValue() const;
    // Cash price of adding a slot to a production building that has `slot` slots now; 0 below 3.
    // A count beyond MAX_PRODUCTION_CAPACITY is priced as that capacity.
    static int64_t GetProductionExpansionGoldCost(int slot);
    // The same for the warehouse; 0 below 8, capped at MAX_WAREHOUSE_CAPACITY.
    static int64_t GetWarehouseExpansionGoldCost(int slot);

    // --- unlocks (each but UnlockDogSelection also raises a tutorial condition) ---
    void UnlockShop();
    void UnlockDuplicateWeapons();
    // Also starts the quick-offer clock.
    void UnlockArenaMode();
    void ShowUfo();
    void UnlockDogSelection() { familyDogSelectionAvailable = true; }

    // --- heroes ---
    // The record of the hero, or null for an id that none has.
    HeroUpgradeData* GetHeroUpgradeData(HeroData::HeroID id);
    // The record at index i (0 to 2), or null outside.
    HeroUpgradeData* GetHeroUpgradeData(int i);
    // Unspent improvement points of the three heroes.
    int GetTotalImprovementPointsAvailable() const;
    // The weapon's user carries it now; that hero's index 0 to 2, or -1 if no record matches.
    int SwitchWeapon(const WeaponData& wd);

    // --- progress ---
    // Highest base difficulty among the stages with stars, walking each area's stages from 0
    // until the first one without stars.
    int GetHighestDifficultyBeaten() const;
    static int GetHighestDifficultyBeaten(const LevelProgressManager& lpm, const LevelDataManager& ldm);
    // Stores GetHighestDifficultyBeaten in highestDifficultyBeaten and in preference "difBeaten".
    void UpdateHighestDifficultyBeaten();
    // Draws the next random-crystal countdown (60..300 s) and kill count (75..299).
    void SetNextRandomCrystalDrop();

    // --- mission ---
    // Sets up the mission after area, stage, arena and currentLevelData have been stored: resets
    // the mission fields, takes the star scores from the stage, spends a selected boost and
    // starts the arena commander's count when it is due.
    void PrepareLevel();
    // A loot item was picked up: score, the mission's loot list, commander mission and counters.
    void OnLootCollected(LootData* ld);
    // An alien or object died: experience, missions, tallies (its own score it adds itself).
    void OnAlienKilled(AlienData* ad);
    // The stage's commander has been beaten.
    void GainCommanderLoot() { currentLevelCommanderDefeated = true; }
    // The commander missions that time advances (KILL_0_ENEMYS, KILL_0_UFOS, FILL_SCORE_BAR), for
    // one frame of dt seconds while the stage has a commander to win; each pays its bonus once.
    void AdvanceCommanderMission(float dt, const FrameInput& in);

    // --- offers and the offline harvest (PlayerDataOffers.cpp) ---
    // A new set of three free gifts at now (ticks); tells the shop (event and badge).
    void CreateFreeOffers(int64_t now);
    void CreateFreeOffers();
    // Per-frame part of the offers: expires special offers and renews the gifts once the shop is
    // open and the set is older than FreeOffer::FREE_OFFER_DURATION.
    void UpdateOffers(int64_t now);
    // May make one new special offer at now (ticks).
    void CheckForNewSpecialOffers(int64_t now);
    void CheckForNewSpecialOffers();
    // Recounts specialOffersRunning.
    void UpdateSpecialOffersRunning();
    // The drone's harvest for secondsGone away: replaces any pending harvest (loot, crystals,
    // alien tech) and sets offlineHarvestAvailable when it found loot.
    void CreateOfflineHarvestLoot(float secondsGone);

    // --- mission tallies, score and experience ---
    // Clears the mission fields; the mission lasts LEVEL_TIME seconds, 60 less when shortened.
    void ResetLevel(bool reducedLevelTime);
    // Splits the kill's experience over the three heroes by the damage they dealt.
    void GainXP(const AlienData& ad);
    // Add a to the kill tally of the kind and to aliensKilledTotal.
    void AddAliensKilled(AlienData::AlienKind ak, int a);
    // Add a to the loot tally of the type and to lootCollectedTotal (the warehouse calls it for
    // every amount it stores).
    void AddLootCollected(LootData::LootType lt, int a);
    // Stars 0..3 the score earns in the running mission.
    int GetStarValue(int score) const;
    // Solves the special mission once its progress reaches the target: +4000 score and sounds.
    void CheckSpecialMissionProgress();
    // Kills the running stage's special mission asks for; 0 without one.
    int GetCurrentSpecialMissionMaxProgress() const;
    // Progress of the special mission: recent kills on a FLESHY stage, else the counter.
    int GetCurrentSpecialMissionProgress() const;
    // The arena commander's points left when it takes part, else the commander mission's progress.
    int GetCurrentCommanderMissionProgress() const;
    // Text key of the special mission's line in the HUD; empty for a stage without one.
    std::string GetCurrentSpecialMissionString() const;
    // Text key of the arena commander's line in the HUD.
    std::string GetCurrentArenaCommanderString() const;
    // Seconds shown on the arena commander's countdown.
    int GetCurrentArenaCommanderCountdown() const { return visualArenaCommanderCountdown; }

    // --- hero and drone progression ---
    // Crystals resetting the hero's attributes costs now; 0 for an id without a record.
    int GetHeroResetPrice(HeroData::HeroID id);
    // Resets the hero's attributes, taking the price in crystals; false when the id has no record
    // or the crystals do not cover the price.
    bool ResetHero(HeroData::HeroID id);
    // Adds alien tech from a reward and sets the badges of upgrades it makes affordable.
    void AddAlienTechReward(int a);

    // --- currencies and progress ---
    int64_t cash = 0;                       // soft currency
    int crystals = 0;                       // premium currency
    int totalStarsCollected = 0;            // best stars over all normal stages, 0..600
    int64_t cashFromOfflineSimulation = 0;  // cash earned while away, not yet paid out

    // --- saving and sessions ---
    int64_t lastSavegameTime = 0;                 // ticks: the last autosave written
    int saveGameVersion = 0;                      // save-format version at the last save
    int64_t saveGameTime = 0;                     // ticks: the last save
    int saveGameCounter = 0;                      // saves made
    float lastAutosaveUsedGameTime = 0;           // older single-precision copy of the next field
    double lastAutosaveUsedGameTimeHD = 0;        // sessionPlayTimeHP at the last autosave, seconds
    bool requestFasterAutosaveOnCityTab = false;  // cleared by every autosave; nothing reads it
    bool saveGamePaused = false;                  // the game was paused when saved
    bool hardMode = false;                        // aliens are stronger; set when a reset starts the game
    bool restartWithHardMode = false;             // the reset dialog's hard-mode choice
    float sessionPlayTime = 0;                    // older single-precision copy of the next field
    double sessionPlayTimeHP = 0;                 // seconds played over all sessions
    int sessionCount = 0;                         // game starts

    // --- tallies ---
    int dishesSold = 0;                                  // dishes sold to customers
    int lootCollectedTotal = 0;                          // loot put into the warehouse
    std::vector<LootCollectedLookup> lootCollectedList;  // saved form of lootCollected
    std::map<LootData::LootType, int> lootCollected;     // not saved: amount per loot type
    int aliensKilledTotal = 0;                           // kills
    std::vector<AliensKilledLookup> aliensKilledList;    // saved form of aliensKilled
    std::map<AlienData::AlienKind, int> aliensKilled;    // not saved: kills per kind
    int missionsCompleted = 0;                           // result screens closed with three stars
    int missionsPlayed = 0;                              // result screens closed
    double currentSessionPlayTimeHP = 0;                 // not saved: seconds played since this start

    // --- boosts, dog and unlocks ---
    float productionBoostTime = 0;             // seconds of production boost left
    float productionBoostMultiplier = 0;       // production factor while boost time is left, 2..4
    int boosts = 0;                            // mission boosts owned
    float dogCooldownTime = 0;                 // seconds until the dog can join a mission again
    bool productionUnlocked = false;           // the second production building is owned
    bool familyDogSelectionAvailable = false;  // the dog can be picked for a mission
    bool familyDogUnlocked = false;            // the dog is owned
    bool shopUnlocked = false;                 // the shop is open
    bool duplicateWeaponsUnlocked = false;     // second copies of weapons can be bought
    bool arenaModeUnlocked = false;            // the arena is open
    bool showUfo = false;                      // the mothership is shown on the world map
    int nextRandomCrystalDropKillCount = 0;    // kills left before a random crystal may drop
    float nextRandomCrystalDropCountdown = 0;  // mission seconds left before one may drop

    // --- arena ---
    int arena = 0;                          // arenas won so far
    int arenaStarted = 0;                   // last arena whose first-start event was sent; -1 none
    int arenaCurrentStars = 0;              // best stars in the current arena
    int arenaCurrentArea = 0;               // area 0..9 whose map hosts the current arena
    int64_t arenaCommanderTime = 0;         // ticks: start of the arena commander's cool-down
    bool arenaCommander = false;            // the arena commander's clock has been started
    bool arenaCommanderReady = false;       // the arena commander can be fought
    int arenaTechRewardCollected = 0;       // alien-tech rewards dropped in the current arena
    int visualArenaCommanderCountdown = 0;  // not saved: shown commander countdown, seconds
    bool hideArena = false;                 // not saved: the arena is hidden until the victory tutorial ends
    bool mayShowArenaInstruction = false;   // not saved: the arena instruction dialog is due

    // --- loot, heroes, drone and offers ---
    std::vector<LootStorage> levelStorage;           // loot collected in the running mission
    std::vector<LootStorage> offlineHarvestStorage;  // the drone's harvest while away
    int offlineHarvestCrystalLoot = 0;               // crystals of that harvest
    int offlineHarvestTechLoot = 0;                  // alien tech of that harvest
    std::vector<HeroUpgradeData> heroUpgradeData;    // 3 records, index = HeroData::HeroID
    DroneUpgradeData droneUpgradeData;               // drone progression and alien tech
    std::vector<SpecialOffer> specialOffers;         // every special offer made so far
    std::vector<FreeOffer> freeOffers;               // the three current free gifts
    int64_t freeOfferStart = 0;                      // ticks: when the current gifts were made
    int freeOfferCategory = 0;                       // 0..2: kind of the first gift of the next set
    int nextImprovedFreeOfferCounter = 0;            // countdown to the next improved set
    float specialOfferCooldown = 0;                  // seconds until the next special offer may come
    int specialOffersRunning = 0;                    // not saved: running special offers

    // --- the running mission ---
    int currentLevelScore = 0;                 // score so far
    int currentCommanderMissionProgress = 0;   // progress of the stage's commander mission
    int currentSpecialMissionProgress = 0;     // progress of the stage's special mission
    bool currentSpecialMissionSolved = false;  // the special mission is solved
    int currentArenaCommanderPointsLeft = 0;   // points to score before the arena commander comes
    int currentArenaCommanderPointsTotal = 0;  // the same at the mission start
    float currentMaxLevelTimer = 0;            // full mission time, seconds
    float currentLevelTimer = 0;               // mission time left, seconds
    float currentLevelFinishTimer = 0;         // seconds since the drone's blast
    std::vector<int> currentLevelStarScore{4000, 6000, 8000};  // scores of stars 1 to 3 (3 entries)
    float currentLevelAverageMinDamageBonus = 0;               // lower damage bonus of the squad
    float currentLevelAverageMaxDamageBonus = 0;               // upper damage bonus of the squad
    // Not saved: the running stage's definition in the level table; null outside a mission.
    LevelDataManager::LevelData* currentLevelData = nullptr;
    std::vector<float> currentLevelFastKillList;       // mission-timer values of recent kills
    int currentPlayfieldLevel = 0;                     // base difficulty of the running stage
    int currentLevelArea = 0;                          // 0..9
    int currentLevelStage = 0;                         // 0..19; LevelDataManager::ARENA_STAGE is the arena
    bool currentLevelReduced = false;                  // the mission has the shortened time
    bool currentLevelDogSelected = false;              // the dog goes along
    bool currentLevelDogManuallyUnselected = false;    // the player switched the dog off
    bool currentLevelBoostSelected = false;            // a boost is used
    bool currentLevelBoostManuallyUnselected = false;  // the player switched the boost off
    bool currentLevelHasArenaCommander = false;        // the arena commander takes part
    bool currentLevelCommanderDefeated = false;        // the stage's commander has been beaten
    bool currentLevelRewardAvailable = false;          // the mission has rewards to book
    bool currentLevelCommanderAvailable = false;       // the stage has a commander reward to win
    int currentLevelArena = 0;                         // arena number of the mission
    int currentLevelCrystalsCollected = 0;             // crystals picked up
    int currentLevelTechCollected = 0;                 // alien tech picked up
    int currentLevelSpecialTechDestroyed = 0;          // special tech objects destroyed
    int currentLevelCraftingNormalCollected = 0;       // crafting materials picked up, by rarity
    int currentLevelCraftingRareCollected = 0;
    int currentLevelCraftingLegendaryCollected = 0;
    bool currentLevelEndTrigger = false;   // the mission's end has been requested
    bool droneButtonExplained = false;     // the drone button has been explained
    bool offlineHarvestAvailable = false;  // an offline harvest waits to be shown
    int restarts = 0;                      // game resets

    // --- settings ---
    bool actionButtonsInvert = false;    // combat buttons on the other side
    float actionButtonsPosition = 0;     // height of the combat buttons
    float screenShake = 0;               // strength of screen shake
    bool callDroneAfterVictory = false;  // call the drone at once after a won mission

    // --- mission timers, not saved ---
    float currentLevelNoAlienKillTimer = 0;         // seconds without an alien kill
    float currentLevelNoUfoKillTimer = 0;           // seconds without a saucer kill
    float currentLevelTotalKnockbackDistance = 0;   // knock-back distance summed in the mission
    bool currentLevelMainMusicLoopPlaying = false;  // the mission music has been started
    // Not saved: the special offer being accepted, in specialOffers; null when none.
    SpecialOffer* specialOfferPurchase = nullptr;

    // --- purchases, ads and rating ---
    int crystalsPurchased = 0;          // crystals received from shop products
    float moneySpent = 0;               // price values of shop-product grants
    int64_t lastPurchaseTime = 0;       // ticks: the last shop-product grant
    int adsWatchedTotal = 0;            // rewarded ads watched
    int adsWatchedGift = 0;             // rewarded ads for gifts; nothing writes it
    int adsWatchedProduction = 0;       // rewarded ads for production
    int64_t lastAdsTimeGift = 0;        // ticks: the last gift ad
    int64_t lastAdsTimeProduction = 0;  // ticks: the last production ad
    int highestDifficultyBeaten = 0;    // highest base difficulty of a stage with a star
    bool rated = false;                 // the rating question was answered
    int rateMeShowed = 0;               // times the rating question was shown
    int64_t lastRateMeQuestion = 0;     // ticks: when it was last shown

    // --- quick offers and badges ---
    std::vector<SpecialOffer::SpecialOfferFlavor> quickOfferPool;  // quick flavours left in this cycle
    SpecialOffer::SpecialOfferFlavor lastQuickOffer = SpecialOffer::SpecialOfferFlavor::NONE;  // unused
    int64_t lastQuickOfferTimeStamp = 0;     // ticks: start of the quick-offer clock
    int quickOfferArenaCount = 0;            // arenas won since the last quick offer
    bool flagNewOffer = false;               // badge: a new offer
    bool flagNewWeapon = false;              // badge: a new weapon
    bool flagNewRecipe = false;              // badge: a new recipe
    bool flagDroneUpgradeAvailable = false;  // badge: a drone upgrade is affordable

    // --- sound, analytics and reminders ---
    float saveGameSFXVolume = 0;                 // sound-effect volume at the last save, 0..1
    float saveGameMusicVolume = 0;               // music volume at the last save, 0..1
    bool tutorialBegin = false;                  // the tutorial-begin analytics event was sent
    bool tutorialComplete = false;               // the tutorial-complete analytics event was sent
    bool disableNotifications = false;           // no local reminders at all
    bool disableNotificationFree = false;        // reminder of the free gift off
    bool disableNotificationDog = false;         // reminder that the dog is ready off
    bool disableNotificationProduction = false;  // reminder that production is ready off
    bool disableNotificationArena = false;       // reminder of the arena commander off
    bool disableNotificationDrone = false;       // reminder that the drone is ready off
    int notificationIDfree = 0;                  // reminder id slots
    int notificationIDfreeLong = 0;
    int notificationIDfreeSuperLong = 0;
    int notificationIDdog = 0;
    int notificationIDproduction = 0;
    int notificationIDarena = 0;
    int notificationIDdrone = 0;
    int64_t startTime = 0;  // ticks: when this game was started
    int dayTracked = 0;     // 1 once the next-day return was reported; 999 after a reset

    // --- saved fields, in declaration order ---
    // The two loot-stack lists join the file once LootStorage has its own field list; until
    // then records read and write without them.
    static constexpr bool LOOT_STACKS_SAVED = engine::json_detail::Record<LootStorage>;

#define QUORBEL_PLAYER_DATA_FIELDS_BEFORE_LOOT                                                               \
    cash, crystals, totalStarsCollected, cashFromOfflineSimulation, lastSavegameTime, saveGameVersion,       \
        saveGameTime, saveGameCounter, lastAutosaveUsedGameTime, lastAutosaveUsedGameTimeHD,                 \
        requestFasterAutosaveOnCityTab, saveGamePaused, hardMode, restartWithHardMode, sessionPlayTime,      \
        sessionPlayTimeHP, sessionCount, dishesSold, lootCollectedTotal, lootCollectedList,                  \
        aliensKilledTotal, aliensKilledList, missionsCompleted, missionsPlayed, productionBoostTime,         \
        productionBoostMultiplier, boosts, dogCooldownTime, productionUnlocked, familyDogSelectionAvailable, \
        familyDogUnlocked, shopUnlocked, duplicateWeaponsUnlocked, arenaModeUnlocked, showUfo,               \
        nextRandomCrystalDropKillCount, nextRandomCrystalDropCountdown, arena, arenaStarted,                 \
        arenaCurrentStars, arenaCurrentArea, arenaCommanderTime, arenaCommander, arenaCommanderReady,        \
        arenaTechRewardCollected
#define QUORBEL_PLAYER_DATA_FIELDS_AFTER_LOOT                                                               \
    offlineHarvestCrystalLoot, offlineHarvestTechLoot, heroUpgradeData, droneUpgradeData, specialOffers,    \
        freeOffers, freeOfferStart, freeOfferCategory, nextImprovedFreeOfferCounter, specialOfferCooldown,  \
        currentLevelScore, currentCommanderMissionProgress, currentSpecialMissionProgress,                  \
        currentSpecialMissionSolved, currentArenaCommanderPointsLeft, currentArenaCommanderPointsTotal,     \
        currentMaxLevelTimer, currentLevelTimer, currentLevelFinishTimer, currentLevelStarScore,            \
        currentLevelAverageMinDamageBonus, currentLevelAverageMaxDamageBonus, currentLevelFastKillList,     \
        currentPlayfieldLevel, currentLevelArea, currentLevelStage, currentLevelReduced,                    \
        currentLevelDogSelected, currentLevelDogManuallyUnselected, currentLevelBoostSelected,              \
        currentLevelBoostManuallyUnselected, currentLevelHasArenaCommander, currentLevelCommanderDefeated,  \
        currentLevelRewardAvailable, currentLevelCommanderAvailable, currentLevelArena,                     \
        currentLevelCrystalsCollected, currentLevelTechCollected, currentLevelSpecialTechDestroyed,         \
        currentLevelCraftingNormalCollected, currentLevelCraftingRareCollected,                             \
        currentLevelCraftingLegendaryCollected, currentLevelEndTrigger, droneButtonExplained,               \
        offlineHarvestAvailable, restarts, actionButtonsInvert, actionButtonsPosition, screenShake,         \
        callDroneAfterVictory, crystalsPurchased, moneySpent, lastPurchaseTime, adsWatchedTotal,            \
        adsWatchedGift, adsWatchedProduction, lastAdsTimeGift, lastAdsTimeProduction,                       \
        highestDifficultyBeaten, rated, rateMeShowed, lastRateMeQuestion, quickOfferPool, lastQuickOffer,   \
        lastQuickOfferTimeStamp, quickOfferArenaCount, flagNewOffer, flagNewWeapon, flagNewRecipe,          \
        flagDroneUpgradeAvailable, saveGameSFXVolume, saveGameMusicVolume, tutorialBegin, tutorialComplete, \
        disableNotifications, disableNotificationFree, disableNotificationDog,                              \
        disableNotificationProduction, disableNotificationArena, disableNotificationDrone,                  \
        notificationIDfree, notificationIDfreeLong, notificationIDfreeSuperLong, notificationIDdog,         \
        notificationIDproduction, notificationIDarena, notificationIDdrone, startTime, dayTracked
#define QUORBEL_PLAYER_DATA_TEXT_(...) #__VA_ARGS__
#define QUORBEL_PLAYER_DATA_TEXT(...) QUORBEL_PLAYER_DATA_TEXT_(__VA_ARGS__)

    // The field list for engine::Json (what QUORBEL_JSON_FIELDS writes, with the loot lists
    // depending on LOOT_STACKS_SAVED).
    auto QuorbelJsonTie() {
        if constexpr (LOOT_STACKS_SAVED) {
            return std::tie(QUORBEL_PLAYER_DATA_FIELDS_BEFORE_LOOT, levelStorage, offlineHarvestStorage,
                            QUORBEL_PLAYER_DATA_FIELDS_AFTER_LOOT);
        } else {
            return std::tie(QUORBEL_PLAYER_DATA_FIELDS_BEFORE_LOOT, QUORBEL_PLAYER_DATA_FIELDS_AFTER_LOOT);
        }
    }
    auto QuorbelJsonTie() const {
        if constexpr (LOOT_STACKS_SAVED) {
            return std::tie(QUORBEL_PLAYER_DATA_FIELDS_BEFORE_LOOT, levelStorage, offlineHarvestStorage,
                            QUORBEL_PLAYER_DATA_FIELDS_AFTER_LOOT);
        } else {
            return std::tie(QUORBEL_PLAYER_DATA_FIELDS_BEFORE_LOOT, QUORBEL_PLAYER_DATA_FIELDS_AFTER_LOOT);
        }
    }
    static constexpr std::string_view QuorbelJsonNames() {
        if constexpr (LOOT_STACKS_SAVED) {
            return QUORBEL_PLAYER_DATA_TEXT(QUORBEL_PLAYER_DATA_FIELDS_BEFORE_LOOT) ", levelStorage, "
                                                                                     "offlineHarvestStorage, "
                QUORBEL_PLAYER_DATA_TEXT(QUORBEL_PLAYER_DATA_FIELDS_AFTER_LOOT);
        } else {
            return QUORBEL_PLAYER_DATA_TEXT(
                QUORBEL_PLAYER_DATA_FIELDS_BEFORE_LOOT) ", " QUORBEL_PLAYER_DATA_TEXT(QUORBEL_PLAYER_DATA_FIELDS_AFTER_LOOT);
        }
    }

#undef QUORBEL_PLAYER_DATA_TEXT
#undef QUORBEL_PLAYER_DATA_TEXT_
#undef QUORBEL_PLAYER_DATA_FIELDS_AFTER_LOOT
#undef QUORBEL_PLAYER_DATA_FIELDS_BEFORE_LOOT

private:
    // The game clock: ticks since 1970-01-01 local time.
    static int64_t Now();
};
