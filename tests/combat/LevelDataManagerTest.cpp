// The stage table: rows, commander missions and styles, the per-mission derivation of caps,
// aggression, pool and star scores in single precision, the alien level, and the arena pick.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "combat/playfield/LevelDataManager.h"

namespace {

using StyleMod = LevelDataManager::StyleMod;
using LevelData = LevelDataManager::LevelData;
using Mission = LevelData::CommanderMissionType;
using Kind = AlienData::AlienKind;

// The tests check the stage table and what is derived from it. Init fills a manager with rows,
// SetupLevel derives a row's caps, rates, pool and star scores for the stage it runs as, and
// GetLevelData picks a row for an area, stage and arena number. Rows are reached by reference or
// pointer into the manager's own table, so a test that sets up a row or overwrites its style
// changes what later lookups in that test see. GoogleTest builds a new fixture for each test, so
// such changes end with the test. Stage counts from 1, while At and the manager's own calls count
// from 0.
class LevelTableTest : public ::testing::Test {
protected:
    void SetUp() override { ldm.Init(); }
    // Area and stage from 1, as the design's tables count them.
    LevelData& Stage(int area, int stage) { return ldm.levelDataList[area - 1][stage - 1]; }
    // Indexes without a bounds check, so the caller keeps both numbers in range. The pointer lets
    // a test compare by address and so prove which row a lookup returned.
    LevelData* At(int area, int stage) { return &ldm.levelDataList[area][stage]; }
    LevelDataManager ldm;
};

// Worked on for the first stage: 0.6 and 0.8 of 6669 are 4001 and 5335, which round in steps of
// 250 to 4000 and 5250, and 6669 itself to the nearest 500 is 6500.
TEST_F(LevelTableTest, StarScoresFollowTheStyleTheCommanderAndTheMission) {
    struct Case {
        const char* name;
        int area, stage;
        int missionStage;  // the running stage: the arena or an ordinary one
        // Shortening lowers the star scores but leaves the cap alone: the first stage keeps its 17
        // aliens either way.
        bool reduced;
        std::array<int, 3> stars;
        int maxAmount;
    };
    const Case cases[] = {
        // 175 x 38 + 175 x 17 x 0.9 = 9327.5, x 1.1 without commander, x 0.65: 6669.16.
        {"first stage", 1, 1, 0, false, {4000, 5250, 6500}, 17},
        {"first stage shortened", 1, 1, 0, true, {2500, 3250, 4000}, 17},
        // m = 3100 / 16; 26 aliens; no commander; + 3200 + 2000 as an ALERT special mission.
        {"alert stage", 3, 12, 11, false, {11000, 14750, 18500}, 26},
        // The same stage as the arena: no special-mission bonus, x 0.9 for ALERT.
        {"alert stage as the arena", 3, 12, LevelDataManager::ARENA_STAGE, false, {7000, 9500, 12000}, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData& ld = Stage(c.area, c.stage);
        // The running stage is passed apart from the row because an arena borrows an ordinary row.
        // The last two cases set up the same row as stage 11 and then as the arena, so the second
        // call must replace the first result, not add to it.
        ld.SetupLevel(c.missionStage, c.reduced);
        EXPECT_EQ(ld.starCollectStoreRequirements, c.stars);
        EXPECT_EQ(ld.maxAmount, c.maxAmount);
    }
    // Reads what the last case left on the row, that is, the aggression derived for the arena run.
    EXPECT_FLOAT_EQ(Stage(3, 12).startAggroRate, 0.9f);
}

TEST_F(LevelTableTest, StyleAndMissionEffectsOnTheDerivedValues) {
    struct Case {
        const char* name;
        int area, stage;
        StyleMod style;
        int maxAmount;
        float hp, damage, target, aggro, hatch;
    };
    // The last two rows have no style, so their start aggression of 0.3, against 0.55 in the easy
    // and difficult rows, is the mission's doing.
    const Case cases[] = {
        {"fleshy in area 1: one more", 1, 7, StyleMod::FLESHY, 19, 1.0f, 1.0f, 0.86f, 1.0f, 0.33f},
        {"fleshy in area 4: two more", 4, 11, StyleMod::FLESHY, 20, 1.1f, 1.0f, 1.0f, 1.0f, 0.5f},
        {"fleshy in area 7: three more", 7, 5, StyleMod::FLESHY, 21, 1.2f, 1.0f, 1.0f, 1.0f, 0.4f},
        {"difficult", 1, 19, StyleMod::DIFFICULT, 18, 1.1f, 1.1f, 1.0f, 0.55f, 0.4f},
        {"easy", 2, 10, StyleMod::EASY, 18, 0.9f, 0.9f, 0.9f, 0.55f, 0.5f},
        {"eggish hatches more", 1, 11, StyleMod::EGGISH, 16, 1.0f, 1.0f, 1.0f, 0.55f, 0.75f},
        {"no kills: calmer aliens", 6, 8, StyleMod::NONE, 18, 1.2f, 1.0f, 1.0f, 0.3f, 0.5f},
        {"no kills in area 9", 9, 8, StyleMod::NONE, 18, 1.3f, 1.1f, 1.0f, 0.3f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData& ld = Stage(c.area, c.stage);
        // Guards the case itself: if the table gave this stage another style, the numbers below
        // would test the wrong rule, so the test stops here.
        ASSERT_EQ(ld.styleMod, c.style);
        // Stage takes 7 for the seventh stage, SetupLevel wants 6 for the same one.
        ld.SetupLevel(c.stage - 1, false);
        EXPECT_EQ(ld.maxAmount, c.maxAmount);
        EXPECT_NEAR(ld.GetHPScale(), c.hp, 1e-5f);
        EXPECT_NEAR(ld.GetDamageScale(), c.damage, 1e-5f);
        EXPECT_NEAR(ld.GetTargetScale(), c.target, 1e-5f);
        EXPECT_FLOAT_EQ(ld.startAggroRate, c.aggro);
        EXPECT_FLOAT_EQ(ld.hatchRate, c.hatch);
    }
}

// The pool lists the digits of the row's flags from the last to the first, each times its style
// factor: 95463 starts with 3 for FISHY_EXPLODE_1 and ends with 9 for FLESHY_1. A kind whose
// weight falls to 0 keeps its place in the list.
TEST_F(LevelTableTest, MeleeStagesSpawnNoRangedKindsAndThePoolKeepsEveryKindInOrder) {
    LevelData& ld = Stage(5, 11);
    ASSERT_EQ(ld.styleMod, StyleMod::MELEE);
    ld.SetupLevel(10, false);
    EXPECT_EQ(ld.spawnRateRangedFish, 0);
    // 95463 under MELEE: 3 x 0.25, 6 x 0, 4, 5, 9 x 1.25.
    const std::vector<std::pair<Kind, float>> pool = {
        {Kind::FISHY_EXPLODE_1, 0.75f}, {Kind::FLESHY_RANGED_1, 0}, {Kind::VEGGY_1, 4}, {Kind::FISHY_1, 5},
        {Kind::FLESHY_1, 11.25f},
    };
    // Compares floats exactly, which works because 0.75 and 11.25 have exact binary forms.
    EXPECT_EQ(ld.enemyPool, pool);
    // Deriving again gives the same.
    ld.SetupLevel(10, false);
    // SetupLevel has to build the pool anew from the flags. Appending would give ten entries, and
    // scaling the old weights again would turn 11.25 into 14.0625.
    EXPECT_EQ(ld.enemyPool, pool);
}

// A score halfway between two multiples goes to the even one: 11250 / 500 = 22.5 becomes 22, so
// 11000, while 11750 / 500 = 23.5 becomes 24, so 12000. Rounding halves up would give 11500 for
// the first.
TEST(LevelDataTest, StarScoresRoundTiesToTheEvenMultiple) {
    struct Case {
        int score, step, expected;
    };
    const Case cases[] = {
        {11750, 500, 12000}, {11250, 500, 11000}, {4001, 250, 4000},
        {3125, 250, 3000},   {3375, 250, 3500},   {5335, 250, 5250},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelDataManager::RoundToStarStep(c.score, c.step), c.expected)
            << c.score << " / " << c.step;
}

TEST_F(LevelTableTest, EveryStageHasItsIndexARowAPoolAndRisingStars) {
    int commanders = 0;
    std::map<StyleMod, int> styles;
    for (int a = 0; a < LevelDataManager::AREA_COUNT; ++a) {
        // Stops before the inner loop indexes a row that is too short.
        ASSERT_EQ(ldm.levelDataList[a].size(), 20u);
        for (int s = 0; s < LevelDataManager::STAGE_COUNT; ++s) {
            LevelData& ld = ldm.levelDataList[a][s];
            SCOPED_TRACE(ld.index);
            // The index is built from one-based numbers: a = 2 and s = 5 give 100 x 3 + 5 + 1 =
            // 306.
            EXPECT_EQ(ld.index, 100 * (a + 1) + s + 1);
            EXPECT_GT(ld.maxBasicAmount, 0);
            commanders += ld.hasCommanderLoot ? 1 : 0;
            styles[ld.styleMod] += 1;
            ld.SetupLevel(s, false);
            const auto& st = ld.starCollectStoreRequirements;
            EXPECT_GT(st[0], 0) << "every pool has weight under its style";
            // Equal neighbours are allowed, since rounding can bring two close scores to the same
            // multiple.
            EXPECT_LE(st[0], st[1]);
            EXPECT_LE(st[1], st[2]);
        }
    }
    // These totals over the whole table catch a changed row that no other test names.
    EXPECT_EQ(commanders, 55);
    EXPECT_EQ(styles[StyleMod::EASY], 10);
    EXPECT_EQ(styles[StyleMod::FLESHY], 15);
    EXPECT_EQ(styles[StyleMod::ALERT], 14);
    EXPECT_EQ(styles[StyleMod::LESS_EXPLOSIVE], 2);
}

TEST_F(LevelTableTest, RowsAndCommanderMissionsAsTheTableGivesThem) {
    const LevelData& first = Stage(1, 1);
    EXPECT_EQ(first.poolFlags, 90000);
    EXPECT_EQ(first.scaleFlags, 450);
    EXPECT_EQ(first.simpleCommanderCount, 1);
    EXPECT_EQ(first.ufoCommanderCount, 0);
    EXPECT_FALSE(first.hasCommanderLoot);
    // The code's tens digit counts the saucers and its ones digit the simple commanders, so 31
    // means three and one.
    const LevelData& ufos = Stage(4, 20);  // commander code 31
    EXPECT_EQ(ufos.ufoCommanderCount, 3);
    EXPECT_EQ(ufos.simpleCommanderCount, 1);
    EXPECT_EQ(Stage(10, 12).poolFlags, 94122);
    EXPECT_EQ(Stage(10, 16).maxBasicAmount, 20);
    const LevelData& pods = Stage(10, 20);
    EXPECT_EQ(pods.commanderMissionType, Mission::DESTROY_HUMAN_SLAVERY_PODS);
    EXPECT_EQ(pods.commanderTargetValue, 20);
    EXPECT_EQ(pods.commanderLootType, LevelData::CommanderLootType::DIAMONDS);
    // With DIAMONDS the id works as an amount: the commander reward test in LootTest.cpp expects
    // 15 crystals for id 3, five for each.
    EXPECT_EQ(pods.commanderLootID, 5);
    EXPECT_EQ(Stage(3, 4).commanderMissionType, Mission::GUARD_RADIO_STATION);
    // No SetupLevel ran on this row, so these rates must already stand after Init.
    EXPECT_EQ(Stage(1, 1).spawnRateVeggy2, 50);
    EXPECT_EQ(Stage(1, 1).spawnRateRangedFish, 33);
}

// --- alien level and the arena ---

TEST(LevelDataManagerTest, BaseDifficultyInSinglePrecisionAndTheArena) {
    LevelDataManager ldm;
    ldm.Init();
    struct Case {
        int area, stage, arena, expected;
    };
    // The area 2 values fit 12 + 1.4 x (stage + 1) cut to a whole number: 13, 19 and 40 for stages
    // 0, 4 and 19. Doing the product in double would cut 6.99 to 6 and give 18 for stage 4. On
    // arena stage 20 the area has no effect on the level, and numbers out of range give 0.
    const Case cases[] = {
        {0, 0, 0, 1},    {0, 19, 0, 20},  {1, 0, 0, 6},    {1, 19, 0, 29},  {2, 0, 0, 13},
        {2, 4, 0, 19},  // 1.4f x 5 is 7 in single precision (6.99... in double)
        {2, 19, 0, 40},  {3, 0, 0, 22},   {3, 19, 0, 53},  {4, 0, 0, 33},   {4, 19, 0, 68},
        {5, 0, 0, 46},   {5, 19, 0, 85},  {6, 0, 0, 60},   {6, 19, 0, 104}, {7, 0, 0, 75},
        {7, 19, 0, 124}, {8, 0, 0, 91},   {8, 19, 0, 145}, {9, 0, 0, 110},  {9, 19, 0, 168},
        {3, 20, 0, 140}, {3, 20, 1, 145}, {0, 20, 7, 175}, {9, 20, 2, 150},  // 140 + 5 x arena
        {10, 0, 0, 0},   {-1, 5, 0, 0},   {0, -1, 0, 0},   {0, 21, 0, 0},   {3, 20, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ldm.GetBaseDifficulty(c.area, c.stage, c.arena), c.expected)
            << "area " << c.area << " stage " << c.stage << " arena " << c.arena;
    // Below the arena stage the arena number is ignored, so leaving it out or passing 9 makes no
    // difference.
    EXPECT_EQ(ldm.GetBaseDifficulty(4, 7), ldm.GetBaseDifficulty(4, 7, 9));
}

// The values are zero-based stages. The arena lookups below build on them: arena 2 gives 13, arena
// 3 gives 10, arena 15 gives 17 and arena 16 gives 14.
TEST(LevelDataManagerTest, ArenaMapIndexFollowsTheFormulaPastTwenty) {
    const int expected[23] = {12, 12, 13, 10, 7,  4,  18, 15, 12, 9,  14, 14,
                              9,  6,  3,  17, 14, 11, 8,  5,  16, 16, 5};
    for (int n = 0; n < 23; ++n)
        EXPECT_EQ(LevelDataManager::ConvertArenaStageToMapIndex(n), expected[n]) << n;
    // A negative arena number falls back to the stage of arena 0.
    EXPECT_EQ(LevelDataManager::ConvertArenaStageToMapIndex(-4), 12);
}

TEST_F(LevelTableTest, LookupsOutsideTheTableFindNothing) {
    EXPECT_EQ(ldm.GetLevelData(2, 5)->index, 306);
    EXPECT_EQ(ldm.GetLevelData(9, 19)->index, 1020);
    // The bad numbers are tried on ordinary and arena stages alike, as the two take different ways
    // to a row. Only the first entry names std::tuple; the others take their type from it.
    for (auto [area, stage, arena] : {std::tuple{-1, 0, 0},
                                      {10, 0, 0},
                                      {0, -1, 0},
                                      {-1, 20, 0},
                                      {10, 20, 0},
                                      {4, 21, 0},
                                      {4, 25, 2},
                                      {4, 20, -1}})
        EXPECT_EQ(ldm.GetLevelData(area, stage, arena), nullptr) << area << "/" << stage << "/" << arena;
    // A manager without Init has no rows, and both kinds of lookup must return null instead of
    // indexing into it.
    LevelDataManager empty;
    EXPECT_EQ(empty.GetLevelData(0, 0), nullptr);
    EXPECT_EQ(empty.GetLevelData(0, 20, 0), nullptr);
}

// Arenas 0 to 2 use the formula's stages 12, 12 and 13 as they are.
TEST_F(LevelTableTest, EarlyArenasPickTheirMapStageDirectly) {
    EXPECT_EQ(ldm.GetLevelData(4, 20, 0), At(4, 12));
    EXPECT_EQ(ldm.GetLevelData(4, 20, 1), At(4, 12));
    EXPECT_EQ(ldm.GetLevelData(4, 20, 2), At(4, 13));
}

TEST_F(LevelTableTest, FromTheFourthArenaARepeatedStyleMovesOneStageOn) {
    // Arena 3 plays on stage 10 of its area; arena 2 played on stage 13 of the area before.
    struct Case {
        StyleMod current, previous;
        int expectedStage;
    };
    // Only a repeat of NONE, EGGISH, FLESHY or ALERT moves the pick from stage 10 to 11. VEGGY and
    // MELEE may follow themselves, and two different styles stay on 10.
    const Case cases[] = {
        {StyleMod::NONE, StyleMod::NONE, 11},     {StyleMod::EGGISH, StyleMod::EGGISH, 11},
        {StyleMod::FLESHY, StyleMod::FLESHY, 11}, {StyleMod::ALERT, StyleMod::ALERT, 11},
        {StyleMod::VEGGY, StyleMod::VEGGY, 10},   {StyleMod::MELEE, StyleMod::MELEE, 10},
        {StyleMod::NONE, StyleMod::VEGGY, 10},    {StyleMod::FLESHY, StyleMod::ALERT, 10},
    };
    for (const Case& c : cases) {
        // Both styles are written in each round, so no case inherits a style from the one before.
        At(0, 10)->styleMod = c.current;
        At(9, 13)->styleMod = c.previous;  // area 0's previous area wraps round to area 9
        EXPECT_EQ(ldm.GetLevelData(0, 20, 3), At(0, c.expectedStage))
            << static_cast<int>(c.current) << "/" << static_cast<int>(c.previous);
    }
    // Stage 19 moves round to stage 0: arena 16 plays on stage 14, arena 15 on 17.
    At(2, 14)->styleMod = StyleMod::NONE;
    At(1, 17)->styleMod = StyleMod::NONE;
    // Both arenas have style NONE here, a repeat, so the pick moves from stage 14 to 15.
    EXPECT_EQ(ldm.GetLevelData(2, 20, 16), At(2, 15));
}

// Being a special mission is what brings the alert stage its extra star points, so the same row
// scores lower when it runs as the arena. Stage 19 is the last ordinary stage.
TEST(LevelDataTest, SpecialMissionStylesOnlyBelowTheArena) {
    LevelData ld;
    for (StyleMod sm : {StyleMod::EGGISH, StyleMod::VEGGY, StyleMod::FLESHY, StyleMod::ALERT}) {
        ld.styleMod = sm;
        EXPECT_TRUE(ld.IsSpecialMission(19));
        EXPECT_FALSE(ld.IsSpecialMission(LevelDataManager::ARENA_STAGE));
    }
    for (StyleMod sm : {StyleMod::NONE, StyleMod::MELEE, StyleMod::SHOOTY, StyleMod::EXPLOSIVE,
                        StyleMod::DIFFICULT, StyleMod::EASY, StyleMod::LESS_EXPLOSIVE}) {
        ld.styleMod = sm;
        EXPECT_FALSE(ld.IsSpecialMission(0)) << static_cast<int>(sm);
    }
}

}  // namespace
