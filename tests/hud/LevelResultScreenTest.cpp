// The level result screen over the world map: its rows of boxes, headline, stars with their
// crystals, the commander box, the continue button's payout and the screen's closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "hud/CrystalSpawn.h"
#include "hud/LevelResultScreen.h"
#include "state/LevelProgressManager.h"
#include "state/LootStorage.h"
#include "tests/hud/HudTestSupport.h"

namespace hudtest {
namespace {

using RM = LevelResultScreen::ResultMode;
using LT = LootData::LootType;

TEST(LevelResultRules, BoxesAreSpreadOverOneToThreeRows) {
    // The earlier rows take the rounded-up share and the last one takes what is left: 22 boxes
    // over three rows give 8, 8 and 6. The cases sit on both sides of each change: 4 boxes still
    // fit one row and 5 open a second, 14 still fit two and 15 open a third.
    struct Case {
        int boxes;
        std::vector<int> rows;
    } cases[] = {{0, {}},     {1, {1}},     {4, {4}},        {5, {3, 2}},
                 {8, {4, 4}}, {14, {7, 7}}, {15, {5, 5, 5}}, {22, {8, 8, 6}}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelResultScreen::RowCounts(c.boxes), c.rows) << c.boxes << " boxes";
}

TEST(LevelResultRules, HeadlinesAndClosingDelays) {
    // The last two arguments are the stars won now and the stars held before. Three in either one
    // gives the complete headline, while 2 and 2 gives only the finished one. The harvest's
    // headline stays the same even with 3 and 3.
    EXPECT_EQ(LevelResultScreen::HeadlineKey(RM::LEVEL, 3, 0), "MISSION_COMPLETE");
    EXPECT_EQ(LevelResultScreen::HeadlineKey(RM::LEVEL, 1, 3), "MISSION_COMPLETE") << "three stars before";
    EXPECT_EQ(LevelResultScreen::HeadlineKey(RM::LEVEL, 2, 2), "MISSION_FINISHED");
    EXPECT_EQ(LevelResultScreen::HeadlineKey(RM::DRONE, 3, 3), "WELCOME_BACK");
    // The wait grows with the flags that are set: 0.25 s with none, then 0.5 s, 0.25 s and 0.5 s
    // more as each is added in turn.
    EXPECT_FLOAT_EQ(LevelResultScreen::ClosingDelay(false, false, false), 0.25f);
    EXPECT_FLOAT_EQ(LevelResultScreen::ClosingDelay(true, false, false), 0.75f);
    EXPECT_FLOAT_EQ(LevelResultScreen::ClosingDelay(true, true, false), 1);
    EXPECT_FLOAT_EQ(LevelResultScreen::ClosingDelay(true, true, true), 1.5f);
}

class ResultScreenTest : public HudTest {
protected:
    // Gives null when the screen was not made or is already waiting to be destroyed, so callers
    // check the result before they read from it.
    LevelResultScreen* Screen() const {
        engine::SceneObject* o = gm->levelResultScreen.Get();
        return o && !o->IsDestroyPending() ? o->GetComponent<LevelResultScreen>() : nullptr;
    }
    // The mission's record as the drone's end leaves it on stage 1 of area 1.
    void MissionDone(int score, std::vector<LootStorage> storage) {
        pd->currentLevelArea = 0;
        pd->currentLevelStage = 0;
        // With these thresholds a score of 150 is worth one star and 300 is worth three.
        pd->currentLevelStarScore = {100, 200, 300};
        pd->currentLevelScore = score;
        pd->levelStorage = std::move(storage);
        // This only fills in the record and does not open the screen, so callers step a few frames
        // before they ask for Screen().
        pd->currentLevelRewardAvailable = true;
    }
    // The continue button, pressed as a player would.
    void Continue() {
        LevelResultScreen* s = Screen();
        // A failed ASSERT leaves only this helper, and the calling test runs on without a tap.
        ASSERT_NE(s, nullptr);
        const engine::Vec3 p = At(s->continueButton);
        Tap(p.x + 40, p.y + 40);
    }
    static int CrystalSpawns() {
        int n = 0;
        // Only root objects are looked at, and those about to be destroyed are left out, so the
        // count must be taken while the crystals are still flying.
        for (engine::SceneObject* root : engine::Scene::Get().Roots())
            if (root->GetComponent<CrystalSpawn>() && !root->IsDestroyPending()) ++n;
        return n;
    }
};

TEST_F(ResultScreenTest, AMissionShowsItsStarsLootAndCrystalsAndPaysOnceOnContinue) {
    // Stores one star and a score of 150 for this stage first, so the mission below wins only two
    // new stars. The crystal balance is read afterwards, which keeps anything paid here out of the
    // later sums.
    gm->levelProgressManager->UpdateAndGetRewards(0, 0, 1, 150, *pd, 0);
    const int crystalsBefore = pd->crystals;
    const int played = pd->missionsPlayed, completed = pd->missionsCompleted;
    MissionDone(300, {LootStorage(LT::FLESH_1, 3), LootStorage(LT::FISH_1, 2), LootStorage(LT::FLESH_1, 1)});
    pd->currentLevelCrystalsCollected = 4;
    Steps(3);
    LevelResultScreen* s = Screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->starsCollected, 3);
    EXPECT_EQ(s->previousStarsCollected, 1);
    // The two flesh stacks stand together, then the fish, then the crystal box.
    ASSERT_EQ(s->lootStorage.size(), 4u);
    // The second flesh stack was last in the record and now follows the first. Stacks of one type
    // are moved together but not merged, so three stacks and the crystal box make four entries.
    EXPECT_EQ(s->lootStorage[1].lootType, LT::FLESH_1);
    EXPECT_EQ(s->lootStorage[2].lootType, LT::FISH_1);
    EXPECT_EQ(s->lootStorage[3].lootType, LT::CRYSTAL);
    EXPECT_EQ(s->lootStorage[3].amount, 4);
    EXPECT_EQ(s->lootBoxRowCount, std::vector<int>({4}));
    // A check mark under the star held before, crystals under the two new ones.
    EXPECT_TRUE(s->starRewardCollectedIcon[0].IsValid());
    EXPECT_FALSE(s->starRewardIcon[0].IsValid());
    EXPECT_TRUE(s->starRewardIcon[1].IsValid());
    EXPECT_TRUE(s->starRewardIcon[2].IsValid());

