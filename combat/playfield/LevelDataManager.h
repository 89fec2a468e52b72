#pragma once

#include <array>
#include <vector>

// The built-in definitions of the combat stages: 10 areas of 20 stages each, and the rule that
// turns the arena (stage ARENA_STAGE) into one of an area's stages.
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

        // The stage's commander mission.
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

        // The stage has a commander mission and reward.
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
        // 100 x (area + 1) + (stage + 1): 101 for the first stage, 1020 for the last.
        int index = 0;
        // Scores for one, two and three stars; valid after SetupLevel.
        std::array<int, 3> starCollectStoreRequirements{4000, 6000, 8000};
        // Flavour of the stage.
        StyleMod styleMod = StyleMod::NONE;

        // Sets index.
        void Init(int i) { index = i; }
        // Derives the mission's values, among them the star scores. Until the per-mission
        // derivation exists, every stage asks for the default star scores.
        void SetupLevel();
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
    // Alien level of each area's stage 0 before the per-stage increase, by area.
    static constexpr std::array<int, 10> stageBaseLevel{0, 5, 12, 21, 32, 44, 58, 73, 89, 107};
    // Alien levels added per stage, by area.
    static constexpr std::array<float, 10> stageBaseLevelIncrease{1.f,   1.2f, 1.4f,  1.6f, 1.8f,
                                                                  2.05f, 2.3f, 2.55f, 2.8f, 3.05f};
    // Number of areas and of ordinary stages per area.
    static constexpr int AREA_COUNT = 10;
    static constexpr int STAGE_COUNT = 20;

    // --- life cycle ---
    // Builds the 10 x 20 stage definitions. No stage table yet: every stage gets the default row.
    void Init();

    // --- lookup ---
    // The definition of a stage (area and stage from 0), or null outside the table. Stage
    // ARENA_STAGE or more selects one of the area's stages by the arena number. The first form
    // uses the running mission's arena number.
    LevelData* GetLevelData(int area, int stage);
    LevelData* GetLevelData(int area, int stage, int arena);
    // Alien level of a stage: base level of the area plus floor(per-stage increase x (stage + 1));
    // for the arena ARENA_BASE_DIFFICULTY + round(ARENA_INCREASE_DIFFICULTY x arena). 0 for an
    // area outside the table. The first form uses the running mission's arena number.
    int GetBaseDifficulty(int area, int stage) const;
    int GetBaseDifficulty(int area, int stage, int arena) const;
    // The stage index (2 to 18) that arena number `arena` is played on; negative counts as 0.
    static int ConvertArenaStageToMapIndex(int arena);

    // One list per area (0..9) of 20 stages (0..19).
    std::vector<std::vector<LevelData>> levelDataList;
};
