// Mission tallies: the star rule, the score of pick-ups and special missions, the commander
// mission's count per kill, the experience split and the kill and loot tallies.

#include <gtest/gtest.h>

#include <functional>

#include "state/MissionRules.h"
#include "state/PlayerData.h"

using Kind = AlienData::AlienKind;
using Type = LevelDataManager::LevelData::CommanderMissionType;
using StyleMod = LevelDataManager::StyleMod;

namespace {

// Builds a killed alien with fixed values: 30 is the amount a GET_SCORE mission counts for it. The
// damage array has one entry per hero, and the default of three zeros means that no hero dealt
// damage, so the kill yields no experience.
AlienData Alien(Kind k, std::array<float, 3> damage = {0, 0, 0}) {
    AlienData ad;
    ad.kind = k;
    ad.xp = 10;
    ad.levelScore = 30;
    ad.damageDealer = damage;
    return ad;
}

// A record in a running mission on the given stage definition.
struct MissionFixture : ::testing::Test {
    // The record under test. SetUp starts a fresh mission on it before each test, so no tally
    // carries over from one test to the next.
    PlayerData pd;
    // The stage definition the record points at. Tests edit it in place, before or between calls,
    // to choose the style and the commander mission.
    LevelDataManager::LevelData level;
    void SetUp() override {
        pd.Create(false);
        pd.ResetLevel(false);
        // The record only gets a pointer to the fixture's own member, so a change a test makes to
        // the stage later is seen without assigning it again.
        pd.currentLevelData = &level;
    }
};

// Reaching a threshold exactly is enough: 3999 gives no star and 4000 gives one. The third star
// has a second condition, as a commander that is available, or an arena stage, holds the result at
// 2 until the commander is defeated.
TEST(MissionTallyTest, StarsCountThresholdsAndTheThirdWaitsForTheCommander) {
    const std::vector<int> t{4000, 6000, 8000};
    struct Case {
        int score;
        bool defeated, available, arena;
        int stars;
    };
    // The columns after the score are defeated, available and arena. With neither of the last two
    // set there is no commander to wait for, so 8000 gives 3 at once, while 9000 with an
    // undefeated commander stays at 2.
    const Case cases[] = {
        {3999, false, false, false, 0}, {4000, false, false, false, 1}, {7999, false, false, false, 2},
        {8000, false, false, false, 3}, {9000, false, true, false, 2},  {9000, true, true, false, 3},
        {9000, false, false, true, 2},  {9000, true, false, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionRules::GetStarValue(c.score, t, c.defeated, c.available, c.arena), c.stars)
            << c.score << " " << c.defeated << c.available << c.arena;
    // A list with fewer than three thresholds is valid. 9000 passes the single entry, and the
    // result is 1 because stars are counted from the entries that exist.
    EXPECT_EQ(MissionRules::GetStarValue(9000, {4000}, false, false, false), 1);
}

// Each expected share is the hero's part of the damage plus a fixed bonus, divided by 1.7. The
// bonuses are 0.3, 0.1 and 0.3, which add up to 0.7, and the damage parts add up to 1, so the
// shares sum to 1.
TEST(MissionTallyTest, ExperienceSharesFavourWhoDealtTheDamage) {
    // With no damage at all there is no total to divide by, so the result is empty and a caller
    // has to check it before reading the shares.
    EXPECT_FALSE(MissionRules::GetXpShares({0, 0, 0}).has_value());
    const auto even = MissionRules::GetXpShares({0, 0, 10});
    ASSERT_TRUE(even.has_value());
    // The first hero dealt nothing and still gets 0.3 / 1.7, about 0.18 of the experience. The
    // third dealt everything and gets (1 + 0.3) / 1.7, about 0.76.
    EXPECT_NEAR((*even)[0], 0.3f / 1.7f, 1e-6);
    EXPECT_NEAR((*even)[1], 0.1f / 1.7f, 1e-6);
    EXPECT_NEAR((*even)[2], 1.3f / 1.7f, 1e-6);
    const auto mixed = MissionRules::GetXpShares({3, 5, 2});
    ASSERT_TRUE(mixed.has_value());
    // Split damage of 3, 5 and 2 gives 0.6, 0.6 and 0.5 before the division, so the first hero
    // draws level with the second despite dealing less. The test checks only that the sum is 1.
    EXPECT_NEAR((*mixed)[0] + (*mixed)[1] + (*mixed)[2], 1.0f, 1e-6);
}

TEST(MissionTallyTest, CommanderMissionCountsPerKill) {
    AlienData growing = Alien(Kind::VEGGY_2);
    // The same kind is used with and without this flag in the table, so the two rows for growing
    // veggies differ in nothing else.
    growing.isGrowing = true;
    struct Case {
        Type t;
        AlienData ad;
        int progress;
    };
    // The weapon missions go by who dealt strictly the most damage: entry 0 stands for the axe, 1
    // for the gun and 2 for the rolling pin. Boxes and boats are aliens by type but do not count
    // as enemies, not even when the right hero destroyed them. GET_SCORE adds the alien's 30
    // points instead of 1, and COLLECT_LOOT gains nothing from a kill.
    const Case cases[] = {
        {Type::KILL_VEGGYS, Alien(Kind::VEGGY_3), 1},
        {Type::KILL_VEGGYS, Alien(Kind::FLESHY_1), 0},
        {Type::KILL_EGGS, Alien(Kind::EGG_2), 1},
        {Type::KILL_UFOS, Alien(Kind::UFO_1), 1},
        {Type::KILL_ENEMYS, Alien(Kind::DESTRUCTABLE_BOX_1), 0},
        {Type::KILL_ENEMYS, Alien(Kind::FISHY_1), 1},
        {Type::KILL_GROWING_VEGGYS, Alien(Kind::VEGGY_2), 0},
        {Type::KILL_GROWING_VEGGYS, growing, 1},
        {Type::KILL_WITH_ROLLING_PIN, Alien(Kind::FLESHY_1, {1, 2, 3}), 1},
        {Type::KILL_WITH_GUN, Alien(Kind::FLESHY_1, {1, 3, 3}), 0},  // a tie counts for none
        {Type::KILL_WITH_AXE, Alien(Kind::FLESHY_1, {4, 3, 3}), 1},
        {Type::KILL_WITH_AXE, Alien(Kind::DESTRUCTABLE_BOAT, {4, 0, 0}), 0},
        {Type::GET_SCORE, Alien(Kind::FLESHY_1), 30},
        {Type::DESTROY_ENERGY_CELLS, Alien(Kind::MISSION_ENERGY_CELL), 1},
        {Type::DESTROY_ENERGY_CELLS, Alien(Kind::MISSION_RADIO_STATION), 0},
        {Type::COLLECT_LOOT, Alien(Kind::FLESHY_1), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionRules::GetCommanderKillProgress(c.t, c.ad), c.progress)
            << static_cast<int>(c.t) << " " << static_cast<int>(c.ad.kind);
    // Some missions leave a wreck behind when their target is destroyed. For the others the
    // optional is empty, so it must be tested before use.
    EXPECT_EQ(MissionRules::GetCommanderKillDecoration(Type::DESTROY_RADIO_STATION),
              Decoration::DecorationType::DESTRUCTED_RADIO);
    EXPECT_FALSE(MissionRules::GetCommanderKillDecoration(Type::KILL_UFOS).has_value());
}

TEST(MissionTallyTest, SpecialMissionTargetsByStyleAndArea) {
    // One row per style, one column per area index 0 to 9.
    struct Row {
        StyleMod style;
        // An empty initialiser fills all ten entries with 0, which is the target expected for a
        // style without a special mission.
        std::array<int, 10> targets;
    };
    const Row rows[] = {
        {StyleMod::EGGISH, {20, 25, 25, 30, 30, 30, 30, 30, 30, 30}},
        {StyleMod::VEGGY, {25, 30, 35, 35, 40, 40, 40, 40, 40, 40}},
        {StyleMod::FLESHY, {120, 120, 120, 130, 130, 130, 140, 140, 140, 140}},
        {StyleMod::ALERT, {140, 140, 140, 140, 150, 150, 150, 160, 160, 160}},
        {StyleMod::NONE, {}},
        {StyleMod::MELEE, {}},
        {StyleMod::SHOOTY, {}},
        {StyleMod::EXPLOSIVE, {}},
        {StyleMod::DIFFICULT, {}},
        {StyleMod::EASY, {}},
        {StyleMod::LESS_EXPLOSIVE, {}},
    };
    // Checks every style against every area, so a changed step in one row is reported with its
    // style and area.
    for (const Row& r : rows)
        for (int area = 0; area < 10; ++area)
            EXPECT_EQ(MissionRules::GetSpecialMissionMaxProgress(r.style, area),
                      r.targets[static_cast<std::size_t>(area)])
                << static_cast<int>(r.style) << " area " << area;
    EXPECT_EQ(MissionRules::GetSpecialMissionMaxProgress(StyleMod::ALERT, 42), 160);  // clamped
    // An index below the table uses the first area, as one above it uses the last: -1 reads 20
    // from the EGGISH row and 42 reads 160 from the ALERT row.
    EXPECT_EQ(MissionRules::GetSpecialMissionMaxProgress(StyleMod::EGGISH, -1), 20);
}

TEST_F(MissionFixture, ResetLevelClearsTheMissionAndSetsItsTime) {
    pd.currentLevelScore = 500;
    pd.currentSpecialMissionSolved = true;
    // Has to be set before the reset, since the two average damage bonuses are checked straight
    // after it.
    pd.heroUpgradeData[0].SetAttribute(HeroUpgradeData::Attributes::COMBAT, 400);
    pd.ResetLevel(true);
    EXPECT_EQ(pd.currentLevelScore, 0);
    EXPECT_FALSE(pd.currentSpecialMissionSolved);
    // The argument picks the length of the mission: true gives 120 seconds and false, further
    // down, gives 180. The maximum is set along with the running timer.
    EXPECT_FLOAT_EQ(pd.currentLevelTimer, 120);
    EXPECT_FLOAT_EQ(pd.currentMaxLevelTimer, 120);
    EXPECT_NEAR(pd.currentLevelAverageMinDamageBonus, 0.1f, 1e-6);
    EXPECT_NEAR(pd.currentLevelAverageMaxDamageBonus, 0.3f, 1e-6);
    pd.ResetLevel(false);
    EXPECT_FLOAT_EQ(pd.currentLevelTimer, 180);
}

// The first alien has no damage entries, so the experience split is empty and is skipped, yet both
// kill tallies still go up by one.
TEST_F(MissionFixture, AKillWithoutDamageGivesNoExperienceButCounts) {
    AlienData ad = Alien(Kind::FLESHY_1);
    pd.OnAlienKilled(&ad);
    for (const HeroUpgradeData& h : pd.heroUpgradeData) EXPECT_EQ(h.totalXp, 0);
    EXPECT_EQ(pd.aliensKilledTotal, 1);
    EXPECT_EQ(pd.aliensKilled[Kind::FLESHY_1], 1);

    AlienData hit = Alien(Kind::FLESHY_1, {0, 10, 0});
    pd.OnAlienKilled(&hit);
    // Dad dealt all the damage: share 1.1 / 1.7 of 100.
    EXPECT_EQ(pd.heroUpgradeData[1].totalXp, 65);
    // The others get 0.3 / 1.7 of 100, which is 17.6 and rounds to 18. Each share is rounded on
    // its own, so 65, 18 and 18 add up to 101, not 100.
    EXPECT_EQ(pd.heroUpgradeData[0].totalXp, 18);
    EXPECT_EQ(pd.heroUpgradeData[2].totalXp, 18);
}

TEST_F(MissionFixture, CommanderProgressOnlyWhileTheStageHasACommanderReward) {
    level.commanderMissionType = Type::KILL_EGGS;
    AlienData egg = Alien(Kind::EGG_1);
    pd.OnAlienKilled(&egg);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 0);
    // The first egg was killed while this flag was off and is not made up for later: the second
    // kill brings the progress to 1, not 2.
    pd.currentLevelCommanderAvailable = true;
    pd.OnAlienKilled(&egg);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 1);
}

TEST_F(MissionFixture, TheFleshyMissionIsSolvedOnceByFastKills) {
    level.styleMod = StyleMod::FLESHY;
    // Area 0 sets the target for FLESHY to 120, which is why the loop stops at 119 kills.
    pd.currentLevelArea = 0;
    pd.currentLevelStage = 3;
    AlienData ad = Alien(Kind::FLESHY_2);
    for (int i = 0; i < 119; ++i) pd.OnAlienKilled(&ad);
    EXPECT_FALSE(pd.currentSpecialMissionSolved);
    EXPECT_EQ(pd.GetCurrentSpecialMissionString(), "SPECIAL_MISSION_FLESHY_DESC");
    pd.OnAlienKilled(&ad);
    EXPECT_TRUE(pd.currentSpecialMissionSolved);
    // The score is exactly the 4000 reward. The aliens carry 30 points each, but these kills add
    // none of it to the mission score.
    EXPECT_EQ(pd.currentLevelScore, 4000);
    // Kills beyond the target must not pay the reward a second time.
    for (int i = 0; i < 10; ++i) pd.OnAlienKilled(&ad);
    EXPECT_EQ(pd.currentLevelScore, 4000);
    EXPECT_EQ(pd.GetCurrentSpecialMissionString(), "SPECIAL_MISSION_COMPLETE");
}

TEST_F(MissionFixture, NoSpecialMissionOnTheArenaStage) {
    // ALERT has a target above 0 in every area, so a progress of 0 here comes from the arena stage
    // and not from a style without a mission.
    level.styleMod = StyleMod::ALERT;
    pd.currentLevelStage = LevelDataManager::ARENA_STAGE;
    AlienData ad = Alien(Kind::FLESHY_1);
    pd.OnAlienKilled(&ad);
    EXPECT_EQ(pd.GetCurrentSpecialMissionProgress(), 0);
}

TEST_F(MissionFixture, PickUpsScoreStackAndCount) {
    pd.currentLevelHasArenaCommander = true;
    // With an arena commander the progress getter returns the points still to score, so it counts
    // down instead of up.
    pd.currentArenaCommanderPointsLeft = 100;
    LootData crystal;
    crystal.lType = LootData::LootType::CRYSTAL;
    LootData meat;
    meat.lType = LootData::LootType::FLESH_1;
    pd.OnLootCollected(&crystal);
    pd.OnLootCollected(&meat);
    pd.OnLootCollected(&meat);
    EXPECT_EQ(pd.currentLevelScore, 15);
    EXPECT_EQ(pd.currentLevelCrystalsCollected, 1);
    // The three pick-ups scored 15 together, and the same 15 came off the 100 points.
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 85);
    EXPECT_TRUE(pd.currentLevelRewardAvailable);
    // Only regular loot is stacked; the crystal is counted instead.
    ASSERT_EQ(pd.levelStorage.size(), 1u);
    EXPECT_EQ(pd.levelStorage[0].lootType, LootData::LootType::FLESH_1);
    EXPECT_EQ(pd.levelStorage[0].amount, 2);
}

