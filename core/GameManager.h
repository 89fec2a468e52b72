#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "combat/units/HeroData.h"
#include "core/GameEventReceiver.h"
#include "core/WebPages.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"
#include "hud/LevelResultScreen.h"
#include "state/DroneUpgradeData.h"
#include "tutorial/HintManager.h"
#include "worldmap/WorldMapSelectable.h"

class AdManager;
class AlienManager;
class AnalyticsManager;
class CraftingData;
class CraftingManager;
class CustomerManager;
class FXManager;
class FoodProductionManager;
class HUDManager;
class IAPManager;
class InputControlManager;
class LevelDataManager;
class LevelProgressManager;
class LootManager;
class LootStorage;
class MapManager;
class MenuConfirm;
class MissionObjectManager;
class NotificationManager;
class PlayerData;
class PlayfieldManager;
class ProjectileManager;
class RecipeData;
class RecipeManager;
class ServerConfig;
class SoundManager;
class SpriteResourceManager;
class HeroUpgradeData;
class TutorialManager;
class WarehouseManager;
class WeaponData;
class WeaponManager;
class WorldMapManager;

// The hub of the program: owns every manager, runs the loading states, the per-frame main loop,
// the reaction to game events, the level flow and the menu factory. One instance, made by the
// Loader; reached everywhere as GameManager::instance.
//
// Its methods are spread over files by duty: GameManager.cpp (start-up, clock, screen metrics,
// accessors), GameManagerLoading.cpp (loading states), GameManagerMainLoop.cpp (main loop, pause,
// back key, reset), GameManagerEvents.cpp (game events), GameManagerShop.cpp (shop products),
// GameManagerLevelFlow.cpp (missions and rewards), GameManagerMenus.cpp (screens),
// GameManagerConfirms.cpp (confirm dialogs).
class GameManager : public engine::Behaviour, public GameEventReceiver {
public:
    enum class LoadingState : int {
        NONE = 0,
        INTRO = 1,
        INITIAL = 2,
        LEVEL = 3,
        WORLD = 4,
        SAVEGAME = 5,
        RESTART = 6
    };

    // --- build constants ---
    // Reference screen size in pixels for GetDefaultScale.
    static constexpr float SCREEN_DEFAULT_SIZE = 1080;
    // Scale of text meshes used by every text widget.
    static inline float DEFAULT_TEXT_SIZE = 12.25f;
    static constexpr float DEFAULT_TEXT_SIZE_INTERNATIONAL = 12.25f;
    static constexpr float DEFAULT_TEXT_SIZE_CHINESE = 12.25f;
    // Base of the heading sizes H0 to H3.
    static constexpr float DEFAULT_HEADER_SIZE = 42;
    // Seconds of production time that one crystal buys.
    static constexpr float PRODUCTION_TIME_CRYSTAL_VALUE = 300;
    // Seconds of the dog's cool-down.
    static constexpr float DOG_COOLDOWN = 1200;
    // Seconds until the arena commander returns, and the cut per three-star arena round.
    static constexpr float ARENA_COMMANDER_COOLDOWN = 86400;
    static constexpr float ARENA_COMMANDER_COOLDOWN_REDUCTION = 14400;
    // Vertical squash of the playfield's circular ranges.
    static constexpr float RANGE_MOD_Y = 1.44f;
    // Minimum seconds a loading hint stays on screen.
    static constexpr float MIN_LOADING_HINT_TIME = 2;
    // Version text sent with analytics events.
    static constexpr const char* VERSION = "1.2.10";
    static constexpr bool SOUNDS_ENABLED = true;
    // Regional edition (other service keys, web links, cloud settings, language choice).
    static constexpr bool CHINESE_VERSION = false;
    static constexpr bool CLOUD_SAVE_FIREBASE = true;
    static constexpr bool CLOUD_SAVE_GAMECENTER = false;
    // Switches of internal test builds; all off.
    static constexpr bool DEBUG_INTERNAL_VERSION = false;
    static constexpr bool DEBUG_HIDE_HUD = false;
    static constexpr bool DEBUG_SHOP_UNLOCKED = false;
    static constexpr bool DEBUG_DUPLICATE_WEAPONS_UNLOCKED = false;
    static constexpr bool DEBUG_SHOW_UFO = false;
    static constexpr bool DEBUG_ARENA_MODE_UNLOCKED = false;
    static constexpr bool DEBUG_INFINITE_COMMANDERS = false;
    static constexpr bool DEBUG_INFINITE_MISSION_TUTORIALS = false;
    static constexpr bool DEBUG_SKIP_COMBAT_TUTORIAL = false;

