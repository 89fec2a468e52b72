#pragma once

#include <array>
#include <string>

#include "combat/units/HeroData.h"
#include "engine/data/Json.h"
#include "state/CostObject.h"

class WeaponManager;

// One item of the workshop: its definition, which the code builds on every start (type,
// category, star requirement, pictures, text keys), and the player's state of it (level,
// unlocked, carrier). The queries give the item's effect values, its star requirements and the
// crafting costs of a level; rules of their own, so they take every input as an argument.
class CraftingData {
public:
    // What kind of item: armour protects a hero, weapon improvements change the weapon, helper
    // gadgets are used a few times per mission.
    enum class Category : int { NONE = 0, ARMOR = 1, WEAPON = 2, HELPER = 3 };

    // What the item does. The ..._START and ..._END members only bound the ranges.
    enum class CraftingType : int {
        NONE = 0,
        ARMOR_START = 10,
        ARMOR_PHYSICAL = 11,
        ARMOR_PLASMA = 12,
        ARMOR_TOXIC = 13,
        ARMOR_FREEZER = 14,
        ARMOR_BOOTS = 15,
        ARMOR_END = 16,
        WEAPON_START = 40,
        WEAPON_FAST_CHARGER = 41,
        WEAPON_DOT_EXTENDER = 42,
        WEAPON_LIFE_LEECH = 43,
        WEAPON_RANGE_EXTENDER = 44,
        WEAPON_INGREDIENT_VAC = 45,
        WEAPON_END = 46,
        HELPER_START = 70,
        HELPER_MEDIPACK = 71,
        HELPER_TIME_BOMB = 72,
        HELPER_AUTO_TURRET = 73,
        HELPER_BOSS_ISOLATOR = 74,
        HELPER_DECOY = 75,
        HELPER_END = 76,
    };

    // Highest level an item can be crafted to.
    static constexpr int MAX_LEVEL = 6;
    // Star levels above this cost as much as this one.
    static constexpr int MAX_COST_STARS = 600;
    // Star requirement of any level outside 0..MAX_LEVEL.
    static constexpr int UNREACHABLE_STAR_REQUIREMENT = 600;
    // Normal-material cost of a star level s, indexed by s div 10 (clamped to the table).
    static constexpr std::array<int, 65> CRAFTING_COSTS{
        10,  15,   20,   25,   30,   35,   40,   45,   50,   60,   70,   80,   90,   100, 110, 120, 130,
        140, 150,  160,  170,  180,  190,  200,  220,  240,  260,  280,  300,  320,  340, 360, 380, 400,
        420, 440,  460,  480,  500,  530,  560,  590,  620,  680,  710,  740,  770,  800, 840, 880, 920,
        960, 1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550, 1600};

    // --- definition and state, in save order ---
    int uniqueID = 0;  // 1..15: the key between the saved state and the built-in table
    CraftingType craftingType = CraftingType::NONE;  // not saved
    Category category = Category::NONE;              // not saved
    int level = 0;                                   // 0 = not crafted yet, else 1..MAX_LEVEL
    int baseStarRequirement = 0;                     // not saved: total stars that unlock it
    std::string gfxLarge;     // not saved: picture path below "GFX/" ("Crafting/craft_turret")
    std::string gfxSmall;     // not saved: gfxLarge + "_64"
    std::string name;         // not saved: text key of the name ("CRAFTING_11")
    std::string description;  // not saved: name + "_DESC"
    bool unlocked = false;    // the total stars have reached its requirement once
    HeroData::HeroID currentUser = HeroData::HeroID::NONE;  // the hero carrying it, or NONE

    QUORBEL_JSON_FIELDS(uniqueID, level, unlocked, currentUser)

    // --- definition ---
    // Sets the definition as the built-in table does: pictures and description key follow from
    // gfx and nameKey; level 0, locked, carried by nobody.
    void Create(int id, CraftingType ct, Category c, int baseStars, const std::string& gfx,
                const std::string& nameKey);
    // The item's category.
    Category GetCategory() const { return category; }