TEST_F(MissionFixture, StarsOfTheRunningMission) {
    pd.currentLevelCommanderAvailable = true;
    EXPECT_EQ(pd.GetStarValue(8000), 2);
    // Winning the commander's loot is what marks him as defeated for the star rule; the score of
    // 8000 is the same in both calls.
    pd.GainCommanderLoot();
    EXPECT_EQ(pd.GetStarValue(8000), 3);
}

// --- commander missions advanced per frame ---

// A frame of the running mission with the stage's commander still to win.
PlayerData::FrameInput MissionFrame() {
    PlayerData::FrameInput in;
    // Both flags are needed for the per-frame missions to advance. The test of the held count
    // turns each of them off in turn.
    in.showPlayfield = true;
    in.commanderLoot = true;
    return in;
}

// Runs the frames of `seconds` at 20 frames a second; the score they add.
int Play(PlayerData& pd, float seconds, const PlayerData::FrameInput& in) {
    const int before = pd.currentLevelScore;
    // Adding 0.5 rounds to the nearest frame count. 29.2 seconds are 584 frames, and a product
    // that lands slightly below 584 would otherwise be cut to 583.
    for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i) pd.AdvanceFrame(0.05f, in);
    return pd.currentLevelScore - before;
}

// The mission runs on a timer that OnAlienKilled sets back and AdvanceFrame moves on. The play
// times stop 0.1 seconds before and after the target, so the rounding error of many small steps
// cannot decide the result.
TEST_F(MissionFixture, SurvivingWithoutAKillCountsWholeSecondsAndPaysOnce) {
    level.commanderMissionType = Type::KILL_0_ENEMYS;
    level.commanderTargetValue = 30;
    pd.currentLevelCommanderAvailable = true;
    EXPECT_EQ(Play(pd, 29.2f, MissionFrame()), 0);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 29);
    // A kill at second 29 starts the count again; a prop's does not.
    AlienData barrel = Alien(Kind::DESTRUCTABLE_BARREL_1);
    pd.OnAlienKilled(&barrel);
    // The tolerance allows for the error that builds up over 584 additions of 0.05.
    EXPECT_NEAR(pd.currentLevelNoAlienKillTimer, 29.2f, 1e-3);
    AlienData meat = Alien(Kind::FLESHY_1);
    pd.OnAlienKilled(&meat);
    pd.currentLevelScore = 0;
    EXPECT_EQ(Play(pd, 1.5f, MissionFrame()), 0);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 1);
    // 1.5 and 28.4 seconds make 29.9, which still counts as 29 because only whole seconds are
    // shown. The next 0.2 seconds cross 30 and bring the reward.
    EXPECT_EQ(Play(pd, 28.4f, MissionFrame()), 0);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 29);
    EXPECT_EQ(Play(pd, 0.2f, MissionFrame()), 4000);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 30);
    EXPECT_EQ(Play(pd, 10, MissionFrame()), 0) << "paid once";
    pd.OnAlienKilled(&meat);
    // Forty seconds would be enough to reach 30 again after the kill, so a score of 0 shows that a
    // reached target is not paid again.
    EXPECT_EQ(Play(pd, 40, MissionFrame()), 0) << "the target stays reached";
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 30);
}

