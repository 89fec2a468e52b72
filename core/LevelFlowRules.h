#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "state/DroneUpgradeData.h"

// The formulas of the level flow and of the time away, on their inputs alone, so that the game
// manager only fetches state and calls them.
class LevelFlowRules {
public:
    // Seconds away from which the drone harvests.
    static constexpr float OFFLINE_HARVEST_MIN_SECONDS = 60;
    // The arena number an arena mission of `area` (0..9) plays when `arena` arenas are won: the
    // largest number not above arena whose last digit is the area.
    static int ArenaNumber(int arena, int area);

    // The weapon a commander grants instead of an already owned one: 20 and 23 are twins; -1 for
    // any other id.
    static int TwinWeaponID(int id);

    // The drone harvests something for a time away of secondsGone with `lootPerHour`, once a
    // difficulty has been beaten.
    static bool HarvestDue(float secondsGone, int lootPerHour, int highestDifficultyBeaten);

    // What the rating ladder asks for after a three-star mission.
    enum class RatingPrompt : int { NONE = 0, CONDITION_1 = 1, CONDITION_2 = 2, MENU = 3 };
    struct RatingStep {
        bool intervalPassed = false;               // lastRateMeQuestion moves to now
        RatingPrompt prompt = RatingPrompt::NONE;  // what to ask
        int rateMeShowed = 0;                      // the new count
    };
    // The ladder for s total stars, the count shown so far and the ticks since the last question.
    static RatingStep RateMeLadder(int s, int rateMeShowed, int64_t ticksSinceLastQuestion);
};
