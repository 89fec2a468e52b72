#pragma once

#include <vector>

#include "engine/data/Json.h"

class SaveDataCheck;

// Keeps the stars, best scores, open stage blocks and won commander rewards of every stage, and
// books a finished mission's result. So far the records of the 10 areas of 20 stages and their
// new-game set-up; booking results comes with level progress.
class LevelProgressManager {
public:
    // One stage's progress.
    class LevelStage {
    public:
        // A stage that was never played: index l, no stars, no score.
        void Init(int l);

        int level = 0;                        // stage index 0..19
        int starsCollected = 0;               // best stars 0..3
        int bestScore = 0;                    // best score
        bool specialRewardCollected = false;  // the commander reward has been won
        bool started = false;                 // the first-start analytics event was sent
        int specialTechCollected = 0;         // alien-tech rewards given for destroyed mission objects

        QUORBEL_JSON_FIELDS(level, starsCollected, bestScore, specialRewardCollected, started,
                            specialTechCollected)
    };
    // One area's progress.
    class LevelArea {
    public:
        // An area that was never played: index a, 20 fresh stages, 5 of them open.
        void Init(int a);

        int area = 0;                               // area index 0..9
        std::vector<LevelStage> stages;             // the 20 stages, index = stage
        int starsCollected = 0;                     // best stars of its stages, 0..60
        int stagesUnlocked = 0;                     // open stages: 5, 10, 15 or 20
        int commanderLootsAvailable = 0;            // stages with a commander reward not yet won
        bool stageCompleteRewardCollected = false;  // the area-complete reward has been taken

        QUORBEL_JSON_FIELDS(area, stages, starsCollected, stagesUnlocked, commanderLootsAvailable,
                            stageCompleteRewardCollected)
    };

    // Areas, stages per area, and the stages open in a new area.
    static constexpr int AREA_COUNT = 10;
    static constexpr int STAGE_COUNT = 20;
    static constexpr int STAGES_UNLOCKED_AT_START = 5;

    // --- life cycle ---
    // A new game's progress: 10 fresh areas.
    void Init();

    // --- saving ---
    void PrepareSaveGame();
    void PostLoadGame();
    // Loaded progress must hold 10 areas of 20 stages with their own indices.
    bool CheckLoaded(SaveDataCheck& check) const;

    // --- lookup ---
    // The records of an area (0..9) and of a stage (0..19); null outside.
    LevelArea* GetLevelArea(int area);
    const LevelArea* GetLevelArea(int area) const;
    LevelStage* GetLevelStage(int area, int stage);
    const LevelStage* GetLevelStage(int area, int stage) const;

    // The 10 areas, index = area.
    std::vector<LevelArea> areas;

    QUORBEL_JSON_FIELDS(areas)
};
