#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/data/Json.h"

// The drone's progression, kept in the player record and saved with it: the levels of its three
// attributes, the alien tech owned and the badges of affordable upgrades, with the values, prices,
// texts and pictures derived from them.
class DroneUpgradeData {
public:
    // Indices into attributes and showUpgradeBadge; NONE names no attribute.
    enum class Attributes : int { WEAPON = 0, SENSOR = 1, POWER = 2, MAX_ATTRIBUTES = 3, NONE = 99 };

    // Alien-tech price of the next level, for levels 0 to 29.
    static constexpr std::array<int, 30> alienTechPriceLookup{1,  2,  3,   5,   7,   10,  13,  16,  19,  22,
                                                              26, 30, 35,  40,  46,  52,  59,  66,  73,  80,
                                                              88, 96, 105, 114, 124, 136, 150, 164, 182, 200};
    // From level 30 on the price is ALIEN_TECH_MAX_PRICE + round((INC_INC * k / 2 + INC) * (k + 1)),
    // k = level - 30.
    static constexpr int ALIEN_TECH_MAX_PRICE = 200;
    static constexpr int ALIEN_TECH_MAX_PRICE_INC = 20;
    static constexpr int ALIEN_TECH_MAX_PRICE_INC_INC = 5;

    // Levels 0 and no alien tech, badges off.
    void Init();
    // The three badges off.
    void InitBadges();

    // --- values and prices ---
    // The attribute's value at its level plus offset: WEAPON 20 + 4n loot items per hour, SENSOR
    // 50 + 10n percent, POWER 120 + 15n minutes of harvest; 0 for any other attribute.
    int GetValue(Attributes a, int offset) const;
    // The same for a given level n.
    static int GetValueAtLevel(Attributes a, int n);
    // Alien tech needed for the attribute's next level; 0 for any other attribute.
    int GetUpgradePrice(Attributes a) const { return GetUpgradePriceAtLevel(GetAttribute(a)); }
    int GetUpgradePrice(int a) const { return GetUpgradePrice(static_cast<Attributes>(a)); }
    // Price of going from level L to L + 1 (L below 0 counts as 0; no upper bound, capped at the
    // largest int).
    static int GetUpgradePriceAtLevel(int L);

    // --- alien tech and levels (no checks) ---
    void OnAlienTechCollected(int amount) { alienTechAvailable += amount; }
    void RemoveAlienTech(int amount) { alienTechAvailable -= amount; }
    // The attribute's level; 0 for an attribute outside the record.
    int GetAttribute(Attributes a) const { return GetAttribute(static_cast<int>(a)); }
    int GetAttribute(int a) const;
    // Sets the level; an attribute outside the record is ignored.
    void SetAttribute(int a, int value);
    void SetAttribute(Attributes a, int value) { SetAttribute(static_cast<int>(a), value); }
    // Alien tech owned.
    int GetImprovementsAvailable() const { return alienTechAvailable; }
    // Sets the badge of each attribute whose price was above techBefore and is within techAfter;
    // true if any badge was set.
    bool UpdateBadges(int techBefore, int techAfter);
    // Buys the attribute's next level when the alien tech covers it; true if bought.
    bool BuyUpgrade(Attributes a);

    // --- texts (current language; the keys themselves without a localisation manager) ---
    // "Drone collector, level n" with n = level + 1; empty for any other attribute.
    std::string GetHeadline(Attributes a) const;
    // What the attribute does; the sensor's text goes on by its level (0-4, 5-9, 10-14, 15+).
    std::string GetDescription(Attributes a) const;
    // The value at the present level, or at the next one, inside its sentence.
    std::string GetValueDescription(Attributes a, bool nextLevel) const;
    // The value at level + offset as a short text: "20/h", "50%", "2:00h"; the regional edition
    // writes the collector's and the battery's values bare.
    std::string GetValueString(Attributes a, int offset) const;

    // --- pictures ---
    // The attribute's picture below "GFX/"; empty for any other attribute.
    static std::string GetDroneGFX(Attributes a);
    // The attribute's small icon; empty for any other attribute.
    static std::string GetIconGFX(Attributes a);

    // Level of each attribute by Attributes, from 0; 3 entries.
    std::vector<int> attributes;
    // The attribute became affordable since its screen was last opened; 3 entries.
    std::vector<bool> showUpgradeBadge;
    // Alien tech owned.
    int alienTechAvailable = 0;

    QUORBEL_JSON_FIELDS(attributes, showUpgradeBadge, alienTechAvailable)
};
