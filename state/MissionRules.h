#pragma once

#include <array>
#include <optional>
#include <vector>

#include "combat/playfield/Decoration.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/units/AlienData.h"

// The rules of a running mission that need nothing but their inputs: stars, the commander
// mission's count per kill, the experience split and the special missions' targets. The player
// record fetches its state and calls these.
class MissionRules {
public:
    using CommanderMissionType = LevelDataManager::LevelData::CommanderMissionType;
    using StyleMod = LevelDataManager::StyleMod;

    // Score that surviving the KILL_0_ENEMYS and the KILL_0_UFOS missions pays once.
    static constexpr int KILL_0_ENEMYS_BONUS_SCORE = 4000;
    static constexpr int KILL_0_UFOS_BONUS_SCORE = 2000;

    // Stars 0..3 for a score: one per threshold reached, the third only when the commander has
    // been beaten or the stage has neither a commander reward nor an arena commander. Missing
    // thresholds count as not reached.
    static int GetStarValue(int score, const std::vector<int>& starScores, bool commanderDefeated,
                            bool commanderAvailable, bool hasArenaCommander);
    // What a kill adds to the commander mission of type t: 1 for a kill that counts, the alien's
    // levelScore for GET_SCORE, 0 otherwise.
    static int GetCommanderKillProgress(CommanderMissionType t, const AlienData& ad);
    // FILL_SCORE_BAR's progress: the score in percent of the third star's score, rounded half to
    // even, at most 100; 0 while the stage has no third-star score.
    static int GetScoreBarProgress(int score, int thirdStarScore);
    // The wreck a DESTROY_... mission leaves where its object died; nothing for other types.
    static std::optional<Decoration::DecorationType> GetCommanderKillDecoration(CommanderMissionType t);
    // The hero index 0..2 who dealt strictly more damage than each of the other two; -1 on a tie.
    static int GetTopDamageDealer(const std::array<float, 3>& damage);
    // Experience shares by hero index (0 daughter, 1 dad, 2 mom), summing to 1; nothing when
    // nobody dealt damage.
    static std::optional<std::array<float, 3>> GetXpShares(const std::array<float, 3>& damage);
    // Kills a special mission of this style asks for in the area (area clamped to 0..9); 0 for
    // any other style.
    static int GetSpecialMissionMaxProgress(StyleMod style, int area);
};
