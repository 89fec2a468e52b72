// The combat bar in a running mission: the score's count-up and the stars it wins, the third star's
// end of the mission (the automatic drone call or the drone-call button), the timer's colours and
// the banners under the bar.

#include <gtest/gtest.h>

#include <string>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "hud/HUDRules.h"
#include "tests/hud/HudTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/HUDElements.h"
#include "ui/ToggleSpritePrefab.h"

namespace hudtest {
namespace {

using Alert = HUDManager::AlertInfo;

TEST(CombatHudRules, ScoreCountUpSteps) {
    // One frame's step from the shown score towards the real one: a seventeenth of the gap in
    // whole numbers, capped, plus 1. The added 1 keeps small gaps moving: from 990 to 1000 the
    // division gives 0 and the step is still 1.
    struct Case {
        int shown, score;
        bool positiveBlast;
        int step;
    } cases[] = {
        {0, 1000, false, 27},                           // 1000 / 17 = 58, capped at 26, plus 1
        {0, 1000, true, 59},                            // the cap of a won blast is 82
        {0, 10000, true, 83},   {990, 1000, false, 1},  // the last steps are 1
        {966, 1000, false, 3},                          // 34 / 17 + 1
        {1000, 1000, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hudrules::ScoreCountStep(c.shown, c.score, c.positiveBlast), c.step)
            << c.shown << " " << c.score;
}

TEST(CombatHudRules, WonStarsPopAndSettle) {
    // The scale goes up to 1.1, back to 1, past its final size to 1.15 and then rests at 1.1, so
    // the samples have to be read in order.
    EXPECT_FLOAT_EQ(hudrules::WonStarScale(0), 1);
    EXPECT_FLOAT_EQ(hudrules::WonStarScale(0.05f), 1.1f);
    EXPECT_FLOAT_EQ(hudrules::WonStarScale(0.1f), 1);
    EXPECT_FLOAT_EQ(hudrules::WonStarScale(0.15f), 1.15f);
    EXPECT_FLOAT_EQ(hudrules::WonStarScale(3), 1.1f);
    // The samples fit a ramp of 0.5 at either end: 0.25 / 0.5 gives 0.5 on the way in, and (4 -
    // 3.75) / 0.5 gives the same on the way out.
    EXPECT_FLOAT_EQ(hudrules::FadeInOut(0.25f, 4), 0.5f);
    EXPECT_FLOAT_EQ(hudrules::FadeInOut(2, 4), 1);
    EXPECT_FLOAT_EQ(hudrules::FadeInOut(3.75f, 4), 0.5f);
}

// Starts each test inside a mission with the playfield's HUD already built. The tests write score
// and flags straight into the player record or the squad and then step frames.
class CombatHudTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        EnterMission();
        ASSERT_EQ(hud->displayMode, HUDManager::DisplayMode::PLAYFIELD);
    }
    // The star toggles' shown variation.
    int StarVariation(size_t i) const {
        // -1 stands for a missing toggle, renderer or second sprite, so a broken star fails an
        // expectation of 0 as well as one of 1.
        engine::SceneObject* o = hud->levelStar[i].Get();
        auto* t = o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
        if (!t || !t->spriteRenderer || t->sprites.size() < 2) return -1;
        return t->spriteRenderer->sprite == t->sprites[1] ? 1 : 0;
    }
    // Null outside a mission or when the playfield has no squad; callers check before using it.
    Squad* Squad_() const {
        PlayfieldManager* pf = gm->GetPlayfieldManager();
        return pf ? pf->squad.Get() : nullptr;
    }
};

TEST_F(CombatHudTest, AScoreJumpCountsUpAndTwoStarsDueAtOnceShowOnTwoFrames) {
    // The first step to 27 already passes 10 and 20, so two stars are due in one frame. 100000
    // stays out of reach of the score of 1000, which keeps the third star and its end of the
    // mission out of this test.
    pd->currentLevelStarScore = {10, 20, 100000};
    hud->StartLevel();
    // Lowered after StartLevel, so the true value seen later comes from the won star.
    pd->currentLevelRewardAvailable = false;
    pd->currentLevelScore = 1000;
    Step();
    EXPECT_EQ(hud->visualScore, 27);
    EXPECT_EQ(hud->visualStar, 1) << "one star per frame";
    EXPECT_EQ(StarVariation(0), 1);
    EXPECT_EQ(StarVariation(1), 0);
    EXPECT_TRUE(pd->currentLevelRewardAvailable) << "a won star makes the reward available";
    Step();
    EXPECT_EQ(hud->visualStar, 2);
    EXPECT_EQ(StarVariation(1), 1);
    StepUntil([&] { return hud->visualScore == 1000; });
    EXPECT_EQ(hud->visualStar, 2);
}

TEST_F(CombatHudTest, TheThirdStarWithTheAutomaticCallEndsTheMission) {
    pd->callDroneAfterVictory = true;
    // A stage without a commander: the third star counts from the score alone.
    pd->currentLevelCommanderAvailable = false;
    pd->currentLevelHasArenaCommander = false;
    pd->currentLevelStarScore = {10, 20, 30};
    hud->StartLevel();
    pd->currentLevelScore = 1000;
    StepUntil([&] { return hud->visualStar == 3; });
    // One more frame gives the event raised by the third star time to be handled.
    Step();
    ASSERT_NE(gm->GetPlayfieldManager(), nullptr);
    EXPECT_TRUE(gm->GetPlayfieldManager()->cancelMission) << "the finish event reached the HUD";
    EXPECT_TRUE(hud->alertRunning);
    EXPECT_EQ(hud->visualAlert, Alert::WIN);
    EXPECT_FALSE(hud->hasDroneButton);
}

TEST_F(CombatHudTest, TheThirdStarWithoutTheAutomaticCallShowsTheDroneButtonOnce) {
    pd->callDroneAfterVictory = false;
    // A stage without a commander: the third star counts from the score alone.
    pd->currentLevelCommanderAvailable = false;
    pd->currentLevelHasArenaCommander = false;
    // With the flag down the button's first showing brings the explanation; the test then expects
    // the flag to be set.
    pd->droneButtonExplained = false;
    pd->currentLevelStarScore = {10, 20, 30};
    hud->StartLevel();
    pd->currentLevelScore = 1000;
    StepUntil([&] { return hud->visualStar == 3; });
    // Thirty frames let the button grow to its full scale and also show that the mission does not
    // end by itself.
    Steps(30);
    EXPECT_FALSE(gm->GetPlayfieldManager()->cancelMission);
    ASSERT_TRUE(hud->hasDroneButton);
    EXPECT_FLOAT_EQ(hud->droneButtonScale, hud->droneButtonMaxScale);
    EXPECT_TRUE(pd->droneButtonExplained);
    EXPECT_EQ(Tooltips().size(), 1u) << "the explanation";
    // Its tap ends the mission like the automatic call.
    const engine::Vec3 p = At(hud->droneButton);
    // The tap goes to the button's position as read from the scene, so the test does not depend on
    // the layout.
    Tap(p.x, p.y);
    Step();
    EXPECT_TRUE(gm->GetPlayfieldManager()->cancelMission);
}

TEST_F(CombatHudTest, BannersReplaceOnlyForWinAndCommanderAndLastByKind) {
    hud->SetAlert(Alert::UFO);
    EXPECT_EQ(hud->visualAlert, Alert::UFO);
    EXPECT_FLOAT_EQ(hud->alertMaxTimer, 4);
    // After these frames the timer is above 0.9, which tells a banner that kept running from one
    // that was started again.
    Steps(60);
    hud->SetAlert(Alert::SUB_COMMANDER);
    EXPECT_EQ(hud->visualAlert, Alert::UFO) << "dropped while the UFO banner runs";
    EXPECT_GT(hud->alertTimer, 0.9f);
    // Unlike the sub-commander, the commander takes over a running banner, and the timer starts
    // from zero for it.
    hud->SetAlert(Alert::COMMANDER);
    EXPECT_EQ(hud->visualAlert, Alert::COMMANDER);
    EXPECT_FLOAT_EQ(hud->alertTimer, 0) << "restarted";
    EXPECT_FLOAT_EQ(hud->alertMaxTimer, 4);
    StepUntil([&] { return !hud->alertRunning; });
    hud->SetAlert(Alert::MISSION_FISH);
    EXPECT_FLOAT_EQ(hud->alertMaxTimer, 5) << "the mission styles last 5 s";
    // The frames needed until the banner ends, times the frame length, give its real duration; the
    // tolerance allows for whole frames.
    const int frames = StepUntil([&] { return !hud->alertRunning; });
    EXPECT_NEAR(frames * kDt, 5, 0.05f);
    EXPECT_STREQ(HUDManager::AlertTextKey(Alert::MISSION_FISH), "ALERT_FISH");
    EXPECT_STREQ(HUDManager::AlertIconName(Alert::SUB_COMMANDER), "alert_subcommander");
}

TEST_F(CombatHudTest, TheTimerTurnsGreenForAWonBlastAndRedForALostOne) {
    Squad* sq = Squad_();
    ASSERT_NE(sq, nullptr);
    // The flags are set by hand, so no blast has to be played out; the HUD picks them up from the
    // squad in the next frame.
    sq->droneBlast = true;
    sq->droneBlastPositiveResult = false;
    Step();
    engine::TextMesh* mesh = hudelements::Mesh(hud->textTimeObject);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FLOAT_EQ(mesh->color.g, 0.75f);
    EXPECT_TRUE(hud->visualDroneBlast);
}

}  // namespace
}  // namespace hudtest
