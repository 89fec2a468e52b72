#pragma once

#include <array>
#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "combat/units/HeroData.h"

// The level select's rules on their inputs alone: how many stage rows an area shows and which
// row tells the stars of the next block, which stage is focused and which is locked, and the
// rows as the list stacks them from the bottom up.
class LevelSelectRules {
public:
    using CommanderLootType = LevelDataManager::LevelData::CommanderLootType;

    // Stage rows of the first block, and per opened block.
    static constexpr int STAGES_PER_BLOCK = 5;
    // The last area holds the final battle, which needs this many stars above its block.
    static constexpr int LAST_ZONE = 9;
    static constexpr int FINAL_BATTLE_EXTRA_STARS = 12;
    // A focus value at or above this is no focus.
    static constexpr int FOCUS_BOUND = 3;
    // Rows, reference pixels: height and gap (the lowest row lies one gap above the list's bottom).
    static constexpr float ELEMENT_HEIGHT = 108;
    static constexpr float ELEMENT_SPACER = 16;
    static constexpr float ROW_STEP = ELEMENT_HEIGHT + ELEMENT_SPACER;

    // How many stage rows an area shows and what its unlock-border row says.
    struct StageRows {
        // Stage rows shown, 5 to 20 (19 while the final battle waits).
        int levelCount = STAGES_PER_BLOCK;
        // Stars that open the next block; -1 when every block is open.
        int borderUnlockCount = -1;
        // The missing row is the final battle of the last area.
        bool unlockFinalBattle = false;
    };
    // For area `zone` (0..9) with `areaStars` stars and its three block conditions.
    static StageRows CountStageRows(int zone, int areaStars, const std::array<int, 3>& blockConditions);

    // What the list needs of one stage.
    struct StageState {
        // Best stars, 0..3.
        int stars = 0;
        // The stage's definition has a commander reward that is not won yet.
        bool commanderPending = false;
    };
    // The stage to highlight among the shown stages (index = stage), or -1: the stage of the lowest
    // value below FOCUS_BOUND, scanning up to the first stage without a star; a stage's value is
    // its stars, or with a pending commander stars / 5 when the next shown stage has a star, else
    // stars - 4. Ties keep the earlier stage.
    static int FocusStage(const std::vector<StageState>& stages);
    // A stage above 0 whose previous stage has no star.
    static bool IsStageLocked(int stage, const std::vector<StageState>& stages);

    // The arena row is shown in area `zone`.
    static bool ShowsArena(bool arenaModeUnlocked, bool hideArena, int arena, int zone) {
        return arenaModeUnlocked && !hideArena && arena >= zone;
    }

    // The end of the commander preview's sprite name ("GFX/Menu/UI_commander_preview_" + it) for a
    // stage's commander reward (the weapon's user for WEAPON); empty for none.
    static std::string CommanderPreview(CommanderLootType type, HeroData::HeroID weaponUser);

    // The text key of the note on a special style ("SPECIAL_MISSION_VEGGY" and the like), empty for a
    // stage without one.
    static std::string SpecialStyleKey(LevelDataManager::StyleMod style);

    // One row of the list as it was built.
    struct Row {
        enum class Kind : int { BORDER = 0, ARENA = 1, STAGE = 2 };
        Kind kind = Kind::STAGE;
        // The stage of a stage row; LevelDataManager::ARENA_STAGE for the arena row, -1 for the
        // border row.
        int stage = -1;
        // Lower edge in the list, reference pixels from the list's bottom.
        float y = 0;
    };
    // The rows bottom up: the border row (when borderUnlockCount > 0), the arena row, then the
    // stages from levelCount - 1 down to 0.
    static std::vector<Row> StackRows(const StageRows& rows, bool showArena);
    // The row whose rectangle (y to y + ELEMENT_HEIGHT) holds list height y, or null (the gaps
    // between rows belong to none).
    static const Row* RowAt(const std::vector<Row>& rows, float y);
};
