// The loading states: the step sequences of INITIAL, LEVEL, WORLD, SAVEGAME and RESTART, their
// waits, and what each leaves behind.

#include <algorithm>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MapManager.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/ProjectileManager.h"
#include "core/AdManager.h"
#include "core/InputControlManager.h"
#include "core/SoundManager.h"
#include "core/SpriteResourceManager.h"
#include "hud/HUDManager.h"
#include "screens/worldmap/MenuLegal.h"
#include "state/CustomerManager.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

using gametest::EventRecorder;
using gametest::GameTest;
using ET = GameEventManager::EventType;
using LS = GameManager::LoadingState;

namespace {

// The receivers on the bus, by what they are.
std::vector<std::string> ReceiverKinds() {
    // Walks the bus in registration order, so the result can be compared with a literal list and
    // checks the order as well as the members. Whatever matches none of the five casts becomes
    // "other", which covers both the tests' own EventRecorder and the legal screen.
    std::vector<std::string> kinds;
    for (GameEventReceiver* r : GameEventManager::instance->Receivers()) {
        if (dynamic_cast<SoundManager*>(r))
            kinds.push_back("SoundManager");
        else if (dynamic_cast<HUDManager*>(r))
            kinds.push_back("HUDManager");
        else if (dynamic_cast<TutorialManager*>(r))
            kinds.push_back("TutorialManager");
        else if (dynamic_cast<GameManager*>(r))
            kinds.push_back("GameManager");
        else if (dynamic_cast<AdManager*>(r))
            kinds.push_back("AdManager");
        else
            kinds.push_back("other");
    }
    return kinds;
}

// Tests the six handles themselves instead of the getters; a single manager still alive turns the
// result false.
bool NoMissionManagers(const GameManager* gm) {
    return !gm->playfieldManager && !gm->alienManager && !gm->projectileManager && !gm->lootManager &&
           !gm->fxManager && !gm->missionObjectManager;
}

}  // namespace

