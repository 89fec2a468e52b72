/*
 * Turns kills into experience and level-ups, and manages the attribute values and improvement
 * points that come with them. OnEnemyDefeated takes the gain from GetKillXp, adds it to levelXp
 * and totalXp alike, and on reaching levelXpMax raises the level and asks GetMaxLevelXp for the
 * next threshold. A new record needs Init first, because it sizes attributes and sets that
 * threshold, which is otherwise 0. Times are passed in as ticks.
 */
#include "state/HeroUpgradeData.h"

#include <algorithm>
#include <cmath>

#include "combat/units/AlienData.h"
#include "state/PlayerData.h"

void HeroUpgradeData::Init(HeroData::HeroID id) {
    heroID = id;
    attributes.assign(static_cast<int>(Attributes::MAX_ATTRIBUTES), ATTRIBUTE_START_VALUE);
    // The three heroes start with weapons 1, 2 and 3.
    if (id == HeroData::HeroID::DAUGHTER || id == HeroData::HeroID::DAD || id == HeroData::HeroID::MOM)
        weaponSelectedID = static_cast<int>(id) + 1;
    level = 0;
    totalXp = 0;
    improvementsAvailable = 0;
    levelXp = 0;
    levelXpMax = LEVEL_0_XP;
}

// --- experience ---

int64_t HeroUpgradeData::GetKillXp(float alienXp, int alienLevel, int heroLevel, float share, bool boost) {
    const float a = static_cast<float>(alienLevel) + 1.0f;
    const float h = static_cast<float>(heroLevel) + 1.0f;
    float factor = a + 4.0f;
    // A hero who outlevels the alien learns less from it, down to a quarter (all of it with a boost).
    if (a < h) {
        // Alien level 3 against hero level 5 gives ratio 8 / 10 and factor 8 * 0.64 = 5.12, well
        // above the floor of 2; with 10 alien xp and full share the gain is ceil(102.4) = 103.
        const float ratio = (a + 4.0f) / (h + 4.0f);
        factor = std::max((a + 4.0f) * ratio * ratio, (a + 4.0f) * (boost ? 1.0f : 0.25f));
    }
    const float gain = std::ceil(alienXp * 2.0f * factor * share);
    // A NaN or infinite gain must not reach the integer cast, and the cap below keeps large finite
    // values inside int64_t.
    if (!std::isfinite(gain) || gain <= 0) return 0;
    return static_cast<int64_t>(std::min(gain, 1e15f));
}

int64_t HeroUpgradeData::OnEnemyDefeated(const AlienData& ad, float share, bool boost) {
    const int64_t gain = GetKillXp(ad.xp, ad.level, level, share, boost);
    int64_t bonus = 0;
    if (boost) {
        // The bonus comes on top of the gain added below: 103 gives 124 more, 227 in all.
        bonus = static_cast<int64_t>(std::nearbyint(static_cast<float>(gain) * 1.2f));
        levelXp += bonus;
        totalXp += bonus;
        lastVisibleAdditionalBonusXp += static_cast<int>(bonus);
    }
    levelXp += gain;
    totalXp += gain;
    // One level per kill; the excess completes the next level at the next kill.
    if (levelXp >= levelXpMax) {
        // With 1100 of 1000 points, 100 carry over into level 1, which needs 2378.
        levelXp -= levelXpMax;
        level += 1;
        levelXpMax = GetMaxLevelXp(level);
        improvementsAvailable += IMPROVEMENTS_PER_LEVEL;
        tmpLevelupFlag = true;
    }
    return bonus;
}

int64_t HeroUpgradeData::GetMaxLevelXp(int l) {
    // The clamp keeps the base of the power at 1 or more and the result within int64_t.
    const float n = static_cast<float>(std::clamp(l, 0, MAX_LEVEL)) + 1.0f;
    return static_cast<int64_t>(std::trunc(1000.0f * std::pow(n, 1.25f)));
}

void HeroUpgradeData::UpdateLevelProgressVisibility() {
    lastVisibleLevelXp = levelXp;
    lastVisibleLevel = level;
    lastVisibleAdditionalBonusXp = 0;
}

// --- attributes ---

int HeroUpgradeData::GetAttribute(int a) const {
    if (a < 0 || static_cast<std::size_t>(a) >= attributes.size()) return 0;
    return attributes[static_cast<std::size_t>(a)];
}

void HeroUpgradeData::SetAttribute(int a, int value) {
    if (a < 0 || static_cast<std::size_t>(a) >= attributes.size()) return;
    attributes[static_cast<std::size_t>(a)] = value;
}

int HeroUpgradeData::GetAttributeIncrease(int v) {
    if (v < 200) return 5;
    if (v < 300) return 4;
    if (v < 400) return 3;
    if (v < 500) return 2;
    return 1;
}

float HeroUpgradeData::GetRegeneration(Attributes a, int value) {
    switch (a) {
        case Attributes::LIFE:
        case Attributes::ENDURANCE:
            return static_cast<float>(value) * 0.005f;
        case Attributes::REGENERATION:
            return static_cast<float>(value) * 0.01f;
        case Attributes::COMBAT:
        case Attributes::MAX_ATTRIBUTES:
            return 0;
    }
    return 0;
}

// --- reset ---

int HeroUpgradeData::GetResetPrice(int64_t now) const {
    // Whole seconds since the last reset, clamped so that a clock set back charges no more than a
    // reset made just now.
    const int64_t since = std::clamp<int64_t>((now - lastResetTimestamp) / PlayerData::TICKS_TO_SECOND, 0,
                                              RESET_COOLDOWN_SECONDS);
    // The division rounds down: one hour after a reset the price is 82800 / 300 = 276, and during
    // the last 299 seconds it is already 0.
    return static_cast<int>((RESET_COOLDOWN_SECONDS - since) / RESET_SECONDS_PER_CRYSTAL);
}

void HeroUpgradeData::ResetAttributes(int64_t now) {
    attributes.assign(static_cast<int>(Attributes::MAX_ATTRIBUTES), ATTRIBUTE_START_VALUE);
    // Computed from the level, not added to the old count, so points still unspent are not given
    // twice.
    improvementsAvailable = IMPROVEMENTS_PER_LEVEL * level;
    lastResetTimestamp = now;
}
