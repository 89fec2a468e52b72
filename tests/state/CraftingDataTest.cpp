// The rules of one crafting item: star requirements by level, crafting costs by star level, the
// effect values by type and level, and the texts built from them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/units/WeaponManager.h"
#include "core/LocalizationManager.h"
#include "state/CraftingData.h"

namespace {

using Category = CraftingData::Category;
using CraftingType = CraftingData::CraftingType;

// Builds the item under test for the cases below. The category is derived from the type, so the
// two can't disagree. The level is set after Create, and its default of 0 stands for an item that
// has not been crafted yet. The last argument is a text key: the fixture further down supplies
// texts for it and for the same key with _DESC added.
CraftingData Item(CraftingType ct, int baseStars = 0, int level = 0) {
    CraftingData cd;
    cd.Create(1, ct, CraftingData::CategoryOfType(ct), baseStars, "Crafting/craft_test", "CRAFTING_TEST");
    cd.level = level;
    return cd;
}

// --- star requirements ---

struct RequirementCase {
    CraftingType type;
    int base;
    // Indexed by level + 1, so that level -1 lands on entry 0. The first and last entries lie
    // outside the valid levels 0 to 6 and expect the cap of 600 stars.
    std::vector<int> byLevel;  // levels -1 .. 7
};

// Levels 0 and 1 need the base itself, and levels 2 to 6 add the five offsets of the band the base
// falls in. Bases 49 and 50, then 99 and 100, pin the band borders: at level 4, base 49 gives 49 +
// 120 = 169, while base 50 gives 50 + 160 = 210.
TEST(CraftingDataTest, StarRequirementByLevelAndBase) {
    const RequirementCase cases[] = {
        // Below 50 stars of base: offsets 20, 60, 120, 240, 340.
        {CraftingType::HELPER_TIME_BOMB, 10, {600, 10, 10, 30, 70, 130, 250, 350, 600}},
        {CraftingType::ARMOR_BOOTS, 49, {600, 49, 49, 69, 109, 169, 289, 389, 600}},
        // 50 to 99: 30, 80, 160, 300, 400.
        {CraftingType::WEAPON_DOT_EXTENDER, 50, {600, 50, 50, 80, 130, 210, 350, 450, 600}},
        {CraftingType::ARMOR_BOOTS, 99, {600, 99, 99, 129, 179, 259, 399, 499, 600}},
        // From 100: 40, 100, 200, 300, 400.
        {CraftingType::ARMOR_BOOTS, 100, {600, 100, 100, 140, 200, 300, 400, 500, 600}},
        {CraftingType::HELPER_MEDIPACK, 180, {600, 180, 180, 220, 280, 380, 480, 580, 600}},
        // The turret's first levels need one star more than its base of 0; the later ones do not.
        {CraftingType::HELPER_AUTO_TURRET, 0, {600, 1, 1, 20, 60, 120, 240, 340, 600}},
    };
    for (const RequirementCase& c : cases) {
        // The item stays at level 0 throughout, so the results can follow only the level passed as
        // argument, not the stored one.
        const CraftingData cd = Item(c.type, c.base);
        for (int l = -1; l <= 7; ++l)
            EXPECT_EQ(cd.GetStarRequirement(l), c.byLevel[static_cast<size_t>(l + 1)])
                << "type " << static_cast<int>(c.type) << ", base " << c.base << ", level " << l;
    }
}

// The star requirement belongs to the level itself, while the cost requirement looks one level
// ahead. With base 10 at level 1 that is 10 against 10 + 20 = 30, and the material costs without
// an argument are those of the 30.
TEST(CraftingDataTest, RequirementAndCostFormsWithoutLevelUseTheCurrentLevel) {
    CraftingData cd = Item(CraftingType::HELPER_TIME_BOMB, 10, 1);
    EXPECT_EQ(cd.GetStarRequirement(), 10);
    EXPECT_EQ(cd.GetStarCostRequirement(), 30);
    // The explicit form looks ahead as well: the cost requirement for level 3 is the requirement
    // of level 4, 10 + 120 = 130.
    EXPECT_EQ(cd.GetStarCostRequirement(3), cd.GetStarRequirement(4));
    // From level 1 to 2 the time bomb costs at star level 30.
    EXPECT_EQ(cd.GetNormalCraftingCosts(), 25);
    EXPECT_EQ(cd.GetAlientechCraftingCosts(), 2);
    EXPECT_EQ(cd.GetRareCraftingCosts(), 0);
    EXPECT_EQ(cd.GetLegendaryCraftingCosts(), 0);

    // The turret's first crafting costs 10 normal materials and nothing else.
    const CraftingData turret = Item(CraftingType::HELPER_AUTO_TURRET, 0, 0);
    // At level 0 the next level is 1, where the turret needs 1 star, so the object holds the costs
    // of star level 1.
    const CostObject first = turret.GetCraftingCostObject();
    EXPECT_EQ(first.craftNormal, 10);
    EXPECT_EQ(first.alienTech + first.craftRare + first.craftLegendary + first.crystals, 0);
    EXPECT_EQ(first.cash, 0);
}

// --- costs ---

struct CostCase {
    int stars;
    int normal, alienTech, rare, legendary;
};

// The costs are static functions of the star count alone, without an item. The rows sit on both
// sides of the steps at 30, 70 and 600, so a threshold moved by one star fails here.
TEST(CraftingDataTest, CostsOfAStarLevel) {
    const CostCase cases[] = {
        {-50, 10, 0, 0, 0},  // below 0 counts as 0
        {0, 10, 0, 0, 0},          {1, 10, 0, 0, 0},          {29, 20, 0, 0, 0},
        {30, 25, 2, 0, 0},                              // alien tech from 30
        {69, 40, 10, 0, 0},        {70, 45, 12, 1, 0},  // rare from 70
        {110, 80, 30, 10, 1},                           // legendary from 110
        {599, 1350, 665, 327, 80}, {600, 1400, 690, 340, 83}, {5000, 1400, 690, 340, 83},  // capped at 600
    };
    for (const CostCase& c : cases) {
        // The four expectations carry no message of their own; the trace adds the star count to
        // whichever one fails.
        SCOPED_TRACE("stars " + std::to_string(c.stars));
        EXPECT_EQ(CraftingData::GetNormalCraftingCosts(c.stars), c.normal);
        EXPECT_EQ(CraftingData::GetAlientechCraftingCosts(c.stars), c.alienTech);
        EXPECT_EQ(CraftingData::GetRareCraftingCosts(c.stars), c.rare);
        EXPECT_EQ(CraftingData::GetLegendaryCraftingCosts(c.stars), c.legendary);
    }
}

// The sweep runs past the cap at 600, where the costs stay flat. Neighbours are therefore compared
// with "not less" rather than "greater".
TEST(CraftingDataTest, CostsNeverFallAndNeverGoNegative) {
    for (int s = 0; s <= 700; ++s) {
        SCOPED_TRACE("stars " + std::to_string(s));
        // Normal material is strictly positive because even 0 stars cost 10; the other three start
        // at 0 and may only be checked for not being negative.
        EXPECT_GT(CraftingData::GetNormalCraftingCosts(s), 0);
        EXPECT_GE(CraftingData::GetAlientechCraftingCosts(s), 0);
        EXPECT_GE(CraftingData::GetRareCraftingCosts(s), 0);
        EXPECT_GE(CraftingData::GetLegendaryCraftingCosts(s), 0);
        // Star level 0 has no lower neighbour within the sweep to compare with.
        if (s == 0) continue;
        EXPECT_GE(CraftingData::GetNormalCraftingCosts(s), CraftingData::GetNormalCraftingCosts(s - 1));
        EXPECT_GE(CraftingData::GetAlientechCraftingCosts(s), CraftingData::GetAlientechCraftingCosts(s - 1));
        EXPECT_GE(CraftingData::GetRareCraftingCosts(s), CraftingData::GetRareCraftingCosts(s - 1));
        EXPECT_GE(CraftingData::GetLegendaryCraftingCosts(s), CraftingData::GetLegendaryCraftingCosts(s - 1));
    }
}

// --- effect values ---

struct ValueCase {
    CraftingType type;
    float level1, level6;  // primary value; level 0 equals level 1
    float damage1, damage6;
    // Level 4 is included because the uses rise in steps rather than with every level: the
    // medipack goes from 2 to 3 and stays there, the time bomb goes 3, 4, 5.
    int uses1, uses4, uses6;
    // One value is enough, as the cooldown is expected to be the same at every level tested.
    float cooldown;
};

// Between levels 1 and 6 there are five steps, so physical armour goes from 25 to 50 by 5 each.
// The time bomb is the one whose primary value falls, from 2 to 1.5. NONE and the end marker
// HELPER_END must yield 0 everywhere.
TEST(CraftingDataTest, EffectValuesByTypeAndLevel) {
    const ValueCase cases[] = {
        {CraftingType::ARMOR_PHYSICAL, 25, 50, 0, 0, 0, 0, 0, 0},
        {CraftingType::ARMOR_PLASMA, 25, 50, 0, 0, 0, 0, 0, 0},
        {CraftingType::ARMOR_TOXIC, 25, 50, 0, 0, 0, 0, 0, 0},
        {CraftingType::ARMOR_FREEZER, 20, 40, 0, 0, 0, 0, 0, 0},
        {CraftingType::ARMOR_BOOTS, 5, 10, 0, 0, 0, 0, 0, 0},
        {CraftingType::WEAPON_FAST_CHARGER, 10, 20, 0, 0, 0, 0, 0, 0},
        {CraftingType::WEAPON_DOT_EXTENDER, 50, 100, 0, 0, 0, 0, 0, 0},
        {CraftingType::WEAPON_LIFE_LEECH, 1, 2, 0, 0, 0, 0, 0, 0},
        {CraftingType::WEAPON_RANGE_EXTENDER, 10, 20, 0, 0, 0, 0, 0, 0},
        {CraftingType::WEAPON_INGREDIENT_VAC, 25, 50, 0, 0, 0, 0, 0, 0},
        {CraftingType::HELPER_MEDIPACK, 25, 50, 0, 0, 2, 3, 3, 30},
        {CraftingType::HELPER_TIME_BOMB, 2, 1.5f, 500, 750, 3, 4, 5, 20},
        {CraftingType::HELPER_AUTO_TURRET, 10, 15, 50, 75, 3, 4, 5, 20},
        {CraftingType::HELPER_BOSS_ISOLATOR, 5, 10, 0, 0, 2, 3, 3, 30},
        {CraftingType::HELPER_DECOY, 10, 15, 50, 75, 3, 4, 5, 20},
        {CraftingType::NONE, 0, 0, 0, 0, 0, 0, 0, 0},
        {CraftingType::HELPER_END, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)));
        // Stored level 6 makes the calls without an argument return the level 6 columns, while
        // explicit arguments must override it.
        const CraftingData cd = Item(c.type, 0, 6);
        EXPECT_FLOAT_EQ(cd.GetPrimaryValue(0), c.level1);
        EXPECT_FLOAT_EQ(cd.GetPrimaryValue(1), c.level1);
        EXPECT_FLOAT_EQ(cd.GetPrimaryValue(6), c.level6);
        EXPECT_FLOAT_EQ(cd.GetPrimaryValue(), c.level6);
        EXPECT_FLOAT_EQ(cd.GetDamageValue(1), c.damage1);
        EXPECT_FLOAT_EQ(cd.GetDamageValue(), c.damage6);
        EXPECT_EQ(cd.GetMaxUsageCount(1), c.uses1);
        EXPECT_EQ(cd.GetMaxUsageCount(4), c.uses4);
        EXPECT_EQ(cd.GetMaxUsageCount(), c.uses6);
        EXPECT_FLOAT_EQ(cd.GetMaxCooldown(), c.cooldown);
        EXPECT_FLOAT_EQ(cd.GetMaxCooldown(3), c.cooldown);
    }
}

