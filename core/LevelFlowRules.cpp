#include "core/LevelFlowRules.h"

#include <algorithm>
#include <cmath>

#include "state/PlayerData.h"

int LevelFlowRules::ArenaNumber(int arena, int area) {
    const int d = arena % 10;
    int n = arena - d + area;
    if (d < area) n -= 10;
    return n;
}

int LevelFlowRules::StarValue(int score, const std::vector<int>& starScores) {
    int stars = 0;
    for (std::size_t i = 0; i < starScores.size() && i < 3; ++i)
        if (score >= starScores[i]) stars = static_cast<int>(i) + 1;
    return stars;
}

int LevelFlowRules::TwinWeaponID(int id) {
    if (id == 20) return 23;
    if (id == 23) return 20;
    return -1;
}

int LevelFlowRules::DroneValue(const DroneUpgradeData& d, DroneUpgradeData::Attributes a, int offset) {
    const auto index = static_cast<std::size_t>(a);
    const int n = (index < d.attributes.size() ? d.attributes[index] : 0) + offset;
    switch (a) {
        case DroneUpgradeData::Attributes::WEAPON:
            return 20 + 4 * n;
        case DroneUpgradeData::Attributes::SENSOR:
            return 50 + 10 * n;
        case DroneUpgradeData::Attributes::POWER:
            return 120 + 15 * n;
        case DroneUpgradeData::Attributes::MAX_ATTRIBUTES:
        case DroneUpgradeData::Attributes::NONE:
            return 0;
    }
    return 0;
}

int LevelFlowRules::DroneUpgradePrice(const DroneUpgradeData& d, int a) {
    if (a < 0 || static_cast<std::size_t>(a) >= d.attributes.size()) return 0;
    const int level = std::max(0, d.attributes[static_cast<std::size_t>(a)]);
    if (level < static_cast<int>(alienTechPriceLookup.size()))
        return alienTechPriceLookup[static_cast<std::size_t>(level)];
    const int k = level - 30;
    return ALIEN_TECH_MAX_PRICE + static_cast<int>(std::nearbyint(
                                      (ALIEN_TECH_MAX_PRICE_INC_INC * k * 0.5f + ALIEN_TECH_MAX_PRICE_INC) *
                                      static_cast<float>(k + 1)));
}

void LevelFlowRules::BookAlienTech(DroneUpgradeData& d, int t, bool& flagDroneUpgradeAvailable) {
    if (t <= 0) return;
    if (d.showUpgradeBadge.size() < 3) d.showUpgradeBadge.resize(3, false);
    for (int i = 0; i < 3; ++i) {
        const int price = DroneUpgradePrice(d, i);
        if (d.alienTechAvailable < price && d.alienTechAvailable + t >= price) {
            d.showUpgradeBadge[static_cast<std::size_t>(i)] = true;
            flagDroneUpgradeAvailable = true;
        }
    }
    d.alienTechAvailable += t;
}

bool LevelFlowRules::HarvestDue(float secondsGone, int lootPerHour, int highestDifficultyBeaten) {
    if (secondsGone <= OFFLINE_HARVEST_MIN_SECONDS) return false;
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
