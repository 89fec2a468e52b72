// The main loop: the order of its work, the back key, the pause and focus notices, the cloud
// backup check and the upload notice.

#include <cmath>
#include <limits>

#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "hud/InfoTouchText.h"
#include "hud/LevelResultScreen.h"
#include "state/PlayerData.h"
#include "state/ServerConfig.h"
#include "tests/core/GameTestSupport.h"

using gametest::EventRecorder;
using gametest::GameTest;
using ET = GameEventManager::EventType;
using ICM = InputControlManager;
using engine::Scene;

namespace {

// Checks the flag, then the handle, then the component, so the object is not touched unless it is
// alive. A flag without a screen behind it counts as not shown.
bool ShownResultIs(const GameManager* gm, LevelResultScreen::ResultMode rm) {
    if (!gm->showLevelResultScreen || !gm->levelResultScreen.IsValid()) return false;
    const auto* screen = gm->levelResultScreen->GetComponent<LevelResultScreen>();
    return screen && screen->resultMode == rm;
}

}  // namespace

// Uses the dog's cooldown as a clock for mission time: it stands still while one of the three
// screens is open and otherwise falls by at most 0.05 s a frame.
TEST_F(GameTest, MissionStandsStillBehindConfirmHintAndSettingsAndTakesAtMostATwentiethSecond) {
    GameManager* gm = StartToMission();
    ASSERT_NE(gm, nullptr);
    PlayerData* pd = gm->GetPlayerData();
    // Pointers to members let one loop body raise and lower a different flag in each round.
    bool GameManager::*const screens[] = {&GameManager::showMenuConfirm, &GameManager::showMenuHint,
                                          &GameManager::showMenuConfig};
    for (bool GameManager::*flag : screens) {
        // Set afresh in each round, because the second half of the round lets it run down.
        pd->dogCooldownTime = 10;
        gm->*flag = true;
        Step(0.2f);
        EXPECT_FLOAT_EQ(pd->dogCooldownTime, 10) << "the mission stands still";
        gm->*flag = false;
        // With the flag lowered, a frame of 0.2 s is cut to 0.05 s, so 10 becomes 9.95 and not
        // 9.8.
        Step(0.2f);
        EXPECT_FLOAT_EQ(pd->dogCooldownTime, 9.95f) << "a long frame moves the mission by 0.05 s";
    }
}

// The counterpart to the mission's limit: on the world map the same 0.2 s frame counts in full,
// and 10 falls to 9.8.
TEST_F(GameTest, WorldMapFrameUsesTheWholeFrameTime) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    gm->GetPlayerData()->dogCooldownTime = 10;
    Step(0.2f);
    EXPECT_FLOAT_EQ(gm->GetPlayerData()->dogCooldownTime, 9.8f);
}

// Makes all three rewards due at once and then steps frame by frame, lowering one flag at a time,
// so that each check isolates one reason for holding the cash back.
TEST_F(GameTest, AfterALoadingTheHarvestComesFirstThenTheMissionRewardThenTheCash) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    PlayerData* pd = gm->GetPlayerData();
    pd->offlineHarvestAvailable = true;
    pd->currentLevelRewardAvailable = true;
    pd->cashFromOfflineSimulation = 500;
    // A backup restore rebuilds the world map: a loading that ends on it.
    gm->triggerLoadSaveGameSlot = SaveGame::AUTOSAVE_BACKUP_FIREBASE;
    gm->triggerLoadSaveGame = true;
    Step();
    // Returns in the very frame in which isLoading falls, which is what the next check is about; a
    // further Step here would already open the harvest.
    StepUntil([gm] { return !gm->isLoading; });
    EXPECT_FALSE(gm->showLevelResultScreen) << "nothing opens in the frame the loading ended";
    EXPECT_FALSE(gm->firstLoop);

    // The mission reward is due as well, so DRONE appearing here settles which of the two goes
    // first.
    Step();
    EXPECT_TRUE(ShownResultIs(gm, LevelResultScreen::ResultMode::DRONE));
    // The screen books the harvest and closes.
    pd->offlineHarvestAvailable = false;
    gm->showLevelResultScreen = false;
    Step();
    EXPECT_TRUE(ShownResultIs(gm, LevelResultScreen::ResultMode::LEVEL));
    EXPECT_EQ(pd->cash, 0) << "no payout while a result screen is pending";
    // Nothing is pending any more but the screen is still up, so in the next frame the shown flag
    // alone holds the cash back.
    pd->currentLevelRewardAvailable = false;
    Step();
    EXPECT_EQ(pd->cash, 0) << "not while the result screen is shown";
    gm->showLevelResultScreen = false;
    Step();
    // The payout moves the amount: cash goes from 0 to 500 and the source drops to 0, so it cannot
    // be paid a second time.
    EXPECT_EQ(pd->cash, 500);
    EXPECT_EQ(pd->cashFromOfflineSimulation, 0);
}