// Drives the first load in three stretches: up to step 25 with an event held back, at step 27 with
// the legal screen open, and from the answer to step 30. One log capture spans all of them, so the
// step list is compared first with 1 to 27 and at the end with 1 to 30.
TEST_F(GameTest, FirstLoadRunsItsStepsInOrderAndWaitsAtTheLegalConsent) {
    // Opened before Start, so that no step logged during start-up is missed.
    engine::Log::Capture capture;
    GameManager* gm = Start();
    ASSERT_NE(gm, nullptr);
    EventRecorder recorder;
    GameEventManager::instance->Register(&recorder);

    // The event has to be sent after the load has begun; only then does the zero count at step 25
    // show that the queue is held.
    StepUntil([gm] { return gm->loadingState == LS::INITIAL && gm->loadingStep >= 1; });
    GameEventManager::instance->SendEvent(ET::GAME_EVENT_SHOW_PRIVACY);
    StepUntil([gm] { return gm->loadingStep == 25; });
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_SHOW_PRIVACY), 0) << "events wait while loading";

    // No autosave: the legal consent opens at step 26 and the load waits at 27 for as long as it takes.
    StepUntil([gm] { return gm->loadingStep == 27; });
    EXPECT_TRUE(gm->needsAcceptLegal);
    EXPECT_TRUE(gm->showMenuLegal);
    ASSERT_TRUE(gm->menuLegal.IsValid());
    // Asserted rather than expected, because the next lines dereference the component.
    ASSERT_NE(gm->menuLegal->GetComponent<MenuLegal>(), nullptr);
    EXPECT_EQ(gm->menuLegal->GetComponent<MenuLegal>()->touchBaseZ, InputControlManager::CONFIG_LEGAL_Z);
    EXPECT_FLOAT_EQ(gm->menuLegal->transform.localPosition.z, -5);
    // The wait at 27 hangs on the answer, not on a clock: 300 more frames change neither the step
    // nor isLoading. The same frames give the bus the chance to deliver the event sent at the
    // start.
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_EQ(gm->loadingStep, 27);
    EXPECT_TRUE(gm->isLoading);
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_SHOW_PRIVACY), 1) << "delivered while the legal screen is up";
    EXPECT_EQ(LoggedSteps(capture, "INITIAL"), OneTo(27)) << "each step named once, in order";

    // What the steps made by now, and the bus order: sound, HUD, tutorials, then the game manager.
    EXPECT_NE(gm->GetHintManager(), nullptr);
    EXPECT_NE(gm->GetRecipeManager(), nullptr);
    EXPECT_NE(gm->GetFoodProductionManager(), nullptr);
    ASSERT_NE(gm->GetWarehouseManager(), nullptr);
    // The size is asserted before element 0 is read; a fresh game owns exactly one kind of stock.
    ASSERT_EQ(gm->GetWarehouseManager()->warehouseStorage.size(), 1u);
    EXPECT_EQ(gm->GetWarehouseManager()->warehouseStorage[0].lootType, LootData::LootType::FLESH_1);
    EXPECT_EQ(gm->GetWarehouseManager()->warehouseStorage[0].amount, 100);
    EXPECT_NE(gm->GetLevelDataManager(), nullptr);
    EXPECT_NE(gm->GetLevelProgressManager(), nullptr);
    EXPECT_NE(gm->GetWeaponManager(), nullptr);
    EXPECT_NE(gm->GetCraftingManager(), nullptr);
    ASSERT_NE(gm->GetHUDManager(), nullptr);
    EXPECT_EQ(gm->GetHUDManager()->playerData, gm->GetPlayerData());
    EXPECT_EQ(gm->GetHUDManager()->displayMode, HUDManager::DisplayMode::WORLD_MAP);
    EXPECT_NE(gm->GetAnalyticsManager(), nullptr);
    EXPECT_NE(gm->GetTutorialManager(), nullptr);
    ASSERT_NE(gm->GetMapManager(), nullptr);
    EXPECT_EQ(gm->GetMapManager(), MapManager::instance);
    EXPECT_TRUE(gm->GetSRM()->dishesLoaded && gm->GetSRM()->weaponsLoaded);
    EXPECT_NE(gm->GetWorldMapManager(), nullptr);
    EXPECT_NE(gm->customerManager.Get(), nullptr);
    // One bit for each clip step: ten set bits are 0x3ff, or 1023, so a skipped step would leave a
    // gap in the mask.
    EXPECT_EQ(gm->GetSoundManager()->loadedSteps, 0x3ff) << "all ten clip steps";
    EXPECT_EQ(gm->GetNotificationManager(), nullptr) << "made after the consent";
    EXPECT_EQ(gm->GetPlayerData()->sessionCount, 0) << "no autosave was read";
    // The recorder registered right after start-up; the legal screen is the last receiver.
    const std::vector<std::string> busBeforeConsent{"SoundManager",    "other",       "HUDManager",
                                                    "TutorialManager", "GameManager", "other"};
    EXPECT_EQ(ReceiverKinds(), busBeforeConsent);

    // A tap elsewhere does nothing; an answer closes the screen, and once it has faded out the
    // load goes on to its end with the world map shown.
    Tap(100, 900);
    // Thirty frames give a wrongly accepted tap time to take effect before the flag is read.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_TRUE(gm->needsAcceptLegal);
    AnswerLegal(gm, false);
    EXPECT_TRUE(gm->showMenuLegal) << "fading out";
    // The consent is complete only when showMenuLegal falls, which happens after the fade-out and
    // not at the tap.
    StepUntil([gm] { return !gm->showMenuLegal; });
    EXPECT_FALSE(gm->needsAcceptLegal);
    // The refusal is stored as 0. The fallback of -1 keeps a preference that was never written
    // from passing as a refusal.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("personal_ads", -1), 0);
    StepUntil([gm] { return !gm->isLoading; });
    // Step 27 was current for hundreds of frames and still appears once, since a step is logged
    // when it is entered and not on each frame it waits.
    EXPECT_EQ(LoggedSteps(capture, "INITIAL"), OneTo(30));
    EXPECT_TRUE(capture.Contains("World map shown"));
    EXPECT_TRUE(gm->showWorldMap);
    EXPECT_FALSE(gm->showPlayfield);
    EXPECT_EQ(gm->loadingState, LS::INITIAL) << "the state keeps the value of the last one run";
    EXPECT_NE(gm->GetNotificationManager(), nullptr);
    EXPECT_NE(gm->GetAdManager(), nullptr);
    EXPECT_EQ(gm->GetSoundManager()->currentMusic, SoundManager::Music::WORLDMAP);
    EXPECT_TRUE(gm->GetSoundManager()->musicPlaying);
    const std::vector<std::string> busAfter{"SoundManager",    "other",       "HUDManager",
                                            "TutorialManager", "GameManager", "AdManager"};
    // The legal screen's "other" has left the end of the bus and AdManager now stands there; the
    // second entry is still the recorder.
    EXPECT_EQ(ReceiverKinds(), busAfter);
    StepUntil([gm] { return !gm->loadingScreen.IsValid(); }, 120);
    EXPECT_FALSE(gm->loadingScreen.IsValid()) << "the loading screen removes itself after its fade-out";
    EXPECT_FALSE(gm->firstLoop);
    // The bus hands out plain receiver pointers and the recorder lives on this stack frame, so it
    // must leave the bus before the function returns.
    GameEventManager::instance->Unregister(&recorder);
}

