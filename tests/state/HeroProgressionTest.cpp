// Hero progression: experience per kill, the level curve, attribute steps, regeneration and the
// price of a reset.

#include <gtest/gtest.h>

#include "combat/units/AlienData.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"

using Attr = HeroUpgradeData::Attributes;

namespace {

constexpr int64_t SECOND = PlayerData::TICKS_TO_SECOND;

// The level is set directly, so levelXpMax has to be set with it. Otherwise the hero would level
// up at the border of the level Init gave it.
HeroUpgradeData Hero(int level = 0) {
    HeroUpgradeData h;
    h.Init(HeroData::HeroID::DAD);
    h.level = level;
    h.levelXpMax = HeroUpgradeData::GetMaxLevelXp(level);
    return h;
}

AlienData Alien(float xp, int level) {
    AlienData ad;
    ad.xp = xp;
    ad.level = level;
    return ad;
}

TEST(HeroProgressionTest, KillExperienceFollowsTheLevelFactor) {
    struct Case {
        float xp;
        int alienLevel, heroLevel;
        float share;
        bool boost;
        int64_t gain;
    };
    const Case cases[] = {
        {10, 0, 0, 1, false, 100},  // factor A + 4 = 5
        {10, 0, 9, 1, false, 25},   // outlevelled: the quarter floor 1.25 beats 5 * (5/14)^2
        {10, 0, 9, 1, true, 100},   // with a boost the floor is the full factor
        {10, 5, 2, 1, false, 200},  // a stronger alien is not scaled down
        {10, 0, 0, 0.5f, false, 50}, {1, 0, 0, 0.01f, false, 1},  // rounded up
        {10, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeroUpgradeData::GetKillXp(c.xp, c.alienLevel, c.heroLevel, c.share, c.boost), c.gain)
            << c.xp << " " << c.alienLevel << " " << c.heroLevel << " " << c.share << " " << c.boost;
}

// The returned 120 is the bonus alone. The hero gets it on top of the ordinary 100, hence 220. The
// bonus stays remembered for display until UpdateLevelProgressVisibility catches up with the real
// values and clears it.
TEST(HeroProgressionTest, ABoostAddsTheBonusOnTopAndRemembersIt) {
    HeroUpgradeData h = Hero();
    EXPECT_EQ(h.OnEnemyDefeated(Alien(10, 0), 1, true), 120);
    EXPECT_EQ(h.levelXp, 220);
    EXPECT_EQ(h.totalXp, 220);
    EXPECT_EQ(h.lastVisibleAdditionalBonusXp, 120);
    h.UpdateLevelProgressVisibility();
    EXPECT_EQ(h.lastVisibleLevelXp, 220);
    EXPECT_EQ(h.lastVisibleAdditionalBonusXp, 0);
    EXPECT_EQ(Hero().OnEnemyDefeated(Alien(10, 0), 1, false), 0);
}

TEST(HeroProgressionTest, TheLevelCurveMatchesItsTable) {
    const int64_t table[] = {1000, 2378, 3948, 5656, 7476, 9390, 11386, 13454, 15588, 17782};
    for (int l = 0; l < 10; ++l) EXPECT_EQ(HeroUpgradeData::GetMaxLevelXp(l), table[l]) << l;
    // Levels outside the curve are clamped to its ends.
    EXPECT_EQ(HeroUpgradeData::GetMaxLevelXp(-5), 1000);
    EXPECT_EQ(HeroUpgradeData::GetMaxLevelXp(HeroUpgradeData::MAX_LEVEL + 1),
              HeroUpgradeData::GetMaxLevelXp(HeroUpgradeData::MAX_LEVEL));
}

TEST(HeroProgressionTest, OneLevelPerKillAtMostAndTheExcessCarriesOver) {
    HeroUpgradeData h = Hero();
    h.levelXp = 999;
    // 2 * 0.05 * 5 = 0.5 is rounded up to 1, so 999 becomes exactly 1000. Reaching the border is
    // enough, nothing carries over, and the level brings 2 improvements.
    h.OnEnemyDefeated(Alien(0.05f, 0), 1, false);  // gain 1: exactly the boundary
    EXPECT_EQ(h.level, 1);
    EXPECT_EQ(h.levelXp, 0);
    EXPECT_EQ(h.levelXpMax, 2378);
    EXPECT_EQ(h.improvementsAvailable, 2);
    EXPECT_TRUE(h.tmpLevelupFlag);

    HeroUpgradeData big = Hero();
    big.OnEnemyDefeated(Alien(500, 0), 1, false);  // 5000: more than two levels
    EXPECT_EQ(big.level, 1);
    EXPECT_EQ(big.levelXp, 4000);
    // The 4000 carried over already exceed the next border of 2378, but a level is only taken on a
    // kill. Even one worth no experience triggers it.
    big.OnEnemyDefeated(Alien(0, 0), 1, false);
    EXPECT_EQ(big.level, 2);
    EXPECT_EQ(big.levelXp, 4000 - 2378);
    EXPECT_EQ(big.improvementsAvailable, 4);
}

// The pairs sit on both sides of each band's edge, where an off-by-one would show. Regeneration is
// value / 200 for life and endurance, twice that for the regeneration attribute and 0 for combat.
TEST(HeroProgressionTest, AttributeStepsAndRegeneration) {
    const std::pair<int, int> steps[] = {{100, 5}, {199, 5}, {200, 4}, {299, 4}, {300, 3},
                                         {399, 3}, {400, 2}, {499, 2}, {500, 1}, {9000, 1}};
    for (const auto& [v, inc] : steps) EXPECT_EQ(HeroUpgradeData::GetAttributeIncrease(v), inc) << v;
    EXPECT_FLOAT_EQ(HeroUpgradeData::GetRegeneration(Attr::LIFE, 200), 1.0f);
    EXPECT_FLOAT_EQ(HeroUpgradeData::GetRegeneration(Attr::ENDURANCE, 100), 0.5f);
    EXPECT_FLOAT_EQ(HeroUpgradeData::GetRegeneration(Attr::REGENERATION, 100), 1.0f);
    EXPECT_FLOAT_EQ(HeroUpgradeData::GetRegeneration(Attr::COMBAT, 100), 0.0f);

    HeroUpgradeData h = Hero();
    h.SetAttribute(Attr::COMBAT, 150);
    EXPECT_EQ(h.GetAttribute(3), 150);
    h.SetAttribute(7, 1);  // outside the record: ignored
    EXPECT_EQ(h.GetAttribute(7), 0);
    EXPECT_EQ(h.GetAttribute(-1), 0);
}

// The price fits the seconds left of a day / 300, rounded down: after 299 seconds 86101 / 300
// gives 287, after 301 it gives 286. Below zero and above 288 it is clamped.
TEST(HeroProgressionTest, AResetIsFreeAfterADayAndNeverDearerThanJustAfterOne) {
    HeroUpgradeData h = Hero(3);
    const int64_t t0 = 1'000'000 * SECOND;
    h.lastResetTimestamp = t0;
    struct Case {
        int64_t since;
        int price;
    };
    const Case cases[] = {
        {0, 288},   {299, 287}, {300, 287}, {301, 286},
        {86399, 0}, {86400, 0}, {90000, 0}, {-3600, 288},  // a clock set back
    };
    for (const Case& c : cases) EXPECT_EQ(h.GetResetPrice(t0 + c.since * SECOND), c.price) << c.since;

    h.SetAttribute(Attr::LIFE, 180);
    h.improvementsAvailable = 0;
    // The improvements are worked out again from the level, 3 * 2 = 6, and the reset time is
    // stored, so the next price counts from here.
    h.ResetAttributes(t0 + 5 * SECOND);
    EXPECT_EQ(h.GetAttribute(Attr::LIFE), 100);
    EXPECT_EQ(h.improvementsAvailable, 6);
    EXPECT_EQ(h.lastResetTimestamp, t0 + 5 * SECOND);
}

}  // namespace
