/*
 * Works out what a workshop item needs, costs and does at a given level, and builds the texts and
 * picture paths that show it. A level leads to a star requirement, that to an entry of
 * CRAFTING_COSTS, and that entry to the four prices. An effect value is formatted by type and then
 * put into a localised template. The definition has to be filled in before any query, because a
 * default item has type NONE, whose effect values are all 0.
 */
#include "state/CraftingData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "combat/units/WeaponManager.h"
#include "core/LocalizationManager.h"
#include "hud/HUDManager.h"

namespace {

using CraftingType = CraftingData::CraftingType;
using Category = CraftingData::Category;

// The text of a key in the current language; the key itself while no localisation manager
// exists (tests, early start-up), so that nothing shows as empty.
std::string GetText(std::string_view key) {
    if (LocalizationManager::instance) return LocalizationManager::instance->GetText(key);
    return std::string(key);
}

int64_t Rounded(float v) { return static_cast<int64_t>(std::nearbyint(v)); }

// The unit after a number of seconds; the regional edition writes none.
std::string SecondsUnit() {
    return LocalizationManager::IsChineseVersion() ? std::string() : GetText("SECOND_SHORT");
}

std::string ReplaceNumber(std::string text, const std::string& number) {
    static constexpr std::string_view kPlaceholder = "$NUMBER";
    // Replaces every placeholder. The search goes on behind the inserted number, so the loop ends
    // even if number itself contained the placeholder.
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + number.size()))
        text.replace(at, kPlaceholder.size(), number);
    return text;
}

// Star offsets of levels 2..6 by the item's base requirement: below 50, 50..99, from 100 on.
constexpr std::array<std::array<int, 5>, 3> kLevelStarOffsets{{
    {20, 60, 120, 240, 340},
    {30, 80, 160, 300, 400},
    {40, 100, 200, 300, 400},
}};

// The cost table's entry of a star level, with the index clamped to the table.
int CostOfStars(int s) {
    // Example: 145 stars give index 14 and a cost of 110. Negative stars share index 0, which
    // costs 10; 600 stars and above share index 60, which costs 1400.
    const int capped = std::clamp(s, 0, CraftingData::MAX_COST_STARS);
    // Tied to the table's own size, so a shorter table can't be read past its end.
    const int index = std::clamp(capped / 10, 0, static_cast<int>(CraftingData::CRAFTING_COSTS.size()) - 1);
    return CraftingData::CRAFTING_COSTS[static_cast<size_t>(index)];
}

// Rounds down. The shares in use are powers of two, so the float products of these small costs are
// exact.
int FloorOfShare(int cost, float share) {
    return static_cast<int>(std::floor(static_cast<float>(cost) * share));
}

}  // namespace

// Also resets the player's state (level, unlocked, currentUser), so calling it on an item with
// progress would wipe that progress. The category is stored as given, without a check against ct.
// A gfx of "Crafting/craft_turret" makes gfxSmall "Crafting/craft_turret_64".
void CraftingData::Create(int id, CraftingType ct, Category c, int baseStars, const std::string& gfx,
                          const std::string& nameKey) {
    uniqueID = id;
    craftingType = ct;
    category = c;
    level = 0;
    baseStarRequirement = baseStars;
    gfxLarge = gfx;
    gfxSmall = gfx + "_64";
    name = nameKey;
    description = nameKey + "_DESC";
    unlocked = false;
    currentUser = HeroData::HeroID::NONE;
}

// Example: a base of 60 falls into the middle row of offsets, so level 3 needs 60 + 80 = 140 stars
// and level 6 needs 60 + 400 = 460.
int CraftingData::GetStarRequirement(int l) const {
    // The turret's extra star applies to levels 0 and 1 only; from level 2 on it follows the
    // offsets alone.
    if (l == 0 || l == 1)
        return baseStarRequirement + (craftingType == CraftingType::HELPER_AUTO_TURRET ? 1 : 0);
    // Must come before the table access, since l - 2 is a valid column only for levels 2 to 6. The
    // level after MAX_LEVEL ends here.
    if (l < 0 || l > MAX_LEVEL) return UNREACHABLE_STAR_REQUIREMENT;
    const size_t bucket = baseStarRequirement < 50 ? 0 : baseStarRequirement < 100 ? 1 : 2;
    return baseStarRequirement + kLevelStarOffsets[bucket][static_cast<size_t>(l - 2)];
}