// The category icon follows from the category that Item derives from the type, and the HUD
// pictures from the type itself.
TEST(CraftingDataTest, PicturesByCategoryAndHelper) {
    EXPECT_EQ(Item(CraftingType::ARMOR_TOXIC).GetCategoryIconGFX(), "GFX/Crafting/icon_craft_armor");
    EXPECT_EQ(Item(CraftingType::WEAPON_LIFE_LEECH).GetCategoryIconGFX(), "GFX/Crafting/icon_craft_weapon");
    EXPECT_EQ(Item(CraftingType::HELPER_DECOY).GetCategoryIconGFX(), "GFX/Crafting/icon_craft_tool");
    EXPECT_EQ(Item(CraftingType::NONE).GetCategoryIconGFX(), "");

    const struct {
        CraftingType type;
        const char* icon;
        const char* button;
    } cases[] = {
        {CraftingType::HELPER_MEDIPACK, "CombatHUD/UI_icon_utility_medipack",
         "CombatHUD/UI_button_utility_medipack"},
        {CraftingType::HELPER_TIME_BOMB, "CombatHUD/UI_icon_utility_bomb",
         "CombatHUD/UI_button_utility_bomb"},
        {CraftingType::HELPER_AUTO_TURRET, "CombatHUD/UI_icon_utility_turret",
         "CombatHUD/UI_button_utility_turret"},
        {CraftingType::HELPER_BOSS_ISOLATOR, "CombatHUD/UI_icon_utility_mother_in_law",
         "CombatHUD/UI_button_utility_mother_in_law"},
        {CraftingType::HELPER_DECOY, "CombatHUD/UI_icon_utility_decoy", "CombatHUD/UI_button_utility_decoy"},
        // Anything else shows the bubble, as icon and as button.
        {CraftingType::ARMOR_BOOTS, "CombatHUD/UI_icon_utility_bubble", "CombatHUD/UI_icon_utility_bubble"},
        {CraftingType::NONE, "CombatHUD/UI_icon_utility_bubble", "CombatHUD/UI_icon_utility_bubble"},
    };
    for (const auto& c : cases) {
        const CraftingData cd = Item(c.type);
        EXPECT_EQ(cd.GetHUDIconGfx(), c.icon);
        EXPECT_EQ(cd.GetHUDButtonGfx(), c.button);
    }
}

