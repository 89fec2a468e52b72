// The weapon table, the numbers a weapon gives at a level, its prices and refunds, its texts,
// and the merge of a loaded weapon section with the built-in definitions.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/units/ProjectileData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "engine/data/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "hud/HUDManager.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

using HeroID = HeroData::HeroID;
using Special = WeaponData::Special;
using Ulti = WeaponData::Ulti;
using Rarity = WeaponData::Rarity;
using PT = ProjectileTypes::ProjectileType;

// Checks the built-in weapon table and what is computed from it: damage, energy, prices, refunds,
// texts and the saved form. The fixture's manager is filled by Init before each test; W reads a
// row of it and At copies one to a chosen level, so that trying levels leaves the table as it is.
// Tests that need tutorials or a player record put a GameManager into the global instance and take
// it out again at the end. The saving tests turn the table into JSON, alter that, read it into a
// second manager and call PostLoadGame, which joins the record with the built-in definitions.
class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override { wm.Init(); }
    const WeaponData& W(int id) const {
        // A missing id is recorded as a failure and answered with an empty weapon, so the test
        // goes on instead of following a null pointer. That weapon is static because the caller
        // gets a reference that must outlive the call.
        const WeaponData* wd = wm.GetWeaponByID(id);
        EXPECT_NE(wd, nullptr) << id;
        static const WeaponData none;
        return wd ? *wd : none;
    }
    // A copy of weapon id at level l.
    WeaponData At(int id, int l) const {
        WeaponData wd = W(id);
        wd.level = l;
        return wd;
    }
    WeaponManager wm;
};

TEST_F(WeaponTest, TheTableHoldsFortyFiveWeaponsInSlotOrderWithTheStartersOwned) {
    // Thirty weapons and fifteen editions, whose ids are their base weapon's plus 100. The order
    // is by slot and not quite by id: 23 and 20 stand in each other's place, so a slot cannot be
    // worked out from an id.
    const std::vector<int> ids = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
                                  16,  17,  18,  19,  23,  21,  22,  20,  24,  25,  26,  27,  28,  29,  30,
                                  105, 109, 110, 111, 113, 114, 116, 117, 118, 119, 120, 121, 122, 123, 124};
    ASSERT_EQ(wm.weaponList.size(), 45u);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(wm.weaponList[i].uniqueID, ids[i]) << "slot " << i;
    EXPECT_EQ(wm.weaponList[19].uniqueID, 23);
    EXPECT_EQ(wm.weaponList[22].uniqueID, 20);
    // Weapons 12, 1, 4 and 15 exist, but have no edition; an id without a row gives null and not a
    // neighbouring weapon.
    for (const int missing : {112, 101, 104, 115, 0, -1})
        EXPECT_EQ(wm.GetWeaponByID(missing), nullptr) << missing;
    // The stored count is still 0 after Init, while the method counts the owned rows afresh: three
    // starters, one of them the father's. The field gets its value when a save is loaded.
    EXPECT_EQ(wm.weaponUnlockCount, 0);
    EXPECT_EQ(wm.GetWeaponUnlockCount(), 3);
    EXPECT_EQ(wm.GetWeaponUnlockCount(HeroID::DAD), 1);

    // Invariants of every row.
    std::set<int> seen;
    for (const WeaponData& wd : wm.weaponList) {
        SCOPED_TRACE(wd.uniqueID);
        // Insert reports false for an id already in the set, which catches a row entered twice.
        EXPECT_TRUE(seen.insert(wd.uniqueID).second);
        EXPECT_EQ(wd.collected, wd.uniqueID <= 3);
        EXPECT_NE(wd.user, HeroID::NONE);
        EXPECT_GE(wd.weaponTier, 1);
        EXPECT_LE(wd.weaponTier, 6);
        EXPECT_EQ(wd.basePrice, WeaponData::WEAPON_TIER_BASE_PRICE[static_cast<size_t>(wd.weaponTier)]);
        EXPECT_GT(wd.baseDamage, 0);
        EXPECT_GT(wd.baseRange, 0);
        EXPECT_GT(wd.baseAttackTime, 0);
        EXPECT_EQ(wd.level, 0);
        // Rarity follows from the other two fields: no special is NORMAL, a special alone EXPERT,
        // a special with an ulti LEGENDARY. Weapon 105, with FIRE and RING_OF_FIRE, is therefore
        // LEGENDARY. A row changed in one of the fields has to be changed in the others.
        EXPECT_EQ(wd.rarity, wd.special == Special::NONE ? Rarity::NORMAL
                             : wd.ulti == Ulti::NONE     ? Rarity::EXPERT
                                                         : Rarity::LEGENDARY);
        // Both projectiles have to lead back to the hero who wields the weapon.
        EXPECT_EQ(ProjectileData::GetHeroDD(wd.projectile), wd.user);
        EXPECT_EQ(ProjectileData::GetHeroDD(wd.specialProjectile), wd.user);
        // Stays 0 for a weapon without an ulti. Otherwise the wielder decides, and for the
        // remaining hero the ulti does as well: 0.75 for SUPER_BURST, 0.9 for the others.
        float gain = 0;
        if (wd.ulti != Ulti::NONE)
            gain = wd.user == HeroID::DAUGHTER    ? 1.4f
                   : wd.user == HeroID::MOM       ? 2.1f
                   : wd.ulti == Ulti::SUPER_BURST ? 0.75f
                                                  : 0.9f;
        EXPECT_FLOAT_EQ(wd.ultiDamageGain, gain);
        // An edition takes the strings of its base weapon and is offered by dependency.
        const int n = wd.uniqueID > 100 ? wd.uniqueID - 100 : wd.uniqueID;
        // Ids above 100 are the editions, and n is the base weapon's id for them: 105 depends on
        // 5, has the same user and shares its name and description.
        EXPECT_EQ(wd.hasStoreDependency, wd.uniqueID > 100);
        if (wd.hasStoreDependency) {
            EXPECT_EQ(wd.storeDependency, n);
            EXPECT_EQ(wd.storeAvailabilty, 9999);
            EXPECT_TRUE(wd.isNew && wd.isNewSpecialAnimation);
            EXPECT_EQ(W(n).user, wd.user);
        }
        EXPECT_EQ(wd.name, "WEAPON_" + std::to_string(n));
        // Weapon 5 has a description key of its own, and 105 takes it over because n is 5 for
        // both.
        EXPECT_EQ(wd.description, n == 5 ? "WEAPON_5_DESC_NEW" : "WEAPON_" + std::to_string(n) + "_DESC");
    }
}

