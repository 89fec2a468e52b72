// Drone progression: attribute values, upgrade prices, badges and buying a level.

#include <gtest/gtest.h>

#include <string>

#include "state/DroneUpgradeData.h"
#include "state/PlayerData.h"

using DA = DroneUpgradeData::Attributes;

namespace {

// Init has to run before an attribute is set or read. Each caller gets its own drone, so levels
// set in one table row do not reach the next.
DroneUpgradeData NewDrone() {
    DroneUpgradeData d;
    d.Init();
    return d;
}

TEST(DroneProgressionTest, ValuesByAttributeAndLevel) {
    struct Case {
        DA a;
        int level, offset, value;
    };
    // The offset is added to the stored level, which gives the value of a coming level without
    // buying it. The sensor gains 10 per level (50 + 5 * 10 = 100) and the power 15 (120 + (4 + 1)
    // * 15 = 195). The two entries that are no real attribute give 0, and setting a level for them
    // must do no harm.
    const Case cases[] = {
        {DA::WEAPON, 0, 0, 20}, {DA::SENSOR, 0, 0, 50},        {DA::POWER, 0, 0, 120},
        {DA::WEAPON, 0, 1, 24}, {DA::SENSOR, 5, 0, 100},       {DA::POWER, 4, 1, 195},
        {DA::NONE, 3, 0, 0},    {DA::MAX_ATTRIBUTES, 3, 0, 0},
    };
    for (const Case& c : cases) {
        DroneUpgradeData d = NewDrone();
        d.SetAttribute(c.a, c.level);
        EXPECT_EQ(d.GetValue(c.a, c.offset), c.value) << static_cast<int>(c.a) << " " << c.level;
    }
}

TEST(DroneProgressionTest, PricesFollowTheTableThenTheFormula) {
    // From level 29 on the steps are 20, 25, 30 and 35, each 5 more than the last: 200, 220, 245,
    // 275, 310. At that growth level 1,000,000 would cost about 2.5 * 10^12, far over what 32 bits
    // hold, hence the check below for a positive price. A negative level costs the same as level
    // 0.
    const std::pair<int, int> cases[] = {{0, 1},    {1, 2},    {9, 22},   {29, 200}, {30, 220},
                                         {31, 245}, {32, 275}, {33, 310}, {-4, 1}};
    for (const auto& [level, price] : cases)
        EXPECT_EQ(DroneUpgradeData::GetUpgradePriceAtLevel(level), price) << level;
    // Far beyond any real level the price stays positive.
    EXPECT_GT(DroneUpgradeData::GetUpgradePriceAtLevel(1'000'000), 0);
    for (int v : DroneUpgradeData::alienTechPriceLookup) EXPECT_GT(v, 0);

    DroneUpgradeData d = NewDrone();
    d.SetAttribute(DA::SENSOR, 30);
    EXPECT_EQ(d.GetUpgradePrice(DA::SENSOR), 220);
    // The overload taking an int must agree with the enum one. The weapon is still at level 0, so
    // it costs 1 although the sensor stands at 30.
    EXPECT_EQ(d.GetUpgradePrice(static_cast<int>(DA::WEAPON)), 1);
}

TEST(DroneProgressionTest, BuyingNeedsTheFullPrice) {
    DroneUpgradeData d = NewDrone();
    d.SetAttribute(DA::POWER, 3);  // price 5
    // One short of the price. The refused purchase must leave the 4 in place, or the single unit
    // added next would not complete the 5.
    d.OnAlienTechCollected(4);
    EXPECT_FALSE(d.BuyUpgrade(DA::POWER));
    d.OnAlienTechCollected(1);
    EXPECT_TRUE(d.BuyUpgrade(DA::POWER));
    EXPECT_EQ(d.GetAttribute(DA::POWER), 4);
    EXPECT_EQ(d.GetImprovementsAvailable(), 0);
    EXPECT_FALSE(d.BuyUpgrade(DA::NONE));
}

TEST(DroneProgressionTest, ABadgeMarksOnlyWhatTheRewardMadeAffordable) {
    PlayerData pd;
    pd.Create(false);
    DroneUpgradeData& d = pd.droneUpgradeData;
    d.SetAttribute(DA::WEAPON, 0);  // price 1
    d.SetAttribute(DA::SENSOR, 3);  // price 5
    d.SetAttribute(DA::POWER, 5);   // price 10
    // Sets the balance before the reward. The badge rule compares each price with the balance
    // before and after: the weapon's 1 was covered by 2, the sensor's 5 is covered by 5 but not by
    // 2, and the power's 10 by neither.
    pd.AddAlienTech(2);
    pd.AddAlienTechReward(3);             // 2 -> 5
    EXPECT_FALSE(d.showUpgradeBadge[0]);  // was affordable before
    EXPECT_TRUE(d.showUpgradeBadge[1]);
    EXPECT_FALSE(d.showUpgradeBadge[2]);  // still out of reach
    // One newly affordable attribute is enough to raise the player's flag.
    EXPECT_TRUE(pd.flagDroneUpgradeAvailable);
}

TEST(DroneProgressionTest, ALoadedRecordWithoutLevelsStartsOver) {
    PlayerData pd;
    pd.Create(false);
    // An empty level list makes PostLoadGame start the whole record again, so the 12 alien tech
    // saved with it are dropped as well.
    pd.droneUpgradeData.attributes.clear();
    pd.droneUpgradeData.alienTechAvailable = 12;
    pd.PostLoadGame();
    EXPECT_EQ(pd.droneUpgradeData.attributes, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pd.droneUpgradeData.alienTechAvailable, 0);
}

}  // namespace

