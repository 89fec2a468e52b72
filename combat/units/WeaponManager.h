#pragma once

#include <vector>

#include "combat/units/WeaponData.h"
#include "engine/data/Json.h"

class SaveDataCheck;

// Owns every weapon record, built in code on each start and merged with the saved player state.
// So far the table holds the three starter weapons, one per hero.
class WeaponManager {
public:
    // The highest beaten difficulty from which the shop sells weapons.
    static constexpr int FIRST_LEVEL_SHOP_WEAPON = 4;

    // --- life cycle ---
    // Fills weaponList with the built-in definitions; weaponUnlockCount stays 0.
    void Init();

    // --- saving ---
    void PrepareSaveGame();
    void PostLoadGame();
    // Loaded weapons must name a known hero, a tier 1 to 6 and a level from 0.
    bool CheckLoaded(SaveDataCheck& check) const;

    // --- lookup ---
    // The first weapon whose uniqueID is id, or null.
    WeaponData* GetWeaponByID(int id);

    // All weapon records in table order. Pointers into it stay good until the next Init or load.
    std::vector<WeaponData> weaponList;
    // Tally of owned weapons; raised when a weapon is granted.
    int weaponUnlockCount = 0;

    QUORBEL_JSON_FIELDS(weaponList, weaponUnlockCount)
};