// A harvest that is due serves as the probe: it stays closed behind either dialog and opens in the
// first frame without one, so it is delayed and not dropped.
TEST_F(GameTest, NothingOpensWhileTheSettingsOrAConfirmDialogIsOpen) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    gm->GetPlayerData()->offlineHarvestAvailable = true;
    for (bool GameManager::*flag : {&GameManager::showMenuConfig, &GameManager::showMenuConfirm}) {
        gm->*flag = true;
        Step();
        EXPECT_FALSE(gm->showLevelResultScreen);
        gm->*flag = false;
    }
    Step();
    EXPECT_TRUE(gm->showLevelResultScreen);
}

// Both the delay of 0.5 s and the frame time of 0.125 s are exact in binary, so the countdown
// reaches 0 after exactly four frames without any rounding.
TEST_F(GameTest, RatingPromptWaitsForItsDelay) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    gm->triggerShowMenuRateMe = true;
    gm->triggerShowMenuRateMeDelay = 0.5f;
    const int n = StepUntil([gm] { return gm->showMenuConfirm; }, 100, 0.125f);
    EXPECT_EQ(n, 5) << "four frames count the delay down, the fifth opens the prompt";
    // The request is used up when the prompt opens, so the prompt does not come back by itself.
    EXPECT_FALSE(gm->triggerShowMenuRateMe);
    EXPECT_TRUE(gm->menuConfirm.IsValid());
}

// The comparison is a static function, so a plain table without a running game is enough. Restarts
// decide first, stars only when restarts are equal, and the save time only when both are; a full
// tie is not newer.
TEST(GameManagerCloud, BackupIsNewerByRestartsThenStarsThenSaveTime) {
    struct Case {
        // The backup's restarts, stars and save time, in the order in which they are compared; the
        // local game's three values follow.
        int64_t sgr, sgs, sgd;
        int restarts, stars;
        int64_t saveTime;
        bool newer;
    };
    const Case cases[] = {
        {2, 10, 900, 2, 12, 100, false},  // fewer stars: no offer, whatever the time
        {3, 0, 0, 2, 50, 100, true},      // more restarts win over stars
        {1, 99, 999, 2, 0, 0, false},     // fewer restarts lose
        {2, 13, 0, 2, 12, 100, true},     // same restarts, more stars
        {2, 12, 101, 2, 12, 100, true},   // same both, saved later
        {2, 12, 100, 2, 12, 100, false},  // the same game
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::IsCloudBackupNewer(c.sgr, c.sgs, c.sgd, c.restarts, c.stars, c.saveTime),
                  c.newer)
            << c.sgr << "/" << c.sgs << "/" << c.sgd;
}

// Walks through the cloud check one condition at a time: sign-in, arrival of the record, and no
// result screen in the way.
TEST_F(GameTest, CloudRecordIsRequestedOnceSignedInAndANewerBackupIsOfferedOnce) {
    // The game-services sign-in fails, so that the test signs in by hand.
    engine::CloudService::Get().FailNext(1);
    // The failure is set up before the game starts, because the sign-in happens on the way to the
    // world map.
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    ServerConfig* sc = gm->GetServerConfig();
    Step();
    EXPECT_FALSE(gm->firebaseDataRequested) << "not signed in";
    sc->firebaseLogin = true;
    Step();
    EXPECT_TRUE(gm->firebaseDataRequested);

    // The local game has 0 restarts, so 1 against 0 already makes the backup newer and neither
    // stars nor save time need to be set.
    sc->firebaseUserData.sgr = 1;  // one restart more than the local game
    gm->firebaseDataReceived = true;
    gm->showLevelResultScreen = true;
    Step();
    // The check is put off and not skipped: the flag stays down, and the frame after the result
    // screen closes does the work.
    EXPECT_FALSE(gm->firebaseSavegameBackupChecked) << "waits for the result screen";
    gm->showLevelResultScreen = false;
    Step();
    EXPECT_TRUE(gm->firebaseSavegameBackupChecked);
    EXPECT_TRUE(gm->showMenuConfirm);
    EXPECT_TRUE(sc->restoreBackupDeclined) << "counts as declined unless accepted";
}

