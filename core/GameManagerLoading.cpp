// The loading state machine: one step per frame, granted by the screen in front.

#include <algorithm>
#include <string>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MapManager.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/WeaponManager.h"
#include "core/AdManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/IntroScreen.h"
#include "core/LoadingScreen.h"
#include "core/NotificationManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "core/SpriteResourceManager.h"
#include "engine/platform/Log.h"
#include "hud/HUDManager.h"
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

// Depth of the screen in front of a loading state.
constexpr float kLoadingScreenZ = -2.5f;

// Resolves a handle to a component in one go. The result is null both when the object is gone and
// when it lacks the component, so callers need a single test. The pointer should not be kept
// across frames; keep the handle instead.
template <class T>
T* ComponentOf(engine::ObjectHandle handle) {
    engine::SceneObject* object = handle.Get();
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Used for the log. The switch has no default, so that a compiler can warn about a new state
// without a name; the question mark covers a value outside the enumeration.
const char* GameManager::LoadingStateName(LoadingState ls) {
    switch (ls) {
        case LoadingState::NONE:
            return "NONE";
        case LoadingState::INTRO:
            return "INTRO";
        case LoadingState::INITIAL:
            return "INITIAL";
        case LoadingState::LEVEL:
            return "LEVEL";
        case LoadingState::WORLD:
            return "WORLD";
        case LoadingState::SAVEGAME:
            return "SAVEGAME";
        case LoadingState::RESTART:
            return "RESTART";
    }
    return "?";
}

// Enters a loading state: it resets the counters, picks the first step number and puts a screen in
// front. The loading work follows in UpdateLoadingLoop, one step per grant. It may be called from
// within a running step, as RunIntroStep does. NONE is refused before anything is changed, so a
// loading in progress carries on.
void GameManager::SetLoadingState(LoadingState ls) {
    if (ls == LoadingState::NONE) {
        engine::Log::Error("Loading state NONE cannot be entered");
        return;
    }
    loadingState = ls;
    isLoading = true;
    // Grants the first step. The loop takes the grant back after each run, and later ones have to
    // be given anew.
    mayContinueLoading = true;
    loadingTime = 0;
    loggedStep_ = 0;
    // Clears a wait left by the state before, which would otherwise hold the new state on its
    // starting number for one call.
    repeatStep_ = false;
    engine::Log::Info(std::string("Loading state ") + LoadingStateName(ls));
    // Before the view that the tutorials see goes: the loading removes a tutorial dialog.
    if (tutorialManager) tutorialManager->OnLoadingStarted();
    if (HUDManager* hud = hudManager.Get()) hud->displayMode = HUDManager::DisplayMode::LOADING;

    bool allowPinch = false;
    bool skipFadeIn = false;
    switch (ls) {
        case LoadingState::INTRO:
            // The count starts below zero to give waiting frames, in which no step matches. The
            // number is raised before it is used, so from -30 the first real step, 4, comes with
            // the 34th grant.
            loadingStep = -30;
            maxLoadingSteps = 5;
            if (SoundManager* sm = soundManager.Get()) sm->PrepareIntro();
            break;
        case LoadingState::INITIAL:
            // The finishing step is 30, one past this maximum.
            maxLoadingSteps = 29;
            // After the intro the view is already covered: fewer waiting frames and no fade-in.
            loadingStep = introScreen.IsValid() ? -10 : -30;
            skipFadeIn = true;
            allowPinch = true;
            break;
        case LoadingState::WORLD:
            // From -10, step 1 is reached with the 11th grant, which leaves the screen ten frames
            // in front before the heavy work begins.
            loadingStep = -10;
            maxLoadingSteps = 29;
            if (SoundManager* sm = soundManager.Get()) sm->FadeOutMusic();
            allowPinch = true;
            break;
        case LoadingState::SAVEGAME:
        case LoadingState::RESTART:
            loadingStep = -10;
            maxLoadingSteps = 29;
            // These end on the world map too, which must stay zoomable.
            allowPinch = true;
            break;
        case LoadingState::LEVEL:
        case LoadingState::NONE:
            // A mission leaves allowPinch at false, so the view cannot be zoomed by pinching.
            loadingStep = -10;
            maxLoadingSteps = 29;
            break;
    }
    firstLoop = true;

    // Only the intro has its own screen; the other states share the loading screen. This comes
    // after the switch because the loading screen is initialised with the step maximum and the
    // fade-in choice made there.
    if (ls == LoadingState::INTRO) {
        if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::INTRO_SCREEN)) {
            if (IntroScreen* intro = object->GetComponent<IntroScreen>()) intro->Init();
            object->transform.localPosition = {0, 0, kLoadingScreenZ};
            object->transform.localScale = {1, 1, 1};
            // The handle outlives this state on purpose: INITIAL checks it to shorten its waiting
            // frames, and RunInitialStep disposes of the intro through it.
            introScreen = object->Handle();
        }
        showIntroScreen = true;
    } else if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::LOADING_SCREEN)) {
        if (LoadingScreen* screen = object->GetComponent<LoadingScreen>())
            screen->Init(loadingState, maxLoadingSteps, skipFadeIn);
        object->transform.localPosition = {0, 0, kLoadingScreenZ};
        object->transform.localScale = {1, 1, 1};
        loadingScreen = object->Handle();
    }
    if (InputControlManager* icm = inputControlManager.Get()) icm->allowPinchZoom = allowPinch;
}

