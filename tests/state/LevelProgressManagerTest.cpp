// Level progress: the unlock borders of areas and stage blocks, booking a mission's stars and
// score, the arena's advance, commander rewards, and the saved section with its checks.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "combat/playfield/LevelDataManager.h"
#include "core/GameManager.h"
#include "engine/data/Json.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"

namespace {

using LPM = LevelProgressManager;

// The player-record fields the booking reads and writes.
struct FakePlayer {
    // The booking and ArenaState::Of accept this struct in place of PlayerData, so the fields have
    // to keep the names and the types that code uses. A field the booking newly reads must be
    // added here too.
    int crystals = 0;
    int totalStarsCollected = 0;
    int arena = 0;
    int arenaCurrentStars = 0;
    int arenaCurrentArea = 0;
    int64_t arenaCommanderTime = 0;
    bool arenaCommander = false;
    bool arenaCommanderReady = false;
    int arenaTechRewardCollected = 0;
    int visualArenaCommanderCountdown = 0;
    int quickOfferArenaCount = 0;
    int currentLevelArena = 0;
    bool currentLevelHasArenaCommander = false;
    bool currentLevelCommanderDefeated = false;
};

constexpr int64_t kNow = 638'000'000'000'000'000;
constexpr int64_t kHourTicks = 3600 * PlayerData::TICKS_TO_SECOND;

// Without level definitions no commander rewards are counted, so each area starts with 0 of them
// and the tests see only stars, crystals and blocks.
LPM Fresh() {
    LPM lpm;
    lpm.Init(nullptr);
    return lpm;
}

// Area numbers and stage levels equal their positions, a rule that Validate enforces for loaded
// saves as well. Lookups outside the table give a null pointer, so callers have to check the
// result.
TEST(LevelProgressManagerTest, NewGameHasTenFreshAreasOfTwentyStages) {
    LPM lpm;
    lpm.Init();
    ASSERT_EQ(lpm.areas.size(), 10u);
    for (int a = 0; a < 10; ++a) {
        const LPM::LevelArea* la = lpm.GetLevelArea(a);
        ASSERT_NE(la, nullptr);
        EXPECT_EQ(la->area, a);
        EXPECT_EQ(la->stagesUnlocked, 5);
        EXPECT_EQ(la->starsCollected, 0);
        EXPECT_EQ(la->commanderLootsAvailable, 0);
        ASSERT_EQ(la->stages.size(), 20u);
        for (int s = 0; s < 20; ++s) EXPECT_EQ(lpm.GetLevelStage(a, s)->level, s);
    }
    EXPECT_EQ(lpm.GetLevelArea(-1), nullptr);
    EXPECT_EQ(lpm.GetLevelArea(10), nullptr);
    EXPECT_EQ(lpm.GetLevelStage(0, 20), nullptr) << "the arena has no stage record";
    EXPECT_EQ(lpm.GetLevelStage(0, -1), nullptr);
    EXPECT_TRUE(lpm.Validate());
}

// --- unlock borders ---

TEST(LevelProgressBordersTest, AreaBordersGrowAndLookupsClamp) {
    LPM lpm = Fresh();
    EXPECT_EQ(LPM::areaUnlockBorders.front(), 0) << "the first area is open from the start";
    for (int a = 0; a < 10; ++a) {
        EXPECT_EQ(lpm.areas[static_cast<size_t>(a)].GetAreaUnlockCondition(), LPM::areaUnlockBorders[a]);
        if (a > 0) {
            EXPECT_GT(LPM::areaUnlockBorders[a], LPM::areaUnlockBorders[a - 1]) << a;
        }
        // An area opens before the stars of all areas before it are used up.
        EXPECT_LE(LPM::areaUnlockBorders[a], a * LPM::MAX_AREA_STARS) << a;
    }
    // Areas outside the table take the nearest border: -3 is treated as area 0, which needs no
    // stars, and 12 as the last area, which needs 480.
    LPM::LevelArea outside;
    outside.area = -3;
    EXPECT_EQ(outside.GetAreaUnlockCondition(), 0);
    outside.area = 12;
    EXPECT_EQ(outside.GetAreaUnlockCondition(), 480);
}

// Three rules keep the table playable: a border is never out of reach, grows from block to block,
// and is not lower than the same block's border in the area before.
TEST(LevelProgressBordersTest, StageBlockBordersGrowWithinAndAcrossAreas) {
    LPM lpm = Fresh();
    for (int a = 0; a < 10; ++a) {
        const LPM::LevelArea& la = lpm.areas[static_cast<size_t>(a)];
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE("area " + std::to_string(a) + ", block " + std::to_string(b));
            const int border = la.GetStageBlockUnlockCondition(b);
            // For blocks 0, 1 and 2 the limits are 15, 30 and 45 stars, since 5, 10 and 15 stages
            // are open by then. A higher border could never be met and would lock the rest of the
            // area.
            EXPECT_EQ(border, LPM::stageBlockUnlockBorders[a][b]);
            // Reachable with three stars on each stage already open.
            EXPECT_LE(border, (5 + 5 * b) * LPM::MAX_STAGE_STARS);
            if (b > 0) {
                EXPECT_GT(border, la.GetStageBlockUnlockCondition(b - 1));
            }
            if (a > 0) {
                EXPECT_GE(border, LPM::stageBlockUnlockBorders[a - 1][b]);
            }
        }
        EXPECT_EQ(la.GetStageBlockUnlockCondition(-1), la.GetStageBlockUnlockCondition(0));
        EXPECT_EQ(la.GetStageBlockUnlockCondition(3), la.GetStageBlockUnlockCondition(2));
    }
    LPM::LevelArea outside;
    outside.area = 99;
    // Area 99 is clamped to the last one, whose middle block opens at 27 stars.
    EXPECT_EQ(outside.GetStageBlockUnlockCondition(1), 27);
}

