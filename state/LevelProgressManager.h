#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "engine/data/Json.h"

// Keeps, per area and stage, the best stars and score, the open stage blocks, the won commander
// rewards and the collected rewards, and books the result of a finished mission: stars, the
// crystals of newly reached stars, unlocks, and the arena's advance. A plain object owned by the
// game manager, saved as its own section.
//
// The forms without a LevelDataManager take the game manager's level definitions (none while
// they do not exist: then no stage has a commander reward).
class LevelProgressManager {
public:
    // One stage's progress.
    class LevelStage {
    public:
        int level = 0;                        // stage index 0..19
        int starsCollected = 0;               // best stars 0..3
        int bestScore = 0;                    // best score
        bool specialRewardCollected = false;  // the stage's commander reward has been won
        bool started = false;                 // the first-start analytics event was sent
        // Alien-tech rewards already given for destroyed mission objects on this stage; one more
        // is given only while this is below the number destroyed in the running mission.
        int specialTechCollected = 0;

        QUORBEL_JSON_FIELDS(level, starsCollected, bestScore, specialRewardCollected, started,
                            specialTechCollected)

        // A stage never played: index l, no stars, no score.
        void Init(int l);
    };

    // One area's progress.
    class LevelArea {
    public:
        int area = 0;                               // area index 0..9
        std::vector<LevelStage> stages;             // the 20 stages, index = stage
        int starsCollected = 0;                     // sum of its stages' best stars, 0..60
        int stagesUnlocked = 0;                     // open stages: 5, 10, 15 or 20
        int commanderLootsAvailable = 0;            // stages with a commander reward not yet won
        bool stageCompleteRewardCollected = false;  // the area-complete crystals have been taken

        QUORBEL_JSON_FIELDS(area, stages, starsCollected, stagesUnlocked, commanderLootsAvailable,
                            stageCompleteRewardCollected)

        // An area never played: index a, 20 fresh stages of which 5 are open, then the count of
        // commander rewards from the level definitions (ldm may be null: none).
        void Init(int a, LevelDataManager* ldm);
        // Total stars that open this area (areaUnlockBorders; the index is clamped to the table).
        int GetAreaUnlockCondition() const;
        // Area stars that open block 0 (stages 6-10), 1 (11-15) or 2 (16-20); area and block are
        // clamped to the table.
        int GetStageBlockUnlockCondition(int block) const;
        // 60 or more stars and no commander reward left.
        bool IsCompleted() const;
        // Counts the stages whose definition exists and has a commander reward not yet won.
        void UpdateCommanderLootsAvailableCount(LevelDataManager* ldm);
        // Opens the next blocks while the area's stars reach their borders; several at once
        // after a jump in stars. Nothing once 20 stages are open.
        void UpdateStageUnlock();
        // Crystals for one newly reached star.
        int GetAlienCrystalReward(int starsReached) const;
    };

    // The arena's part of the player record, read and written by the result booking. Each field
    // is the PlayerData field of the same name; Of and WriteTo copy them from and to the record.
    struct ArenaState {
        int arena = 0;                               // arenas won so far: the current arena's number
        int arenaCurrentStars = 0;                   // best stars in the current arena, 0..3
        int arenaCurrentArea = 0;                    // area 0..9 whose map hosts the current arena
        int64_t arenaCommanderTime = 0;              // ticks: start of the arena commander's cool-down
        bool arenaCommander = false;                 // the arena commander's clock has been started
        bool arenaCommanderReady = false;            // the arena commander can be fought
        int arenaTechRewardCollected = 0;            // alien-tech rewards dropped in the current arena
        int visualArenaCommanderCountdown = 0;       // seconds of the shown commander countdown
        int quickOfferArenaCount = 0;                // arenas won since the last quick offer
        int currentLevelArena = 0;                   // arena number of the finished mission
        bool currentLevelHasArenaCommander = false;  // the arena commander took part
        bool currentLevelCommanderDefeated = false;  // the mission's commander was beaten