// Raises the notice flag by hand and expects one frame to turn it into a tooltip and to clear the
// flag.
TEST_F(GameTest, UploadNoticeShowsATooltipForASecondAndAHalf) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    gm->alertSavegameOnline = true;
    Step();
    EXPECT_FALSE(gm->alertSavegameOnline);
    InfoTouchText* tip = nullptr;
    // The tooltip is looked for among the scene's root objects by its component.
    for (engine::SceneObject* root : Scene::Get().Roots())
        if (auto* t = root->GetComponent<InfoTouchText>()) tip = t;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->headline, LocalizationManager::instance->GetText("UPLOAD_SAVEGAME_COMPLETE"));
    // A missing text would give the same placeholder on both sides of the comparison above, so the
    // placeholder is ruled out separately.
    EXPECT_NE(tip->headline, LocalizationManager::UNDEFINED_TEXT);
    EXPECT_TRUE(tip->description.empty());
    EXPECT_FLOAT_EQ(tip->touchLayer, -20);
    EXPECT_TRUE(tip->autoTimeOut);
    EXPECT_FLOAT_EQ(tip->autoTimeOutDelay, 1.5f);
}

// Opens several screens at once in each case and expects one close request, carrying the depth of
// the screen that comes first in the order.
TEST_F(GameTest, BackKeyClosesTheFirstOpenScreenInItsOrder) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    EventRecorder recorder;
    GameEventManager::instance->Register(&recorder);
    struct Case {
        std::vector<bool GameManager::*> open;
        float expectedZ;  // depth in the close request; NaN for none
    };
    using G = GameManager;
    // NaN marks "no request expected". It is unequal even to itself, so the loop has to ask isnan
    // instead of comparing.
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Read together, the cases chain into an order: more before notifications, notifications
    // before settings, settings before hint; the confirm dialog also comes before settings.
    const Case cases[] = {
        {{&G::showMenuConfirm, &G::showMenuConfig}, ICM::CONFIRM_SELECTION_Z},
        {{&G::showMenuMore, &G::showMenuNotifications, &G::showMenuHint}, ICM::CONFIG_MORE_Z},
        {{&G::showMenuNotifications, &G::showMenuConfig}, ICM::CONFIG_NOTIFICATIONS_Z},
        {{&G::showMenuConfig, &G::showMenuHint}, ICM::CONFIG_SELECTION_Z},
        {{&G::showMenuHint}, ICM::HINT_Z},
        // Full-screen menus, the hero sheet and the result screen do not react.
        {{&G::showMenuShop, &G::showMenuHeroSheet, &G::showLevelResultScreen, &G::showMenuLevelSelect}, none},
        {{}, none},
    };
    for (const Case& c : cases) {
        for (bool G::*flag : c.open) gm->*flag = true;
        // The recorder stays on the bus for the whole table, so requests from the previous case
        // must be removed before counting.
        recorder.events.clear();
        // Escape released in a frame is the back key; the close request arrives in the next frame.
        Step(kDt, [] { engine::Input::Get().KeyDown(engine::Key::ESCAPE); });
        Step(kDt, [] { engine::Input::Get().KeyUp(engine::Key::ESCAPE); });
        // Three frames in all: key down, key up, and one more in which the bus delivers the
        // request.
        Step();
        const int closes = recorder.Count(ET::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START);
        if (std::isnan(c.expectedZ)) {
            EXPECT_EQ(closes, 0);
        } else {
            // One press closes one screen, even where two or three are open.
            ASSERT_EQ(closes, 1) << c.expectedZ;
            for (const auto& e : recorder.events) {
                if (e.eventType == ET::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START) {
                    EXPECT_FLOAT_EQ(e.eventObject.AsFloat(), c.expectedZ);
                }
            }
        }
        // The flags were raised by hand, so they are lowered by hand too, or they would leak into
        // the next case.
        for (bool G::*flag : c.open) gm->*flag = false;
        Step();
    }
    // Holds for the whole table, including the case with nothing open: on the world map the back
    // key neither quits nor saves.
    EXPECT_FALSE(engine::SystemInfo::QuitRequested());
    EXPECT_TRUE(SaveGame::requests.empty());
    GameEventManager::instance->Unregister(&recorder);
}