// Runs the current step if one was granted. The step methods do not advance the counter
// themselves; they set repeatStep_ to be called again with the same number, and the next call here
// consumes that flag. A step that must wait longer has to set it each time.
void GameManager::UpdateLoadingLoop() {
    if (!mayContinueLoading) return;
    // A waiting step runs again with the same number.
    if (!repeatStep_) loadingStep += 1;
    repeatStep_ = false;
    // The waiting frames below zero do not count towards the minimum loading time.
    if (loadingStep >= 0) {
        loadingTime += frameTime_;
        loadingFinalDelay += frameTime_;
    }
    // A branch that enters another state lets that state's branch run in the same call.
    LoadingState ran = LoadingState::NONE;
    // Compares the state just run with the current one, so the loop ends as soon as a step stays
    // in its state. When INTRO reaches step 4, INITIAL runs in this same call with its negative
    // starting number: no numbered step matches, but the intro screen is already disposed of.
    // FinishLoading ends the loop through isLoading.
    while (isLoading && ran != loadingState) {
        ran = loadingState;
        // A repeated step is logged once, not every frame it waits.
        if (loadingStep >= 1 && loadingStep != loggedStep_) {
            loggedStep_ = loadingStep;
            engine::Log::Info(std::string("Loading ") + LoadingStateName(ran) + " step " +
                              std::to_string(loadingStep));
        }
        switch (ran) {
            case LoadingState::INTRO:
                RunIntroStep();
                break;
            case LoadingState::INITIAL:
                RunInitialStep();
                break;
            case LoadingState::LEVEL:
                RunLevelStep();
                break;
            case LoadingState::WORLD:
            case LoadingState::SAVEGAME:
            case LoadingState::RESTART:
                RunWorldStep();
                break;
            case LoadingState::NONE:
                break;
        }
    }
    // Also takes back the grant given by a SetLoadingState inside the loop, so a new state waits
    // for the next grant like any other step.
    mayContinueLoading = false;
}

void GameManager::RunIntroStep() {
    // The earlier steps do nothing but let the intro stand. The change of state also brings up the
    // loading screen, before the intro is removed.
    if (loadingStep == 4) SetLoadingState(LoadingState::INITIAL);
}