// One call opens as many blocks as the stars allow, so 33 stars take 5 open stages straight to 20.
// It never closes any: 0 stars with 15 or 20 open changes nothing, and 60 stars do not go beyond
// 20.
TEST(LevelProgressBordersTest, StageBlocksOpenInTurnAndCascade) {
    // Area 0 opens its blocks at 10, 21 and 33 stars.
    const struct {
        int stars, before, after;
    } cases[] = {
        {9, 5, 5},    {10, 5, 10},  {20, 5, 10},  {21, 5, 15},  {33, 5, 20}, {60, 5, 20},
        {20, 10, 10}, {21, 10, 15}, {32, 15, 15}, {33, 15, 20}, {0, 20, 20}, {0, 15, 15},
    };
    for (const auto& c : cases) {
        LPM::LevelArea la;
        la.area = 0;
        la.starsCollected = c.stars;
        la.stagesUnlocked = c.before;
        la.UpdateStageUnlock();
        EXPECT_EQ(la.stagesUnlocked, c.after) << c.stars << " stars with " << c.before << " open";
    }
}

// --- ordinary stages ---

TEST(LevelProgressBookingTest, NewStarsPayCrystalsAndCount) {
    LPM lpm = Fresh();
    FakePlayer pd;
    LPM::MissionRewards r = lpm.UpdateAndGetRewards(3, 4, 2, 5000, pd, kNow);
    EXPECT_TRUE(r.booked);
    EXPECT_EQ(r.formerStars, 0);
    EXPECT_EQ(r.newStars, 2);
    EXPECT_EQ(r.crystals, 10);
    EXPECT_EQ(pd.crystals, 10);
    EXPECT_EQ(pd.totalStarsCollected, 2);
    EXPECT_EQ(lpm.GetLevelArea(3)->starsCollected, 2);
    EXPECT_EQ(lpm.GetLevelStage(3, 4)->starsCollected, 2);
    EXPECT_EQ(lpm.GetLevelStage(3, 4)->bestScore, 5000);

    // Held with 2, reaching 3: one more star, 5 crystals.
    r = lpm.UpdateAndGetRewards(3, 4, 3, 4500, pd, kNow);
    EXPECT_EQ(r.formerStars, 2);
    EXPECT_EQ(r.newStars, 1);
    EXPECT_EQ(pd.crystals, 15);
    EXPECT_EQ(pd.totalStarsCollected, 3);
    EXPECT_EQ(lpm.GetLevelArea(3)->starsCollected, 3);
    EXPECT_EQ(lpm.GetLevelStage(3, 4)->bestScore, 5000) << "the best score stays";

    // Reaching fewer stars gives nothing and keeps the best.
    r = lpm.UpdateAndGetRewards(3, 4, 1, 9000, pd, kNow);
    EXPECT_EQ(r.newStars, 0);
    EXPECT_EQ(r.crystals, 0);
    EXPECT_EQ(pd.crystals, 15);
    EXPECT_EQ(lpm.GetLevelStage(3, 4)->starsCollected, 3);
    EXPECT_EQ(lpm.GetLevelStage(3, 4)->bestScore, 9000);
    EXPECT_EQ(pd.totalStarsCollected, 3);
}

