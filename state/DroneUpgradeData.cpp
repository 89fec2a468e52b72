#include "state/DroneUpgradeData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void DroneUpgradeData::Init() {
    attributes.assign(static_cast<int>(Attributes::MAX_ATTRIBUTES), 0);
    alienTechAvailable = 0;
    InitBadges();
}

void DroneUpgradeData::InitBadges() {
    showUpgradeBadge.assign(static_cast<int>(Attributes::MAX_ATTRIBUTES), false);
}

// --- values and prices ---

int DroneUpgradeData::GetValueAtLevel(Attributes a, int n) {
    switch (a) {
        case Attributes::WEAPON:
            return 20 + 4 * n;
        case Attributes::SENSOR:
            return 50 + 10 * n;
        case Attributes::POWER:
            return 120 + 15 * n;
        case Attributes::MAX_ATTRIBUTES:
        case Attributes::NONE:
            return 0;
    }
    return 0;
}

int DroneUpgradeData::GetValue(Attributes a, int offset) const {
    return GetValueAtLevel(a, GetAttribute(a) + offset);
}

int DroneUpgradeData::GetUpgradePriceAtLevel(int L) {
    L = std::max(L, 0);
    const auto table = static_cast<int>(alienTechPriceLookup.size());
    if (L < table) return alienTechPriceLookup[static_cast<std::size_t>(L)];
    // (INC_INC * k / 2 + INC) * (k + 1) is whole for every k, so it is computed exactly as
    // (INC_INC * k + 2 * INC) * (k + 1) / 2.
    const auto k = static_cast<int64_t>(L - table);
    const int64_t price = ALIEN_TECH_MAX_PRICE +
                          (ALIEN_TECH_MAX_PRICE_INC_INC * k + 2 * ALIEN_TECH_MAX_PRICE_INC) * (k + 1) / 2;
    return static_cast<int>(std::min<int64_t>(price, std::numeric_limits<int>::max()));
}

// --- alien tech and levels ---

int DroneUpgradeData::GetAttribute(int a) const {
    if (a < 0 || static_cast<std::size_t>(a) >= attributes.size()) return 0;
    return attributes[static_cast<std::size_t>(a)];
}

void DroneUpgradeData::SetAttribute(int a, int value) {
    if (a < 0 || static_cast<std::size_t>(a) >= attributes.size()) return;
    attributes[static_cast<std::size_t>(a)] = value;
}

bool DroneUpgradeData::UpdateBadges(int techBefore, int techAfter) {
    bool any = false;
    const auto count = std::min(attributes.size(), showUpgradeBadge.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int price = GetUpgradePrice(static_cast<int>(i));
        if (price > techBefore && price <= techAfter) {
            showUpgradeBadge[i] = true;
            any = true;
        }
    }
    return any;
}

bool DroneUpgradeData::BuyUpgrade(Attributes a) {
    const int i = static_cast<int>(a);
    if (i < 0 || static_cast<std::size_t>(i) >= attributes.size()) return false;
    const int price = GetUpgradePrice(a);
    if (alienTechAvailable < price) return false;
    RemoveAlienTech(price);
    attributes[static_cast<std::size_t>(i)] += 1;
    return true;
}