// Calls OnBackKey directly at two moments of the same load: early on, where it has no effect, and
// on the legal screen, where it saves and quits.
TEST_F(GameTest, BackKeyOnTheLegalScreenSavesAndQuitsAndDoesNothingElseWhileLoading) {
    GameManager* gm = Start();
    ASSERT_NE(gm, nullptr);
    // While loading, the open-screen flags are not looked at.
    gm->showMenuConfirm = true;
    gm->OnBackKey();
    EXPECT_FALSE(engine::SystemInfo::QuitRequested());
    gm->showMenuConfirm = false;

    StepUntil([gm] { return gm->showMenuLegal; });
    gm->OnBackKey();
    EXPECT_TRUE(engine::SystemInfo::QuitRequested());
    ASSERT_EQ(SaveGame::requests.size(), 1u);
    // The inner parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into extra macro arguments.
    EXPECT_EQ(SaveGame::requests[0], (SaveGame::SaveRequest{SaveGame::AUTOSAVE, false, true}));
}

// Plays three absences in a row: 125 s, half a second, and 300 s with the game held paused. Each
// one must save once, but the last is not settled.
TEST_F(GameTest, PauseSavesOnceAndResumeSettlesTheTimeAway) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    const SaveGame::SaveRequest onLeave{SaveGame::AUTOSAVE, false, true};
    engine::Log::Capture capture;

    // Going to the background: one autosave that the 3-second interval does not hold back,
    // also when the two notices of one change both arrive.
    Scene::Get().Broadcast(Scene::Notice::PAUSE);
    // Three notices for one absence still leave a single request, which is compared below as a
    // whole list.
    Scene::Get().Broadcast(Scene::Notice::FOCUS_LOST);
    Scene::Get().Broadcast(Scene::Notice::PAUSE);
    EXPECT_TRUE(gm->pauseState);
    // Exact equality works because the test advances no time between the notice and this check.
    EXPECT_EQ(gm->pausedAtTick, GameManager::Now());
    ASSERT_EQ(SaveGame::requests, std::vector<SaveGame::SaveRequest>{onLeave});

    // 125 s later the game comes back; the focus notice of the same change settles nothing more.
    engine::Clock::Advance(125 * PlayerData::TICKS_TO_SECOND);
    Scene::Get().Broadcast(Scene::Notice::RESUME);
    Scene::Get().Broadcast(Scene::Notice::FOCUS_GAINED);
    EXPECT_FALSE(gm->pauseState);
    EXPECT_TRUE(capture.Contains("Offline simulation : 125 s"));
    int settlements = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test whose true or false adds 1 or 0.
    for (const auto& line : capture.Lines()) settlements += line.text.rfind("Offline simulation", 0) == 0;
    EXPECT_EQ(settlements, 1);

    // Away and back within the same second: settled with 0 seconds.
    capture.Clear();
    Scene::Get().Broadcast(Scene::Notice::PAUSE);
    engine::Clock::Advance(PlayerData::TICKS_TO_SECOND / 2);
    // Half a second in ticks is cut down to 0 whole seconds, yet the settlement still runs and
    // logs its line.
    Scene::Get().Broadcast(Scene::Notice::RESUME);
    EXPECT_TRUE(capture.Contains("Offline simulation : 0 s"));

    // Held paused (a tutorial screen is up): the time away is not settled at all.
    capture.Clear();
    // The counter is above 0 during both notices, and that alone keeps the 300 s from being
    // settled.
    gm->Pause();
    Scene::Get().Broadcast(Scene::Notice::PAUSE);
    engine::Clock::Advance(300 * PlayerData::TICKS_TO_SECOND);
    Scene::Get().Broadcast(Scene::Notice::RESUME);
    EXPECT_FALSE(capture.Contains("Offline simulation"));
    gm->Resume();
    // One save for each absence. The third is among them, so holding the game paused blocks the
    // settlement but not the save.
    EXPECT_EQ(SaveGame::requests.size(), 3u);
    for (const auto& r : SaveGame::requests) EXPECT_EQ(r, onLeave);
}