TEST(LevelProgressBookingTest, StarsOpenStageBlocks) {
    LPM lpm = Fresh();
    FakePlayer pd;
    // The area's stars are set directly to stand just below a border: 8 + 3 = 11 passes the 10 of
    // the first block.
    lpm.areas[0].starsCollected = 8;
    lpm.UpdateAndGetRewards(0, 0, 3, 8000, pd, kNow);
    EXPECT_EQ(lpm.areas[0].stagesUnlocked, 10);
    // From 32 the single new star reaches 33. With 10 stages open, that passes the borders at 21
    // and 33 in one booking.
    lpm.areas[0].starsCollected = 32;
    lpm.UpdateAndGetRewards(0, 1, 1, 4000, pd, kNow);
    EXPECT_EQ(lpm.areas[0].stagesUnlocked, 20) << "two blocks at once";
}

TEST(LevelProgressBookingTest, StarsAreClampedAndUnknownStagesBookNothing) {
    LPM lpm = Fresh();
    FakePlayer pd;
    // 7 stars are cut to 3 before they are stored or paid. Without this the saved stage would fail
    // its own check at the next load.
    const LPM::MissionRewards r = lpm.UpdateAndGetRewards(1, 1, 7, 100, pd, kNow);
    EXPECT_EQ(r.newStars, 3);
    EXPECT_EQ(lpm.GetLevelStage(1, 1)->starsCollected, 3);
    EXPECT_TRUE(lpm.Validate());

    const FakePlayer unchanged = pd;
    // Stage 21 is used for the upper end because 20 stands for the arena and would be booked
    // there.
    for (const auto& [area, stage] :
         {std::pair{-1, 0}, std::pair{10, 0}, std::pair{0, -1}, std::pair{0, 21}}) {
        const LPM::MissionRewards none = lpm.UpdateAndGetRewards(area, stage, 3, 100, pd, kNow);
        EXPECT_FALSE(none.booked) << area << "/" << stage;
        EXPECT_EQ(pd.crystals, unchanged.crystals);
        EXPECT_EQ(pd.totalStarsCollected, unchanged.totalStarsCollected);
    }
}

// --- the arena ---

class LevelProgressArenaTest : public ::testing::Test {
protected:
    // currentLevelArena equals arena, so the result counts for the arena now in play. The
    // commander time lies 10 hours back, which leaves room to see it being moved.
    void SetUp() override {
        lpm = Fresh();
        pd.arena = 4;
        pd.currentLevelArena = 4;
        pd.arenaCurrentArea = 6;
        pd.arenaCommanderTime = kNow - 10 * kHourTicks;
    }
    LPM::MissionRewards Book(int stars) {
        return lpm.UpdateAndGetRewards(pd.arenaCurrentArea, LevelDataManager::ARENA_STAGE, stars, 1, pd,
                                       kNow);
    }
    LPM lpm;
    FakePlayer pd;
};

// The arena is won only at three stars, and these may come over several runs. The second booking
// pays just the missing star, 5 crystals, so both together give 15, as much as three stars at
// once.
TEST_F(LevelProgressArenaTest, TwoStarsThenThreeWinTheArena) {
    LPM::MissionRewards r = Book(2);
    EXPECT_EQ(r.crystals, 10);
    EXPECT_FALSE(r.arenaWon);
    EXPECT_EQ(pd.arenaCurrentStars, 2);
    EXPECT_EQ(pd.arena, 4);

    r = Book(3);
    EXPECT_EQ(r.formerStars, 2);
    EXPECT_EQ(r.crystals, 5);
    EXPECT_TRUE(r.arenaWon);
    EXPECT_EQ(pd.crystals, 15);
    EXPECT_EQ(pd.arena, 5);
    EXPECT_EQ(pd.arenaCurrentStars, 0) << "the next arena starts at no stars";
    EXPECT_EQ(pd.arenaCurrentArea, 7);
    EXPECT_EQ(pd.quickOfferArenaCount, 1);
    // The start of the commander's wait is moved back by four hours, from 10 to 14 hours ago,
    // which shortens what is left of it.
    EXPECT_EQ(pd.arenaCommanderTime, kNow - 14 * kHourTicks) << "the commander comes four hours sooner";
    EXPECT_EQ(pd.totalStarsCollected, 0) << "arena stars are not campaign stars";
}