    Steps(120);  // faded in, boxes and stars popped in
    EXPECT_FLOAT_EQ(s->statusValue, 1);
    Continue();
    Continue();  // a second tap while it closes pays nothing more
    EXPECT_TRUE(s->closing);
    // The 4 collected crystals plus the bonus for the second and third star; the star held before
    // pays nothing again.
    EXPECT_FLOAT_EQ(pd->crystals, crystalsBefore + 4 + 2 * LevelProgressManager::STAR_CRYSTAL_BONUS);
    EXPECT_FALSE(pd->currentLevelRewardAvailable);
    EXPECT_EQ(CrystalSpawns(), 3) << "two star rewards and the crystal box";
    EXPECT_EQ(gm->levelProgressManager->GetPreviousStars(0, 0, LevelProgressManager::ArenaState::Of(*pd)), 3);

    // The closing waits 1 s for the crystals, then fades out in 1 s.
    const int frames = StepUntil([&] { return !gm->showLevelResultScreen; });
    EXPECT_NEAR(frames * kDt, 2, 0.1f);
    EXPECT_EQ(pd->missionsPlayed, played + 1);
    EXPECT_EQ(pd->missionsCompleted, completed + 1);
    // The balance is the same as right after the tap: the payout happens on continue, and the
    // crystals flying out add nothing to it.
    EXPECT_EQ(pd->crystals, crystalsBefore + 4 + 2 * LevelProgressManager::STAR_CRYSTAL_BONUS);
}

TEST_F(ResultScreenTest, WithoutLootTheFrameIsFiveBoxesWideAndContinueWorks) {
    // The star was won before, so that no crystals fly out.
    gm->levelProgressManager->UpdateAndGetRewards(0, 0, 1, 150, *pd, 0);
    // 150 points reach one star, the number already held, so there is no new star to reward.
    MissionDone(150, {});
    Steps(3);
    LevelResultScreen* s = Screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lootBoxCount, 0);
    EXPECT_EQ(s->minBoxItemCount, 5);
    // Five boxes of 184 make 920, less 4 at each of the four joins, plus 16 at either side: 920 -
    // 16 + 32 = 936.
    EXPECT_FLOAT_EQ(s->minBoxWidth, 184 * 5 - 4 * 4 + 2 * 16);
    Steps(60);
    Continue();
    const int frames = StepUntil([&] { return !gm->showLevelResultScreen; });
    EXPECT_NEAR(frames * kDt, 1.25f, 0.1f) << "no fly-outs: 0.25 s, then the fade-out";
}