// Builds the game in a fixed order: the managers first, then the save that fills them, then the
// world map, the sounds and the services. Numbers without a case, such as 12 and 16 to 19, pass as
// empty frames. A new manager that takes part in the save belongs before step 13.
void GameManager::RunInitialStep() {
    // Runs ahead of every step, but works only once, since the handle is cleared along with the
    // intro.
    if (IntroScreen* intro = ComponentOf<IntroScreen>(introScreen)) {
        intro->Dispose();
        introScreen = {};
    }
    switch (loadingStep) {
        case 1:
            hintManager = std::make_unique<HintManager>();
            hintManager->Init();
            break;
        case 2:
            recipeManager = std::make_unique<RecipeManager>();
            recipeManager->Init();
            break;
        case 3:
            foodProductionManager = std::make_unique<FoodProductionManager>();
            foodProductionManager->Init();
            break;
        case 4:
            warehouseManager = std::make_unique<WarehouseManager>();
            warehouseManager->Init();
            // A new game's starting stock.
            warehouseManager->AddLootToWarehouse(LootStorage(LootData::LootType::FLESH_1, 100));
            break;
        case 5:
            levelDataManager = std::make_unique<LevelDataManager>();
            levelDataManager->Init();
            levelProgressManager = std::make_unique<LevelProgressManager>();
            levelProgressManager->Init();
            break;
        case 6:
            weaponManager = std::make_unique<WeaponManager>();
            weaponManager->Init();
            craftingManager = std::make_unique<CraftingManager>();
            craftingManager->Init();
            break;
        case 7:
            AddHUDManager();
            analyticsManager = MakeFromTemplate<AnalyticsManager>(analyticsManagerTemplate);
            if (AnalyticsManager* am = analyticsManager.Get()) am->Init();
            break;
        case 8:
            ReplaceTutorialManager();
            break;
        case 9:
            mapManager = MakeFromTemplate<MapManager>(PrefabFactory::MAP_MANAGER);
            break;
        case 10:
            // Both loads are only requested here; step 11 waits until dishes and weapons have both
            // arrived.
            if (SpriteResourceManager* s = srm.Get()) {
                s->LoadDishes();
                s->LoadWeapons();
            }
            break;
        case 11:
            // Without a sprite cache there is nothing to wait for.
            if (SpriteResourceManager* s = srm.Get()) repeatStep_ = !(s->dishesLoaded && s->weaponsLoaded);
            break;
        case 13:
            // Without a loadable autosave the player is treated as new: the flag set below brings
            // up the legal menu in step 26 and holds the loading in step 27. The session count
            // rises only for a game that was loaded.
            if (SaveGame::Load(SaveGame::AUTOSAVE)) {
                // The reader holds the game paused until the load is installed.
                Resume();
                if (playerData) playerData->sessionCount += 1;
            } else {
                needsAcceptLegal = true;
            }
            break;
        case 14:
            // After the sound manager, the HUD and the tutorials, before the adapters and screens.
            if (GameEventManager::instance) GameEventManager::instance->Register(this);
            break;
        case 15:
            // Comes after the load in step 13, so the map and the customers are created with the
            // saved state already in place.
            CreateWorldMapAndCustomers();
            break;
        case 20:
        case 21:
            if (SoundManager* sm = soundManager.Get())
                for (int bank = (loadingStep - 20) * 3; bank < (loadingStep - 20) * 3 + 3; ++bank)
                    sm->Init(bank);
            break;
        case 22:
        case 23:
        case 24:
        case 25:
            // Continues where step 21 ended, one bank per frame: step 22 loads bank 6 and step 25
            // loads bank 9. Changing a step number here shifts the bank with it.
            if (SoundManager* sm = soundManager.Get()) sm->Init(loadingStep - 16);
            break;
        case 26:
            if (needsAcceptLegal) CreateMenuLegal();
            break;
        case 27:
            // Holds the loading until the flag is cleared by the acceptance. The notifications and
            // ads of step 28 therefore start only after the player has agreed.
            repeatStep_ = needsAcceptLegal;
            break;
        case 28:
            notificationManager = MakeFromTemplate<NotificationManager>(notificationManagerTemplate);
            if (NotificationManager* nm = notificationManager.Get()) nm->Init();
            adManager = MakeFromTemplate<AdManager>(adManagerTemplate);
            if (AdManager* ad = adManager.Get()) ad->Init();
            // The player came back on the day after the first start.
            if (playerData && playerData->startTime >= 1 && Day() == Day(playerData->startTime) + 1 &&
                playerData->dayTracked <= 0) {
                // Sent only on the calendar day right after the first start: for a start on day
                // 100 that is day 101, and no longer day 102.
                if (AnalyticsManager* am = analyticsManager.Get()) am->TrackAppsFlyerReEngage();
                // Marks the event as sent, so a second start on the same day does not repeat it.
                playerData->dayTracked = 1;
            }
            break;
        case 29:
            if (serverConfig) serverConfig->LoginForCloudSave(true);
            break;
        case 30:
            FinishLoading();
            // Has to be set before the offline simulation below, which makes a harvest only while
            // the world map is showing.
            showWorldMap = true;
            showPlayfield = false;
            if (SoundManager* sm = soundManager.Get()) sm->StartMusic(SoundManager::Music::WORLDMAP);
            if (hintManager) hintManager->ResetHint();
            // A save time below 1 means that no time was recorded, so a new game gets no time
            // away.
            if (playerData && playerData->saveGameTime >= 1) {
                // The whole division drops fractions of a second. An absence under one second, or
                // a save time ahead of the clock, gives a value below 1 and is not settled.
                const int64_t away = (Now() - playerData->saveGameTime) / PlayerData::TICKS_TO_SECOND;
                if (away >= 1) StartOfflineSimulation(away);
            }
            if (playerData && playerData->hardMode)
                if (HUDManager* hud = hudManager.Get()) hud->SetHardModeVisual();
            if (playerData) playerData->CheckForNewSpecialOffers();
            engine::Log::Info("World map shown");
            break;
        default:
            break;
    }
}

