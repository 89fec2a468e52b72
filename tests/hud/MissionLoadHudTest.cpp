// The combat bar while the next mission loads after a restart. A program started again has a HUD
// that has counted nothing, while the player record keeps the last mission's score and thresholds
// until the new mission is prepared at the end of its load: the bar built for the new mission
// must neither count that score nor win its stars (with their sounds, the mission's reward and the
// automatic drone call) under the loading screen, and its mission steps start from zero when the
// mission begins.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "combat/playfield/PlayfieldManager.h"
#include "core/SoundManager.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/CloudService.h"
#include "hud/HUDElements.h"
#include "hud/HUDRules.h"
#include "hud/LevelResultScreen.h"
#include "tests/hud/HudTestSupport.h"
#include "ui/ToggleSpritePrefab.h"

namespace hudtest {
namespace {

using ET = GameEventManager::EventType;
using SFX = SoundManager::SFX;

class MissionLoadHudTest : public HudTest {
protected:
    // The stars of the combat bar that show the won picture.
    int WonStarsShown() const {
        int n = 0;
        for (const engine::ObjectHandle& h : hud->levelStar) {
            const engine::SceneObject* o = h.Get();
            const auto* t = o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
            if (t && t->spriteRenderer && t->sprites.size() > 1 && t->spriteRenderer->sprite == t->sprites[1])
                ++n;
        }
        return n;
    }
    // Whether a star's sound started in this frame: the time since an effect last started drops
    // back to zero when it starts again.
    bool StarSoundIn(const std::function<void()>& frame) {
        SoundManager* sm = gm->GetSoundManager();
        auto since = [sm](SFX sfx) { return sm->sfxLastPlayTime[static_cast<size_t>(sfx)]; };
        const float collected = since(SFX::STAR_COLLECTED), complete = since(SFX::STAR_COMPLETE);
        frame();
        return since(SFX::STAR_COLLECTED) < collected || since(SFX::STAR_COMPLETE) < complete;
    }
    // The program leaves as the platform has it leave (the autosave on going to the background)
    // and is started again on the same data folder.
    void Restart() {
        gm->OnApplicationPause(true);
        engine::CloudService::Get().ResetSession();
        engine::MainThreadQueue::Instance().RunPending();
        engine::Scene::Get().Clear();
        engine::Input::Get().Reset();
        gm = Start();
        ASSERT_NE(gm, nullptr);
        StepUntil([this] { return !gm->isLoading; });
        Step();
        hud = gm->GetHUDManager();
        pd = gm->GetPlayerData();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(pd, nullptr);
    }
};

TEST_F(MissionLoadHudTest, TheLastMissionsStarsAreNotWonAgainWhileTheNextMissionLoads) {
    // The first stage won with three stars: the automatic drone call ends it, and its rewards are
    // collected on the result screen.
    ASSERT_TRUE(pd->callDroneAfterVictory) << "a new game calls the drone after a victory";
    gm->StartLevel(0, 0);
    RunLoading(gm);
    WaitForLanding();
    pd->currentLevelScore = pd->currentLevelStarScore[2];
    StepUntil([this] { return gm->showLevelResultScreen; }, 1200);
    ASSERT_TRUE(pd->currentLevelRewardAvailable);
    GameEventManager::instance->SendEvent(ET::GAME_EVENT_FINISH_LEVEL_RESULT_SCREEN,
                                          static_cast<int>(LevelResultScreen::ResultMode::LEVEL));
    StepUntil([this] { return !gm->showLevelResultScreen; });
    ASSERT_FALSE(pd->currentLevelRewardAvailable);
    // The drone's blast turned the time left into score as well.
    const int lastScore = pd->currentLevelScore;
    ASSERT_GE(lastScore, pd->currentLevelStarScore[2]);

    // After a restart the HUD has counted nothing, and the record still holds that score.
    Restart();
    ASSERT_EQ(pd->currentLevelScore, lastScore);
    ASSERT_EQ(hud->visualScore, 0);

    // The next stage's load: the bar is built for the mission on the way, and nothing of the last
    // one is counted, won or sounded under the loading screen.
    gm->StartLevel(0, 1);
    int frames = 0, playfieldFrames = 0, starSounds = 0, starsWon = 0, starsShown = 0;
    bool reward = false;
    while (gm->isLoading && frames < 3000) {
        starSounds += StarSoundIn([this] { Step(); }) ? 1 : 0;
        ++frames;
        if (hud->displayMode != HUDManager::DisplayMode::PLAYFIELD || !gm->isLoading) continue;
        ++playfieldFrames;
        starsWon = std::max(starsWon, hud->visualStar);
        starsShown = std::max(starsShown, WonStarsShown());
        reward = reward || pd->currentLevelRewardAvailable;
    }
    ASSERT_FALSE(gm->isLoading);
    EXPECT_GT(playfieldFrames, 60) << "the bar stood built under the loading screen";
    EXPECT_EQ(starSounds, 0);
    EXPECT_EQ(starsWon, 0);
    EXPECT_EQ(starsShown, 0);
    EXPECT_FALSE(reward);

    // The mission begins from zero, and stays in play: no star sound, no star, no drone call.
    EXPECT_EQ(hud->visualScore, 0);
    EXPECT_EQ(hud->visualStar, 0);
    ASSERT_NE(hudelements::Mesh(hud->textScoreObject), nullptr);
    EXPECT_EQ(hudelements::Mesh(hud->textScoreObject)->text, "0");
    for (int i = 0; i < 120; ++i) starSounds += StarSoundIn([this] { Step(); }) ? 1 : 0;
    EXPECT_EQ(starSounds, 0);
    EXPECT_EQ(hud->visualStar, 0);
    EXPECT_EQ(WonStarsShown(), 0);
    EXPECT_FALSE(pd->currentLevelRewardAvailable);
    ASSERT_NE(gm->GetPlayfieldManager(), nullptr);
    EXPECT_FALSE(gm->GetPlayfieldManager()->cancelMission) << "the mission was ended";

    // From here the bar counts the new mission's own score, from zero, and wins its first star
    // with the star's sound.
    pd->currentLevelScore = pd->currentLevelStarScore[0];
    Step();
    EXPECT_EQ(hud->visualScore, hudrules::ScoreCountStep(0, pd->currentLevelScore, false));
    bool sounded = false;
    for (int i = 0; i < 600 && hud->visualStar == 0; ++i)
        sounded = StarSoundIn([this] { Step(); }) || sounded;
    EXPECT_EQ(hud->visualStar, 1);
    EXPECT_TRUE(sounded);
}

}  // namespace
}  // namespace hudtest
