/*
 * Brings up the game's root singleton and gives the rest of the game access to its managers, its
 * clock and a few screen metrics. Awake claims the static instance and runs InitGame, which makes
 * the input, sprite, server-configuration, purchase and sound managers, then picks the first
 * loading state and finally creates the player data. Managers made from templates are scene
 * components reached through handles, while the plain ones are owned here through unique pointers.
 * The other managers' accessors read members that InitGame leaves untouched, so a caller must
 * expect null from them early on.
 */
#include "core/GameManager.h"

#include <cmath>

#include "core/AdManager.h"
#include "engine/app/App.h"
#include "core/AnalyticsManager.h"
#include "core/InputControlManager.h"
#include "core/NotificationManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "core/SpriteResourceManager.h"
#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MapManager.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/WeaponManager.h"
#include "engine/app/Screen.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "state/CraftingManager.h"
#include "state/CustomerManager.h"
#include "state/FoodProductionManager.h"
#include "state/IAPManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/ServerConfig.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

GameManager* GameManager::instance = nullptr;

// Defaulted here and not in the header because a constructor must be able to destroy the members
// already built if a later one throws, which needs the complete manager types too.
GameManager::GameManager() = default;

// Out of line: the owned managers are complete types only here.
GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

// InitGame reads the input and sprite template paths, so settings must be applied before Awake; a
// later change to those two has no effect on the managers already made.
void GameManager::ApplySettings(const engine::ComponentSettings& settings) {
    engine::ReadSetting(settings, "inputControlManager", inputControlManagerTemplate);
    engine::ReadSetting(settings, "srm", srmTemplate);
    engine::ReadSetting(settings, "analyticsManager", analyticsManagerTemplate);
    engine::ReadSetting(settings, "notificationManager", notificationManagerTemplate);
    engine::ReadSetting(settings, "adManager", adManagerTemplate);
    engine::ReadSetting(settings, "loadingFinalDelayMax", loadingFinalDelayMax);
}

void GameManager::Awake() {
    // A second copy leaves before InitGame, so it can't make another set of managers or reset the
    // loading state. Its own destruction keeps the first instance in place, because OnDestroy and
    // the destructor clear the static only when it points at the object being destroyed.
    if (instance != nullptr && instance != this) {
        Object().Destroy();
        return;
    }
    instance = this;
    InitGame();
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::SceneObject* GameManager::CreateFromTemplate(const std::string& path) {
    return PrefabFactory::Create(path);
}

// Destroys the object as well as logging the path, so that a template lacking its manager leaves
// no stray object in the scene.
void GameManager::ReportMissingComponent(engine::SceneObject& object, const std::string& path) {
    engine::Log::Error("Template without its manager : " + path);
    object.Destroy();
}

void GameManager::InitGame() {
    Object().transform.localPosition = {0, 0, 0};
    Object().transform.localScale = {1, 1, 1};
    // Now and NowCorrection both subtract or compare against this value, so it is set before any
    // manager is made.
    javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
    UpdateCameraSize();

    inputControlManager = MakeFromTemplate<InputControlManager>(inputControlManagerTemplate);
    // The handle may resolve to null, in which case start-up goes on without this manager; the
    // sprite and sound managers are treated the same way.
    if (InputControlManager* icm = inputControlManager.Get()) icm->InitControls();
    srm = MakeFromTemplate<SpriteResourceManager>(srmTemplate);
    if (SpriteResourceManager* s = srm.Get()) s->Init();
    serverConfig = std::make_unique<ServerConfig>();
    serverConfig->Init();
    iapManager = std::make_unique<IAPManager>();
    soundManager = MakeFromTemplate<SoundManager>(PrefabFactory::SOUND_MANAGER);
    if (SoundManager* sm = soundManager.Get()) sm->Create();

    // Any of the three autosave files means a returning player: no intro, unless asked for.
    skipIntro = engine::DataFolder::Exists("/savedGames0.gd") ||
                engine::DataFolder::Exists("/savedGames2.gd") ||
                engine::DataFolder::Exists("/savedGames4.gd");
    const engine::App* app = engine::App::Current();
    if (!introOnFirstStart || (app && app->Options().skipIntro)) skipIntro = true;
    // The preference is tested last and wins over both the autosave check and the app option: with
    // an autosave present and the value 1, skipIntro goes back to false and the intro plays.
    if (engine::PreferenceStore::Instance().GetInt("start_with_intro", 0) == 1) {
        skipIntro = false;
        SetLoadingState(LoadingState::INTRO);
    } else {
        SetLoadingState(skipIntro ? LoadingState::INITIAL : LoadingState::INTRO);
    }
    needsAcceptLegal = false;
    if (app && app->Options().level) {
        const auto [area, stage] = *app->Options().level;
        // The option counts areas and stages from one, the request from zero: area 2, stage 5
        // becomes the pair 1, 4.
        startLevelRequest = std::pair{area - 1, stage - 1};
    }
    if (app) skipTutorials = skipPictureHints = app->Options().skipTutorials;
    // Stored in the member before Create runs, so GetPlayerData already returns the new object
    // during that call.
    playerData = std::make_unique<PlayerData>();
    playerData->Create(false);
    showWorldMap = true;
}

void GameManager::UpdateCameraSize() {
    // The camera is the render system's: one world unit per pixel over the whole screen, origin
    // at the lower left. Only the log line is left to do here.
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    engine::Log::Info("Screen : " + std::to_string(w) + "/" + std::to_string(h));
}

// --- clock ---

int64_t GameManager::Now() { return engine::Clock::NowTicks() - javaEpoch; }

// Takes ticks and returns whole days, dropping the remainder toward zero: 36 hours give 1, and
// minus 12 hours give 0. Single precision holds whole numbers exactly up to 16,777,216, far above
// present-day counts from the Unix epoch.
int GameManager::Day(int64_t ts) {
    // The quotient passes through single precision before it becomes a whole number.
    const int64_t quotient = ts / (PlayerData::TICKS_TO_SECOND * 86400);
    return static_cast<int>(static_cast<float>(quotient));
}

int GameManager::Day() { return Day(Now()); }

// Brings a time in seconds back to the Unix scale when the epoch offset e was left in or
// subtracted once too often. With a large e, both e + 100 and 100 - e return 100, while a plain
// 100 stays as it is. The ten percent margin absorbs the rounding of the float comparison, and a
// value lowered by the first test can't also meet the second.
int64_t GameManager::NowCorrection(int64_t t) {
    const int64_t e = javaEpoch / PlayerData::TICKS_TO_SECOND;
    const float ef = static_cast<float>(e);
    if (0.9f * ef < static_cast<float>(t)) t -= e;
    if (-0.9f * ef > static_cast<float>(t)) t += e;
    return t;
}

// --- screen metrics ---

float GameManager::GetDefaultScale() const {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // Uses the shorter side, so 1920x1080 and 1080x1920 give the same scale.
    return static_cast<float>(std::min(w, h)) / SCREEN_DEFAULT_SIZE;
}

float GameManager::GetScreenRatio() const {
    // Height over width, so landscape is below one: 1920x1080 gives 0.5625.
    return static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
}

namespace {

// Grows with the width-to-height ratio: at 1920x1080 a factor of 0.6 gives about 1.07 times
// DEFAULT_HEADER_SIZE.
float HeaderSize(float f) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return (GameManager::DEFAULT_HEADER_SIZE * f * w) / h;
}

}  // namespace

