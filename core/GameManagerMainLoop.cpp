// The per-frame main loop, the back key, the application's pause and focus notices, the pause
// counter and the game reset.

#include <algorithm>
#include <string>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "core/NotificationManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuConfirm.h"
#include "state/CraftingManager.h"
#include "state/CustomerManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/LootStorage.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/SaveGame.h"
#include "state/ServerConfig.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

namespace {

// A mission never moves by more than this in one frame (a long frame, a return from the background).
constexpr float kMaxMissionFrameTime = 0.05f;
// Seconds the upload notice stays, and its input depth.
constexpr float kUploadNoticeSeconds = 1.5f;
constexpr float kUploadNoticeZ = -20;
// Seconds the notice of a failed backup restore stays.
constexpr float kFailureNoticeSeconds = 3;

}  // namespace

void GameManager::Update(float dt) {
    frameTime_ = dt;
    if (engine::Input::Get().GetKeyUp(engine::Key::ESCAPE)) OnBackKey();

    if (isLoading) {
        UpdateLoadingLoop();
        // A loading that ended in this call lets the rest of the frame run with firstLoop still set.
        if (isLoading) return;
    }

    if (triggerLoadSaveGame) RunPendingSaveGameLoad();

    if (resetTMPcount > 0) {
        ResetGame();
        SetLoadingState(LoadingState::RESTART);
        resetTMPcount = 0;
    }

    if (isLoading) return;

    if (foodProductionManager) foodProductionManager->Update(dt);
    if (tutorialManager) tutorialManager->Update(dt);

    if (showPlayfield && !showMenuConfirm && !showMenuHint && !showMenuConfig) {
        const float mdt = std::min(dt, kMaxMissionFrameTime);
        if (playerData) playerData->Update(mdt);
        if (PlayfieldManager* pf = playfieldManager.Get()) pf->Update(mdt);
        if (ProjectileManager* pm = projectileManager.Get()) pm->Update(mdt);
        if (AlienManager* am = alienManager.Get()) am->Update(mdt);
        if (LootManager* lm = lootManager.Get()) lm->Update(mdt);
        if (FXManager* fx = fxManager.Get()) fx->Update(mdt);
        if (MissionObjectManager* mom = missionObjectManager.Get()) mom->Update(mdt);
        if (hintManager) hintManager->Update(mdt);
        if (PlayfieldManager* pf = playfieldManager.Get()) pf->ResolveCollisions(mdt);
    }

    if (showWorldMap) {
        if (playerData) playerData->Update(dt);
        if (WorldMapManager* wm = worldMapManager.Get()) wm->Update(dt);
        if (hintManager) hintManager->Update(dt);
        if (!showMenuConfig) {
            if (!showMenuHint)
                if (CustomerManager* cm = customerManager.Get()) cm->Update(dt);
            // A stage asked for on the command line starts once the world map is up.
            if (startLevelRequest && !firstLoop && !showMenuConfirm && !showLevelResultScreen) {
                const auto [area, stage] = *startLevelRequest;
                startLevelRequest.reset();
                StartLevel(area, stage);
            }
            // Nothing opens in the first frame after a loading: the view has just been uncovered.
            if (!firstLoop && !showMenuConfirm && playerData && !isLoading) {
                if (playerData->offlineHarvestAvailable) {
                    CreateLevelResultScreen(LevelResultScreen::ResultMode::DRONE);
                } else if (playerData->currentLevelRewardAvailable) {
                    CreateLevelResultScreen(LevelResultScreen::ResultMode::LEVEL);
                } else {
                    if (playerData->cashFromOfflineSimulation >= 1 && !showLevelResultScreen) {
                        playerData->AddCash(playerData->cashFromOfflineSimulation);
                        playerData->cashFromOfflineSimulation = 0;
                    }
                    if (triggerShowMenuRateMe && !showMenuConfirm) {
                        if (triggerShowMenuRateMeDelay > 0) {
                            triggerShowMenuRateMeDelay -= dt;
                        } else {
                            CreateMenuConfirmRateMe();
                            triggerShowMenuRateMe = false;
                        }
                    }
                }
            }
        }
    }

    // The cloud backup check, once per session.
    if (serverConfig && serverConfig->firebaseLogin && !firebaseDataRequested) {
        serverConfig->GetFirebaseUserData();
        firebaseDataRequested = true;
    }
    if (firebaseDataReceived && !firebaseSavegameBackupChecked && !showMenuConfirm && !showMenuConfig &&
        !showLevelResultScreen && serverConfig && playerData) {
        const FirebaseUserData& ud = serverConfig->firebaseUserData;
        if (IsCloudBackupNewer(ud.sgr, ud.sgs, ud.sgd, playerData->restarts, playerData->totalStarsCollected,
                               playerData->saveGameTime))
            CreateMenuRestoreBackupSavegame();
        firebaseSavegameBackupChecked = true;
    }

    if (backupFailureNoticePending) ShowBackupFailureNotice();

    if (alertSavegameOnline) {
        if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::INFO_TOUCH_TEXT)) {
            object->transform.localPosition = {0, 0, 0};
            object->transform.localScale = {1, 1, 1};
            if (InfoTouchText* tip = object->GetComponent<InfoTouchText>()) {
                const std::string title =
                    LocalizationManager::instance
                        ? LocalizationManager::instance->GetText("UPLOAD_SAVEGAME_COMPLETE")
                        : std::string();
                tip->Create(title, "", static_cast<float>(engine::Screen::Width()) / 2,
                            static_cast<float>(engine::Screen::Height()) * 0.25f, kUploadNoticeZ);
                tip->SetAutoTimeout(kUploadNoticeSeconds);
            }
        }
        alertSavegameOnline = false;
    }

    firstLoop = false;
}

