#pragma once

#include <array>
#include <utility>
#include <vector>

#include "combat/units/AlienData.h"

// The built-in definitions of the combat stages: 10 areas of 20 stages each, and the rule that
// turns the arena (stage ARENA_STAGE) into one of an area's stages. Built in code on every start
// and game reset; nothing of it is saved.
class LevelDataManager {
public:
    // Flavour of a stage. EGGISH, VEGGY, FLESHY and ALERT are the special-mission styles.
    enum class StyleMod : int {
        NONE = 0,
        MELEE = 1,
        EGGISH = 2,
        VEGGY = 3,
        SHOOTY = 4,
        EXPLOSIVE = 5,
        FLESHY = 6,
        DIFFICULT = 7,
        EASY = 8,
        LESS_EXPLOSIVE = 9,
        ALERT = 10,
    };

    // The definition of one stage of one area.
    class LevelData {
    public:
        // What beating the stage's commander grants the first time.
        enum class CommanderLootType : int {
            NONE = 0,
            RECIPE = 1,                     // commanderLootID is a recipe id
            WEAPON = 2,                     // commanderLootID is a weapon id
            DIAMONDS = 3,                   // grants 50 x commanderLootID crystals
            SPECIAL_DUPLICATE_WEAPONS = 4,  // unlocks the duplicate weapons
        };

        // The stage's commander mission; its text key is "COMMANDER_MISSION_" + the number.
        enum class CommanderMissionType : int {
            NONE = 0,
            KILL_VEGGYS = 1,
            KILL_EGGS = 2,
            KILL_UFOS = 3,
            KILL_ENEMYS = 4,
            KILL_GROWING_VEGGYS = 5,
            KILL_UFO_SUB_COMMANDERS = 6,
            KILL_SUB_COMMANDERS = 7,
            KILL_WITH_ROLLING_PIN = 10,
            KILL_WITH_GUN = 11,
            KILL_WITH_AXE = 12,
            COLLECT_LOOT = 20,
            KILL_0_ENEMYS = 21,
            KILL_0_UFOS = 22,
            FILL_SCORE_BAR = 23,
            GET_SCORE = 24,
            CALL_DRONY = 25,
            ENEMY_KNOCKBACK = 26,
            DESTROY_RADIO_STATION = 30,
            DESTROY_ALIEN_MONUMENT = 31,
            DESTROY_FLIGHT_CONSOLES = 32,
            DESTROY_ENERGY_CELLS = 33,
            DESTROY_TOXIC_CONTAINERS = 34,
            DESTROY_HUMAN_SLAVERY_PODS = 35,
            GUARD_RADIO_STATION = 40,
            GUARD_MISSION_COMPUTER = 41,
            GUARD_ENERGY_CONVERTER = 42,
            GUARD_SALES_BOOTH = 43,
            GUARD_DATA_TRANSMITTER = 44,
            GUARD_TOXIN_CONVERTER = 45,
            AVOID_ORGANIC_SHOTS = 50,
            AVOID_PLASMA_SHOTS = 51,
            AVOID_UFO_GRANADES = 52,
            AVOID_TOXIC_EXPLOSIONS = 53,
        };

        // The stage has a commander mission and reward (set by SetCommanderData).
        bool hasCommanderLoot = false;
        // Kind of the commander reward.
        CommanderLootType commanderLootType = CommanderLootType::NONE;
        // The commander mission.
        CommanderMissionType commanderMissionType = CommanderMissionType::NONE;
        // Recipe id, weapon id or crystal multiple, by commanderLootType.
        int commanderLootID = 0;
        // Mission target: a count, a score, a distance or a number of objects.
        int commanderTargetValue = 0;
        // Aliens alive at once in the mission (derived by SetupLevel).
        int maxAmount = 18;
        // Aliens alive at once, from the table.
        int maxBasicAmount = 18;
        // Chance (0..1) that a spawned fish carries eggs.
        float hatchRate = 0;
        // Three digits: hundreds the HP step, tens the damage step, units the score-target step;
        // 5 is neutral.
        int scaleFlags = 555;
        // Five digits of enemy-pool weights, least significant first: exploding fish, ranged
        // flesh, veggy, fish, flesh.
        int poolFlags = 0;
        // Sub-commanders and UFOs of the stage.
        int simpleCommanderCount = 0;
        int ufoCommanderCount = 0;
        // Alien damage, alien HP and score-target factors (derived from scaleFlags).
        float damageScale = 1;
        float hpScale = 1;
        float targetScale = 1;
        // Share (0..1) of aliens that head for the squad.
        float startAggroRate = 0.55f;
        // 100 x (area + 1) + (stage + 1): 101 for the first stage, 1020 for the last.
        int index = 0;
        // Weight per base kind in insertion order, built by SetupLevel.
        std::vector<std::pair<AlienData::AlienKind, float>> enemyPool;
        // Scores for one, two and three stars; valid after SetupLevel.
        std::array<int, 3> starCollectStoreRequirements{4000, 6000, 8000};
        // Flavour of the stage.
        StyleMod styleMod = StyleMod::NONE;
        // Percent targets of ranged fish among fish, of the second veggy kind among veggies and of
        // the second flesh kind among flesh spawns.
        int spawnRateRangedFish = 33;
        int spawnRateVeggy2 = 50;
        int spawnRateFlesh2 = 50;