int CraftingData::GetNormalCraftingCosts(int s) { return CostOfStars(s); }

// At 30 stars the entry is 25, so the price is floor(12.5) - 10 = 2. Without the cut-off, 0 stars
// would give 5 - 10 = -5.
int CraftingData::GetAlientechCraftingCosts(int s) {
    return s < 30 ? 0 : FloorOfShare(CostOfStars(s), 0.5f) - 10;
}

int CraftingData::GetRareCraftingCosts(int s) {
    return s < 70 ? 0 : FloorOfShare(CostOfStars(s), 0.25f) - 10;
}

// At 110 stars the entry is 80 and the price is 5 - 4 = 1; at 100 the formula would give 0. The
// cut-offs of all three prices fit the present table, so changing its low entries means checking
// them again.
int CraftingData::GetLegendaryCraftingCosts(int s) {
    return s < 110 ? 0 : FloorOfShare(CostOfStars(s), 0.0625f) - 4;
}

// The constructor takes its amounts by position, so two swapped arguments would still compile. At
// MAX_LEVEL the result is not zero, as requirement 600 costs 1400 normal materials; the level has
// to be tested separately, as CanCraftNextLevel does.
CostObject CraftingData::GetCraftingCostObject() const {
    return CostObject(0, 0, GetAlientechCraftingCosts(), GetNormalCraftingCosts(), GetRareCraftingCosts(),
                      GetLegendaryCraftingCosts());
}

// Linear in the level. Levels 0 and 1 give the same value, so an item not crafted yet shows what
// its first level brings. ARMOR_PHYSICAL at level 4 has k = 3 and gives 25 + 15 = 40.
float CraftingData::GetPrimaryValue(int l) const {
    const float k = static_cast<float>(std::max(l - 1, 0));
    switch (craftingType) {
        case CraftingType::ARMOR_PHYSICAL:
        case CraftingType::ARMOR_PLASMA:
        case CraftingType::ARMOR_TOXIC:
        case CraftingType::WEAPON_INGREDIENT_VAC:
        case CraftingType::HELPER_MEDIPACK:
            return 25 + 5 * k;
        case CraftingType::ARMOR_FREEZER:
            return 20 + 4 * k;
        case CraftingType::ARMOR_BOOTS:
        case CraftingType::HELPER_BOSS_ISOLATOR:
            return 5 + k;
        case CraftingType::WEAPON_FAST_CHARGER:
        case CraftingType::WEAPON_RANGE_EXTENDER:
            return 10 + 2 * k;
        case CraftingType::WEAPON_DOT_EXTENDER:
            return 50 + 10 * k;
        case CraftingType::WEAPON_LIFE_LEECH:
            return 1 + 0.2f * k;
        case CraftingType::HELPER_TIME_BOMB:
            return 2 - 0.1f * k;
        case CraftingType::HELPER_AUTO_TURRET:
        case CraftingType::HELPER_DECOY:
            return 10 + k;
        case CraftingType::NONE:
        case CraftingType::ARMOR_START:
        case CraftingType::ARMOR_END:
        case CraftingType::WEAPON_START:
        case CraftingType::WEAPON_END:
        case CraftingType::HELPER_START:
        case CraftingType::HELPER_END:
            return 0;
    }
    // Reached only by a number outside the enum. With no default in the switch, a compiler that
    // warns about unhandled enumerators can point here when a type is added.
    return 0;
}

// A bomb at level 3 has k = 2 and gives 600, which is six times the average weapon damage.
float CraftingData::GetDamageValue(int l) const {
    const float k = static_cast<float>(std::max(l - 1, 0));
    switch (craftingType) {
        case CraftingType::HELPER_TIME_BOMB:
            return 500 + 50 * k;
        case CraftingType::HELPER_AUTO_TURRET:
        case CraftingType::HELPER_DECOY:
            return 50 + 5 * k;
        case CraftingType::NONE:
        case CraftingType::ARMOR_START:
        case CraftingType::ARMOR_PHYSICAL:
        case CraftingType::ARMOR_PLASMA:
        case CraftingType::ARMOR_TOXIC:
        case CraftingType::ARMOR_FREEZER:
        case CraftingType::ARMOR_BOOTS:
        case CraftingType::ARMOR_END:
        case CraftingType::WEAPON_START:
        case CraftingType::WEAPON_FAST_CHARGER:
        case CraftingType::WEAPON_DOT_EXTENDER:
        case CraftingType::WEAPON_LIFE_LEECH:
        case CraftingType::WEAPON_RANGE_EXTENDER:
        case CraftingType::WEAPON_INGREDIENT_VAC:
        case CraftingType::WEAPON_END:
        case CraftingType::HELPER_START:
        case CraftingType::HELPER_MEDIPACK:
        case CraftingType::HELPER_BOSS_ISOLATOR:
        case CraftingType::HELPER_END:
            return 0;
    }
    return 0;
}