    // The one live game manager, or null.
    static GameManager* instance;
    // Ticks (since 0001-01-01) of 1970-01-01 00:00, the epoch of Now(); set by InitGame.
    static inline int64_t javaEpoch = 0;

    // --- menu factory: screens and show flags ---
    engine::ObjectHandle menuStorage, menuFoodProduction, menuLevelSelect, menuFamily, menuHeroSheet,
        menuUpgrade, menuConfirm, menuShop, menuWeapons, menuConfig, menuHint, menuDroneUpgrade, menuLegal,
        menuNotifications, menuMore, menuEquip, levelResultScreen;
    bool showMenuStorage = false;
    bool showMenuFoodProduction = false;
    bool showMenuLevelSelect = false;
    bool showMenuFamily = false;
    bool showMenuHeroSheet = false;
    bool showMenuUpgrade = false;
    bool showMenuConfirm = false;
    bool showMenuConfig = false;
    bool showMenuHint = false;
    bool showMenuShop = false;
    bool showMenuWeapons = false;
    bool showLevelResultScreen = false;
    bool showMenuDroneUpgrade = false;
    bool showMenuNotifications = false;
    bool showMenuMore = false;
    bool showMenuEquip = false;
    // The building whose full-screen menu was opened last.
    WorldMapSelectable::SelectableType menuSelectableType = WorldMapSelectable::SelectableType::NONE;

    // --- loading state ---
    // The screen in front while loading: the loading screen or the intro.
    engine::ObjectHandle loadingScreen, introScreen;
    // Set when the intro screen is made; never cleared in a run.
    bool showIntroScreen = false;
    LoadingState loadingState = LoadingState::NONE;
    // True from SetLoadingState until the state's last step.
    bool isLoading = false;
    // The current step; negative values are waiting frames. A waiting step keeps its number.
    int loadingStep = 0;
    // The step count the loading screen's bar is scaled to (29; 5 for INTRO).
    int maxLoadingSteps = 29;
    // The grant of the screen in front; cleared by every step.
    bool mayContinueLoading = false;
    // The legal consent must be answered before loading goes on.
    bool needsAcceptLegal = false;
    // The legal screen is open; events are delivered even while loading.
    bool showMenuLegal = false;
    // True from SetLoadingState until the end of the first main-loop frame after loading.
    bool firstLoop = false;
    // Seconds: the tile-set wait clock of LEVEL.
    float loadingStepDelay = 0;
    // Seconds: the clock of the final waiting steps (never reset by SetLoadingState).
    float loadingFinalDelay = 0;
    // Seconds each final waiting step waits; survives from one loading to the next.
    float loadingFinalDelayMax = 0;
    // Seconds spent in this state, summed over the steps run.
    float loadingTime = 0;
    // An autosave exists, so the intro is skipped.
    bool skipIntro = false;
    // A first start plays the story intro; test runs switch it off (the run option --skip-intro).
    static inline bool introOnFirstStart = true;
    // A stage (area and stage from 0) to start once the world map is up, asked for on the
    // command line; taken once.
    std::optional<std::pair<int, int>> startLevelRequest;
    // Every tutorial counts as played (--skip-tutorials); the tutorial manager reads it whenever
    // it builds its definitions.
    bool skipTutorials = false;
    // Test runs: no picture hint opens (set with skipTutorials by the command-line switch).
    bool skipPictureHints = false;

