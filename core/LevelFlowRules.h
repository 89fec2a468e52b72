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
    // Alien-tech price of the next level for levels 0 to 29, and the growth beyond.
    static constexpr std::array<int, 30> alienTechPriceLookup{1,  2,  3,   5,   7,   10,  13,  16,  19,  22,
                                                              26, 30, 35,  40,  46,  52,  59,  66,  73,  80,
                                                              88, 96, 105, 114, 124, 136, 150, 164, 182, 200};
    static constexpr int ALIEN_TECH_MAX_PRICE = 200;
    static constexpr int ALIEN_TECH_MAX_PRICE_INC = 20;
    static constexpr int ALIEN_TECH_MAX_PRICE_INC_INC = 5;

    // The arena number an arena mission of `area` (0..9) plays when `arena` arenas are won: the
    // largest number not above arena whose last digit is the area.
    static int ArenaNumber(int arena, int area);

    // Stars 0..3 that a score earns against the scores of stars 1 to 3 (missing entries earn none).
    static int StarValue(int score, const std::vector<int>& starScores);
    // The weapon a commander grants instead of an already owned one: 20 and 23 are twins; -1 for
    // any other id.
    static int TwinWeaponID(int id);

    // The drone attribute's value at its level plus offset: WEAPON loot per hour (20 + 4n),
    // SENSOR percent (50 + 10n), POWER harvest minutes (120 + 15n); 0 for any other.
    static int DroneValue(const DroneUpgradeData& d, DroneUpgradeData::Attributes a, int offset);
    // Alien tech the next level of attribute a (0..2) costs; 0 outside.
    static int DroneUpgradePrice(const DroneUpgradeData& d, int a);
    // Adds t alien tech; each upgrade that t makes affordable gets its badge and sets
    // flagDroneUpgradeAvailable. Nothing for t <= 0.
    static void BookAlienTech(DroneUpgradeData& d, int t, bool& flagDroneUpgradeAvailable);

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