TEST_F(WeaponTest, RowsThatLookIrregularAreAsDesigned) {
    struct Row {
        int id;
        int tier;
        float crit;
        int store;
        Special special;
        Ulti ulti;
        const char* icon;
        const char* sheet;
    };
    // Weapon 23 has no special although it is of tier 4. Edition 105 has the special, ulti, icon
    // and sheet of weapon 5, but is of tier 6 where weapon 5 is of tier 1.
    const Row rows[] = {
        {1, 1, 10, 99999, Special::NONE, Ulti::NONE, "ui_weapon_axe_01", "unit_sprite_sheet_kid_weapon1"},
        {5, 1, 10, 99999, Special::FIRE, Ulti::RING_OF_FIRE, "ui_weapon_gun_02",
         "unit_sprite_sheet_dad_weapon2"},
        {7, 2, 11, 4, Special::AXE_GRENADE, Ulti::NONE, "ui_weapon_axe_03", "unit_sprite_sheet_kid_weapon3"},
        {14, 3, 12, 15, Special::BULLET_EXPLOSIVE, Ulti::SUPER_BURST, "ui_weapon_gun_05",
         "unit_sprite_sheet_dad_weapon5"},
        {23, 4, 16, 99999, Special::NONE, Ulti::NONE, "ui_weapon_gun_08", "unit_sprite_sheet_dad_weapon8"},
        {30, 6, 15, 85, Special::DOUBLE_HAMMER, Ulti::NONE, "ui_weapon_rollpin_10",
         "unit_sprite_sheet_mom_weapon10"},
        {105, 6, 15, 9999, Special::FIRE, Ulti::RING_OF_FIRE, "ui_weapon_gun_02",
         "unit_sprite_sheet_dad_weapon2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const WeaponData& wd = W(r.id);
        EXPECT_EQ(wd.weaponTier, r.tier);
        EXPECT_FLOAT_EQ(wd.baseCritChance, r.crit);
        EXPECT_EQ(wd.storeAvailabilty, r.store);
        EXPECT_EQ(wd.special, r.special);
        EXPECT_EQ(wd.ulti, r.ulti);
        EXPECT_EQ(wd.gfxFileIcon, r.icon);
        EXPECT_EQ(wd.gfxFileLevel, r.sheet);
    }
    // The fast timings of weapons 4 and 12, the gun timings, the odd projectiles.
    EXPECT_FLOAT_EQ(W(4).baseAttackTime, 0.25f);
    EXPECT_FLOAT_EQ(W(4).baseSpecialReloadTime, 0.4f);
    EXPECT_FLOAT_EQ(W(12).baseSpecialReloadTime, 0.35f);
    EXPECT_FLOAT_EQ(W(2).baseSpecialAttackTime, 0.7f);
    EXPECT_FLOAT_EQ(W(2).baseSpecialReloadTime, 0.8f);
    EXPECT_FLOAT_EQ(W(3).baseSpecialReloadTime, 0.4f);
    EXPECT_FLOAT_EQ(W(1).baseSpecialReloadTime, 0.5f);
    EXPECT_EQ(W(29).specialProjectile, PT::BULLET_PANIC);
    EXPECT_EQ(W(15).projectile, PT::ROLLING_PIN_DOUBLE);
    EXPECT_EQ(W(113).specialProjectile, PT::AXE_LEECH_POWER);
    EXPECT_FLOAT_EQ(W(6).baseRange, 105);
    EXPECT_FLOAT_EQ(W(8).baseRange, 660);
}

TEST_F(WeaponTest, DamageEnergyAndCritFollowTheLevel) {
    struct Case {
        int id, level;
        float damage, attackEnergy, specialEnergy, crit;
    };
    // Damage is the base times a factor: 2 at level 9, 4 at level 19, then 0.3 more for each
    // level, so weapon 25 has 1250 x 4.3 = 5375 at level 20. Energy falls by 2 % a level down to
    // 62 % at level 19. Crit gains 0.1 a level, for weapon 25 up to 15 + 2 = 17 at level 20.
    const Case cases[] = {
        {1, 0, 100, 2, 6, 10},
        {1, 9, 200, 2 * (1 - 0.18f), 6 * (1 - 0.18f), 10.9f},
        {1, 19, 400, 1.24f, 6 * 0.62f, 11.9f},
        {1, 25, 400, 1.24f, 6 * 0.62f, 11.9f},  // capped at level 19
        {1, -3, 100, 2, 6, 10},                 // a level below 0 counts as 0
        {25, 19, 5000, 4.5f * 0.62f, 13.5f * 0.62f, 16.9f},
        {25, 20, 5375, 4.5f * 0.62f, 13.5f * 0.62f, 17},
        {25, 25, 1250 * (4 + 0.3f * 6), 4.5f * 0.62f, 13.5f * 0.62f, 17},  // crit capped at 20 levels
        {25, 998, 1250 * (4 + 0.3f * 979), 4.5f * 0.62f, 13.5f * 0.62f, 17},
        {25, 999, 5000, 4.5f * 0.62f, 13.5f * 0.62f, 17},  // beyond the cap: the level-19 factor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level));
        const WeaponData wd = At(c.id, c.level);
        EXPECT_FLOAT_EQ(wd.GetDamage(), c.damage);
        EXPECT_FLOAT_EQ(wd.GetAttackEnergyCost(), c.attackEnergy);
        EXPECT_FLOAT_EQ(wd.GetSpecialAttackEnergyCost(), c.specialEnergy);
        EXPECT_NEAR(wd.GetCritChance(), c.crit, 1e-4);
    }
    // The number of levels, counted from 0, and not the highest one: weapon 1 ends at level 19 and
    // weapon 25 at 998.
    EXPECT_EQ(W(1).GetMaxLevel(), 20);
    EXPECT_EQ(W(25).GetMaxLevel(), 999);
}

TEST_F(WeaponTest, TheDamageRollSpansTheCombatAttribute) {
    // A fixed seed makes the 500 rolls below the same in every run.
    engine::Random::Seed(5);
    HeroUpgradeData hud;
    hud.Init(HeroID::DAUGHTER);
    const WeaponData wd = At(1, 9);
    // Weapon 1 at level 9 has 200 damage, and a new record's COMBAT of 100 adds nothing to the
    // minimum. The maximum lies a fifth of the weapon's damage higher, at 240.
    EXPECT_FLOAT_EQ(wd.GetMinDamage(&hud), 200);
    EXPECT_FLOAT_EQ(wd.GetMaxDamage(&hud), 240);
    hud.SetAttribute(HeroUpgradeData::Attributes::COMBAT, 300);
    // The 200 points above 100 add 20 %, 40 damage, to both ends. The span stays 40 wide, since it
    // is taken from the weapon's 200 and not from the raised minimum.
    EXPECT_FLOAT_EQ(wd.GetMinDamage(&hud), 240);
    EXPECT_FLOAT_EQ(wd.GetMaxDamage(&hud), 280);
    hud.SetAttribute(HeroUpgradeData::Attributes::COMBAT, 100);
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 500; ++i) {
        const float d = wd.GetDamageRoll(&hud);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    EXPECT_GE(lo, 200);
    EXPECT_LE(hi, 240);
    // The rolls must also come within 5 of both ends, or a roll that used only the middle of the
    // span would pass.
    EXPECT_LT(lo, 205);
    EXPECT_GT(hi, 235);
    // Without a record the attribute counts as 100.
    EXPECT_FLOAT_EQ(wd.GetMinDamage(nullptr), 200);
}

TEST_F(WeaponTest, UpgradeCostsAndShopPrices) {
    struct Cost {
        int id, level;
        int64_t cash;
        int crystals;
    };
    // The level is the one being bought, and cash is the base price times a factor: for weapon 1,
    // 200 x 1, x 5 and x 7 at levels 1, 4 and 5, and x 75 at level 19. Weapon 25 pays the level-19
    // cost for the levels above. A level past the last costs MAX_PRICE in both currencies, level 0
    // or less costs nothing.
    const Cost costs[] = {
        {1, 1, 200, 0},
        {1, 4, 1000, 0},
        {1, 5, 1400, 1},
        {1, 19, 15000, 40},
        {1, 20, WeaponData::MAX_PRICE, WeaponData::MAX_PRICE},
        {11, 5, 42000, 3},
        {25, 19, 75'000'000, 240},
        {25, 20, 75'000'000, 240},
        {25, 998, 75'000'000, 240},
        {25, 999, WeaponData::MAX_PRICE, WeaponData::MAX_PRICE},
        {1, 0, 0, 0},
        {1, -1, 0, 0},
    };
    for (const Cost& c : costs) {
        SCOPED_TRACE(std::to_string(c.id) + " to " + std::to_string(c.level));
        EXPECT_EQ(W(c.id).GetWeaponUpgradeCashCost(c.level), c.cash);
        EXPECT_EQ(W(c.id).GetWeaponUpgradeCrystalCost(c.level), c.crystals);
    }
    // No weapon in the table asks for crystals at level 4; weapon 1 needs its first one at level
    // 5.
    for (const WeaponData& wd : wm.weaponList) EXPECT_EQ(wd.GetWeaponUpgradeCrystalCost(4), 0) << wd.uniqueID;

    // Crystal prices by tier and rarity.
    const std::pair<int, int> prices[] = {{1, 150},  {5, 200},  {7, 250}, {22, 550},
                                          {28, 450}, {25, 550}, {105, 0}, {124, 0}};
    // Weapons 1 and 5 are both of tier 1, so the 50 crystals between them come from rarity alone.
    // The two editions have no crystal price and give 0.
    for (const auto& [id, price] : prices) EXPECT_EQ(W(id).GetPurchasePrice(), price) << id;
}

TEST_F(WeaponTest, AResetRefundsHalfOfEveryUpgradeRoundedBySize) {
    struct Case {
        int id, level;
        int64_t cash;
        int crystals;
    };
    // A refund adds up half the cost of the levels bought so far, so level 0 gives nothing back.
    // The last sum, 277,500,000 + 36,712,500,000, needs the 64-bit type: it is far beyond what an
    // int holds.
    const Case cases[] = {
        {1, 0, 0, 0},
        {1, 2, 300, 0},       // 100 + 200, 500 or less: as it is
        {1, 5, 1800, 1},      // 100 + 200 + 300 + 500 + 700, a multiple of 10
        {1, 19, 55000, 118},  // 55,500, above 50,000: down to a multiple of 1,000
        {11, 7, 123000, 10},  // 3,000 x 41
        // 500,000 x 555 for levels 1 to 19, 37,500,000 for each of the 979 more: above 5,000,000
        {25, 998, 36'990'000'000, 696 + 979 * 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level));
        const WeaponData wd = At(c.id, c.level);
        EXPECT_EQ(wd.GetRefundCash(), c.cash);
        EXPECT_EQ(wd.GetRefundCrystals(), c.crystals);
    }
    // Odd costs are halved upwards: tier 6 at level 5 costs 7 x 1,000,000 and 6 crystals.
    EXPECT_EQ(At(25, 5).GetRefundCrystals(), 3);
    // Level 1 costs the base price once, here 3; half of that is 1.5, and 2 is paid back. Only the
    // copy's price is changed.
    WeaponData odd = At(1, 1);
    odd.basePrice = 3;
    EXPECT_EQ(odd.GetRefundCash(), 2);
}

TEST_F(WeaponTest, BrowsingStepsThroughTheOwnedWeaponsOfOneHeroBySortValue) {
    // Weapon 1: 200 + 1 + 10; weapon 4: 1,000 + 4 + 17; weapon 7 (grenade): 1,000 + 7 + 17 x 2.
    EXPECT_EQ(W(1).GetSortValue(), 211);
    EXPECT_EQ(W(4).GetSortValue(), 1021);
    EXPECT_EQ(W(7).GetSortValue(), 1041);
    // The last term counts three times here, twice for weapon 7 and once for weapon 1, and the
    // whole sum is doubled for this edition: 1,000,503 x 2 = 2,001,006.
    EXPECT_EQ(W(113).GetSortValue(), (1'000'000 + 113 + 130 * 3) * 2);
    // With no other weapon to go to, the answer is the weapon's own id, so a caller always gets
    // one it can look up.
    EXPECT_EQ(wm.GetNextWeaponIDByValue(W(1), true), 1) << "only one owned";
    // This changes the table's own rows. Weapon 2 belongs to another hero and must not turn up in
    // the steps below, owned or not.
    for (const int id : {4, 7, 2}) wm.GetWeaponByID(id)->collected = true;
    EXPECT_EQ(wm.GetNextWeaponIDByValue(W(1), true), 4);
    EXPECT_EQ(wm.GetNextWeaponIDByValue(W(4), true), 7);
    EXPECT_EQ(wm.GetNextWeaponIDByValue(W(7), true), 7) << "the highest stays";
    EXPECT_EQ(wm.GetNextWeaponIDByValue(W(7), false), 4);
    EXPECT_EQ(wm.GetNextWeaponIDByValue(W(1), false), 1) << "the lowest stays";
}

TEST_F(WeaponTest, BadgesAndOwnershipTellTheTutorials) {
    auto gm = std::make_unique<GameManager>();
    // The weapon reaches the tutorials through the global instance, so it has to be set before
    // SetCollected is called.
    GameManager::instance = gm.get();
    gm->tutorialManager = std::make_unique<TutorialManager>();
    gm->tutorialManager->InitTutorialManager();
    const auto conditions = [&] { return gm->tutorialManager->tutorialConditions.size(); };

    WeaponData wd = W(10);
    // Cleared first, so that the check after SetIsNew(true) shows that the call raises both flags.
    // Taking the badge away lowers only isNew.
    wd.isNewSpecialAnimation = false;
    wd.SetIsNew(true);
    EXPECT_TRUE(wd.isNew && wd.isNewSpecialAnimation);
    wd.SetIsNew(false);
    EXPECT_FALSE(wd.isNew);
    EXPECT_TRUE(wd.isNewSpecialAnimation) << "the shine still waits";

    // Only gaining a weapon is reported: after this call the list of conditions is still empty,
    // after the next it holds one entry.
    wd.SetCollected(false);
    EXPECT_EQ(conditions(), 0u);
    wd.SetCollected(true);
    EXPECT_TRUE(wd.IsCollected());
    ASSERT_EQ(conditions(), 1u);
    EXPECT_EQ(gm->tutorialManager->tutorialConditions[0],
              TutorialData::TutorialCondition::CONDITION_NEW_WEAPON);
    // Taken out before gm is destroyed at the end of the test; the tests after this one would
    // otherwise find a pointer to a dead object.
    GameManager::instance = nullptr;
}

TEST_F(WeaponTest, InfoTextsAndIcons) {
    // Without a localisation manager a text shows its key.
    const auto n = [](int64_t v) { return HUDManager::GetNumberText(v); };
    // The special's damage at level 0 is twice the base damage of 100. The number is formatted
    // with the game's own function, so the test does not depend on how digits are grouped.
    EXPECT_EQ(W(1).GetInfoDescSpecial(0), "SPECIAL_ATTACK_DESC_AXE\n\nDAMAGE: " + n(200) +
                                              "\nENERGY_COST: " + HUDManager::GetNumberText2Digits(6));
    // The level comes from the argument and not from the weapon, which is still at level 0 in the
    // table: the energy cost has to match that of a copy at level 9.
    EXPECT_EQ(W(2).GetInfoDescSpecial(9),
              "SPECIAL_ATTACK_DESC_GUN\n\nDAMAGE_PER_BULLET: " + n(300) + "\nENERGY_COST: " +
                  HUDManager::GetNumberText2Digits(At(2, 9).GetSpecialAttackEnergyCost()));
    EXPECT_EQ(W(3).GetInfoDescSpecial(0), "SPECIAL_ATTACK_DESC_ROLLING_PIN\n\nDAMAGE: " + n(500) +
                                              "\nENERGY_COST: " + HUDManager::GetNumberText2Digits(4.5f));

    struct Text {
        int id;
        std::string effect, ulti;
    };
    // Effect and ulti have separate texts, and a weapon may have the first without the second.
    // SHRINK and DOUBLE_HAMMER show no number. RING_OF_FIRE and MASS_PANIC repeat the damage per
    // second of their weapon's effect, 67 and 157, while SUPER_BURST has its own number, 675
    // against the effect's 315.
    const Text texts[] = {
        {1, "SPECIAL_EFFECT_NONE", "ULTI_NONE"},
        {10, "SPECIAL_EFFECT_LIGHTNING\n\nDAMAGE_PER_SECOND: " + n(270), "ULTI_NONE"},  // 300 x 0.6 x 1.5
        {5, "SPECIAL_EFFECT_FIRE\n\nDAMAGE_PER_SECOND: " + n(67),
         "ULTI_RING_OF_FIRE\n\nDAMAGE_PER_SECOND: " + n(67)},
        {29, "SPECIAL_EFFECT_FIRE_PANIC\n\nDAMAGE_PER_SECOND: " + n(877), "ULTI_NONE"},
        {11, "SPECIAL_EFFECT_ACID\n\nDAMAGE_PER_SECOND: " + n(157), "ULTI_NONE"},
        {7, "SPECIAL_EFFECT_GRANADE\n\nDAMAGE_EXPLOSIVE: " + n(175), "ULTI_NONE"},
        {14, "SPECIAL_EFFECT_EXPLOSIVE\n\nDAMAGE_EXPLOSIVE: " + n(315),
         "ULTI_SUPER_BURST\n\nDAMAGE_EXPLOSIVE: " + n(675)},
        {17, "SPECIAL_EFFECT_SHRINK", "ULTI_NONE"},
        {15, "SPECIAL_EFFECT_DOUBLE_HAMMER", "ULTI_NONE"},
        {20, "SPECIAL_EFFECT_LIGHTNING\n\nDAMAGE_PER_SECOND: " + n(690), "ULTI_NUKE\n\nDAMAGE: " + n(3450)},
        {22, "SPECIAL_EFFECT_FIRE\n\nDAMAGE_PER_SECOND: " + n(573), "ULTI_TIME_FREEZE"},
        {9, "SPECIAL_EFFECT_FIRE\n\nDAMAGE_PER_SECOND: " + n(157),
         "ULTI_MASS_PANIC\n\nDAMAGE_PER_SECOND: " + n(157)},
        {24, "SPECIAL_EFFECT_LIFE_LEECH\n\nHEAL_PER_ENEMY: " + n(0),
         "ULTI_HEAL"},  // no player record: LIFE 0
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.id);
        EXPECT_EQ(W(t.id).GetInfoDescEffect(), t.effect);
        EXPECT_EQ(W(t.id).GetInfoDescUlti(), t.ulti);
    }
    // This icon goes by the hero, so weapon 1 has one although it has no special. The effect and
    // ulti icons go by those fields and are empty strings where there is none.
    EXPECT_EQ(W(1).GetInfoIconSpecial(), "GFX/Menu/icon_weapon_axe_80x64");
    EXPECT_EQ(W(3).GetInfoIconSpecial(), "GFX/Menu/icon_weapon_pin_80x64");
    EXPECT_EQ(W(13).GetInfoIconEffect(), "GFX/Menu/icon_weapon_vampire_80x64");
    EXPECT_EQ(W(13).GetInfoIconUlti(), "GFX/Menu/icon_weapon_energy_80x64");
    EXPECT_EQ(W(1).GetInfoIconEffect(), "");
    EXPECT_EQ(W(1).GetInfoIconUlti(), "");
    WeaponData nobody = W(1);
    nobody.user = HeroID::NONE;
    EXPECT_EQ(nobody.GetInfoIconSpecial(), "");
    // Without a wielder the heading is empty and the text starts with the blank line that would
    // follow it; the call must still return.
    EXPECT_EQ(nobody.GetInfoDescSpecial(0).substr(0, 2), "\n\n");
}

TEST_F(WeaponTest, TheLeechTextsReadTheWieldersAttributes) {
    auto gm = std::make_unique<GameManager>();
    GameManager::instance = gm.get();
    gm->playerData = std::make_unique<PlayerData>();
    gm->playerData->Create(false);
    // Only the mother's LIFE is raised. Weapon 24 heals by it, while weapon 13 still reckons with
    // 100, which shows that the attribute is read from the weapon's own wielder.
    gm->playerData->GetHeroUpgradeData(HeroID::MOM)->SetAttribute(HeroUpgradeData::Attributes::LIFE, 250);
    const auto n = [](int64_t v) { return HUDManager::GetNumberText(v); };
    EXPECT_EQ(W(24).GetInfoDescEffect(),
              "SPECIAL_EFFECT_LIFE_LEECH\n\nHEAL_PER_ENEMY: " + n(20));  // 250 x 8 %
    EXPECT_EQ(W(13).GetInfoDescEffect(),
              "SPECIAL_EFFECT_LIFE_LEECH\n\nHEAL_PER_ENEMY: " + n(4));  // 100 x 4 %
    EXPECT_EQ(W(13).GetInfoDescUlti(), "ULTI_VAMPIRE\n\nENERGY_PER_ENEMY: " + n(4));
    GameManager::instance = nullptr;
}

// --- the saved section ---

TEST_F(WeaponTest, TheSavedRecordHasItsThirtyOneFieldsInDeclarationOrder) {
    // The ordered JSON type keeps the keys as they were written; the plain one would sort them and
    // hide a change of order.
    const auto json = nlohmann::ordered_json::parse(engine::Json::ToText(wm));
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json.begin().key(), "weaponList");
    EXPECT_EQ(json["weaponUnlockCount"], 0);
    const std::vector<std::string> fields = {"uniqueID",
                                             "user",
                                             "baseAttackTime",
                                             "baseSpecialAttackTime",
                                             "baseReloadTime",
                                             "baseSpecialReloadTime",
                                             "gfxFileIcon",
                                             "gfxFileLevel",
                                             "name",
                                             "description",
                                             "attackEnergyCost",
                                             "specialAttackEnergyCost",
                                             "ultiDamageGain",
                                             "baseDamage",
                                             "baseRange",
                                             "baseCritChance",
                                             "basePrice",
                                             "weaponTier",
                                             "level",
                                             "collected",
                                             "storeAvailabilty",
                                             "storeDependency",
                                             "hasStoreDependency",
                                             "rarity",
                                             "special",
                                             "ulti",
                                             "projectile",
                                             "specialProjectile",
                                             "isNew",
                                             "isNewSpecialAnimation",
                                             "clickLevelUpgradeBadge"};
    const auto& first = json["weaponList"][0];
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
    // Comparing the whole list catches a field that is missing, added or moved, not just a wrong
    // name.
    EXPECT_EQ(keys, fields);
    // Enums are saved as their numbers, and slot 30, the LEGENDARY weapon 105, as rarity 3.
    // Renumbering one of these enums would change what existing saves mean.
    EXPECT_EQ(first["user"], 0);
    EXPECT_EQ(first["projectile"], 101);
    EXPECT_EQ(first["collected"], true);
    EXPECT_EQ(json["weaponList"][30]["rarity"], 3);
}

