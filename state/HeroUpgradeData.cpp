#include "state/HeroUpgradeData.h"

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