    // --- star requirements ---
    // Total stars needed for level l: the base for levels 0 and 1 (plus 1 for the auto turret),
    // the base plus an offset that depends on the base for 2..6, and 600 for any other l.
    int GetStarRequirement(int l) const;
    int GetStarRequirement() const { return GetStarRequirement(level); }
    // The requirement of the level after l (after the current level).
    int GetStarCostRequirement(int l) const { return GetStarRequirement(l + 1); }
    int GetStarCostRequirement() const { return GetStarCostRequirement(level); }

    // --- crafting costs of a star level s (capped at MAX_COST_STARS; below 0 counts as 0) ---
    // Normal materials: CRAFTING_COSTS[s div 10].
    static int GetNormalCraftingCosts(int s);
    // Alien tech: 0 below 30 stars, else floor(normal x 0.5) - 10.
    static int GetAlientechCraftingCosts(int s);
    // Rare materials: 0 below 70 stars, else floor(normal x 0.25) - 10.
    static int GetRareCraftingCosts(int s);
    // Legendary materials: 0 below 110 stars, else floor(normal x 0.0625) - 4.
    static int GetLegendaryCraftingCosts(int s);
    // The costs of crafting the next level, at the star level GetStarRequirement(level + 1).
    int GetNormalCraftingCosts() const { return GetNormalCraftingCosts(GetStarCostRequirement()); }
    int GetAlientechCraftingCosts() const { return GetAlientechCraftingCosts(GetStarCostRequirement()); }
    int GetRareCraftingCosts() const { return GetRareCraftingCosts(GetStarCostRequirement()); }
    int GetLegendaryCraftingCosts() const { return GetLegendaryCraftingCosts(GetStarCostRequirement()); }
    // The four costs of the next level as the confirm dialog shows them (no cash, no crystals).
    CostObject GetCraftingCostObject() const;

    // --- effect values (k = max(l - 1, 0)) ---
    // The main value of level l: a percentage for armour, weapon improvements and the medipack,
    // seconds for the other helpers; 0 for a type without a value.
    float GetPrimaryValue(int l) const;
    float GetPrimaryValue() const { return GetPrimaryValue(level); }
    // Damage of the bomb, turret and decoy at level l in percent of the squad's average weapon
    // damage; 0 for every other type.
    float GetDamageValue(int l) const;
    float GetDamageValue() const { return GetDamageValue(level); }
    // Uses per mission of a helper at level l; 0 for armour and weapon improvements.
    int GetMaxUsageCount(int l) const;
    int GetMaxUsageCount() const { return GetMaxUsageCount(level); }
    // Seconds between two uses of a helper (the level does not matter); 0 for other types.
    float GetMaxCooldown() const;
    float GetMaxCooldown(int) const { return GetMaxCooldown(); }

    // --- texts (current language; the keys themselves without a localisation manager) ---
    // GetPrimaryValue(l) as shown: a rounded percentage, a percentage or seconds with one
    // decimal, or rounded seconds, by type.
    std::string GetPrimaryValueString(int l) const;
    std::string GetPrimaryValueString() const { return GetPrimaryValueString(level); }
    // The effect text of level l with its numbers; averageWeaponDamage is the mean damage of
    // the three heroes' selected weapons (GetAverageWeaponDamage), read by the bomb, turret
    // and decoy.
    std::string GetFullValueDescription(int l, float averageWeaponDamage) const;
    // The name, and from level 1 on ", Level n" after it.
    std::string GetHeadline() const;
    // The description text.
    std::string GetDescription() const;

    // --- pictures ---
    // The category's icon path ("GFX/Crafting/icon_craft_armor"); empty for NONE.
    std::string GetCategoryIconGFX() const;
    // The combat HUD's icon and button of a helper; the bubble icon for any other type.
    std::string GetHUDIconGfx() const;
    std::string GetHUDButtonGfx() const;

    // --- helpers ---
    // The category an item type belongs to by its range; NONE for NONE and the range markers.
    static Category CategoryOfType(CraftingType ct);
    // The mean damage of the weapons with these ids (the three heroes' weaponSelectedID, index =
    // HeroData::HeroID); an id without a weapon counts as 0 damage.
    static float GetAverageWeaponDamage(WeaponManager& wm, const std::array<int, 3>& weaponSelectedIDs);
};