        template <class Player>
        static ArenaState Of(const Player& pd);
        template <class Player>
        void WriteTo(Player& pd) const;
    };

    // What booking a mission gave.
    struct MissionRewards {
        bool booked = false;    // false: a stage outside the table, or an arena no longer current
        int formerStars = 0;    // GetPreviousStars before the booking
        int newStars = 0;       // stars added to the area and to the total (ordinary stages)
        int crystals = 0;       // crystals to pay: the star bonus, plus 50 for the arena commander
        bool arenaWon = false;  // three stars in the current arena: the next arena begins
    };

    // --- tables ---
    static constexpr int AREA_COUNT = LevelDataManager::AREA_COUNT;
    static constexpr int STAGE_COUNT = LevelDataManager::STAGE_COUNT;
    // Stages open in an area never played, and the stages each further block opens.
    static constexpr int STAGES_UNLOCKED_AT_START = 5;
    static constexpr int STAGES_PER_BLOCK = 5;
    // Best stars of one stage.
    static constexpr int MAX_STAGE_STARS = 3;
    // Stars of an area with every stage at three stars.
    static constexpr int MAX_AREA_STARS = STAGE_COUNT * MAX_STAGE_STARS;
    // Total stars that open area 0..9.
    static constexpr std::array<int, AREA_COUNT> areaUnlockBorders{0,   20,  50,  90,  140,
                                                                   200, 270, 340, 410, 480};
    // Per area, the area stars that open stages 6-10, 11-15 and 16-20.
    static constexpr std::array<std::array<int, 3>, AREA_COUNT> stageBlockUnlockBorders{{
        {10, 21, 33},
        {10, 22, 34},
        {10, 22, 35},
        {11, 23, 36},
        {11, 23, 37},
        {12, 24, 38},
        {12, 25, 39},
        {13, 26, 40},
        {13, 27, 41},
        {13, 27, 42},
    }};
    // Crystals per newly reached star.
    static constexpr int STAR_CRYSTAL_BONUS = 5;
    // Crystals of an area's completion reward (paid by the world map).
    static constexpr int CHAPTER_CLEARED_CRYSTAL_BONUS = 25;
    // Not read: no extra crystals for three stars, and the same star bonus in every area.
    static constexpr int THREE_STAR_CRYSTAL_BONUS = 0;
    static constexpr std::array<int, AREA_COUNT> starRewardMultiplier{5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    // Crystals for beating the arena commander.
    static constexpr int ARENA_COMMANDER_CRYSTALS = 50;

    // --- saved state ---
    std::vector<LevelArea> areas;  // the 10 areas, index = area

    QUORBEL_JSON_FIELDS(areas)

    // --- life cycle ---
    // A new game's progress: 10 areas never played.
    void Init();
    void Init(LevelDataManager* ldm);

    // --- lookup ---
    // The records of an area (0..9) and of an ordinary stage (0..19); null outside.
    LevelArea* GetLevelArea(int area);
    const LevelArea* GetLevelArea(int area) const;
    LevelStage* GetLevelStage(int area, int stage);
    const LevelStage* GetLevelStage(int area, int stage) const;
    // Stars held before a mission: an ordinary stage's best stars (0 outside the table); for the
    // arena stage the current arena's stars when the mission was in the current arena, else 3.
    int GetPreviousStars(int area, int stage, const ArenaState& arena) const;
    // The stage's commander reward has been won (false outside the table).
    bool HasSpecialRewardCollected(int area, int stage) const;
    // Marks it and recounts the area's commander rewards.
    void SetSpecialRewardCollected(int area, int stage, bool c);
    void SetSpecialRewardCollected(int area, int stage, bool c, LevelDataManager* ldm);
    // Crystals for one newly reached star of a stage.
    int GetAlienCrystalReward(int area, int stage, int stars) const;

    // --- booking a finished mission ---
    // Books the mission with its stars (clamped to 0..3) and score. The player record pd gives
    // and takes the arena fields (ArenaState) and receives the new stars (totalStarsCollected)
    // and the crystals (crystals). now: the wall clock in ticks (GameManager::Now()).
    template <class Player>
    MissionRewards UpdateAndGetRewards(int area, int stage, int stars, int score, Player& pd, int64_t now);
    // The booking itself, on the arena fields alone; the caller pays newStars and crystals.
    // An ordinary stage: every star above the former ones gives STAR_CRYSTAL_BONUS and counts in
    // the area, which may open blocks; the hints hear of the result; the stage keeps its best
    // stars and score. The arena stage, only in the current arena: the beaten arena commander
    // gives 50 crystals and restarts its cool-down at now; new stars give the star bonus; three
    // stars win the arena (next arena, next area, commander four hours nearer), fewer keep the
    // best stars.
    MissionRewards BookMissionResult(int area, int stage, int stars, int score, ArenaState& arena,
                                     int64_t now);

    // --- saving ---
    // Nothing to prepare.
    void PrepareSaveGame() {}
    // Clears every won commander reward when the internal test switch for infinite commanders is
    // on, then recounts every area's commander rewards.
    void PostLoadGame();
    void PostLoadGame(LevelDataManager* ldm);
    // Checks loaded data before it is installed: 10 areas of 20 stages, each with its own
    // index; stars within 0..3 per stage and 0..60 per area; open stages 5, 10, 15 or 20;
    // no negative score, tech count or commander count. False with the first broken rule in
    // error (if given).
    bool Validate(std::string* error = nullptr) const;
};

template <class Player>
LevelProgressManager::ArenaState LevelProgressManager::ArenaState::Of(const Player& pd) {
    ArenaState as;
    as.arena = pd.arena;
    as.arenaCurrentStars = pd.arenaCurrentStars;
    as.arenaCurrentArea = pd.arenaCurrentArea;
    as.arenaCommanderTime = pd.arenaCommanderTime;
    as.arenaCommander = pd.arenaCommander;
    as.arenaCommanderReady = pd.arenaCommanderReady;
    as.arenaTechRewardCollected = pd.arenaTechRewardCollected;
    as.visualArenaCommanderCountdown = pd.visualArenaCommanderCountdown;
    as.quickOfferArenaCount = pd.quickOfferArenaCount;
    as.currentLevelArena = pd.currentLevelArena;
    as.currentLevelHasArenaCommander = pd.currentLevelHasArenaCommander;
    as.currentLevelCommanderDefeated = pd.currentLevelCommanderDefeated;
    return as;
}

template <class Player>
void LevelProgressManager::ArenaState::WriteTo(Player& pd) const {
    pd.arena = arena;
    pd.arenaCurrentStars = arenaCurrentStars;
    pd.arenaCurrentArea = arenaCurrentArea;
    pd.arenaCommanderTime = arenaCommanderTime;
    pd.arenaCommander = arenaCommander;
    pd.arenaCommanderReady = arenaCommanderReady;
    pd.arenaTechRewardCollected = arenaTechRewardCollected;
    pd.visualArenaCommanderCountdown = visualArenaCommanderCountdown;
    pd.quickOfferArenaCount = quickOfferArenaCount;
    pd.currentLevelArena = currentLevelArena;
    pd.currentLevelHasArenaCommander = currentLevelHasArenaCommander;
    pd.currentLevelCommanderDefeated = currentLevelCommanderDefeated;
}

template <class Player>
LevelProgressManager::MissionRewards LevelProgressManager::UpdateAndGetRewards(int area, int stage, int stars,
                                                                               int score, Player& pd,
                                                                               int64_t now) {
    ArenaState as = ArenaState::Of(pd);
    const MissionRewards rewards = BookMissionResult(area, stage, stars, score, as, now);
    as.WriteTo(pd);
    pd.totalStarsCollected += rewards.newStars;
    pd.crystals += rewards.crystals;
    return rewards;
}