float GameManager::GetDefaultH0Size() { return HeaderSize(0.6f); }
float GameManager::GetDefaultH1Size() { return HeaderSize(0.5f); }
float GameManager::GetDefaultH2Size() { return HeaderSize(0.45f); }
float GameManager::GetDefaultH3Size() { return HeaderSize(0.4f); }

float GameManager::GetAspectRatioCorrection() {
    const int ratio = engine::Screen::Width() / std::max(1, engine::Screen::Height());
    return static_cast<float>(ratio) / 1.777f;
}

engine::Color GameManager::GetSubOutlineColor() { return {0.2f, 0.2f, 0.2f, 1}; }
engine::Color GameManager::GetSubFaceColor() { return {0.9f, 0.9f, 0.9f, 1}; }

// --- accessors ---

SpriteResourceManager* GameManager::GetSRM() const { return srm.Get(); }
PlayfieldManager* GameManager::GetPlayfieldManager() const { return playfieldManager.Get(); }
WorldMapManager* GameManager::GetWorldMapManager() const { return worldMapManager.Get(); }
AlienManager* GameManager::GetAlienManager() const { return alienManager.Get(); }
ProjectileManager* GameManager::GetProjectileManager() const { return projectileManager.Get(); }
LootManager* GameManager::GetLootManager() const { return lootManager.Get(); }
// The raw pointer is only borrowed: the unique pointer here keeps ownership, so callers must not
// delete it.
PlayerData* GameManager::GetPlayerData() const { return playerData.get(); }
HUDManager* GameManager::GetHUDManager() const { return hudManager.Get(); }
RecipeManager* GameManager::GetRecipeManager() const { return recipeManager.get(); }
FoodProductionManager* GameManager::GetFoodProductionManager() const { return foodProductionManager.get(); }
WarehouseManager* GameManager::GetWarehouseManager() const { return warehouseManager.get(); }
LevelProgressManager* GameManager::GetLevelProgressManager() const { return levelProgressManager.get(); }
LevelDataManager* GameManager::GetLevelDataManager() const { return levelDataManager.get(); }
WeaponManager* GameManager::GetWeaponManager() const { return weaponManager.get(); }
NotificationManager* GameManager::GetNotificationManager() const { return notificationManager.Get(); }
AnalyticsManager* GameManager::GetAnalyticsManager() const { return analyticsManager.Get(); }
FXManager* GameManager::GetFXManager() const { return fxManager.Get(); }
TutorialManager* GameManager::GetTutorialManager() const { return tutorialManager.get(); }
MissionObjectManager* GameManager::GetMissionObjectManager() const { return missionObjectManager.Get(); }
SoundManager* GameManager::GetSoundManager() const { return soundManager.Get(); }
MapManager* GameManager::GetMapManager() const { return mapManager.Get(); }
AdManager* GameManager::GetAdManager() const { return adManager.Get(); }
HintManager* GameManager::GetHintManager() const { return hintManager.get(); }
ServerConfig* GameManager::GetServerConfig() const { return serverConfig.get(); }
CraftingManager* GameManager::GetCraftingManager() const { return craftingManager.get(); }
InputControlManager* GameManager::GetInputControlManager() const { return inputControlManager.Get(); }
