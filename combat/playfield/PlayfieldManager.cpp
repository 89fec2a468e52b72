// The playfield's life cycle, the order of its per-frame work and the touch steering.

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
// Reference pixels: the stick's rest position, the reach of a press that grabs it.
constexpr float kStickRestX = 280;
constexpr float kStickRestY = 250;
constexpr float kStickGrabRadiusSq = 128 * 128;
// A finger counts as held for this many control steps after its last input.
constexpr int kPressTicks = 2;

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

PlayfieldManager::~PlayfieldManager() = default;

float PlayfieldManager::ScreenW() { return static_cast<float>(engine::Screen::Width()); }
float PlayfieldManager::ScreenH() { return static_cast<float>(engine::Screen::Height()); }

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
    if (!mapData) mapData = std::make_unique<MapData>();

    sizeX = mapData->width;
    sizeY = mapData->height;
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
    minCityScale = maxCityScale = kCityScale * scale;
    totalHeight = static_cast<float>(sizeY) * TILESIZE;
    totalWidth = static_cast<float>(sizeX) * TILESIZE;

    // The map's centre at (0.5 W, 0.4 H); the first view step corrects it against the limits.
    const float s = kCityScale * scale;
    cityScale = {s, s, 1};
    targetScale = s;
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

    vControllOriginX = vControllX = kStickRestX * scale;
    vControllOriginY = vControllY = kStickRestY * scale;

    if (InputControlManager* icm = gm ? gm->inputControlManager.Get() : InputControlManager::instance)
        icm->Register(this, 0, 0, W, H, InputControlManager::WORLD_MAP_Z);

    combatTutorialMode = !(gm && gm->tutorialManager && gm->tutorialManager->combatTutorialCleared);
    controlElementVisibility = 0;
    showControlElements = false;
    attackTouchOneCount = attackTouchMultiCount = 0;
    if (const Squad* sq = squad.Get()) SelectSquadMember(sq->selectedSquadMember);
}

void PlayfieldManager::SelectSquadMember(int sm) {
    if (Squad* sq = squad.Get()) sq->SelectSquadMember(sm);
}

bool PlayfieldManager::TryUseHelper(int sm) {
    Squad* sq = squad.Get();
    if (!sq || sm < 0 || sm >= static_cast<int>(sq->squadData.size())) return false;
    return sq->squadData[static_cast<size_t>(sm)].hasHelper && sq->UseHelper(sm);
}

void PlayfieldManager::Dispose() {
    if (InputControlManager* icm = InputControlManager::instance) icm->Unregister(this);
}

void PlayfieldManager::CheckAttackTouches() {
    if (attackTouchMultiCount * 50 < attackTouchOneCount &&
        attackTouchMultiCount + attackTouchOneCount > 50) {
        const GameManager* gm = GameManager::instance;
        if (gm && gm->hintManager) gm->hintManager->SetTriggerTwoHandedHint();
    }
}

void PlayfieldManager::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    if (gm && gm->isLoading) return;
    PollTilesets();
    Squad* sq = squad.Get();
    if (sq)
        for (HeroData& hd : sq->squadData) {
            hd.prevX = hd.x;
            hd.prevY = hd.y;
        }

    UpdateView(dt);
    const float decay = std::pow(1 - dt, 4.0f);
    scrollSpeedX *= decay;
    scrollSpeedY *= decay;

    if (showControlElements && controlElementVisibility < 1)
        controlElementVisibility = std::min(controlElementVisibility + 2 * dt, 1.0f);
    if (!showControlElements && controlElementVisibility > 0)
        controlElementVisibility = std::max(controlElementVisibility - 4 * dt, 0.0f);

    if (showControlElements && !(sq && sq->droneTransportExitMode)) UpdateControlStep(dt);
    if (sq) sq->Update(dt);
    UpdateHeroHelpers(dt);
    UpdateRandomWater(dt);

    if (screenShakeTimer > 0) {
        screenShakeTimer -= dt;
        if (screenShakeTimer <= 0) screenShakeIntensity = 0;
    }
    if (sq) sq->hasAlienCollision = false;
    animationT += dt;
    if (!(gm && gm->IsPaused()) && timeFreeze > 0) {
        timeFreeze -= dt;
        if (timeFreeze <= 0)
            if (SoundManager* sm = gm ? gm->soundManager.Get() : nullptr)
                sm->StartMusic(SoundManager::Music::LEVEL);
    }
    screenShakeLastShake += dt;

    UpdateDecorationVisibility(dt);
    UpdateWaterSplashFX(dt);
    UpdateBubbleFX(dt);
}