namespace {

// Without a localisation manager the texts are their keys, so the rules show through.
TEST(DroneProgressionTest, TextsAndPicturesByAttribute) {
    DroneUpgradeData d = NewDrone();
    d.SetAttribute(DA::SENSOR, 7);
    // The power value counts minutes: level 2 gives 120 + 2 * 15 = 150, shown as 2:30.
    d.SetAttribute(DA::POWER, 2);
    const struct {
        DA a;
        std::string value, next, description, picture;
    } cases[] = {
        {DA::WEAPON, "20/HOURS_SHORT", "DRONE_WEAPON_VALUE", "DRONE_WEAPON_DESC", "Drone/drony_weapon"},
        {DA::SENSOR, "120%", "DRONE_SENSOR_VALUE", "DRONE_SENSOR_DESC DRONE_SENSOR_DESC_ADD_2",
         "Drone/drony_sensor"},
        {DA::POWER, "2:30HOURS_SHORT", "DRONE_POWER_VALUE", "DRONE_POWER_DESC", "Drone/drony_time"},
        {DA::NONE, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a));
        EXPECT_EQ(d.GetValueString(c.a, 0), c.value);
        EXPECT_EQ(d.GetValueDescription(c.a, true), c.next);
        EXPECT_EQ(d.GetDescription(c.a), c.description);
        EXPECT_EQ(DroneUpgradeData::GetDroneGFX(c.a), c.picture);
        // The comparison works both ways: NONE must have no icon, and each real attribute must
        // have one.
        EXPECT_EQ(DroneUpgradeData::GetIconGFX(c.a).empty(), c.a == DA::NONE);
    }
    // The sensor's description goes on by its level.
    const std::pair<int, const char*> levels[] = {{0, "ADD_1"},  {4, "ADD_1"},  {5, "ADD_2"},
                                                  {10, "ADD_3"}, {14, "ADD_3"}, {15, "ADD_4"}};
    // The pairs sit on the borders of the bands, where an off-by-one would show: 0 to 4, 5 to 9,
    // 10 to 14, and from 15 on.
    for (const auto& [level, add] : levels) {
        d.SetAttribute(DA::SENSOR, level);
        EXPECT_EQ(d.GetDescription(DA::SENSOR), std::string("DRONE_SENSOR_DESC DRONE_SENSOR_DESC_") + add)
            << level;
    }
}

}  // namespace