TEST_F(WeaponTest, ALoadedSectionTakesTheTableDefinitionsAndKeepsThePlayersState) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(engine::Json::ToText(wm));
    auto& list = json["weaponList"];
    // Damaged definitions, the player's state, a weapon of an edition given to another hero, a
    // record the table does not know, and no weapon 124 (an older save).
    list[0]["baseDamage"] = 5;
    list[0]["name"] = "X";
    // The level is the player's and has to survive the load, unlike the damage and name altered
    // above it.
    list[0]["level"] = 7;
    list[1]["rarity"] = 0;
    list[3]["collected"] = true;
    list[3]["clickLevelUpgradeBadge"] = 4;
    // 2 is the mother's number. The wielder is the exception among the definitions: the saved one
    // is kept even where the table names another.
    list[30]["user"] = 2;
    // Slot 44 is the last, so taking it out moves no other record.
    list.erase(44);
    // Copied after the edits to weapon 1, so this record is at level 7 and marked as owned too.
    nlohmann::ordered_json unknown = list[0];
    unknown["uniqueID"] = 999;
    unknown["baseDamage"] = 42;
    list.push_back(unknown);
    // A wrong count on purpose: loading has to work it out again and not believe the save.
    json["weaponUnlockCount"] = 17;

    WeaponManager loaded;
    ASSERT_TRUE(engine::Json::FromText(json.dump(), loaded));
    // Init is not called on this manager, so until here it holds just what the text said. This
    // call restores the definitions, adds missing weapons and recounts the owned ones.
    loaded.PostLoadGame();
    // 44 records were left, the unknown one makes 45 and the returning weapon 124 makes 46.
    ASSERT_EQ(loaded.weaponList.size(), 46u);
    // Weapon 999 is marked as owned as well, but is not in the table and does not count.
    EXPECT_EQ(loaded.weaponUnlockCount, 4) << "the three starters and weapon 4";
    const WeaponData& first = *loaded.GetWeaponByID(1);
    EXPECT_FLOAT_EQ(first.baseDamage, 100);
    EXPECT_EQ(first.name, "WEAPON_1");
    EXPECT_EQ(first.level, 7);
    EXPECT_EQ(loaded.GetWeaponByID(2)->rarity, Rarity::NORMAL);
    EXPECT_EQ(loaded.GetWeaponByID(4)->clickLevelUpgradeBadge, 4);
    EXPECT_EQ(loaded.GetWeaponByID(105)->user, HeroID::MOM) << "the saved wielder stays";
    EXPECT_FLOAT_EQ(loaded.GetWeaponByID(999)->baseDamage, 42) << "an unknown record keeps its values";
    // A weapon missing from the save goes to the end, behind the unknown record and not into its
    // table slot. It arrives as in a new game: not owned, at level 0 and marked as new.
    const WeaponData& added = loaded.weaponList.back();
    EXPECT_EQ(added.uniqueID, 124);
    EXPECT_FALSE(added.collected);
    EXPECT_EQ(added.level, 0);
    EXPECT_TRUE(added.isNew);
}

