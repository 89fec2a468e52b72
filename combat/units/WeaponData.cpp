#include "combat/units/WeaponData.h"

void WeaponData::SetIsNew(bool n) {
    isNew = n;
    if (n) isNewSpecialAnimation = true;
}

float WeaponData::GetDamage(int l) const { return baseDamage; }

int64_t WeaponData::GetRefundCash() const { return 0; }

int WeaponData::GetRefundCrystals() const { return 0; }