TEST_F(MissionFixture, TheNoKillCountHoldsWhileItCannotBeEarned) {
    level.commanderMissionType = Type::KILL_0_ENEMYS;
    level.commanderTargetValue = 60;
    // Each entry changes one field of an otherwise valid frame, so a failure names the single
    // condition that no longer holds the count.
    const struct {
        const char* what;
        std::function<void(PlayerData::FrameInput&)> set;
    } holds[] = {
        {"a tutorial screen", [](PlayerData::FrameInput& in) { in.tutorialScreen = true; }},
        {"the drone flying in", [](PlayerData::FrameInput& in) { in.droneTransportEnterMode = true; }},
        {"no commander to win", [](PlayerData::FrameInput& in) { in.commanderLoot = false; }},
        {"the world map", [](PlayerData::FrameInput& in) { in.showPlayfield = false; }},
    };
    for (const auto& h : holds) {
        // Starts each case from a cleared mission, so time counted in one case cannot show up in
        // the next.
        pd.ResetLevel(false);
        PlayerData::FrameInput in = MissionFrame();
        h.set(in);
        Play(pd, 5, in);
        EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 0) << h.what;
        // The whole-second progress would hide a few counted frames, so the timer itself must
        // still be 0.
        EXPECT_FLOAT_EQ(pd.currentLevelNoAlienKillTimer, 0) << h.what;
    }
}