// Integer division makes the count grow in steps. Medipack and boss isolator have 2 uses at levels
// 1 to 3 and 3 at levels 4 to 6; bomb, turret and decoy gain one at levels 3 and 5.
int CraftingData::GetMaxUsageCount(int l) const {
    const int k = std::max(l - 1, 0);
    switch (craftingType) {
        case CraftingType::HELPER_MEDIPACK:
        case CraftingType::HELPER_BOSS_ISOLATOR:
            return 2 + k / 3;
        case CraftingType::HELPER_TIME_BOMB:
        case CraftingType::HELPER_AUTO_TURRET:
        case CraftingType::HELPER_DECOY:
            return 3 + k / 2;
        case CraftingType::NONE:
        case CraftingType::ARMOR_START:
        case CraftingType::ARMOR_PHYSICAL:
        case CraftingType::ARMOR_PLASMA:
        case CraftingType::ARMOR_TOXIC:
        case CraftingType::ARMOR_FREEZER:
        case CraftingType::ARMOR_BOOTS:
        case CraftingType::ARMOR_END:
        case CraftingType::WEAPON_START:
        case CraftingType::WEAPON_FAST_CHARGER:
        case CraftingType::WEAPON_DOT_EXTENDER:
        case CraftingType::WEAPON_LIFE_LEECH:
        case CraftingType::WEAPON_RANGE_EXTENDER:
        case CraftingType::WEAPON_INGREDIENT_VAC:
        case CraftingType::WEAPON_END:
        case CraftingType::HELPER_START:
        case CraftingType::HELPER_END:
            return 0;
    }
    return 0;
}

float CraftingData::GetMaxCooldown() const {
    switch (craftingType) {
        case CraftingType::HELPER_MEDIPACK:
        case CraftingType::HELPER_BOSS_ISOLATOR:
            return 30;
        case CraftingType::HELPER_TIME_BOMB:
        case CraftingType::HELPER_AUTO_TURRET:
        case CraftingType::HELPER_DECOY:
            return 20;
        case CraftingType::NONE:
        case CraftingType::ARMOR_START:
        case CraftingType::ARMOR_PHYSICAL:
        case CraftingType::ARMOR_PLASMA:
        case CraftingType::ARMOR_TOXIC:
        case CraftingType::ARMOR_FREEZER:
        case CraftingType::ARMOR_BOOTS:
        case CraftingType::ARMOR_END:
        case CraftingType::WEAPON_START:
        case CraftingType::WEAPON_FAST_CHARGER:
        case CraftingType::WEAPON_DOT_EXTENDER:
        case CraftingType::WEAPON_LIFE_LEECH:
        case CraftingType::WEAPON_RANGE_EXTENDER:
        case CraftingType::WEAPON_INGREDIENT_VAC:
        case CraftingType::WEAPON_END:
        case CraftingType::HELPER_START:
        case CraftingType::HELPER_END:
            return 0;
    }
    return 0;
}

std::string CraftingData::GetPrimaryValueString(int l) const {
    const float v = GetPrimaryValue(l);
    switch (craftingType) {
        case CraftingType::ARMOR_PHYSICAL:
        case CraftingType::ARMOR_PLASMA:
        case CraftingType::ARMOR_TOXIC:
        case CraftingType::ARMOR_FREEZER:
        case CraftingType::ARMOR_BOOTS:
        case CraftingType::WEAPON_FAST_CHARGER:
        case CraftingType::WEAPON_DOT_EXTENDER:
        case CraftingType::WEAPON_RANGE_EXTENDER:
        case CraftingType::WEAPON_INGREDIENT_VAC:
        case CraftingType::HELPER_MEDIPACK:
            return HUDManager::GetNumberText(Rounded(v)) + "%";
        // Needs the decimal: the value grows by 0.2 a level, so 1.4 at level 3 would round to the
        // same 1 as level 1.
        case CraftingType::WEAPON_LIFE_LEECH:
            return HUDManager::GetNumberText1Digit(v) + "%";
        case CraftingType::HELPER_TIME_BOMB:
            return HUDManager::GetNumberText1Digit(v) + SecondsUnit();
        case CraftingType::HELPER_AUTO_TURRET:
        case CraftingType::HELPER_BOSS_ISOLATOR:
        case CraftingType::HELPER_DECOY:
            return std::to_string(Rounded(v)) + SecondsUnit();
        case CraftingType::NONE:
        case CraftingType::ARMOR_START:
        case CraftingType::ARMOR_END:
        case CraftingType::WEAPON_START:
        case CraftingType::WEAPON_END:
        case CraftingType::HELPER_START:
        case CraftingType::HELPER_END:
            return std::to_string(Rounded(v));
    }
    return std::to_string(Rounded(v));
}