// Follows a mission load through its two phases: the world map stays alive until the black covers
// it, then the steps run and the mission managers appear. The final block checks how a fast load
// is padded to the minimum time.
TEST_F(GameTest, MissionLoadDisposesTheWorldMapOnceCoveredAndBuildsTheMission) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    // The getter turning null would only show that the manager lets go of the map. This handle,
    // taken beforehand, shows that the scene object itself is gone.
    const engine::ObjectHandle map = gm->worldMapManager.Object();
    gm->playerData->currentLevelArea = 2;
    // Opened after the first load has finished, so its INITIAL steps stay out of this log.
    engine::Log::Capture capture;
    gm->SetLoadingState(LS::LEVEL);
    EXPECT_EQ(gm->GetHUDManager()->displayMode, HUDManager::DisplayMode::LOADING);
    EXPECT_FALSE(gm->GetInputControlManager()->allowPinchZoom);
    EXPECT_NE(gm->GetWorldMapManager(), nullptr) << "still shown until the view is covered";

    // The world map goes once the loading screen's black covers it, half-way through the fade-in.
    Step();
    // One frame into the fade-in the map must still be there, otherwise the player would see it
    // vanish.
    EXPECT_NE(gm->GetWorldMapManager(), nullptr);
    StepUntil([gm] { return gm->GetWorldMapManager() == nullptr; }, 60);
    EXPECT_EQ(gm->customerManager.Get(), nullptr);
    EXPECT_FALSE(map.IsValid());
    EXPECT_FALSE(gm->showWorldMap);

    // The result maps a step number to the game time at which it was seen, which the last check of
    // this test reads for step 30.
    const auto seen = RunLoading(gm);
    EXPECT_EQ(LoggedSteps(capture, "LEVEL"), OneTo(30));
    EXPECT_TRUE(capture.Contains("Mission shown"));
    EXPECT_TRUE(gm->showPlayfield);
    EXPECT_FALSE(gm->showWorldMap);
    EXPECT_NE(gm->GetPlayfieldManager(), nullptr);
    EXPECT_NE(gm->GetAlienManager(), nullptr);
    EXPECT_NE(gm->GetProjectileManager(), nullptr);
    EXPECT_NE(gm->GetLootManager(), nullptr);
    EXPECT_NE(gm->GetFXManager(), nullptr);
    EXPECT_NE(gm->GetMissionObjectManager(), nullptr);
    EXPECT_EQ(gm->GetHUDManager()->displayMode, HUDManager::DisplayMode::PLAYFIELD);
    SoundManager* sm = gm->GetSoundManager();
    EXPECT_TRUE(sm->toggleMainLevelLoop);
    EXPECT_EQ(sm->lastSFX, SoundManager::SFX::DRONE_ENTER);

    // A quick loading is stretched to the minimum of 2 s over the seven final waits: step 20 came
    // after 21 counted frames.
    EXPECT_NEAR(gm->loadingFinalDelayMax, (2.0f - 21 * kDt) / 7, 1e-4);
    // The 21 frames and the seven waits add up to 2 s. If kDt were 1/60, the frames would take
    // 0.35 s and each wait about 0.236 s. The lower bound allows for float rounding, the upper one
    // for waits that end on a whole frame and so overshoot a little.
    EXPECT_GE(gm->loadingTime, 2.0f - 1e-3f);
    EXPECT_LT(gm->loadingTime, 2.2f);
    // Only frames in which a step ran count, so the game time from start to end is longer still.
    EXPECT_GE(seen.at(30), 2.0f);
}

