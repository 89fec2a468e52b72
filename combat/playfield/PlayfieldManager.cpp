// The playfield's life cycle and the order of its per-frame work.

#include "combat/playfield/PlayfieldManager.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/MapManager.h"
#include "combat/units/HeroHelper.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

namespace {

// Zoom of the view over the layout scale, at the start and while steering.
constexpr float kCityScale = 1.25f;

}  // namespace

PlayfieldManager::~PlayfieldManager() = default;

float PlayfieldManager::ScreenW() { return static_cast<float>(engine::Screen::Width()); }
float PlayfieldManager::ScreenH() { return static_cast<float>(engine::Screen::Height()); }

// Works without a game manager too: area and stage are then 0, the scale is 1 and the map manager
// comes from its own instance.
void PlayfieldManager::Create() {
    GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    const float W = ScreenW();
    const float H = ScreenH();

    decorationList.clear();
    waterSplashFXList.clear();
    bubbleFXList.clear();
    missionMarkerList.clear();
    destructableMarkerList.clear();
    heroHelperData.clear();

    levelArea = pd ? pd->currentLevelArea : 0;
    levelStage = pd ? pd->currentLevelStage : 0;
    targetScale = 1;
    targetScaleSpeed = 0.025f;
    Object().transform.localPosition = {0, 0, WorldMapManager::PLAYFIELD_Z};
    Object().transform.localScale = {1, 1, 1};

    MapManager* mm = gm ? gm->mapManager.Get() : MapManager::instance;
    mapData = mm ? mm->GetMap(levelArea, levelStage) : std::make_unique<MapData>();
    // mapData is non-null from here on: a missing map manager or map gives an empty MapData, whose
    // size sets the length of the arrays below.
    if (!mapData) mapData = std::make_unique<MapData>();

    sizeX = mapData->width;
    sizeY = mapData->height;
    // Converted before multiplying, so the product is not worked out in int. The per-cell arrays
    // must keep this common length, as one index (column + row x sizeX) serves them all.
    const size_t cells = static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY);
    bgMapTiles.assign(cells, {});
    bgMapOverlayTiles.assign(cells, {});
    bgMapTilesID.assign(cells, 0);
    bgMapOverlayTilesID.assign(cells, 0);
    waterSplashMap.assign(cells, 0);
    swampMap.assign(cells, 0);
    decorationColliderList.clear();

    lastPressT.fill(0);
    onPressTick.fill(0);
    dynamicVirtualControllerJumpBackToOrigin = true;

    scale = gm ? gm->GetDefaultScale() : 1;
    // Equal bounds leave steering a single zoom: a scale of 2 makes both 2.5.
    minCityScale = maxCityScale = kCityScale * scale;
    totalHeight = static_cast<float>(sizeY) * TILESIZE;
    totalWidth = static_cast<float>(sizeX) * TILESIZE;

    // The map's centre at (0.5 W, 0.4 H); the first view step corrects it against the limits.
    const float s = kCityScale * scale;
    cityScale = {s, s, 1};
    targetScale = s;
    // For W = 1920, a map 2520 wide and s = 1.25, x is 960 - 1575 = -615; the map's middle, 1260,
    // then lands at -615 + 1575 = 960, the middle of the screen.
    cityPosition = {W * 0.5f - totalWidth * 0.5f * s, H * 0.4f - totalHeight * 0.5f * s, 0};
    cancelMission = false;

    if (engine::SceneObject* holder = PrefabFactory::Create(PrefabFactory::EMPTY_PREFAB)) {
        holder->name = "MapHolder";
        holder->SetParent(&Object());
        holder->transform.localPosition = cityPosition;
        holder->transform.localScale = cityScale;
        mapHolder = holder->Handle();
    }

    if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::SQUAD)) {
        object->SetParent(mapHolder.Get());
        if (Squad* sq = object->GetComponent<Squad>()) {
            sq->CreateSquad(totalWidth * 0.5f, totalHeight * 0.5f, this);
            squad = engine::Ref<Squad>(sq);
            object->transform.localPosition = {sq->x, sq->y, 0};
        }
        object->transform.localScale = {1, 1, 1};
    }

    CreateStick();
    CreatePanels();
    CreateActionButtons();

    // The router is handed this pointer, so Dispose has to run before the object is destroyed.
    if (InputControlManager* icm = gm ? gm->inputControlManager.Get() : InputControlManager::instance)
        icm->Register(this, 0, 0, W, H, InputControlManager::WORLD_MAP_Z);

    combatTutorialMode = !(gm && gm->tutorialManager && gm->tutorialManager->combatTutorialCleared);
    if (combatTutorialMode) CreateTutorialGuidance();
    controlElementVisibility = 0;
    showControlElements = false;
    attackTouchOneCount = attackTouchMultiCount = 0;
    // controlElementVisibility has to be 0 by now, as the selection applies the opacity again; the
    // call after it makes the controls start transparent even without a squad.
    if (const Squad* sq = squad.Get()) SelectSquadMember(sq->selectedSquadMember);
    UpdateControlVisibility(0);
}