// --- texts ---

// A localisation manager with a small English and German text set of its own.
class CraftingTextTest : public ::testing::Test {
protected:
    // Makes the fixture's own manager the global one, which the item's text methods read. Both
    // languages share every template and differ in two texts only. The German seconds text starts
    // with a space, so that 12 becomes "12 Sek." but "12s" in English.
    void SetUp() override {
        lm.languages.push_back(Language(LocalizationManager::ENGLISH, "s", "Level"));
        lm.languages.push_back(Language(LocalizationManager::GERMAN, " Sek.", "Stufe"));
        lm.currentLanguageID = LocalizationManager::ENGLISH;
        LocalizationManager::instance = &lm;
    }
    // The manager is a member and dies with the fixture, so the global pointer must be cleared or
    // it would dangle. The test without languages also relies on finding it null.
    void TearDown() override { LocalizationManager::instance = nullptr; }

    // Each effect has its own word before $NUMBER, so a text built from the wrong key shows up in
    // the result.
    static LocalizationManager::Language Language(int id, const std::string& seconds,
                                                  const std::string& level) {
        LocalizationManager::Language language;
        language.languageID = id;
        language.textKeyValueList = {
            {"SECOND_SHORT", seconds},
            {"LEVEL", level},
            {"CRAFTING_TEST", "Gadget"},
            {"CRAFTING_TEST_DESC", "Does things"},
            {"CRAFTING_ARMOR_EFFECT", "armour $NUMBER"},
            {"CRAFTING_ARMOR_FREEZE", "freeze $NUMBER"},
            {"CRAFTING_ARMOR_SPEED", "speed $NUMBER"},
            {"CRAFTING_WEAPON_FAST_CHARGE", "charge $NUMBER"},
            {"CRAFTING_WEAPON_DOT_TIME", "dot $NUMBER"},
            {"CRAFTING_WEAPON_LIFE_LEECH", "leech $NUMBER"},
            {"CRAFTING_WEAPON_RANGE", "range $NUMBER"},
            {"CRAFTING_WEAPON_PICKUP_RANGE", "pickup $NUMBER"},
            {"CRAFTING_HEAL_EFFECT", "heal $NUMBER"},
            {"CRAFTING_WEAPON_DAMAGE", "damage $NUMBER"},
            {"CRAFTING_DURATION", "lasts $NUMBER"},
            {"CRAFTING_TOTAL_USAGE", "uses $NUMBER"},
        };
        return language;
    }