// Runs a mission load with tile requests that never complete and measures how long it stays at
// each waiting step. The load must still end, with terrain ids in place and no tile objects.
TEST_F(GameTest, TileSetsStillOnTheirWayAreWaitedForUntilTheirTimeOut) {
    GameManager* gm = StartToMission();
    ASSERT_NE(gm, nullptr);
    // Remembered from a normal load, to be compared with the value after the slow one at the end.
    const float keptDelay = gm->loadingFinalDelayMax;
    ASSERT_GT(keptDelay, 0);

    // Back to the world map, then a mission whose tile-set requests never finish: the frames
    // below do not pump the asynchronous loads.
    gm->SetLoadingState(LS::WORLD);
    RunLoading(gm);
    Step();
    ASSERT_TRUE(gm->showWorldMap);
    engine::Log::Capture log;
    gm->SetLoadingState(LS::LEVEL);
    std::map<int, float> seen;
    // Written out by hand because the usual frame helper would also serve the asynchronous loads.
    // The limit of 5000 frames ends the loop if the load hangs, and the assertion after it tells
    // the two endings apart.
    for (int n = 0; n < 5000 && gm->isLoading; ++n) {
        engine::Input::Get().BeginFrame();
        engine::Scene::Get().Update(kDt);
        engine::MainThreadQueue::Instance().RunPending();
        engine::Scene::Get().EndFrame();
        engine::Clock::AdvanceFixed(kDt);
        time += kDt;
        // Keeps the first time a step is seen and ignores its later frames, so the difference
        // between two neighbouring entries is the time spent in the earlier step.
        if (gm->loadingStep >= 1 && !seen.count(gm->loadingStep)) seen[gm->loadingStep] = time;
    }
    ASSERT_FALSE(gm->isLoading);
    // A second at each of the three waiting steps, then the map waits out the rest of the
    // time-out before it is laid without its tiles.
    EXPECT_NEAR(seen.at(4) - seen.at(3), 1.0f, 0.05f);
    EXPECT_NEAR(seen.at(5) - seen.at(4), 1.0f, 0.05f);
    // Step 6 is the third waiting step; step 5 is not timed here.
    EXPECT_NEAR(seen.at(7) - seen.at(6), 1.0f, 0.05f);
    // Steps 3, 4 and 6 have already used up 3 s of the time-out, so a time-out of T seconds leaves
    // T - 3 for step 7. The waits share one budget instead of each getting its own.
    EXPECT_NEAR(seen.at(8) - seen.at(7), PlayfieldManager::TILESET_TIMEOUT - 3.0f, 0.05f);
    EXPECT_TRUE(gm->showPlayfield) << "the map is built with what exists";
    EXPECT_TRUE(log.Contains("Tile set tiles_base_1 has not arrived"));
    EXPECT_TRUE(log.Contains("Tile set tiles_overlay_1 has not arrived"));
    const PlayfieldManager* pf = gm->GetPlayfieldManager();
    ASSERT_NE(pf, nullptr);
    // Pictures and ids are checked apart: no handle may be valid, while at least one id must be
    // above 0, which shows that the terrain was laid out and only its tiles are absent.
    EXPECT_TRUE(std::none_of(pf->bgMapTiles.begin(), pf->bgMapTiles.end(),
                             [](const engine::ObjectHandle& h) { return h.IsValid(); }));
    EXPECT_TRUE(std::any_of(pf->bgMapTilesID.begin(), pf->bgMapTilesID.end(), [](int id) { return id > 0; }))
        << "the terrain's ids stand without their pictures";
    // Three waits of a second each already exceed the 2 s minimum, so there is nothing left to
    // stretch and the delay comes out as it went in.
    EXPECT_FLOAT_EQ(gm->loadingFinalDelayMax, keptDelay);
}