// Focus notices alone, without PAUSE or RESUME, must do the whole job, for a platform that sends
// only one of the pairs.
TEST_F(GameTest, FocusNoticesPauseAndResumeAndAskProductionToRefresh) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    EventRecorder recorder;
    GameEventManager::instance->Register(&recorder);
    Scene::Get().Broadcast(Scene::Notice::FOCUS_LOST);
    EXPECT_TRUE(gm->pauseState);
    EXPECT_EQ(SaveGame::requests.size(), 1u);
    Scene::Get().Broadcast(Scene::Notice::FOCUS_GAINED);
    EXPECT_FALSE(gm->pauseState);
    // The event goes through the bus, so it reaches the recorder in the next frame.
    Step();
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE), 1);
    GameEventManager::instance->Unregister(&recorder);
}

// Sets the two ways out against each other: the engine's QUIT notice leaves the request list
// empty, while CloseApplication adds exactly one autosave.
TEST_F(GameTest, QuitNoticeNeitherSavesNorSchedulesButTheGamesOwnExitSaves) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    Scene::Get().Broadcast(Scene::Notice::QUIT);
    EXPECT_TRUE(SaveGame::requests.empty());
    gm->CloseApplication();
    EXPECT_EQ(SaveGame::requests, (std::vector<SaveGame::SaveRequest>{{SaveGame::AUTOSAVE, false, true}}));
}

// Two pauses raise the counter to 2 and three resumes take it to 1, 0 and again 0. If it went to
// -1, the next Pause would only bring it back to 0 and the game would run on.
TEST_F(GameTest, PauseCounterNeverGoesBelowZero) {
    GameManager* gm = Start();
    ASSERT_NE(gm, nullptr);
    gm->Pause();
    gm->Pause();
    EXPECT_TRUE(gm->IsPaused());
    gm->Resume();
    gm->Resume();
    gm->Resume();
    EXPECT_EQ(gm->isPaused, 0);
    EXPECT_FALSE(gm->IsPaused());
}

// Starts from a bare world map, where both queries are true, and then changes one flag at a time
// to see which query it turns.
TEST_F(GameTest, WhatIsShownQueries) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->IsInWorldMap());
    EXPECT_TRUE(gm->MayStartTutorialScreen());
    for (bool GameManager::*flag :
         {&GameManager::showMenuStorage, &GameManager::showMenuFoodProduction,
          &GameManager::showMenuLevelSelect, &GameManager::showMenuFamily, &GameManager::showMenuHeroSheet,
          &GameManager::showMenuUpgrade, &GameManager::showMenuShop, &GameManager::showMenuWeapons}) {
        gm->*flag = true;
        EXPECT_FALSE(gm->IsInWorldMap());
        EXPECT_FALSE(gm->MayStartTutorialScreen());
        // Lowered again before the next round, so that each screen is shown to be enough on its
        // own.
        gm->*flag = false;
    }
    gm->showMenuConfig = true;
    EXPECT_TRUE(gm->IsInWorldMap()) << "overlays of settings leave the world map in view";
    gm->showMenuConfig = false;
    // A mission's reward or the drone's harvest report waiting to open holds lessons back.
    for (bool PlayerData::*due :
         {&PlayerData::currentLevelRewardAvailable, &PlayerData::offlineHarvestAvailable}) {
        gm->GetPlayerData()->*due = true;
        // No screen is open at this point; the pending report alone has to hold the tutorial back.
        EXPECT_FALSE(gm->MayStartTutorialScreen());
        gm->GetPlayerData()->*due = false;
    }
    EXPECT_FALSE(gm->IsTutorialRunning());
}