TEST_F(ResultScreenTest, ACommanderDiamondRewardTakesTheCollectedCrystals) {
    LevelDataManager::LevelData* ld = gm->levelDataManager->GetLevelData(0, 0);
    ASSERT_NE(ld, nullptr);
    // The stage's own data is changed before the screen is made, because the reward's type and ID
    // are taken from it.
    ld->commanderLootType = LevelDataManager::LevelData::CommanderLootType::DIAMONDS;
    ld->commanderLootID = 2;
    MissionDone(150, {LootStorage(LT::FLESH_1, 1)});
    pd->currentLevelCommanderDefeated = true;
    pd->currentLevelCrystalsCollected = 7;
    Steps(3);
    LevelResultScreen* s = Screen();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->hasCrystalLoot) << "no crystal box of its own";
    ASSERT_EQ(s->lootStorage.size(), 2u);
    EXPECT_EQ(s->lootStorage[1].lootType, LT::COMMANDER_REWARD_CRYSTALS);
    // The reward's 100 crystals and the 7 collected share one box, 107 in all.
    EXPECT_EQ(s->lootStorage[1].amount, 100 + 7);
    EXPECT_TRUE(s->hasCommanderCrystalReward);
    EXPECT_EQ(s->commanderCrystalRewardCount, 107);
}

TEST_F(ResultScreenTest, TheHarvestScreenShowsAndPaysOnlyTheHarvestAndCountsNoMission) {
    const int played = pd->missionsPlayed, completed = pd->missionsCompleted;
    // A mission's leftovers stay out of the harvest's screen.
    pd->currentLevelStarScore = {100, 200, 300};
    // This score would be worth three stars, and the crystals and tech below differ from the
    // harvest's amounts, so a leftover that slipped in would show in the checks.
    pd->currentLevelScore = 300;
    pd->currentLevelCrystalsCollected = 9;
    pd->currentLevelTechCollected = 2;
    pd->offlineHarvestStorage = {LootStorage(LT::FISH_1, 5)};
    pd->offlineHarvestCrystalLoot = 3;
    pd->offlineHarvestTechLoot = 1;
    pd->offlineHarvestAvailable = true;
    const int crystalsBefore = pd->crystals;
    Steps(3);
    LevelResultScreen* s = Screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->resultMode, RM::DRONE);
    EXPECT_EQ(s->starsCollected, 0) << "no stars on the harvest";
    ASSERT_EQ(s->lootStorage.size(), 3u);
    EXPECT_EQ(s->lootStorage[1].lootType, LT::CRYSTAL);
    // 3 is the harvest's amount, not the mission's 9; likewise the tech below is 1 and not 2.
    EXPECT_EQ(s->lootStorage[1].amount, 3);
    EXPECT_EQ(s->lootStorage[2].lootType, LT::ALIEN_TECH);
    EXPECT_EQ(s->lootStorage[2].amount, 1);
    EXPECT_FALSE(s->starIcon[0].IsValid());
    Steps(60);
    Continue();
    Step();  // the button's event is delivered in the next frame
    EXPECT_TRUE(s->closing);
    // Only the harvest's 3 crystals are paid, with no star bonus and none of the mission's 9.
    EXPECT_EQ(pd->crystals, crystalsBefore + 3);
    StepUntil([&] { return !gm->showLevelResultScreen; });
    EXPECT_EQ(pd->missionsPlayed, played);
    EXPECT_EQ(pd->missionsCompleted, completed);
    EXPECT_FALSE(pd->offlineHarvestAvailable);
}

}  // namespace
}  // namespace hudtest