// Armour and weapon improvements return one sentence from inside the switch. Helpers break out of
// it and get several lines; NONE and the range markers give an empty text.
std::string CraftingData::GetFullValueDescription(int l, float averageWeaponDamage) const {
    const std::string value = GetPrimaryValueString(l);
    switch (craftingType) {
        case CraftingType::ARMOR_PHYSICAL:
        case CraftingType::ARMOR_PLASMA:
        case CraftingType::ARMOR_TOXIC:
            return ReplaceNumber(GetText("CRAFTING_ARMOR_EFFECT"), value);
        case CraftingType::ARMOR_FREEZER:
            return ReplaceNumber(GetText("CRAFTING_ARMOR_FREEZE"), value);
        case CraftingType::ARMOR_BOOTS:
            return ReplaceNumber(GetText("CRAFTING_ARMOR_SPEED"), value);
        case CraftingType::WEAPON_FAST_CHARGER:
            return ReplaceNumber(GetText("CRAFTING_WEAPON_FAST_CHARGE"), value);
        case CraftingType::WEAPON_DOT_EXTENDER:
            return ReplaceNumber(GetText("CRAFTING_WEAPON_DOT_TIME"), value);
        case CraftingType::WEAPON_LIFE_LEECH:
            return ReplaceNumber(GetText("CRAFTING_WEAPON_LIFE_LEECH"), value);
        case CraftingType::WEAPON_RANGE_EXTENDER:
            return ReplaceNumber(GetText("CRAFTING_WEAPON_RANGE"), value);
        case CraftingType::WEAPON_INGREDIENT_VAC:
            return ReplaceNumber(GetText("CRAFTING_WEAPON_PICKUP_RANGE"), value);
        case CraftingType::HELPER_MEDIPACK:
        case CraftingType::HELPER_TIME_BOMB:
        case CraftingType::HELPER_AUTO_TURRET:
        case CraftingType::HELPER_BOSS_ISOLATOR:
        case CraftingType::HELPER_DECOY:
            break;
        case CraftingType::NONE:
        case CraftingType::ARMOR_START:
        case CraftingType::ARMOR_END:
        case CraftingType::WEAPON_START:
        case CraftingType::WEAPON_END:
        case CraftingType::HELPER_START:
        case CraftingType::HELPER_END:
            return std::string();
    }

    // Helpers: the effect, then the uses per mission.
    std::string text;
    if (craftingType == CraftingType::HELPER_MEDIPACK) {
        text = ReplaceNumber(GetText("CRAFTING_HEAL_EFFECT"), value);
    } else if (craftingType == CraftingType::HELPER_BOSS_ISOLATOR) {
        text = ReplaceNumber(GetText("CRAFTING_DURATION"), value);
    } else {
        // Example: an average of 250.5 and a turret at level 2, with 55 percent, give 137.775,
        // which is cut to 137.
        const float damage = std::trunc(averageWeaponDamage * GetDamageValue(l) / 100.0f);
        // Converting NaN or infinity to an integer is undefined behaviour, so such a damage is
        // shown as 0.
        const int64_t whole = std::isfinite(damage) ? static_cast<int64_t>(damage) : 0;
        text = ReplaceNumber(GetText("CRAFTING_WEAPON_DAMAGE") + "\n", HUDManager::GetNumberText(whole));
        text += ReplaceNumber(GetText("CRAFTING_DURATION"), value);
    }
    text += "\n" + ReplaceNumber(GetText("CRAFTING_TOTAL_USAGE"), std::to_string(GetMaxUsageCount(l)));
    return text;
}

