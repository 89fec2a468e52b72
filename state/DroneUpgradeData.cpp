#include "state/DroneUpgradeData.h"

void DroneUpgradeData::Init() {
    attributes.assign(static_cast<int>(Attributes::MAX_ATTRIBUTES), 0);
    alienTechAvailable = 0;
    InitBadges();
}

void DroneUpgradeData::InitBadges() {
    showUpgradeBadge.assign(static_cast<int>(Attributes::MAX_ATTRIBUTES), false);
}