// Stops a mission load after its first manager exists and cleans up from there. Cleaning must cope
// with a half-built mission, in which five of the six managers were never made.
TEST_F(GameTest, LeavingAMissionWhoseLoadingStoppedHalfWayLeavesNothingAlive) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    gm->SetLoadingState(LS::LEVEL);
    // Step 3 is late enough for the playfield and early enough that the alien manager is still
    // missing; the two assertions below pin that down.
    StepUntil([gm] { return gm->loadingStep >= 3; });
    ASSERT_NE(gm->GetPlayfieldManager(), nullptr);
    ASSERT_EQ(gm->GetAlienManager(), nullptr) << "only the playfield exists yet";
    const engine::ObjectHandle playfield = gm->playfieldManager.Object();
    // Serves as a key for looking up the registration. After CleanContent it may point to a
    // destroyed object, so it must not be dereferenced from there on.
    const PlayfieldManager* element = gm->GetPlayfieldManager();
    EXPECT_TRUE(gm->GetInputControlManager()->IsRegistered(element));
    gm->CleanContent(LS::WORLD);
    // The input registration has to be gone at once, before the next frame, while the objects
    // themselves are checked after a Step.
    EXPECT_FALSE(gm->GetInputControlManager()->IsRegistered(element));
    Step();
    EXPECT_TRUE(NoMissionManagers(gm));
    EXPECT_FALSE(playfield.IsValid());
}

// Runs the same checks for three ways out of a mission: a direct state change, a backup restore
// and a reset. What differs between them is checked in the two blocks at the end of the loop.
TEST_F(GameTest, BackToTheWorldMapLeavesNoMissionAliveForEveryWayBack) {
    struct Case {
        // Used both as the trace label and as the state name searched for in the log, so it must
        // match the name the loading code logs.
        const char* name;
        LS state;
        std::function<void(GameManager*)> enter;
    };
    const Case cases[] = {
        {"WORLD", LS::WORLD, [](GameManager* gm) { gm->SetLoadingState(LS::WORLD); }},
        {"SAVEGAME", LS::SAVEGAME,
         [](GameManager* gm) {
             // The download holds the game paused until the backup is in.
             gm->Pause();
             // Loading this slot fails here, as the log line checked below shows, yet the whole
             // SAVEGAME sequence runs and still ends on the world map.
             gm->triggerLoadSaveGameSlot = SaveGame::AUTOSAVE_BACKUP_FIREBASE;
             gm->triggerLoadSaveGame = true;
         }},
        {"RESTART", LS::RESTART,
         [](GameManager* gm) {
             // The three fields carry the reset's choices into the new record: a count of 2
             // becomes restarts == 2, and the flags become hard mode and the unlocked dog. The
             // count is back at 0 once it has been used.
             gm->resetTMPcount = 2;
             gm->resetTMPrestartWithHardMode = true;
             gm->resetTMPdog = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the scene so that no object from the previous case is left when the next game
        // starts.
        engine::Scene::Get().Clear();
        GameManager* gm = StartToMission();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->showPlayfield);
        const engine::ObjectHandle playfield = gm->playfieldManager.Object();
        // This pointer and the next are compared with their successors later and never
        // dereferenced, since a reset replaces both objects.
        TutorialManager* oldTutorials = gm->GetTutorialManager();
        PlayerData* oldRecord = gm->GetPlayerData();

        engine::Log::Capture capture;
        c.enter(gm);
        // The main loop takes the backup and reset requests up in its next frame.
        if (!gm->isLoading) Step();
        // WORLD is already loading at this point, while the other two cases needed the extra frame
        // above to get there.
        RunLoading(gm);
        EXPECT_EQ(gm->loadingState, c.state);
        EXPECT_EQ(LoggedSteps(capture, c.name), OneTo(30));
        EXPECT_TRUE(capture.Contains("World map shown"));
        EXPECT_TRUE(NoMissionManagers(gm))
            << "playfield, aliens, projectiles, loot, effects, mission objects";
        EXPECT_FALSE(playfield.IsValid());
        EXPECT_FALSE(gm->showPlayfield);
        EXPECT_TRUE(gm->showWorldMap);
        EXPECT_NE(gm->GetWorldMapManager(), nullptr);
        EXPECT_NE(gm->customerManager.Get(), nullptr);
        EXPECT_EQ(gm->GetHUDManager()->displayMode, HUDManager::DisplayMode::WORLD_MAP);
        EXPECT_EQ(gm->GetSoundManager()->currentMusic, SoundManager::Music::WORLDMAP);
        EXPECT_TRUE(gm->GetInputControlManager()->allowPinchZoom);
        // In the SAVEGAME case this also shows that the pause taken in its enter function is
        // released although the load failed.
        EXPECT_EQ(gm->isPaused, 0);
        EXPECT_GE(gm->loadingTime, 2.0f - 1e-3f);

        if (c.state == LS::SAVEGAME) {
            EXPECT_TRUE(capture.Contains("Cloud backup could not be loaded"));
            EXPECT_EQ(gm->GetPlayerData(), oldRecord) << "a failed load leaves the game as it was";
        }
        if (c.state == LS::RESTART) {
            PlayerData* pd = gm->GetPlayerData();
            EXPECT_NE(pd, oldRecord);
            EXPECT_EQ(pd->restarts, 2);
            EXPECT_TRUE(pd->hardMode);
            EXPECT_TRUE(pd->familyDogUnlocked && pd->familyDogSelectionAvailable);
            EXPECT_FALSE(pd->productionUnlocked);
            EXPECT_EQ(pd->dayTracked, 999) << "a record made by a reset";
            EXPECT_EQ(gm->resetTMPcount, 0);
            EXPECT_EQ(gm->GetHUDManager()->playerData, pd) << "the HUD shows the new record";
            ASSERT_NE(gm->GetTutorialManager(), nullptr);
            EXPECT_NE(gm->GetTutorialManager(), oldTutorials);
            EXPECT_TRUE(gm->GetTutorialManager()->combatTutorialCleared)
                << "hard mode skips the combat drill";
            const auto kinds = ReceiverKinds();
            // The kinds tell the type and not the object, so this count excludes a leftover and
            // the search below confirms that the remaining one is the new manager.
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "TutorialManager"), 1)
                << "the old one left the bus";
            const auto& receivers = GameEventManager::instance->Receivers();
            EXPECT_NE(std::find(receivers.begin(), receivers.end(), gm->GetTutorialManager()),
                      receivers.end());
            // A reset hands out the same starting stock of 100 as the very first load.
            ASSERT_EQ(gm->GetWarehouseManager()->warehouseStorage.size(), 1u);
            EXPECT_EQ(gm->GetWarehouseManager()->warehouseStorage[0].amount, 100);
        }
    }
}

