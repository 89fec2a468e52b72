#include "combat/units/WeaponManager.h"

#include <string>

#include "state/SaveDataCheck.h"

namespace {

// A starter weapon: owned from the start and never sold.
WeaponData Starter(int id, HeroData::HeroID user, float damage, float range, const char* icon) {
    WeaponData wd;
    wd.uniqueID = id;
    wd.user = user;
    wd.baseDamage = damage;
    wd.baseRange = range;
    wd.gfxFileIcon = icon;
    wd.name = "WEAPON_" + std::to_string(id);
    wd.description = wd.name + "_DESC";
    wd.weaponTier = 1;
    wd.collected = true;
    return wd;
}

}  // namespace

void WeaponManager::Init() {
    weaponList.clear();
    weaponList.push_back(Starter(1, HeroData::HeroID::DAUGHTER, 100, 85, "ui_weapon_axe_01"));
    weaponList.push_back(Starter(2, HeroData::HeroID::DAD, 150, 600, "ui_weapon_gun_01"));
    weaponList.push_back(Starter(3, HeroData::HeroID::MOM, 200, 85, "ui_weapon_rollpin_01"));
}

void WeaponManager::PrepareSaveGame() {}

void WeaponManager::PostLoadGame() {}

bool WeaponManager::CheckLoaded(SaveDataCheck& check) const {
    for (const WeaponData& wd : weaponList) {
        check.ExpectMember(wd.user, "weaponList.user");
        // The tier and the level index the price and damage tables.
        check.ExpectRange(wd.weaponTier, 1, 6, "weaponList.weaponTier");
        check.ExpectRange(wd.level, 0, 1'000'000, "weaponList.level");
    }
    return check.Ok();
}

WeaponData* WeaponManager::GetWeaponByID(int id) {
    for (WeaponData& wd : weaponList)
        if (wd.uniqueID == id) return &wd;
    return nullptr;
}