// Builds the mission: playfield, tile sets, terrain, managers, HUD, then the minimum waiting time
// and the start. StartLevel must have stored the area and stage beforehand.
void GameManager::RunLevelStep() {
    PlayfieldManager* pf = playfieldManager.Get();
    const int area = playerData ? playerData->currentLevelArea : 0;
    switch (loadingStep) {
        case 1:
            playfieldManager = MakeFromTemplate<PlayfieldManager>(PrefabFactory::PLAYFIELD_MANAGER);
            // Fetched again, because pf was read before the manager was made and does not point to
            // the new one.
            if (PlayfieldManager* p = playfieldManager.Get()) p->Create();
            break;
        case 2:
            if (pf) pf->LoadTilesets(area);
            // Both timers start with the request: loadingStepDelay limits a single waiting step,
            // while loadingTilesetWait_ adds up over all of them.
            loadingStepDelay = 0;
            loadingTilesetWait_ = 0;
            break;
        case 3:
        case 4:
        case 6:
            // Steps 3 and 4 wait for the tile sets of step 2, and step 6 for the overlay. Each
            // gives up after about a second, so a slow disk spends up to roughly two seconds
            // before the overlay is requested.
            repeatStep_ = WaitTileset();
            break;
        case 5:
            if (pf) pf->LoadOverlayTileset(area);
            // Only the timer of the single step restarts; the total keeps the time already spent
            // on the first tile sets.
            loadingStepDelay = 0;
            break;
        case 7:
            // A tile set still on its way is waited for a little longer, so that the map is not
            // laid without it on a slow disk.
            if (pf && pf->IsTilesetPending() && loadingTilesetWait_ < PlayfieldManager::TILESET_TIMEOUT) {
                // The total includes the seconds waited in steps 3, 4 and 6, so the timeout limits
                // the whole wait and not this step alone.
                loadingTilesetWait_ += frameTime_;
                pf->PollTilesets();
                repeatStep_ = true;
                break;
            }
            // Reached when nothing is pending or the timeout is used up; the terrain is then built
            // with what has arrived.
            if (pf) pf->BuildTerrain();
            break;
        case 8:
            // These managers are made after the terrain and must exist before step 30, which fills
            // the pools and spawns through them.
            alienManager = MakeFromTemplate<AlienManager>(PrefabFactory::ALIEN_MANAGER);
            if (AlienManager* m = alienManager.Get()) m->Init();
            projectileManager = MakeFromTemplate<ProjectileManager>(PrefabFactory::PROJECTILE_MANAGER);
            if (ProjectileManager* m = projectileManager.Get()) m->Init();
            lootManager = MakeFromTemplate<LootManager>(PrefabFactory::LOOT_MANAGER);
            if (LootManager* m = lootManager.Get()) m->Init();
            fxManager = MakeFromTemplate<FXManager>(PrefabFactory::FX_MANAGER);
            if (FXManager* m = fxManager.Get()) m->Init();
            missionObjectManager =
                MakeFromTemplate<MissionObjectManager>(PrefabFactory::MISSION_OBJECT_MANAGER);
            if (MissionObjectManager* m = missionObjectManager.Get()) m->Init();
            break;
        case 9:
            if (HUDManager* hud = hudManager.Get()) hud->Create(HUDManager::DisplayMode::PLAYFIELD);
            break;
        case 20:
        case 21:
        case 22:
        case 23:
        case 26:
        case 27:
        case 28:
        case 29:
            // Steps 24 and 25 have no case and pass without waiting. That leaves seven waiting
            // steps, the number ApplyMinimumLoadingTime divides by; adding or removing one here
            // means changing that divisor.
            RunMinimumTimeStep();
            break;
        case 30:
            FinishLoading();
            showWorldMap = false;
            showPlayfield = true;
            if (warehouseManager) warehouseManager->RemoveSurplusLootFromWarehouse();
            // The player data is prepared before the aliens and mission objects are spawned and
            // before the HUD starts the level.
            if (playerData) playerData->PrepareLevel();
            if (AlienManager* am = alienManager.Get()) {
                am->SetSubCommanderSpawn();
                am->FillPool();
                am->SpawnMissionObjects();
                am->SpawnDestructables();
            }
            if (MissionObjectManager* mom = missionObjectManager.Get()) mom->SpawnMissionObjects();
            if (HUDManager* hud = hudManager.Get()) hud->StartLevel();
            if (tutorialManager) tutorialManager->ResetTutorialRowCount();
            if (hintManager) hintManager->StartLevel();
            if (SoundManager* sm = soundManager.Get()) {
                sm->StopMusic();
                sm->ToggleMainLevelLoop();
                sm->PlaySFX(SoundManager::SFX::DRONE_ENTER);
            }
            engine::Log::Info("Mission shown");
            break;
        default:
            break;
    }
}

