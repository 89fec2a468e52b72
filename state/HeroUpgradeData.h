#pragma once

#include <cstdint>
#include <vector>

#include "combat/units/HeroData.h"
#include "engine/data/Json.h"

class AlienData;

// One hero's progression, kept in the player record and saved with it: the four attributes,
// experience and level, unspent improvement points and the ids of what the hero carries. The
// experience, attribute and reset rules take everything beyond the record as arguments.
class HeroUpgradeData {
public:
    // Indices into attributes.
    enum class Attributes : int { LIFE = 0, ENDURANCE = 1, REGENERATION = 2, COMBAT = 3, MAX_ATTRIBUTES = 4 };

    // Value every attribute starts at.
    static constexpr int ATTRIBUTE_START_VALUE = 100;
    // Experience needed to finish level 0.
    static constexpr int64_t LEVEL_0_XP = 1000;

    // Improvement points each level-up gives.
    static constexpr int IMPROVEMENTS_PER_LEVEL = 2;
    // Seconds after a reset during which the next one costs crystals.
    static constexpr int64_t RESET_COOLDOWN_SECONDS = 86400;
    // Seconds of remaining cool-down that cost one crystal.
    static constexpr int64_t RESET_SECONDS_PER_CRYSTAL = 300;
    // Highest level the experience curve is evaluated at (a loaded level is checked against it).
    static constexpr int MAX_LEVEL = 1'000'000;

    // A new hero: attributes 100, level 0, carrying its starting weapon (daughter 1, dad 2, mom 3).
    void Init(HeroData::HeroID id);

    // --- experience ---
    // Adds the experience of a kill; share 0..1 is this hero's part, boost whether the mission
    // uses a boost (2.2 times the experience). At most one level-up per call. Returns the bonus
    // experience the boost added (0 without boost), so that the caller can tell the HUD.
    int64_t OnEnemyDefeated(const AlienData& ad, float share, bool boost);
    // The experience the kill gives before the boost bonus: ceil(xp * 2 * level factor * share).
    static int64_t GetKillXp(float alienXp, int alienLevel, int heroLevel, float share, bool boost);
    // Experience needed to finish the current level.
    int64_t GetMaxLevelXp() const { return GetMaxLevelXp(level); }
    // Experience needed to finish level l (from 0): trunc(1000 * (l + 1)^1.25); l below 0 counts as 0.
    static int64_t GetMaxLevelXp(int l);
    // Remembers the progress as seen now, for the family card's animation.
    void UpdateLevelProgressVisibility();

    // --- attributes ---
    // The attribute's value; 0 for an index outside the record.
    int GetAttribute(Attributes a) const { return GetAttribute(static_cast<int>(a)); }
    int GetAttribute(int a) const;
    // Sets the attribute's value; an index outside the record is ignored.
    void SetAttribute(int a, int value);
    void SetAttribute(Attributes a, int value) { SetAttribute(static_cast<int>(a), value); }
    // Unspent improvement points.
    int GetImprovementsAvailable() const { return improvementsAvailable; }
    // How much one point raises an attribute of value v: 5 below 200, 4, 3, 2 below 500, else 1.
    static int GetAttributeIncrease(int v);
    // Recovery per second this attribute adds at its current value.
    float GetRegeneration(Attributes a) const { return GetRegeneration(a, GetAttribute(a)); }
    // value * 0.005 for LIFE and ENDURANCE, value * 0.01 for REGENERATION, else 0.
    static float GetRegeneration(Attributes a, int value);

    // --- reset ---
    // Crystals a reset costs at tick `now`: free once the last reset is more than a day old, else
    // (86400 - seconds since it) div 300. A clock set back counts as no time passed.
    int GetResetPrice(int64_t now) const;
    // Attributes back to 100, the points of every level back to spend, the reset time now (ticks).
    void ResetAttributes(int64_t now);

    // Whose record this is.
    HeroData::HeroID heroID = HeroData::HeroID::NONE;
    // Attribute values by Attributes, 4 entries.
    std::vector<int> attributes;
    // Unspent improvement points.
    int improvementsAvailable = 0;
    // Experience within the current level, and needed to finish it.
    int64_t levelXp = 0;
    int64_t levelXpMax = 0;
    // Experience ever gained.
    int64_t totalXp = 0;
    // Level, from 0.
    int level = 0;
    // levelXp and level when the player last saw the progress, and the boost bonus since then.
    int64_t lastVisibleLevelXp = 0;
    int lastVisibleLevel = 0;
    int lastVisibleAdditionalBonusXp = 0;
    // uniqueID of the carried weapon.
    int weaponSelectedID = 0;
    // uniqueIDs of the carried armour, weapon improvement and helper gadget; 0 for none.
    int armorImprovementSelectedID = 0;
    int weaponImprovementSelectedID = 0;
    int heroHelperSelectedID = 0;
    // A level-up happened and has not been shown yet.
    bool tmpLevelupFlag = false;
    // Ticks of the game clock: the last reset of the attributes.
    int64_t lastResetTimestamp = 0;

    QUORBEL_JSON_FIELDS(heroID, attributes, improvementsAvailable, levelXp, levelXpMax, totalXp, level,
                        lastVisibleLevelXp, lastVisibleLevel, lastVisibleAdditionalBonusXp, weaponSelectedID,
                        armorImprovementSelectedID, weaponImprovementSelectedID, heroHelperSelectedID,
                        tmpLevelupFlag, lastResetTimestamp)
};
