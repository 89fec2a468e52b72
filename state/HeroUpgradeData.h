#pragma once

#include <cstdint>
#include <vector>

#include "combat/units/HeroData.h"
#include "engine/data/Json.h"

// One hero's progression, kept in the player record and saved with it: the four attributes,
// experience and level, unspent improvement points and the ids of what the hero carries. So far
// the record and its new-game set-up; experience and attribute rules come with hero progression.
class HeroUpgradeData {
public:
    // Indices into attributes.
    enum class Attributes : int { LIFE = 0, ENDURANCE = 1, REGENERATION = 2, COMBAT = 3, MAX_ATTRIBUTES = 4 };

    // Value every attribute starts at.
    static constexpr int ATTRIBUTE_START_VALUE = 100;
    // Experience needed to finish level 0.
    static constexpr int64_t LEVEL_0_XP = 1000;

    // A new hero: attributes 100, level 0, carrying its starting weapon (daughter 1, dad 2, mom 3).
    void Init(HeroData::HeroID id);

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