// The steering part of the controls: every held finger that steers turns into squad movement
// and camera follow; without one, the camera drifts back to the squad.
void PlayfieldManager::UpdateControlStep(float dt) {
    Squad* sq = squad.Get();
    if (!sq) return;
    UpdateControlKeys();
    const HeroData& selected = sq->squadData[static_cast<size_t>(sq->selectedSquadMember) % 3];
    const engine::Vec2 m{(sq->x + selected.x) * 0.5f, (sq->y + selected.y) * 0.5f};

    bool steered = false;
    for (int k = 0; k < MAX_FINGERS; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (onPressTick[i] >= 1) {
            onPressTick[i] -= 1;
            lastPressT[i] += dt;
            if (k == moveModeInputID &&
                (moveMode == MoveMode::SQUAD || moveMode == MoveMode::VIRTUAL_CONTROLLER)) {
                engine::Vec2 d;
                engine::Vec2 v;
                if (moveMode == MoveMode::SQUAD) {
                    d = {(mapHoldX - m.x) / cityScale.x, (mapHoldY - m.y) / cityScale.y};
                    v = d;
                } else {
                    d = {(vControllCurrentX - vControllHoldX) / cityScale.x,
                         (vControllCurrentY - vControllHoldY) / cityScale.y};
                    v = d * 8;
                }
                const float speed = Length(v);
                if (speed > sq->currentMaxSpeed) v = v * (sq->currentMaxSpeed / speed);
                engine::Vec2 u = v * dt;
                const float d2 = d.x * d.x + d.y * d.y;
                if (lastPressT[i] > 0.5f || d2 > 0) {
                    sq->Move(u.x, u.y, d2);
                    engine::Vec2 fv = v;
                    if (sq->hasAlienCollision) {
                        u = {0, 0};
                        fv = {0, 0};
                    }
                    FollowSteering(fv, u, m, dt);
                    sq->lastSpeedX = u.x;
                    sq->lastSpeedY = u.y;
                }
                if (moveMode == MoveMode::SQUAD)
                    targetScale = minCityScale + std::min(d2, 10.0f) / 10 * (maxCityScale - minCityScale);
                steered = true;
            }
            if (onPressTick[i] <= 0 && k == moveModeInputID) {
                moveMode = MoveMode::NONE;
                lastPressT[i] = 0;
            }
        } else if (k == moveModeInputID) {
            // The steering finger was released.
            if (moveMode != MoveMode::SQUAD) targetScale = minCityScale;
            if (dynamicVirtualControllerJumpBackToOrigin) {
                vControllX = vControllOriginX;
                vControllY = vControllOriginY;
            }
            moveModeInputID = -1;
        }
    }
    if (!steered) FollowIdle(m, dt);
}

// Keys pressed in this frame; they count no attack taps.
void PlayfieldManager::UpdateControlKeys() {
    Squad* sq = squad.Get();
    if (!sq) return;
    const engine::Input& in = engine::Input::Get();
    if (in.GetKeyDown(engine::Key::Q) || in.GetKeyDown(engine::Key::SPACE)) sq->AttackWithSelected();
    if (in.GetKeyDown(engine::Key::W)) sq->AttackSpecialWithSelected();
    if (in.GetKeyDown(engine::Key::E)) sq->AttackUltiWithSelected();
    if (in.GetKeyDown(engine::Key::R) || in.GetKeyDown(engine::Key::D)) TryUseHelper(sq->selectedSquadMember);
    const engine::Key heroKeys[] = {engine::Key::ALPHA1, engine::Key::ALPHA2, engine::Key::ALPHA3};
    for (int i = 0; i < 3; ++i) {
        if (!in.GetKeyDown(heroKeys[i])) continue;
        SelectSquadMember(i);
        UpdateVSquadSelect();
    }
}

