#pragma once

#include <vector>

#include "combat/units/WeaponData.h"
#include "engine/data/Json.h"

class SaveDataCheck;

// Owns every weapon record: the 45 definitions are built in code on each start and merged with
// the player's saved state when a save game is loaded. Everything else reaches a weapon through
// GetWeaponByID and holds a pointer into weaponList.
class WeaponManager {
public:
    // The highest beaten difficulty from which the shop sells weapons; also weapon 7's
    // availability.
    static constexpr int FIRST_LEVEL_SHOP_WEAPON = 4;

    // --- life cycle ---
    // Fills weaponList with the built-in definitions; weaponUnlockCount stays 0.
    void Init();
    // Appends the 45 definitions to wl, in slot order; weapons 1 to 3 come owned.
    static void FillWeaponList(std::vector<WeaponData>& wl);

    // --- saving ---
    // Nothing to do: the list is saved as it is.
    void PrepareSaveGame();
    // Puts the fresh definitions over the loaded records of the same id (the player's state
    // stays), appends definitions the save did not have, recounts the owned weapons, and keeps
    // every level within 0 .. GetMaxLevel() - 1.
    void PostLoadGame();
    // Loaded weapons must name a member of HeroID and a tier 1 to 6.
    bool CheckLoaded(SaveDataCheck& check) const;

    // --- lookup ---
    // The first weapon whose uniqueID is id, or null.
    WeaponData* GetWeaponByID(int id);
    const WeaponData* GetWeaponByID(int id) const;
    // Owned records of that hero, and owned records in all.
    int GetWeaponUnlockCount(HeroData::HeroID user) const;
    int GetWeaponUnlockCount() const;
    // The id of the next owned weapon of wd's hero by sort value, up or down; wd's own id when
    // there is none in that direction.
    int GetNextWeaponIDByValue(const WeaponData& wd, bool ascending) const;

    // All weapon records in slot order, new ids appended after a load. Pointers into it stay good
    // until the next Init or load, which happen outside missions only.
    std::vector<WeaponData> weaponList;
    // Tally of owned weapons: recounted on load, raised when a weapon is granted.
    int weaponUnlockCount = 0;

    QUORBEL_JSON_FIELDS(weaponList, weaponUnlockCount)
};