    // --- main loop, pause and cloud check ---
    // Every field here is written and read on the main thread only: the cloud continuations hand
    // their results over through the main-thread queue.
    // The cloud user record was requested, has arrived, and was compared with the local record.
    bool firebaseDataRequested = false;
    bool firebaseDataReceived = false;
    bool firebaseSavegameBackupChecked = false;
    // An upload of the save game has finished.
    bool alertSavegameOnline = false;
    // The cloud backup could not be restored; the notice waits for the end of a loading.
    bool backupFailureNoticePending = false;
    // A request to load save slot triggerLoadSaveGameSlot in the next frame.
    bool triggerLoadSaveGame = false;
    int triggerLoadSaveGameSlot = 0;
    // A pending rating prompt and its delay in seconds.
    bool triggerShowMenuRateMe = false;
    float triggerShowMenuRateMeDelay = 0;
    // Which half of the game is shown.
    bool showWorldMap = false;
    bool showPlayfield = false;
    // The pause counter: the game is held still while it is above 0.
    int isPaused = 0;
    // The last pause notice handled, and when the app was paused (ticks of Now()).
    bool pauseState = false;
    int64_t pausedAtTick = 0;

    // --- reset request ---
    // Above 0: a reset is requested, holding the new restart count.
    int resetTMPcount = 0;
    bool resetTMPdog = false;
    bool resetTMPproduction = false;
    bool resetTMPrestartWithHardMode = false;

    // --- counters kept for other subsystems ---
    // Tooltips alive (the tooltip counts itself in and out).
    int globalInfoTextCount = 0;
    // Improvement points are assigned but not confirmed on the hero sheet.
    bool willDiscardFamilyUpgradeOnClosing = false;

    // --- managers (each the one instance, or empty while it does not exist) ---
    engine::Ref<WorldMapManager> worldMapManager;
    engine::Ref<AlienManager> alienManager;
    engine::Ref<PlayfieldManager> playfieldManager;
    engine::Ref<ProjectileManager> projectileManager;
    engine::Ref<LootManager> lootManager;
    std::unique_ptr<PlayerData> playerData;
    engine::Ref<HUDManager> hudManager;
    std::unique_ptr<RecipeManager> recipeManager;
    std::unique_ptr<FoodProductionManager> foodProductionManager;
    std::unique_ptr<WarehouseManager> warehouseManager;
    std::unique_ptr<LevelProgressManager> levelProgressManager;
    std::unique_ptr<LevelDataManager> levelDataManager;
    std::unique_ptr<WeaponManager> weaponManager;
    engine::Ref<NotificationManager> notificationManager;
    engine::Ref<FXManager> fxManager;
    std::unique_ptr<TutorialManager> tutorialManager;
    engine::Ref<CustomerManager> customerManager;
    engine::Ref<MissionObjectManager> missionObjectManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<AnalyticsManager> analyticsManager;
    engine::Ref<MapManager> mapManager;
    std::unique_ptr<HintManager> hintManager;
    engine::Ref<AdManager> adManager;
    std::unique_ptr<CraftingManager> craftingManager;
    std::unique_ptr<ServerConfig> serverConfig;
    engine::Ref<InputControlManager> inputControlManager;
    engine::Ref<SpriteResourceManager> srm;
    // The shop's products, sold through the platform's store.
    std::unique_ptr<IAPManager> iapManager;

    // Addresses of the web pages the game opens (a setting).
    WebPages webPages;