    LocalizationManager lm;
};

// Covers the three shapes of the value: whole percent, percent with one decimal for life leech,
// and seconds. German swaps the decimal point for a comma. NONE gives a bare 0 without a unit.
TEST_F(CraftingTextTest, PrimaryValueStringsByTypeAndLanguage) {
    const struct {
        CraftingType type;
        int level;
        const char* english;
        const char* german;
    } cases[] = {
        {CraftingType::ARMOR_PHYSICAL, 2, "30%", "30%"},
        {CraftingType::ARMOR_FREEZER, 6, "40%", "40%"},
        {CraftingType::ARMOR_BOOTS, 1, "5%", "5%"},
        {CraftingType::WEAPON_DOT_EXTENDER, 6, "100%", "100%"},
        {CraftingType::WEAPON_INGREDIENT_VAC, 3, "35%", "35%"},
        {CraftingType::HELPER_MEDIPACK, 4, "40%", "40%"},
        {CraftingType::WEAPON_LIFE_LEECH, 2, "1.2%", "1,2%"},
        {CraftingType::WEAPON_LIFE_LEECH, 6, "2.0%", "2,0%"},
        {CraftingType::HELPER_AUTO_TURRET, 3, "12s", "12 Sek."},
        {CraftingType::HELPER_BOSS_ISOLATOR, 6, "10s", "10 Sek."},
        {CraftingType::HELPER_DECOY, 1, "10s", "10 Sek."},
        {CraftingType::NONE, 1, "0", "0"},
    };
    for (const auto& c : cases) {
        const CraftingData cd = Item(c.type, 0, c.level);
        // The language is switched between two calls on the same item, so the text has to be built
        // from the current language each time. The second call passes the level explicitly and
        // thereby covers that form too.
        lm.currentLanguageID = LocalizationManager::ENGLISH;
        EXPECT_EQ(cd.GetPrimaryValueString(), c.english) << static_cast<int>(c.type);
        lm.currentLanguageID = LocalizationManager::GERMAN;
        EXPECT_EQ(cd.GetPrimaryValueString(c.level), c.german) << static_cast<int>(c.type);
    }
}