// Area 9 is the last of the ten, so the next one is 0 again. Three stars in a single run pay 3 * 5
// = 15.
TEST_F(LevelProgressArenaTest, WinningResetsTheTechRewardsAndWrapsTheArea) {
    pd.arenaCurrentArea = 9;
    pd.arenaTechRewardCollected = 3;
    Book(3);
    EXPECT_EQ(pd.arenaCurrentArea, 0);
    EXPECT_EQ(pd.arenaTechRewardCollected, 0);
    EXPECT_EQ(pd.crystals, 15);
}

TEST_F(LevelProgressArenaTest, FewerStarsKeepTheBest) {
    pd.arenaCurrentStars = 2;
    const LPM::MissionRewards r = Book(1);
    EXPECT_TRUE(r.booked);
    EXPECT_EQ(r.crystals, 0);
    EXPECT_EQ(pd.arenaCurrentStars, 2);
    // A run without any star must not wipe the best either.
    Book(0);
    EXPECT_EQ(pd.arenaCurrentStars, 2);
}

// The mission was played for arena 3 while the player is at 4, so it must not be booked again. The
// commander flags are all set, which shows that the mismatch alone is enough to hold back that
// reward too.
TEST_F(LevelProgressArenaTest, AnArenaNoLongerCurrentBooksNothing) {
    pd.currentLevelArena = 3;
    pd.arenaCommander = pd.currentLevelHasArenaCommander = pd.currentLevelCommanderDefeated = true;
    // An arena already passed counts as held with all 3 stars, so no new ones can be earned in it.
    EXPECT_EQ(lpm.GetPreviousStars(0, LevelDataManager::ARENA_STAGE, LPM::ArenaState::Of(pd)), 3);
    const FakePlayer before = pd;
    const LPM::MissionRewards r = Book(3);
    EXPECT_FALSE(r.booked);
    EXPECT_EQ(pd.crystals, 0);
    EXPECT_EQ(pd.arena, before.arena);
    EXPECT_EQ(pd.arenaCommanderTime, before.arenaCommanderTime);
    EXPECT_TRUE(pd.currentLevelHasArenaCommander);
}

TEST_F(LevelProgressArenaTest, BeatingTheArenaCommanderPaysAndRestartsItsClock) {
    pd.arenaCommander = true;
    pd.arenaCommanderReady = true;
    pd.currentLevelHasArenaCommander = true;
    pd.currentLevelCommanderDefeated = true;
    pd.arenaCurrentStars = 1;
    const LPM::MissionRewards r = Book(2);
    // 50 for the commander and 5 for the one new star, from 1 to 2.
    EXPECT_EQ(r.crystals, 50 + 5);
    EXPECT_EQ(pd.crystals, 55);
    EXPECT_FALSE(pd.arenaCommanderReady);
    EXPECT_FALSE(pd.currentLevelHasArenaCommander);
    // The wait starts anew at the time of the booking. The level's commander flag is cleared as
    // well, so the same victory cannot be paid a second time.
    EXPECT_EQ(pd.arenaCommanderTime, kNow);
    EXPECT_EQ(pd.visualArenaCommanderCountdown, static_cast<int>(GameManager::ARENA_COMMANDER_COOLDOWN));

    // Without the commander's clock running there is no commander reward.
    FakePlayer other;
    other.currentLevelHasArenaCommander = other.currentLevelCommanderDefeated = true;
    // With all three stars held there is nothing to pay for stars, so the 0 below speaks for the
    // commander reward alone. Its flag stays set because nothing was booked for it.
    other.arenaCurrentStars = 3;
    EXPECT_EQ(lpm.UpdateAndGetRewards(0, LevelDataManager::ARENA_STAGE, 3, 1, other, kNow).crystals, 0);
    EXPECT_TRUE(other.currentLevelHasArenaCommander);
}