// Serves WORLD, SAVEGAME and RESTART, which differ only in step 1. Time spent away is not settled
// here; only RunInitialStep does that.
void GameManager::RunWorldStep() {
    switch (loadingStep) {
        case 1:
            // For these two states both the mission and the old world map are removed before the
            // new map is made in the same step. The argument of CleanContent names the view being
            // entered, so WORLD clears the mission and LEVEL clears the map.
            if (loadingState == LoadingState::SAVEGAME || loadingState == LoadingState::RESTART) {
                // A backup restored or a reset requested during a mission leaves no mission alive
                // under the rebuilt world map.
                CleanContent(LoadingState::WORLD);
                CleanContent(LoadingState::LEVEL);
            }
            CreateWorldMapAndCustomers();
            break;
        case 4:
            if (HUDManager* hud = hudManager.Get()) hud->Create(HUDManager::DisplayMode::WORLD_MAP);
            break;
        case 20:
        case 21:
        case 22:
        case 23:
        case 26:
        case 27:
        case 28:
        case 29:
            RunMinimumTimeStep();
            break;
        case 30:
            FinishLoading();
            showWorldMap = true;
            showPlayfield = false;
            if (tutorialManager) tutorialManager->ResetTutorialRowCount();
            if (hintManager) hintManager->ResetHint();
            if (SoundManager* sm = soundManager.Get()) sm->StartMusic(SoundManager::Music::WORLDMAP);
            engine::Log::Info("World map shown");
            break;
        default:
            break;
    }
}

// Ends the loading: the screen fades out on its own, and the cleared flag stops the loop in
// UpdateLoadingLoop. The caller then sets which view is shown. A missing screen does not keep the
// loading from ending.
void GameManager::FinishLoading() {
    if (LoadingScreen* screen = ComponentOf<LoadingScreen>(loadingScreen)) screen->StartFadeOut();
    isLoading = false;
}

// Returns true while the step should be repeated. The tile sets are polled before the flag is
// read, so one that arrives in this frame is noticed at once. Without a playfield there is nothing
// to wait for.
bool GameManager::WaitTileset() {
    PlayfieldManager* pf = playfieldManager.Get();
    if (pf) pf->PollTilesets();
    if (!pf || pf->tilesetLoaded) return false;
    // A tile set that does not arrive within a second goes on to the next step, which waits
    // again.
    loadingStepDelay += frameTime_;
    loadingTilesetWait_ += frameTime_;
    // With frames of 0.25 seconds, the first three calls wait and the fourth reaches 1 and lets
    // the loading go on.
    if (loadingStepDelay < 1) return true;
    // Reset so that the next waiting step gets a full second of its own.
    loadingStepDelay = 0;
    return false;
}