// The count needs a living saucer in the frame. Without one, neither the timer nor the shown
// progress moves.
TEST_F(MissionFixture, ASaucerLeftAliveCountsOnlyWhileOneIsThere) {
    level.commanderMissionType = Type::KILL_0_UFOS;
    level.commanderTargetValue = 60;
    PlayerData::FrameInput in = MissionFrame();
    EXPECT_EQ(Play(pd, 10, in), 0);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 0) << "no saucer yet";
    in.ufosAlive = 1;
    Play(pd, 20.2f, in);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 20);
    // Killing it starts the count again, other kills do not.
    AlienData meat = Alien(Kind::FLESHY_1);
    pd.OnAlienKilled(&meat);
    EXPECT_NEAR(pd.currentLevelNoUfoKillTimer, 20.2f, 1e-3);
    AlienData ufo = Alien(Kind::UFO_1);
    pd.OnAlienKilled(&ufo);
    in.ufosAlive = 0;
    pd.currentLevelScore = 0;
    EXPECT_EQ(Play(pd, 5, in), 0);
    // The kill has already set the timer back, but the shown progress is only refreshed while a
    // saucer is alive, so it keeps the old 20.
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 20) << "held while no saucer is alive";
    in.ufosAlive = 2;
    // Had the timer kept its 20.2 seconds, this stretch would end at 79.6 and pay out. Two saucers
    // also do not make the time run twice as fast.
    EXPECT_EQ(Play(pd, 59.4f, in), 0);
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 59);
    EXPECT_EQ(Play(pd, 30, in), 2000) << "paid once";
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 60);
}

