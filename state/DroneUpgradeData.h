#pragma once

#include <vector>

#include "engine/data/Json.h"

// The drone's progression, kept in the player record and saved with it: the levels of its three
// attributes, the alien tech owned and the badges of affordable upgrades. So far the record and
// its set-up; values, prices and texts come with drone progression.
class DroneUpgradeData {
public:
    // Indices into attributes and showUpgradeBadge; NONE names no attribute.
    enum class Attributes : int { WEAPON = 0, SENSOR = 1, POWER = 2, MAX_ATTRIBUTES = 3, NONE = 99 };

    // Levels 0 and no alien tech, badges off.
    void Init();
    // The three badges off.
    void InitBadges();

    // Level of each attribute by Attributes, from 0; 3 entries.
    std::vector<int> attributes;
    // The attribute became affordable since its screen was last opened; 3 entries.
    std::vector<bool> showUpgradeBadge;
    // Alien tech owned.
    int alienTechAvailable = 0;

    QUORBEL_JSON_FIELDS(attributes, showUpgradeBadge, alienTechAvailable)
};
