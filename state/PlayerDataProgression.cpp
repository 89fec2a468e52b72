/*
 * Resets a hero's attributes for crystals and adds alien tech to the drone.
 */
#include "state/PlayerData.h"

// --- hero and drone progression ---

int PlayerData::GetHeroResetPrice(HeroData::HeroID id) {
    const HeroUpgradeData* h = GetHeroUpgradeData(id);
    return h ? h->GetResetPrice(Now()) : 0;
}

bool PlayerData::ResetHero(HeroData::HeroID id) {
    HeroUpgradeData* h = GetHeroUpgradeData(id);
    if (!h) return false;
    // One time value serves both price and reset, so the two agree.
    const int64_t now = Now();
    const int price = h->GetResetPrice(now);
    if (!CanAfford(Currency::DIAMONDS, price)) return false;
    RemoveCrystals(price);
    h->ResetAttributes(now);
    return true;
}

void PlayerData::AddAlienTechReward(int a) {
    // Read before the tech is added, because the badge check compares both amounts.
    const int before = droneUpgradeData.alienTechAvailable;
    AddAlienTech(a);
    if (droneUpgradeData.UpdateBadges(before, droneUpgradeData.alienTechAvailable))
        flagDroneUpgradeAvailable = true;
}