void PlayfieldManager::UpdateHeroHelpers(float dt) {
    for (size_t i = 0; i < heroHelperData.size();) {
        HeroHelperData& hhd = *heroHelperData[i];
        hhd.Update(dt);
        if (hhd.removeMe) {
            if (HeroHelper* unit = hhd.unit.Get()) unit->Object().Destroy();
            heroHelperData.erase(heroHelperData.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// --- touch input ---

bool PlayfieldManager::OnClick(float x, float y, int touchID) { return true; }

bool PlayfieldManager::OnPress(float x, float y, int touchID) {
    if (touchID < 0 || touchID >= MAX_FINGERS) return true;
    onPressTick[static_cast<size_t>(touchID)] = kPressTicks;
    if (moveMode == MoveMode::NONE) {
        const engine::SceneObject* holder = mapHolder.Get();
        const engine::Vec3 hp = holder ? holder->transform.localPosition : cityPosition;
        const float sx = cityScale.x, sy = cityScale.y;
        const float gx = vControllX - x, gy = vControllY - y;
        Squad* sq = squad.Get();
        const engine::Vec2 mp{(x - hp.x) / sx, (y - hp.y) / sy};
        const float qx = sq ? mp.x - sq->x : 0, qy = sq ? mp.y - sq->y : 0;
        int hero = -1;
        if (gx * gx + gy * gy < kStickGrabRadiusSq) {
            vControllHoldX = vControllX = vControllCurrentX = x;
            vControllHoldY = vControllY = vControllCurrentY = y;
            moveMode = MoveMode::VIRTUAL_CONTROLLER;
            moveModeInputID = touchID;
        } else if (sq && qx * qx + qy * qy < 90000 && (hero = sq->SelectSquadMember(mp.x, mp.y)) >= 0) {
            moveModeInputID = touchID;
            mapHoldX = mp.x;
            mapHoldY = mp.y;
            moveMode = MoveMode::SQUAD;
            SelectSquadMember(hero);
            UpdateVSquadSelect();
        } else if (x < 0.5f * ScreenW() && x > 50 * scale && y > 5 * scale && y < ScreenH() - 300 * scale) {
            // The stick jumps under a finger in the lower left part of the screen.
            vControllX = vControllHoldX = vControllCurrentX = x;
            vControllY = vControllHoldY = vControllCurrentY = y;
            moveMode = MoveMode::VIRTUAL_CONTROLLER;
            moveModeInputID = touchID;
        }
    }
    return true;
}

bool PlayfieldManager::OnPressCanceled(float x, float y, int touchID) { return true; }

bool PlayfieldManager::OnMove(float dx, float dy, float dt, int touchID) {
    if (touchID < 0 || touchID >= MAX_FINGERS || touchID != moveModeInputID) return true;
    if (moveMode == MoveMode::VIRTUAL_CONTROLLER) {
        vControllCurrentX += dx;
        vControllCurrentY += dy;
    } else if (moveMode == MoveMode::SQUAD) {
        mapHoldX += dx;
        mapHoldY += dy;
    }
    onPressTick[static_cast<size_t>(touchID)] = kPressTicks;
    return true;
}

bool PlayfieldManager::OnMoveStop(float dy, float dt, int touchID) { return true; }

bool PlayfieldManager::OnPinchZoom(float d, float dt, float tScale) {
    targetScale += d * dt;
    targetScaleSpeed = tScale;
    return true;
}

bool PlayfieldManager::OnHold(float x, float y, int touchID) {
    if (touchID >= 0 && touchID < MAX_FINGERS) onPressTick[static_cast<size_t>(touchID)] = kPressTicks;
    return true;
}