    // --- templates of the managers' objects (set on GameManager's own template) ---
    std::string inputControlManagerTemplate = "Prefabs/InputControlManager";
    std::string srmTemplate = "Prefabs/Managers/SpriteResourceManager";
    std::string analyticsManagerTemplate = "Prefabs/Managers/AnalyticsManager";
    std::string notificationManagerTemplate = "Prefabs/Managers/NotificationManager";
    std::string adManagerTemplate = "Prefabs/Managers/AdManager";

    GameManager();
    ~GameManager() override;

    // --- life cycle (GameManager.cpp) ---
    // Reads the manager templates and loadingFinalDelayMax from the object's template.
    void ApplySettings(const engine::ComponentSettings& settings) override;
    // Singleton rule: the first instance keeps itself and starts the game; a later copy destroys itself.
    void Awake() override;
    void OnDestroy() override;
    // Start-up: clock epoch, camera, input router, sprite cache, cloud configuration, sound
    // manager, the intro decision and the first loading state, a fresh player record.
    void InitGame();
    // One world unit per screen pixel over the whole screen; logs "Screen : W/H".
    void UpdateCameraSize();

    // --- clock and screen metrics (GameManager.cpp) ---
    // Local wall-clock time in ticks of 100 ns since 1970-01-01 00:00 local time.
    static int64_t Now();
    // Day number of a time stamp (whole days since 1970-01-01), and of Now().
    static int Day(int64_t ts);
    static int Day();
    // Moves a seconds value between the 0001-01-01 and the 1970-01-01 epochs.
    static int64_t NowCorrection(int64_t t);
    // Smaller screen side over 1080: reference pixels to screen pixels.
    float GetDefaultScale() const;
    // Screen height over width.
    float GetScreenRatio() const;
    // Heading text sizes: 42 x (0.6, 0.5, 0.45, 0.4) x width / height.
    static float GetDefaultH0Size();
    static float GetDefaultH1Size();
    static float GetDefaultH2Size();
    static float GetDefaultH3Size();
    // Whole-number width / height quotient over 1.777 (0 in portrait).
    static float GetAspectRatioCorrection();
    // Outline (0.2 grey) and face (0.9 grey) colour of secondary texts.
    static engine::Color GetSubOutlineColor();
    static engine::Color GetSubFaceColor();
    // Screens with a notch; never on this platform.
    bool IsIPhoneXGeneration() const { return false; }

    // --- accessors (GameManager.cpp): each the field of the same manager, or null ---
    SpriteResourceManager* GetSRM() const;
    PlayfieldManager* GetPlayfieldManager() const;
    WorldMapManager* GetWorldMapManager() const;
    AlienManager* GetAlienManager() const;
    ProjectileManager* GetProjectileManager() const;
    LootManager* GetLootManager() const;
    PlayerData* GetPlayerData() const;
    HUDManager* GetHUDManager() const;
    RecipeManager* GetRecipeManager() const;
    FoodProductionManager* GetFoodProductionManager() const;
    WarehouseManager* GetWarehouseManager() const;
    LevelProgressManager* GetLevelProgressManager() const;
    LevelDataManager* GetLevelDataManager() const;
    WeaponManager* GetWeaponManager() const;
    NotificationManager* GetNotificationManager() const;
    AnalyticsManager* GetAnalyticsManager() const;
    FXManager* GetFXManager() const;
    TutorialManager* GetTutorialManager() const;
    MissionObjectManager* GetMissionObjectManager() const;
    SoundManager* GetSoundManager() const;
    MapManager* GetMapManager() const;
    AdManager* GetAdManager() const;
    HintManager* GetHintManager() const;
    ServerConfig* GetServerConfig() const;
    CraftingManager* GetCraftingManager() const;
    InputControlManager* GetInputControlManager() const;
    IAPManager* GetIAPManager() const;

    // --- loading states (GameManagerLoading.cpp) ---
    // Enters a loading state: its first step needs no grant; makes the intro or loading screen.
    void SetLoadingState(LoadingState ls);
    // Runs one step when the screen in front has granted it; called by the main loop.
    void UpdateLoadingLoop();
    // Disposes what the state replaces: the mission for WORLD, the world map for LEVEL.
    void CleanContent(LoadingState ls);
    // Makes the HUD, which lives for the rest of the run.
    void AddHUDManager();