void GameManager::RunPendingSaveGameLoad() {
    triggerLoadSaveGame = false;
    if (tutorialManager && tutorialManager->HasTutorialRunning()) tutorialManager->KillTutorialLayer();
    const bool loaded = SaveGame::Load(triggerLoadSaveGameSlot);
    // The reader holds the game paused until the load is installed.
    if (loaded) Resume();
    if (triggerLoadSaveGameSlot != SaveGame::AUTOSAVE_BACKUP_FIREBASE) return;
    if (!loaded) {
        engine::Log::Error("Cloud backup could not be loaded");
        OnCloudBackupFailed();
    }
    // The world map is rebuilt whether or not the backup loaded.
    SetLoadingState(LoadingState::SAVEGAME);
}

void GameManager::OnCloudBackupFailed() {
    // The download paused the game until the backup was in; nothing else would resume it.
    Resume();
    if (engine::SceneObject* dialog = menuConfirm.Get())
        if (MenuConfirm* mc = dialog->GetComponent<MenuConfirm>())
            if (MenuComponentConfirm* panel = mc->Panel()) panel->RestoreAcceptButton();
    // Shown once no loading screen covers it.
    backupFailureNoticePending = true;
}

void GameManager::ShowBackupFailureNotice() {
    backupFailureNoticePending = false;
    if (auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT)) {
        tip->Create(LocalizationManager::instance
                        ? LocalizationManager::instance->GetText("BACKUP_DOWNLOAD_FAILED")
                        : std::string(),
                    "", static_cast<float>(engine::Screen::Width()) / 2,
                    static_cast<float>(engine::Screen::Height()) * 0.25f, kUploadNoticeZ);
        tip->SetAutoTimeout(kFailureNoticeSeconds);
    }
}

bool GameManager::IsCloudBackupNewer(int64_t sgr, int64_t sgs, int64_t sgd, int restarts, int stars,
                                     int64_t saveGameTime) {
    if (sgr != restarts) return sgr > restarts;
    if (sgs != stars) return sgs > stars;
    return sgd > saveGameTime;
}

void GameManager::OnBackKey() {
    if (!isLoading) {
        // The first open of these screens is asked to close; the others stay.
        const struct {
            bool shown;
            float z;
        } closable[] = {
            {showMenuConfirm, InputControlManager::CONFIRM_SELECTION_Z},
            {showMenuMore, InputControlManager::CONFIG_MORE_Z},
            {showMenuNotifications, InputControlManager::CONFIG_NOTIFICATIONS_Z},
            {showMenuConfig, InputControlManager::CONFIG_SELECTION_Z},
            {showMenuHint, InputControlManager::HINT_Z},
        };
        for (const auto& screen : closable) {
            if (!screen.shown) continue;
            if (GameEventManager::instance)
                GameEventManager::instance->SendEvent(
                    GameEventManager::EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, screen.z);
            return;
        }
    }
    // Backing out of the legal consent leaves the game.
    if (showMenuLegal) {
        CloseApplication();
        engine::SystemInfo::RequestQuit();
    }
}