// --- commander rewards ---

class LevelProgressCommanderTest : public ::testing::Test {
protected:
    // The order matters: the definitions are loaded, cut down to three known rewards, and only
    // then handed to Init, which counts them per area. Init before the changes would count the
    // table's own rewards.
    void SetUp() override {
        ldm.Init();
        // Only the three stages below carry a commander reward here.
        for (auto& area : ldm.levelDataList)
            for (auto& ld : area) ld.hasCommanderLoot = false;
        ldm.GetLevelData(2, 4, 0)->hasCommanderLoot = true;
        ldm.GetLevelData(2, 9, 0)->hasCommanderLoot = true;
        ldm.GetLevelData(5, 0, 0)->hasCommanderLoot = true;
        lpm.Init(&ldm);
    }
    LevelDataManager ldm;
    LPM lpm;
};

// The available count is the number of defined rewards in an area minus those won. It follows both
// directions, 2 to 1 to 0 and back to 1 when a reward is marked as not collected.
TEST_F(LevelProgressCommanderTest, CountsFollowTheDefinitionsAndTheWins) {
    EXPECT_EQ(lpm.GetLevelArea(2)->commanderLootsAvailable, 2);
    EXPECT_EQ(lpm.GetLevelArea(5)->commanderLootsAvailable, 1);
    EXPECT_EQ(lpm.GetLevelArea(0)->commanderLootsAvailable, 0);

    lpm.SetSpecialRewardCollected(2, 4, true, &ldm);
    EXPECT_TRUE(lpm.HasSpecialRewardCollected(2, 4));
    EXPECT_FALSE(lpm.HasSpecialRewardCollected(2, 9));
    EXPECT_FALSE(lpm.HasSpecialRewardCollected(2, 40));
    EXPECT_EQ(lpm.GetLevelArea(2)->commanderLootsAvailable, 1);

    // Complete: all 60 stars and no commander reward left.
    LPM::LevelArea& area = *lpm.GetLevelArea(2);
    area.starsCollected = 60;
    EXPECT_FALSE(area.IsCompleted());
    // Completion needs both conditions, so it is tested with each one missing: first the last
    // reward at 60 stars, then one star at 59 with no reward left.
    lpm.SetSpecialRewardCollected(2, 9, true, &ldm);
    EXPECT_TRUE(area.IsCompleted());
    area.starsCollected = 59;
    EXPECT_FALSE(area.IsCompleted());

    lpm.SetSpecialRewardCollected(2, 9, false, &ldm);
    EXPECT_EQ(area.commanderLootsAvailable, 1);
    lpm.SetSpecialRewardCollected(2, 25, true, &ldm);  // outside the table: ignored
    EXPECT_EQ(area.commanderLootsAvailable, 1);
}

// The stored counts of 17 and 0 are deliberately wrong and must be replaced. Area 2 has two
// defined rewards and one won, which leaves 1, and area 5 has one and none won.
TEST_F(LevelProgressCommanderTest, LoadingRecountsFromTheWonRewards) {
    lpm.areas[2].stages[9].specialRewardCollected = true;
    lpm.areas[2].commanderLootsAvailable = 17;
    lpm.areas[5].commanderLootsAvailable = 0;
    lpm.PostLoadGame(&ldm);
    EXPECT_EQ(lpm.areas[2].commanderLootsAvailable, 1);
    EXPECT_EQ(lpm.areas[5].commanderLootsAvailable, 1);
    EXPECT_TRUE(lpm.areas[2].stages[9].specialRewardCollected) << "kept: infinite commanders are off";
}

// --- saving ---

TEST(LevelProgressSaveTest, SavedFieldsInDeclarationOrder) {
    LPM lpm = Fresh();
    lpm.areas[0].stages[0].bestScore = 4100;
    const std::string text = engine::Json::ToText(lpm);
    const std::string area0 =
        R"({"areas":[{"area":0,"stages":[{"level":0,"starsCollected":0,"bestScore":4100,)"
        R"("specialRewardCollected":false,"started":false,"specialTechCollected":0},{"level":1,)";
    EXPECT_EQ(text.substr(0, area0.size()), area0);
    const std::string areaTail =
        R"(}],"starsCollected":0,"stagesUnlocked":5,"commanderLootsAvailable":0,"stageCompleteRewardCollected":false},)";
    EXPECT_NE(text.find(areaTail), std::string::npos);
}