TEST_F(WeaponTest, ALoadedLevelIsKeptWithinTheWeaponsLevels) {
    // A hand-edited level would index the damage and price tables out of range.
    const std::pair<int, int> cases[][2] = {{{1, -1}, {1, 0}},
                                            {{1, 19}, {1, 19}},
                                            {{1, 50}, {1, 19}},
                                            {{25, 5000}, {25, 998}},
                                            {{25, 20}, {25, 20}}};
    // The first pair is the weapon and its saved level, the second the weapon and the level
    // expected after loading. Levels are held between 0 and one less than GetMaxLevel: 50 becomes
    // 19 for weapon 1, 5000 becomes 998 for weapon 25, and levels within the range stay.
    for (const auto& c : cases) {
        // Written out again from the untouched table for each case, so that one case's level does
        // not carry over into the next.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(engine::Json::ToText(wm));
        for (auto& w : json["weaponList"])
            if (w["uniqueID"] == c[0].first) w["level"] = c[0].second;
        WeaponManager loaded;
        ASSERT_TRUE(engine::Json::FromText(json.dump(), loaded));
        loaded.PostLoadGame();
        EXPECT_EQ(loaded.GetWeaponByID(c[0].first)->level, c[1].second)
            << c[0].first << " at " << c[0].second;
    }
}

}  // namespace