// Steps 20 to 29 of LEVEL, WORLD, SAVEGAME and RESTART: the minimum loading time, spread over
// the seven final waiting steps.
void GameManager::RunMinimumTimeStep() {
    if (loadingStep == 20) {
        ApplyMinimumLoadingTime();
    } else {
        // Step 20 sets the wait per step once; the later steps only use it up.
        repeatStep_ = WaitFinalDelay();
    }
}

void GameManager::ApplyMinimumLoadingTime() {
    // A quick loading spreads the rest of the minimum time over the seven final waiting steps; a
    // slow one keeps the per-step wait of the loading before.
    if (loadingTime < MIN_LOADING_HINT_TIME) {
        // If the minimum were 3.5 seconds and 1.4 had passed, each of the seven steps would wait
        // 0.3 seconds.
        loadingFinalDelayMax = (MIN_LOADING_HINT_TIME - loadingTime) / 7;
        // The delay has been counting since step 0. Without this reset the first waiting step
        // could find its time already used up.
        loadingFinalDelay = 0;
    }
}

// Returns true while the step should be repeated. The time itself is added in UpdateLoadingLoop,
// not here.
bool GameManager::WaitFinalDelay() {
    if (loadingFinalDelay < loadingFinalDelayMax) return true;
    // Each step starts from zero and time over the limit is not carried on: at 0.3 seconds per
    // step and frames of 0.2, a step lasts two frames, so the total can exceed the minimum but not
    // fall short.
    loadingFinalDelay = 0;
    return false;
}

// Used by the first start and by each return to the world map. The map is created before the
// customers. Both handles are overwritten, so earlier managers have to be disposed of beforehand,
// as RunWorldStep does through CleanContent for a restored or reset game.
void GameManager::CreateWorldMapAndCustomers() {
    worldMapManager = MakeFromTemplate<WorldMapManager>(PrefabFactory::WORLD_MAP_MANAGER);
    if (WorldMapManager* wm = worldMapManager.Get()) wm->Create();
    customerManager = MakeFromTemplate<CustomerManager>(PrefabFactory::CUSTOMER_MANAGER);
    if (CustomerManager* cm = customerManager.Get()) cm->Create();
}

// Clears away what the state being entered no longer needs, not the content of that state itself.
// Calling it with WORLD removes the mission, and with LEVEL the world map.
void GameManager::CleanContent(LoadingState ls) {
    switch (ls) {
        case LoadingState::WORLD:
            // Each mission manager that exists goes, so that a mission whose loading stopped
            // half-way leaves nothing alive either.
            DisposeManager(playfieldManager);
            DisposeManager(alienManager);
            DisposeManager(projectileManager);
            DisposeManager(lootManager);
            // The finished mission's effects and mission objects go with it.
            DisposeManager(fxManager);
            DisposeManager(missionObjectManager);
            showPlayfield = false;
            break;
        case LoadingState::LEVEL:
            // The two are created together and are disposed of as a pair. The level selection and
            // the map flag below are handled even when the pair is absent.
            if (worldMapManager && customerManager) {
                DisposeManager(worldMapManager);
                DisposeManager(customerManager);
            }
            DisposeMenuLevelSelect();
            showWorldMap = false;
            break;
        case LoadingState::NONE:
        case LoadingState::INTRO:
        case LoadingState::INITIAL:
        case LoadingState::SAVEGAME:
        case LoadingState::RESTART:
            break;
    }
}

void GameManager::AddHUDManager() {
    hudManager = MakeFromTemplate<HUDManager>(PrefabFactory::HUD_MANAGER);
    if (HUDManager* hud = hudManager.Get()) {
        // Set before Create, so the HUD has the player data while it builds its display. The
        // pointer carries no ownership: whoever replaces playerData must also set it here again.
        hud->playerData = playerData.get();
        hud->Create(HUDManager::DisplayMode::WORLD_MAP);
    }
}

// Exchanges the tutorial manager for a fresh one. The old one is taken off the event list first,
// because the assignment below destroys it and the list would be left with a pointer to a dead
// object. On the first start there is no old one and this is skipped.
void GameManager::ReplaceTutorialManager() {
    if (tutorialManager && GameEventManager::instance)
        GameEventManager::instance->Unregister(tutorialManager.get());
    tutorialManager = std::make_unique<TutorialManager>();
    tutorialManager->InitTutorialManager();
}