    // --- main loop and application life cycle (GameManagerMainLoop.cpp) ---
    // The per-frame main loop.
    void Update(float dt) override;
    // The platform's back key: closes the first open of confirm, more, notifications, settings,
    // hint; on the legal screen it saves and quits.
    void OnBackKey();
    // ps true: the app goes to the background (autosave, reminders on); false: it is back
    // (time away settled unless held paused). A repeated notice is ignored.
    void HandlePauseApplication(bool ps);
    // Autosaves and schedules the reminders; the caller quits right after.
    void CloseApplication();
    void OnApplicationPause(bool paused) override;
    // Losing focus pauses, gaining it resumes and asks production to refresh.
    void OnApplicationFocus(bool focused) override;
    // The platform's quit notice does nothing: only the game's own exit saves.
    void OnApplicationQuit() override {}
    // A load asked for by triggerLoadSaveGame (the downloaded cloud backup): kills a running
    // tutorial, loads the slot and releases the download's pause; for the backup's slot the
    // world map is rebuilt (SAVEGAME) whether or not it loaded, and a failure tells the player.
    void RunPendingSaveGameLoad();
    // The cloud backup could not be downloaded or loaded: releases the download's pause, gives
    // the restore dialog its button back and shows a short notice once no loading covers it.
    void OnCloudBackupFailed();
    void ShowBackupFailureNotice();
    // The pause counter: timers stand still while it is above 0; Resume stops at 0.
    void Pause();
    void Resume();
    bool IsPaused() const { return isPaused > 0; }
    // The world map is shown and no full-screen menu, level select, hero sheet or upgrade covers it.
    bool IsInWorldMap() const;
    bool IsInPlayfield() const { return showPlayfield; }
    // A tutorial screen may open: on the free world map without a pending result, or in a
    // mission once the drone has landed and until the mission is being left.
    bool MayStartTutorialScreen() const;
    // A mission is shown and being left: the abandon chosen (also by the drone called home), or
    // the drone's blast and the countdown to the mission's end after it.
    bool IsLeavingMission() const;
    bool IsTutorialRunning() const;
    // The engine's frame time of this frame in seconds, before the mission's clamp.
    float GetFrameTime() const { return frameTime_; }

    // --- game events (GameManagerEvents.cpp) ---
    // Turns the commands of the screens into actions: opens screens and confirm dialogs, starts
    // missions and books their results, clears the show flags of closed overlays, stores the legal
    // consent, requests the game reset, connects and uploads the cloud backup, opens web pages,
    // sells and grants the shop products and exits the game. Other events are ignored.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // The cloud backup is newer than the local game: more restarts, or as many and more stars,
    // or as many of both and a later save time (ticks).
    static bool IsCloudBackupNewer(int64_t sgr, int64_t sgs, int64_t sgd, int restarts, int stars,
                                   int64_t saveGameTime);

    // --- shop products (GameManagerShop.cpp) ---
    // The START of a product: hands its id to the store (IAPManager::ProcessPurchaseWithID).
    void StartPurchase(const GameEventManager::GameEvent& ge);
    // The FINISH of an approved product: grants it (ShopGrants), records, saves, redraws, sounds.
    void FinishPurchase(const GameEventManager::GameEvent& ge);

    // --- level flow (GameManagerLevelFlow.cpp) ---
    // Sets the mission up for area (0..9) and stage (0..19, or the arena stage) and loads it.
    void StartLevel(int levelArea, int levelStage);
    // The mission's end sequence is over: back to the world map; the result waits to be collected.
    void FinishLevel();
    // Books the collected mission result into the player's state (stars, loot, crystals, tech,
    // materials, the commander reward, unlocks, badges, the rating prompt). Saves nothing.
    void CollectLevelRewards();
    // Books the drone's harvest gathered while away.
    void CollectOfflineHarvest();
    // Settles secondsGone seconds spent away: production cash (replacing an unpaid value),
    // boost and dog timers, and on the world map the drone's harvest.
    void StartOfflineSimulation(float secondsGone);

