#include "combat/units/ProjectileData.h"

HeroData::HeroID ProjectileData::GetHeroDD(ProjectileType pt) {
    const int t = static_cast<int>(pt);
    if (t >= 1 && t <= 98) return HeroData::HeroID::DAD;
    if (t >= 101 && t <= 198) return HeroData::HeroID::DAUGHTER;
    if (t >= 201 && t <= 298) return HeroData::HeroID::MOM;
    return HeroData::HeroID::NONE;
}