void PlayfieldManager::Dispose() {
    if (InputControlManager* icm = InputControlManager::instance) icm->Unregister(this);
}

void PlayfieldManager::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    if (gm && gm->isLoading) return;
    PollTilesets();
    Squad* sq = squad.Get();
    if (sq)
        for (HeroData& hd : sq->squadData) {
            // Taken before the controls and the squad run, so that after the squad's step hd.x -
            // hd.prevX is the movement of this frame.
            hd.prevX = hd.x;
            hd.prevY = hd.y;
        }

    UpdateView(dt);
    // Comes after the view step, which therefore uses the full speed first. A dt of 0.05 leaves
    // 0.95^4, about 81 percent, for the next frame.
    const float decay = std::pow(1 - dt, 4.0f);
    scrollSpeedX *= decay;
    scrollSpeedY *= decay;

    UpdateControlFade(dt);
    if (showControlElements && !(sq && sq->droneTransportExitMode)) UpdateControlStep(dt);
    if (sq) sq->Update(dt);
    UpdatePanels();
    UpdateHeroHelpers(dt);
    if (combatTutorialMode) UpdateTutorialMarker(dt);
    UpdateRandomWater(dt);

    if (screenShakeTimer > 0) {
        screenShakeTimer -= dt;
        if (screenShakeTimer <= 0) screenShakeIntensity = 0;
    }
    // Cleared after the squad's step, so a flag set later than this still stands during the
    // squad's next update.
    if (sq) sq->hasAlienCollision = false;
    animationT += dt;
    // The freeze does not run down while the game is paused. The level music starts once, in the
    // frame the time runs out, since later frames fail the test above zero.
    if (!(gm && gm->IsPaused()) && timeFreeze > 0) {
        timeFreeze -= dt;
        if (timeFreeze <= 0)
            if (SoundManager* sm = gm ? gm->soundManager.Get() : nullptr)
                sm->StartMusic(SoundManager::Music::LEVEL);
    }
    screenShakeLastShake += dt;

    UpdateVisualSpecialAttackState();
    UpdateVisualAttackState();
    UpdateDecorationVisibility(dt);
    UpdateWaterSplashFX(dt);
    UpdateBubbleFX(dt);
}

void PlayfieldManager::UpdateHeroHelpers(float dt) {
    for (size_t i = 0; i < heroHelperData.size();) {
        HeroHelperData& hhd = *heroHelperData[i];
        hhd.Update(dt);
        if (hhd.removeMe) {
            // The view goes first, because erasing the entry frees the gadget that holds the
            // reference to it. After the erase i stays put, as the next entry has moved into its
            // place.
            if (HeroHelper* unit = hhd.unit.Get()) unit->Object().Destroy();
            heroHelperData.erase(heroHelperData.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