// Fields the booking does not touch are set by hand, so that they differ from a new game and their
// loss would show. Comparing the two texts covers all saved fields at once.
TEST(LevelProgressSaveTest, SaveAndLoadKeepTheProgress) {
    LPM before = Fresh();
    FakePlayer pd;
    before.UpdateAndGetRewards(4, 7, 3, 7777, pd, kNow);
    before.areas[4].stages[7].started = true;
    before.areas[4].stages[7].specialTechCollected = 2;
    before.areas[1].stageCompleteRewardCollected = true;
    LPM after;
    std::string error;
    ASSERT_TRUE(engine::Json::FromText(engine::Json::ToText(before), after, &error)) << error;
    ASSERT_TRUE(after.Validate(&error)) << error;
    after.PostLoadGame(nullptr);
    EXPECT_EQ(engine::Json::ToText(after), engine::Json::ToText(before));
}

// Each row spoils one thing in a good record and expects the error to name the place. The values
// lie just outside the limits: 4 stars for a stage, 61 for an area, 21 commander rewards. For
// stagesUnlocked 0 and 25 are out of range, and 7 is refused because stages open in blocks of
// five.
TEST(LevelProgressSaveTest, DamagedProgressFailsTheCheck) {
    const struct {
        const char* rule;
        std::function<void(LPM&)> damage;
    } cases[] = {
        {"areas holds 9", [](LPM& l) { l.areas.pop_back(); }},
        {"areas holds 0", [](LPM& l) { l.areas.clear(); }},
        {"areas[3].area", [](LPM& l) { l.areas[3].area = 4; }},
        {"areas[2].stages holds 19", [](LPM& l) { l.areas[2].stages.pop_back(); }},
        {"areas[2].stages holds 21", [](LPM& l) { l.areas[2].stages.emplace_back().level = 20; }},
        {"areas[0].stages[5].level", [](LPM& l) { l.areas[0].stages[5].level = 6; }},
        {"areas[0].stages[5].starsCollected", [](LPM& l) { l.areas[0].stages[5].starsCollected = 4; }},
        {"areas[0].stages[5].starsCollected", [](LPM& l) { l.areas[0].stages[5].starsCollected = -1; }},
        {"areas[9].stages[19].bestScore", [](LPM& l) { l.areas[9].stages[19].bestScore = -5; }},
        {"areas[9].stages[0].specialTechCollected",
         [](LPM& l) { l.areas[9].stages[0].specialTechCollected = -1; }},
        {"areas[1].starsCollected", [](LPM& l) { l.areas[1].starsCollected = 61; }},
        {"areas[1].starsCollected", [](LPM& l) { l.areas[1].starsCollected = -1; }},
        {"areas[1].stagesUnlocked", [](LPM& l) { l.areas[1].stagesUnlocked = 7; }},
        {"areas[1].stagesUnlocked", [](LPM& l) { l.areas[1].stagesUnlocked = 0; }},
        {"areas[1].stagesUnlocked", [](LPM& l) { l.areas[1].stagesUnlocked = 25; }},
        {"areas[1].commanderLootsAvailable", [](LPM& l) { l.areas[1].commanderLootsAvailable = 21; }},
    };
    for (const auto& c : cases) {
        LPM lpm = Fresh();
        c.damage(lpm);
        std::string error;
        EXPECT_FALSE(lpm.Validate(&error)) << c.rule;
        // Looking for the path in the error makes sure that the check failed for the damage of
        // this row and not for some other reason.
        EXPECT_NE(error.find(c.rule), std::string::npos) << "wanted " << c.rule << ", got " << error;
    }
}

// A text for a number and an object for a list are stopped by the read itself, before Validate has
// anything to look at.
TEST(LevelProgressSaveTest, AWrongTypeFailsTheRead) {
    LPM lpm;
    EXPECT_FALSE(engine::Json::FromText(R"({"areas":[{"area":"zero"}]})", lpm));
    EXPECT_FALSE(engine::Json::FromText(R"({"areas":{"area":0}})", lpm));
}

}  // namespace