TEST_F(MissionFixture, TheScoreBarFillsInPercentOfTheThirdStarRoundingHalvesToEven) {
    level.commanderMissionType = Type::FILL_SCORE_BAR;
    level.commanderTargetValue = 100;
    pd.currentLevelStarScore = {4000, 6000, 8000};
    // With the third star at 8000, one percent is 80 points. 40 is 0.5 and goes to 0, 120 is 1.5
    // and goes to 2, 200 is 2.5 and goes to 2, and 280 is 3.5 and goes to 4. 7960 is 99.5 and
    // already shows 100, and anything above the third star is capped there.
    const struct {
        int score, progress;
    } cases[] = {{0, 0},   {39, 0},    {40, 0},     {41, 1},     {120, 2},    {200, 2},
                 {280, 4}, {7959, 99}, {7960, 100}, {8000, 100}, {20000, 100}};
    for (const auto& c : cases) {
        pd.currentLevelScore = c.score;
        pd.AdvanceFrame(0.05f, MissionFrame());
        EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), c.progress) << c.score;
    }
    // A third star of 0 would be a division by zero, so the progress is 0 in that case.
    EXPECT_EQ(MissionRules::GetScoreBarProgress(500, 0), 0) << "no third star";
    // Without a commander to win the bar stands still.
    pd.currentLevelScore = 4000;
    PlayerData::FrameInput in = MissionFrame();
    in.commanderLoot = false;
    pd.AdvanceFrame(0.05f, in);
    // 4000 points would be 50 percent. The 100 left by the last row shows that this frame did not
    // write the progress.
    EXPECT_EQ(pd.GetCurrentCommanderMissionProgress(), 100);
}

// The two calls for one type must add up, and the overall total must grow by the same amounts as
// the entry of the type.
TEST(MissionTallyTest, LootTallyAddsToTypeAndTotal) {
    PlayerData pd;
    pd.AddLootCollected(LootData::LootType::CRYSTAL, 3);
    pd.AddLootCollected(LootData::LootType::CRYSTAL, 2);
    EXPECT_EQ(pd.lootCollected[LootData::LootType::CRYSTAL], 5);
    EXPECT_EQ(pd.lootCollectedTotal, 5);
}

}  // namespace