std::string CraftingData::GetHeadline() const {
    if (level == 0) return GetText(name);
    return GetText(name) + ", " + GetText("LEVEL") + " " + std::to_string(level);
}

std::string CraftingData::GetDescription() const { return GetText(description); }

// These paths include "GFX/", while gfxLarge and gfxSmall leave it out, so the two kinds are not
// interchangeable.
std::string CraftingData::GetCategoryIconGFX() const {
    switch (category) {
        case Category::ARMOR:
            return "GFX/Crafting/icon_craft_armor";
        case Category::WEAPON:
            return "GFX/Crafting/icon_craft_weapon";
        case Category::HELPER:
            return "GFX/Crafting/icon_craft_tool";
        case Category::NONE:
            return std::string();
    }
    return std::string();
}

namespace {

// The combat HUD's picture name of a helper ("medipack"), or nothing for the bubble.
std::string_view HelperPictureName(CraftingType ct) {
    // The view points at a string literal, which lives as long as the program, so it can't dangle.
    switch (ct) {
        case CraftingType::HELPER_MEDIPACK:
            return "medipack";
        case CraftingType::HELPER_TIME_BOMB:
            return "bomb";
        case CraftingType::HELPER_AUTO_TURRET:
            return "turret";
        case CraftingType::HELPER_BOSS_ISOLATOR:
            return "mother_in_law";
        case CraftingType::HELPER_DECOY:
            return "decoy";
        case CraftingType::NONE:
        case CraftingType::ARMOR_START:
        case CraftingType::ARMOR_PHYSICAL:
        case CraftingType::ARMOR_PLASMA:
        case CraftingType::ARMOR_TOXIC:
        case CraftingType::ARMOR_FREEZER:
        case CraftingType::ARMOR_BOOTS:
        case CraftingType::ARMOR_END:
        case CraftingType::WEAPON_START:
        case CraftingType::WEAPON_FAST_CHARGER:
        case CraftingType::WEAPON_DOT_EXTENDER:
        case CraftingType::WEAPON_LIFE_LEECH:
        case CraftingType::WEAPON_RANGE_EXTENDER:
        case CraftingType::WEAPON_INGREDIENT_VAC:
        case CraftingType::WEAPON_END:
        case CraftingType::HELPER_START:
        case CraftingType::HELPER_END:
            return {};
    }
    return {};
}

constexpr const char* kBubbleIcon = "CombatHUD/UI_icon_utility_bubble";

}  // namespace

std::string CraftingData::GetHUDIconGfx() const {
    const std::string_view picture = HelperPictureName(craftingType);
    if (picture.empty()) return kBubbleIcon;
    return "CombatHUD/UI_icon_utility_" + std::string(picture);
}

std::string CraftingData::GetHUDButtonGfx() const {
    const std::string_view picture = HelperPictureName(craftingType);
    // The fallback is the same icon as in GetHUDIconGfx, not a button version of it.
    if (picture.empty()) return kBubbleIcon;
    return "CombatHUD/UI_button_utility_" + std::string(picture);
}

// Both ends are excluded, so the markers themselves give NONE. HELPER_DECOY is 75, between 70 and
// 76, hence HELPER. A new type needs a number strictly between its markers, and as the ranges are
// full, the end marker has to move up.
CraftingData::Category CraftingData::CategoryOfType(CraftingType ct) {
    const int v = static_cast<int>(ct);
    if (v > static_cast<int>(CraftingType::ARMOR_START) && v < static_cast<int>(CraftingType::ARMOR_END))
        return Category::ARMOR;
    if (v > static_cast<int>(CraftingType::WEAPON_START) && v < static_cast<int>(CraftingType::WEAPON_END))
        return Category::WEAPON;
    if (v > static_cast<int>(CraftingType::HELPER_START) && v < static_cast<int>(CraftingType::HELPER_END))
        return Category::HELPER;
    return Category::NONE;
}

// Divides by three however many weapons are found: damages of 90 and 60 with a third id unknown
// give 150 / 3 = 50.
float CraftingData::GetAverageWeaponDamage(WeaponManager& wm, const std::array<int, 3>& weaponSelectedIDs) {
    float sum = 0;
    for (const int id : weaponSelectedIDs)
        if (const WeaponData* wd = wm.GetWeaponByID(id)) sum += wd->GetDamage();
    return sum / 3.0f;
}