    // --- menu factory (GameManagerMenus.cpp) ---
    // Each opens its screen from its template unless its show flag is set (the request is then
    // dropped), configures it, creates it at its input depth and size, places it at its scene
    // depth and sets the flag. Full-screen menus hide the world map and remember the building.
    void CreateMenuStorage(WorldMapSelectable::SelectableType st);
    void CreateMenuFoodProduction(WorldMapSelectable::SelectableType st);
    void CreateMenuFamily(WorldMapSelectable::SelectableType st);
    void CreateMenuShop(WorldMapSelectable::SelectableType st);
    void CreateMenuWeapons(WorldMapSelectable::SelectableType st);
    // The level select of area levelZone (0..9), flush against the right edge.
    void CreateMenuLevelSelect(int levelZone);
    void CreateMenuHeroSheet(HeroData::HeroID id);
    // The upgrade pop-up of a recipe or (wider) a weapon, opened from the building st.
    void CreateMenuUpgrade(RecipeData* rd, WeaponData* wd, WorldMapSelectable::SelectableType st);
    // The drone and crafting dialog; clears the attribute's upgrade badge unless att is NONE.
    void CreateMenuDroneUpgrade(DroneUpgradeData::Attributes att, CraftingData* cd, HeroData::HeroID id);
    void CreateMenuEquip(CraftingData* cd, bool isWorkshop);
    // The settings; inside a mission (isPlayfield) the music pauses.
    void CreateMenuConfig(bool isPlayfield);
    void CreateMenuNotifications();
    void CreateMenuMore();
    void CreateMenuHint(HintManager::GraphicalHint hint);
    // The legal-consent overlay (no exit button, no touch close), in front of everything; the
    // first load waits until it is answered.
    void CreateMenuLegal();
    // The result screen of a mission (LEVEL) or of the offline harvest (DRONE).
    void CreateLevelResultScreen(LevelResultScreen::ResultMode rm);
    // Each does nothing unless its full-screen menu is shown; else disposes and destroys it, clears
    // its flag and shows the world map again.
    void DisposeMenuStorage();
    void DisposeMenuProduction();
    void DisposeMenuFamily();
    void DisposeMenuShop();
    void DisposeMenuWeapons();
    // The loading of a mission removes an open level select with the world map.
    void DisposeMenuLevelSelect();
    // Shows or hides the world map and the customers (visual only).
    void UpdateWorldmapVisibility(bool show);
    // Width share of an overlay that takes the fraction k of a 16:9 landscape screen's width:
    // k x (screen height / screen width) / 0.5625.
    static float OverlayWidthShare(float k);
    // Width share of the level select: screen height / screen width, plus 0.1 x (1 - default scale)
    // below a default scale of 1.
    static float LevelSelectWidthShare();