// Unlike the SAVEGAME case above, nobody pauses the game first, so releasing the download's pause
// meets a counter of 0 and must leave it there.
TEST_F(GameTest, RestoringABackupOnTheWorldMapRebuildsTheMap) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    const engine::ObjectHandle oldMap = gm->worldMapManager.Object();
    gm->triggerLoadSaveGameSlot = SaveGame::AUTOSAVE_BACKUP_FIREBASE;
    gm->triggerLoadSaveGame = true;
    Step();
    RunLoading(gm);
    EXPECT_FALSE(oldMap.IsValid());
    ASSERT_NE(gm->GetWorldMapManager(), nullptr);
    // Compared by handle: a map that was merely kept or refreshed would still be the old object.
    EXPECT_NE(gm->worldMapManager.Object(), oldMap);
    EXPECT_FALSE(gm->triggerLoadSaveGame);
    EXPECT_EQ(gm->isPaused, 0) << "never below 0";
}

// The slot decides what a failed load does. With the backup slot the full loading sequence runs;
// with AUTOSAVE the request is consumed in one frame, no loading starts and the pause taken here
// stays at 1.
TEST_F(GameTest, AFailedLoadOfAnOrdinarySlotLeavesTheStateAsItIs) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    gm->Pause();
    gm->triggerLoadSaveGameSlot = SaveGame::AUTOSAVE;
    gm->triggerLoadSaveGame = true;
    Step();
    EXPECT_FALSE(gm->isLoading);
    EXPECT_FALSE(gm->triggerLoadSaveGame);
    EXPECT_EQ(gm->isPaused, 1) << "only the download's own pause is released";
}
