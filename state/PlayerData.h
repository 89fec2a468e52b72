#pragma once

#include <array>
#include <cstdint>

#include "combat/playfield/LevelDataManager.h"

class AlienData;
class LootData;

// The player's whole persistent record: currencies, stars, unlocks, timers, the arena state and
// the running mission's tallies. So far the fields that start-up, loading and the main loop
// read, and the rules that need nothing beyond the record itself.
class PlayerData {
public:
    // Ticks (100 ns) per second of the game clock.
    static constexpr int64_t TICKS_TO_SECOND = 10'000'000;
    // Capacity of one loot stack.
    static constexpr int STORAGE_MAX_SIZE = 100;
    // Range of the random-crystal countdown in seconds (both ends included).
    static constexpr float NEXT_RANDOM_CRYSTAL_DROP_MIN_TIME = 60;
    static constexpr float NEXT_RANDOM_CRYSTAL_DROP_MAX_TIME = 300;
    // Range of the random-crystal kill count (upper end excluded).
    static constexpr int NEXT_RANDOM_CRYSTAL_DROP_MIN_KILL = 75;
    static constexpr int NEXT_RANDOM_CRYSTAL_DROP_MAX_KILL = 300;

    // --- life cycle ---
    // A fresh record: 0 cash, 100 crystals, no stars, the start time now; a record made by a
    // reset (byReset) never reports the next-day return.
    void Create(bool byReset);
    // Per-frame timers; dt in seconds. Called while a mission or the world map is shown.
    void Update(float dt);

    // --- currencies ---
    // Adds g cash (may be negative; nothing is checked).
    void AddCash(int64_t g) { cash += g; }

    // --- mission ---
    // Sets up the mission after area, stage, arena and currentLevelData have been stored: clears
    // the score and takes the star scores from the stage's definition.
    void PrepareLevel();
    // A loot item was picked up: its score counts and the mission has a reward to book.
    void OnLootCollected(LootData* ld);
    // An alien or object died: one kill less until a random crystal may drop.
    void OnAlienKilled(AlienData* ad);
    // The stage's commander has been beaten.
    void GainCommanderLoot() { currentLevelCommanderDefeated = true; }
    // The dog joined a mission: it waits 1200 seconds before it can join the next one.
    void ResetDogCooldown();
    // Draws the next random-crystal countdown (60..300 s) and kill count (75..299).
    void SetNextRandomCrystalDrop();

    // --- offers ---
    // May make one new special offer.
    void CheckForNewSpecialOffers();

    // --- currencies and progress ---
    int64_t cash = 0;                       // soft currency
    int crystals = 0;                       // premium currency
    int totalStarsCollected = 0;            // best stars over all normal stages, 0..600
    int64_t cashFromOfflineSimulation = 0;  // cash earned while away, not yet paid out
    int highestDifficultyBeaten = 0;        // highest base difficulty of a stage with a star

    // --- sessions and saving ---
    int sessionCount = 0;      // game starts
    int64_t startTime = 0;     // ticks: when this game was started
    int dayTracked = 0;        // 1 once the next-day return was reported; 999 after a reset
    int64_t saveGameTime = 0;  // ticks: time of the last save
    int restarts = 0;          // game resets
    bool hardMode = false;     // aliens are stronger; set when a reset starts the game

    // --- unlocks ---
    bool familyDogUnlocked = false;            // the dog is owned
    bool familyDogSelectionAvailable = false;  // the dog can be picked for a mission
    bool productionUnlocked = false;           // the second production building is owned
    float dogCooldownTime = 0;                 // seconds until the dog can join a mission again

    // --- pending rewards ---
    bool offlineHarvestAvailable = false;      // an offline harvest waits to be shown
    bool currentLevelRewardAvailable = false;  // the last mission has rewards to book

    // --- the running mission ---
    int currentLevelArea = 0;   // 0..9
    int currentLevelStage = 0;  // 0..19; LevelDataManager::ARENA_STAGE is the arena
    int currentLevelArena = 0;  // arena number of the mission
    int currentLevelScore = 0;  // score so far
    std::array<int, 3> currentLevelStarScore{4000, 6000, 8000};  // scores of stars 1 to 3
    // Definition of the running stage, in the level table; null outside a mission.
    LevelDataManager::LevelData* currentLevelData = nullptr;
    bool currentLevelCommanderAvailable = false;  // the stage has a commander reward to win
    bool currentLevelHasArenaCommander = false;   // the arena commander takes part
    bool currentLevelCommanderDefeated = false;   // the stage's commander has been beaten
    int nextRandomCrystalDropKillCount = 0;       // kills left before a random crystal may drop
    float nextRandomCrystalDropCountdown = 0;     // mission seconds left before one may drop
};