    // --- confirm dialogs (GameManagerConfirms.cpp) ---
    // Every builder returns at once while a confirm dialog is shown, or when its own precondition
    // fails; otherwise it fills a MenuConfirm and opens it through PostInitConfirmMenu.
    // Creates the confirm overlay at CONFIRM_SELECTION_Z, half a 16:9 screen wide and centred, at
    // scene depth MENU_CONFIRM_Z; removeTouchClose: a tap outside does not close it.
    void PostInitConfirmMenu(MenuConfirm* mcu, bool removeTouchClose = false);
    // The open dialog whose answer this is takes an accept again: its receiver refused to pay
    // (too little to pay with) and leaves it open, so the player may accept once they can.
    void ReopenConfirmAnswer(const GameEventManager::EventObject& answer);
    void CreateMenuConfirmBuyItem(const std::shared_ptr<GameEventManager::ExtendedPurchaseObject>& o);
    // The crystal price of finishing line o's production at once; nothing when it is 0.
    void CreateMenuConfirmFinishFoodProduction(WorldMapSelectable::SelectableType o);
    void CreateMenuConfirmBuyCashCase(int amount, int price);
    void CreateMenuConfirmBuyCraftCase(int amount, int price);
    void CreateMenuConfirmBuyDroneUpgrade(DroneUpgradeData::Attributes a);
    void CreateMenuConfirmBuyCraftingUpgrade(CraftingData* cd);
    void CreateMenuConfirmWatchAds(const GameEventManager::EventObject& o);
    // The question whether to drop the hero sheet's unconfirmed points; asked when the hero sheet is
    // to close while they are pending.
    void CreateMenuConfirmDiscardImprovements();
    // The sale of a warehouse stack (mainStorage false: the overflow storage).
    void CreateMenuSellLoot(LootStorage* ls, bool mainStorage);
    void CreateMenuConfirmBuyProductionBuilding();
    void CreateMenuConfirmBuyBoosts();
    void CreateMenuConfirmBuyDog();
    // Not while a tutorial screen is up; clears the record's mayShowArenaInstruction.
    void CreateMenuConfirmArenaInstruction();
    void CreateMenuConfirmResetWeapon(WeaponData* wd);
    // The reset of a hero's points: free a day after the last reset, else paid in crystals.
    void CreateMenuConfirmResetCharacter(HeroUpgradeData* hud);
    void CreateMenuConfirmResetGame();
    // The delayed rating prompt; a tap outside does not close it.
    void CreateMenuConfirmRateMe();
    // The offer to restore the newer cloud backup, which counts as declined unless accepted; a tap
    // outside does not close it.
    void CreateMenuRestoreBackupSavegame();

    // Name of a loading state as the log writes it ("INITIAL").
    static const char* LoadingStateName(LoadingState ls);

private:
    // Makes an object from a template and hands back its component T; empty (and logged) when the
    // template is missing or lacks the component.
    template <class T>
    static engine::Ref<T> MakeFromTemplate(const std::string& path) {
        engine::SceneObject* object = CreateFromTemplate(path);
        if (!object) return {};
        if (T* component = object->GetComponent<T>()) return engine::Ref<T>(component);
        ReportMissingComponent(*object, path);
        return {};
    }
    static engine::SceneObject* CreateFromTemplate(const std::string& path);
    static void ReportMissingComponent(engine::SceneObject& object, const std::string& path);
    // Disposes a manager made from a template, destroys its object and clears the field.
    template <class T>
    static void DisposeManager(engine::Ref<T>& manager) {
        if (T* m = manager.Get()) {
            m->Dispose();
            m->Object().Destroy();
        }
        manager.Reset();
    }

    void ResetGame();
    // Replaces the tutorial manager by a new one, taking the old one off the bus first.
    void ReplaceTutorialManager();
    void RunIntroStep();
    void RunInitialStep();
    void RunLevelStep();
    void RunWorldStep();
    // The final waiting steps and the tile-set waits: true while the step must repeat.
    void RunMinimumTimeStep();
    bool WaitFinalDelay();
    bool WaitTileset();
    // Step 20 of LEVEL, WORLD, SAVEGAME and RESTART: spreads the rest of the minimum loading time.
    void ApplyMinimumLoadingTime();
    void CreateWorldMapAndCustomers();
    void FinishLoading();
    // Seconds of the current frame, for the loading steps.
    float frameTime_ = 0;
    // The last step the log named, so that a repeated step is named once.
    int loggedStep_ = 0;
    // The step that ran asked to run again at the next grant.
    bool repeatStep_ = false;
    // Seconds the mission's loading has waited for its tile sets in all.
    float loadingTilesetWait_ = 0;
};