        // Sets index.
        void Init(int i) { index = i; }
        // The row of the table: caps, scale code, hatch rate, pool code and commander code (tens:
        // UFOs, units: sub-commanders); the aggression starts at DEFAULT_AGGRO_RATE.
        void SetData(int ma, int sm, float hr, int pf, int cm);
        // The commander mission, its target and its reward; marks the stage as having one.
        void SetCommanderData(CommanderMissionType cmt, int t, CommanderLootType ct, int id);
        void SetRangedFishSpawnRate(int r) { spawnRateRangedFish = r; }
        void SetVeggy2SpawnRate(int r) { spawnRateVeggy2 = r; }
        void SetFlesh2SpawnRate(int r) { spawnRateFlesh2 = r; }
        // Each derives one scale from scaleFlags (and maxAmount for the target).
        void SetHPScale();
        void SetDamageScale();
        void SetTargetScale();
        float GetHPScale() const { return hpScale; }
        float GetDamageScale() const { return damageScale; }
        float GetTargetScale() const { return targetScale; }
        // Derives the mission's values (scales, caps, aggression, pool and star scores) in single
        // precision. The first form reads the running mission's stage and shortened flag from the
        // player record; the second takes them.
        void SetupLevel();
        void SetupLevel(int currentLevelStage, bool currentLevelReduced);
        // A special mission: a stage below the arena stage whose style is EGGISH, VEGGY, FLESHY
        // or ALERT. The first form asks about the running mission's stage.
        bool IsSpecialMission() const;
        bool IsSpecialMission(int currentLevelStage) const;
    };

    // Stage index that stands for the arena; smaller indices are the ordinary stages.
    static constexpr int ARENA_STAGE = 20;
    // Score added when a special mission is solved.
    static constexpr int SPECIAL_MISSION_BONUS_SCORE = 4000;
    // Alien level of the first arena.
    static constexpr int ARENA_BASE_DIFFICULTY = 140;
    // Alien levels added per arena won.
    static constexpr float ARENA_INCREASE_DIFFICULTY = 5;
    // Share of aliens heading for the squad on every stage, and on KILL_0_ENEMYS stages.
    static constexpr float DEFAULT_AGGRO_RATE = 0.55f;
    static constexpr float REDUCED_AGGRO_RATE = 0.3f;
    // Alien level of each area's stage 0 before the per-stage increase, by area.
    static constexpr std::array<int, 10> stageBaseLevel{0, 5, 12, 21, 32, 44, 58, 73, 89, 107};
    // Alien levels added per stage, by area.
    static constexpr std::array<float, 10> stageBaseLevelIncrease{1.f,   1.2f, 1.4f,  1.6f, 1.8f,
                                                                  2.05f, 2.3f, 2.55f, 2.8f, 3.05f};
    // Alien HP and damage factors by area, on ordinary stages and in the arena.
    static constexpr std::array<float, 10> stageHPMultiplier{0.96f, 0.98f, 1.f,   1.03f, 1.06f,
                                                             1.08f, 1.1f,  1.12f, 1.16f, 1.2f};
    static constexpr std::array<float, 10> stageDamageMultiplier{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static constexpr std::array<float, 10> stageHPMultiplierArena{0.96f, 0.98f, 1.f,   1.01f,  1.02f,
                                                                  1.03f, 1.04f, 1.05f, 1.075f, 1.1f};
    static constexpr std::array<float, 10> stageDamageMultiplierArena{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Number of areas and of ordinary stages per area.
    static constexpr int AREA_COUNT = 10;
    static constexpr int STAGE_COUNT = 20;

    // --- life cycle ---
    // Builds the 10 x 20 stage definitions from the table, then applies the style lists.
    void Init();
    // Appends the 200 definitions of the table to the 10 per-area lists, in stage order.
    static void FillLevelData(std::vector<std::vector<LevelData>>& ldl);
    // Gives style sm to every stage whose index value is listed.
    void ModifyForStyle(StyleMod sm, const std::vector<int>& levelArray);

    // --- lookup ---
    // The definition of a stage (area 0..9, stage 0..19), or of the arena (stage ARENA_STAGE),
    // which is one of the area's stages picked by the arena number; null for anything outside
    // the table, a negative arena number included. The first form uses the running mission's
    // arena number.
    LevelData* GetLevelData(int area, int stage);
    LevelData* GetLevelData(int area, int stage, int arena);
    // Alien level of a stage: base level of the area plus floor(per-stage increase x (stage + 1));
    // for the arena ARENA_BASE_DIFFICULTY + round(ARENA_INCREASE_DIFFICULTY x arena). 0 for a
    // stage, area or arena outside the table. The first form uses the running mission's arena.
    int GetBaseDifficulty(int area, int stage) const;
    int GetBaseDifficulty(int area, int stage, int arena) const;
    // A star score rounded to the nearest multiple of step (250 or 500); a quotient ending in
    // exactly .5 goes to the even neighbour.
    static int RoundToStarStep(int score, int step);
    // The stage index that arena number `arena` is played on: (3n + 11 (n mod 10)) mod q + o,
    // with (q, o) = (7, 12) when n mod 10 < 2, else (17, 2); negative counts as 0.
    static int ConvertArenaStageToMapIndex(int arena);

    // One list per area (0..9) of 20 stages (0..19).
    std::vector<std::vector<LevelData>> levelDataList;
};