TEST_F(CraftingTextTest, TimeBombFuseShowsOneDecimalAtEveryLevel) {
    // 2 - 0.1 k in single precision must not lose a tenth when it is cut to one decimal.
    const CraftingData bomb = Item(CraftingType::HELPER_TIME_BOMB);
    // Indexed by level; k is the level minus 1, with level 0 treated like level 1. At level 2 the
    // float nearest to 1.9 lies slightly below it, so a plain cut would print 1.8.
    const char* expected[] = {"2.0s", "2.0s", "1.9s", "1.8s", "1.7s", "1.6s", "1.5s"};
    for (int l = 0; l <= CraftingData::MAX_LEVEL; ++l)
        EXPECT_EQ(bomb.GetPrimaryValueString(l), expected[l]) << l;
}

// The level is passed in while the item itself stays at 0. Helpers that deal damage list damage,
// duration and uses on separate lines; the medipack and the boss isolator have no damage line. For
// the turret at level 1, 50% of 333.3 is 166.65, shown as 166.
TEST_F(CraftingTextTest, FullValueDescriptionByType) {
    const struct {
        CraftingType type;
        int level;
        float averageDamage;
        const char* text;
    } cases[] = {
        {CraftingType::ARMOR_TOXIC, 1, 0, "armour 25%"},
        {CraftingType::ARMOR_FREEZER, 1, 0, "freeze 20%"},
        {CraftingType::ARMOR_BOOTS, 2, 0, "speed 6%"},
        {CraftingType::WEAPON_FAST_CHARGER, 1, 0, "charge 10%"},
        {CraftingType::WEAPON_DOT_EXTENDER, 1, 0, "dot 50%"},
        {CraftingType::WEAPON_LIFE_LEECH, 1, 0, "leech 1.0%"},
        {CraftingType::WEAPON_RANGE_EXTENDER, 1, 0, "range 10%"},
        {CraftingType::WEAPON_INGREDIENT_VAC, 1, 0, "pickup 25%"},
        {CraftingType::HELPER_MEDIPACK, 1, 0, "heal 25%\nuses 2"},
        {CraftingType::HELPER_BOSS_ISOLATOR, 4, 0, "lasts 8s\nuses 3"},
        // The damage is the whole part of the average damage times the percentage.
        {CraftingType::HELPER_AUTO_TURRET, 1, 333.3f, "damage 166\nlasts 10s\nuses 3"},
        {CraftingType::HELPER_DECOY, 3, 100, "damage 60\nlasts 12s\nuses 4"},
        {CraftingType::HELPER_TIME_BOMB, 1, 100000, "damage 500,000\nlasts 2.0s\nuses 3"},
        {CraftingType::NONE, 1, 100, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Item(c.type).GetFullValueDescription(c.level, c.averageDamage), c.text)
            << static_cast<int>(c.type);

    lm.currentLanguageID = LocalizationManager::GERMAN;
    // At level 2 the bomb deals 500 + 50 = 550 percent, and 5.5 times 2,000,000 is 11,000,000.
    // German groups the digits with dots and writes the fuse with a comma.
    EXPECT_EQ(Item(CraftingType::HELPER_TIME_BOMB).GetFullValueDescription(2, 2000000),
              "damage 11.000.000\nlasts 1,9 Sek.\nuses 3");
}

TEST_F(CraftingTextTest, HeadlineShowsTheLevelOnceCrafted) {
    CraftingData cd = Item(CraftingType::HELPER_DECOY);
    EXPECT_EQ(cd.GetHeadline(), "Gadget");
    // Changing the level on the same item must show at once, as the headline is built on each
    // call. At level 0 it was the name alone.
    cd.level = 3;
    EXPECT_EQ(cd.GetHeadline(), "Gadget, Level 3");
    EXPECT_EQ(cd.GetDescription(), "Does things");
}

// Uses no fixture, so no manager is installed. Each looked-up text is then replaced by its key:
// the decoy's 11 seconds at level 2 end in the key of the seconds text.
TEST(CraftingDataTextWithoutLanguages, KeysStandInForTheTexts) {
    // Stops the test here if a manager is still installed, since the expected keys hold only
    // without one.
    ASSERT_EQ(LocalizationManager::instance, nullptr);
    CraftingData cd = Item(CraftingType::HELPER_DECOY, 0, 2);
    EXPECT_EQ(cd.GetHeadline(), "CRAFTING_TEST, LEVEL 2");
    EXPECT_EQ(cd.GetPrimaryValueString(), "11SECOND_SHORT");
}

// The sum is divided by the number of ids passed, not by the weapons found. With the unknown id -7
// that is (30 + 60 + 0) / 3 = 30, where skipping it would give 45. A repeated id counts each time:
// (30 + 30 + 60) / 3 = 40.
TEST(CraftingDataTest, AverageWeaponDamageCountsMissingWeaponsAsZero) {
    WeaponManager wm;
    wm.Init();
    // An ASSERT rather than an EXPECT, because the next lines index the first two weapons.
    ASSERT_GE(wm.weaponList.size(), 2u);
    // Fixed damages keep the expected averages independent of the values Init puts in the list.
    wm.weaponList[0].baseDamage = 30;
    wm.weaponList[1].baseDamage = 60;
    const int a = wm.weaponList[0].uniqueID;
    const int b = wm.weaponList[1].uniqueID;
    EXPECT_FLOAT_EQ(CraftingData::GetAverageWeaponDamage(wm, {a, b, -7}), 30.0f);
    EXPECT_FLOAT_EQ(CraftingData::GetAverageWeaponDamage(wm, {a, a, b}), 40.0f);
}

}  // namespace
