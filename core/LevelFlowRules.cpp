/*
 * Stateless arithmetic and threshold checks: results depend only on the arguments and constants,
 * and RateMeLadder returns the new count and flag for its caller to store.
 */
#include "core/LevelFlowRules.h"

#include <algorithm>
#include <cmath>

#include "state/PlayerData.h"

// Swaps the last digit of arena for area, then steps back ten if that overshot: 23 with area 5
// gives 25, then 15.
int LevelFlowRules::ArenaNumber(int arena, int area) {
    const int d = arena % 10;
    int n = arena - d + area;
    if (d < area) n -= 10;
    return n;
}

int LevelFlowRules::TwinWeaponID(int id) {
    if (id == 20) return 23;
    if (id == 23) return 20;
    return -1;
}

bool LevelFlowRules::HarvestDue(float secondsGone, int lootPerHour, int highestDifficultyBeaten) {
    if (secondsGone <= OFFLINE_HARVEST_MIN_SECONDS) return false;
    // Less than one whole unit is not worth a harvest: at 30 per hour, 90 seconds give 0.75 and
    // fail, 120 give 1.
    return std::floor(static_cast<float>(lootPerHour) * secondsGone / 3600.0f) >= 1.0f &&
           highestDifficultyBeaten > 0;
}

LevelFlowRules::RatingStep LevelFlowRules::RateMeLadder(int s, int rateMeShowed,
                                                        int64_t ticksSinceLastQuestion) {
    RatingStep step;
    step.rateMeShowed = rateMeShowed;
    const float interval = static_cast<float>(PlayerData::RATE_ME_MINIMUM_INTERVAL) *
                           static_cast<float>(PlayerData::TICKS_TO_SECOND);
    if (!(interval < static_cast<float>(ticksSinceLastQuestion))) return step;
    step.intervalPassed = true;
    // One rung at most per call, so a count of 0 with plenty of stars still starts here; a count
    // above 3 matches none.
    if (s >= PlayerData::RATING_STAR_AMOUNT_1 && rateMeShowed <= 0) {
        step.prompt = RatingPrompt::CONDITION_1;
        step.rateMeShowed = 1;
    } else if (s >= PlayerData::RATING_STAR_AMOUNT_2 && rateMeShowed <= 1) {
        step.prompt = RatingPrompt::CONDITION_2;
        step.rateMeShowed = 2;
    } else if (s >= PlayerData::RATING_STAR_AMOUNT_3 && rateMeShowed <= 2) {
        step.prompt = RatingPrompt::MENU;
        step.rateMeShowed = 3;
    } else if (s >= PlayerData::RATING_STAR_AMOUNT_4 && rateMeShowed <= 3) {
        step.prompt = RatingPrompt::MENU;
        step.rateMeShowed = 4;
    }
    return step;
}
