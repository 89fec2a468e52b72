#pragma once

#include <cstdint>
#include <string>

#include "combat/units/HeroData.h"
#include "engine/data/Json.h"

// One weapon: its fixed definition (who wields it, damage, range, icon, shop availability) and
// the player's state of it (owned, upgrade level, "new" badges). No level or price tables yet:
// the damage stays at its base value and a reset refunds nothing.
class WeaponData {
public:
    // Weapon id: 1 to 30 for the ten weapons of each hero, 105 to 124 for tier-6 editions.
    int uniqueID = -1;
    // The hero who wields it.
    HeroData::HeroID user = HeroData::HeroID::NONE;
    // Damage at level 0.
    float baseDamage = 0;
    // Attack range in world units.
    float baseRange = 0;
    // Name of the weapon's icon in the sprite atlas "weapons".
    std::string gfxFileIcon;
    // Localisation keys of the name and the description.
    std::string name;
    std::string description;
    // Tier 1 to 6.
    int weaponTier = 1;
    // Upgrade level, from 0.
    int level = 0;
    // The player owns the weapon.
    bool collected = false;
    // The shop offers it once the highest beaten difficulty reaches this; 99999 never.
    int storeAvailabilty = 99999;
    // Shows the "new" badge; isNewSpecialAnimation: its one-time shine has not played yet.
    bool isNew = false;
    bool isNewSpecialAnimation = false;

    // Sets owned.
    void SetCollected(bool c) { collected = c; }
    // Sets the "new" badge; a new badge also gets its shine.
    void SetIsNew(bool n);
    // Damage at the current level, and at level l.
    float GetDamage() const { return GetDamage(level); }
    float GetDamage(int l) const;
    // Cash and crystals that resetting the weapon to level 0 gives back.
    int64_t GetRefundCash() const;
    int GetRefundCrystals() const;

    // Saved fields, in the order of the full weapon record.
    QUORBEL_JSON_FIELDS(uniqueID, user, gfxFileIcon, name, description, baseDamage, baseRange, weaponTier,
                        level, collected, storeAvailabilty, isNew, isNewSpecialAnimation)
};