void GameManager::HandlePauseApplication(bool ps) {
    // A pause notice and a focus notice for the same change are handled once.
    if (ps == pauseState) return;
    pauseState = ps;
    const int64_t now = Now();
    if (ps) {
        pausedAtTick = now;
        SaveGame::SaveOnLeave(SaveGame::AUTOSAVE);
    } else if (pausedAtTick != 0 && now - pausedAtTick > 0 && isPaused <= 0) {
        // Time away while the game was held paused (a tutorial screen, a download) is not settled.
        StartOfflineSimulation((now - pausedAtTick) / PlayerData::TICKS_TO_SECOND);
        if (CustomerManager* cm = customerManager.Get()) cm->CheckRemoveCustomers();
    }
    if (NotificationManager* nm = notificationManager.Get()) nm->SetNotificationsActive(ps);
}

void GameManager::OnApplicationPause(bool paused) { HandlePauseApplication(paused); }

void GameManager::OnApplicationFocus(bool focused) {
    HandlePauseApplication(!focused);
    if (focused && GameEventManager::instance)
        GameEventManager::instance->SendEvent(
            GameEventManager::EventType::GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE);
}

void GameManager::CloseApplication() {
    SaveGame::SaveOnLeave(SaveGame::AUTOSAVE);
    if (NotificationManager* nm = notificationManager.Get()) nm->SetNotificationsActive(true);
}

void GameManager::Pause() { isPaused += 1; }

void GameManager::Resume() { isPaused = std::max(isPaused - 1, 0); }

bool GameManager::IsInWorldMap() const {
    return showWorldMap && !showMenuStorage && !showMenuFoodProduction && !showMenuLevelSelect &&
           !showMenuFamily && !showMenuHeroSheet && !showMenuUpgrade && !showMenuShop && !showMenuWeapons;
}

bool GameManager::MayStartTutorialScreen() const {
    // A result due on the map (a mission's reward, or the drone's report of what it harvested
    // while the game was away, which opens in the next frame) comes before any lesson.
    const bool resultDue =
        playerData && (playerData->currentLevelRewardAvailable || playerData->offlineHarvestAvailable);
    if (IsInWorldMap() && !showLevelResultScreen && !resultDue) return true;
    if (!showPlayfield) return false;
    const PlayfieldManager* pf = playfieldManager.Get();
    const Squad* squad = pf ? pf->squad.Get() : nullptr;
    // The countdown to the mission's end runs on under a tutorial screen's pause: a lesson opened
    // then would be ended by the loading.
    return squad && !squad->droneTransportEnterMode && !IsLeavingMission();
}

bool GameManager::IsLeavingMission() const {
    if (!showPlayfield) return false;
    const PlayfieldManager* pf = playfieldManager.Get();
    const Squad* squad = pf ? pf->squad.Get() : nullptr;
    return (pf && pf->cancelMission) || (squad && (squad->droneBlast || squad->droneTransportExitMode));
}

bool GameManager::IsTutorialRunning() const {
    return tutorialManager && tutorialManager->HasTutorialRunning();
}

void GameManager::ResetGame() {
    auto pd = std::make_unique<PlayerData>();
    pd->Create(true);
    pd->familyDogUnlocked = pd->familyDogSelectionAvailable = resetTMPdog;
    pd->productionUnlocked = resetTMPproduction;
    pd->restarts = resetTMPcount;
    pd->hardMode = resetTMPrestartWithHardMode;
    playerData = std::move(pd);
    // The HUD lives on; it must not keep showing the record just freed.
    if (HUDManager* hud = hudManager.Get()) hud->playerData = playerData.get();
    if (AnalyticsManager* am = analyticsManager.Get())
        am->SendCustomEvent(playerData->hardMode ? "reset_game_hard" : "reset_game");

    hintManager = std::make_unique<HintManager>();
    hintManager->Init();
    recipeManager = std::make_unique<RecipeManager>();
    recipeManager->Init();
    foodProductionManager = std::make_unique<FoodProductionManager>();
    foodProductionManager->Init();
    warehouseManager = std::make_unique<WarehouseManager>();
    warehouseManager->Init();
    warehouseManager->AddLootToWarehouse(LootStorage(LootData::LootType::FLESH_1, 100));
    levelDataManager = std::make_unique<LevelDataManager>();
    levelDataManager->Init();
    levelProgressManager = std::make_unique<LevelProgressManager>();
    levelProgressManager->Init();
    weaponManager = std::make_unique<WeaponManager>();
    weaponManager->Init();
    ReplaceTutorialManager();
    if (playerData->hardMode) tutorialManager->DebugSolveAllCombatTutorials();
    craftingManager = std::make_unique<CraftingManager>();
    craftingManager->Init();
}
