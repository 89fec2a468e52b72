/*
 * Runs the world map: it builds the scene, pans and zooms it, and turns touches into menus.
 * Background, buildings, sunrays, weather and UFO hang under one holder, whose position and scale
 * are cityPosition and cityScale. Input handlers only store scroll speeds and a target scale;
 * Update turns these into a new position and scale once per frame and limits them to the screen.
 * Touches go the other way, through ScreenToMap and a nearest-selectable search. Create has to run
 * first, since the other methods use the holder and the selectable handles it stores.
 */
#include "worldmap/WorldMapManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuSprites.h"
#include "worldmap/WorldMapWeather.h"

namespace {

using ST = WorldMapSelectable::SelectableType;

const std::string kBackground = "GFX/Worldmap/worldmap_BG";
const std::string kSunrays = "GFX/Worldmap/worldmap_fx_sunray_group_bl1";
const std::string kUfo = "GFX/Worldmap/worldmap_ufo";
constexpr float kSunrayScale = 4.649194f;

}  // namespace

// The selectables Create builds, as type, zone, x and y in map units; -1 stands for a building
// without a zone. GetClosestLayoutIndex returns positions in this table, so reordering it changes
// what its callers get.
const std::array<WorldMapManager::LayoutEntry, WorldMapManager::LAYOUT_COUNT>& WorldMapManager::Layout() {
    static const std::array<LayoutEntry, LAYOUT_COUNT> layout{{
        {ST::PRODUCTION_1, -1, 149, 110},
        {ST::PRODUCTION_2, -1, 273, 66},
        {ST::WEAPON_SHOP, -1, 284, 375},
        {ST::STORAGE, -1, 112, 275},
        {ST::SHOP, -1, 451, 149},
        {ST::HOME, -1, 456, 305},
        {ST::LEVEL_ZONE, 0, 793, 103},
        {ST::LEVEL_ZONE, 1, 988, 360},
        {ST::LEVEL_ZONE, 2, 712, 459},
        {ST::LEVEL_ZONE, 3, 1523, 106},
        {ST::LEVEL_ZONE, 4, 961, 774},
        {ST::LEVEL_ZONE, 5, 717, 889},
        {ST::LEVEL_ZONE, 6, 1250, 937},
        {ST::LEVEL_ZONE, 7, 1813, 312},
        {ST::LEVEL_ZONE, 8, 1653, 764},
        {ST::LEVEL_ZONE, 9, 1803, 930},
    }};
    return layout;
}

worldmaprules::Viewport WorldMapManager::View() {
    worldmaprules::Viewport v;
    v.width = static_cast<float>(engine::Screen::Width());
    v.height = static_cast<float>(engine::Screen::Height());
    const HUDManager* hud = GameManager::instance ? GameManager::instance->GetHUDManager() : nullptr;
    // A 768 pixel screen with an 80 pixel HUD leaves 688 for the map. Without a HUD the whole
    // height counts.
    v.visibleHeight = v.height - (hud ? hud->GetHudHeight() : 0.0f);
    return v;
}

void WorldMapManager::Create() {
    worldMapSelectables.clear();
    sizeX = MAP_WIDTH;
    sizeY = MAP_HEIGHT;
    defaultScale = GameManager::instance ? GameManager::instance->GetDefaultScale() : 1.0f;
    targetScaleSpeed = defaultScale;
    initialScaleMultiplier = INITIAL_SCALE_MULTIPLIER;
    objectScaleMultiplier = 0.666667f;
    positionScaleMultiplier = 1;
    Object().transform.localPosition = {0, 0, WORLD_MAP_Z};
    Object().transform.localScale = {1, 1, 1};
    const float zoom = initialScaleMultiplier * defaultScale;
    cityScale = {zoom, zoom, 1};
    // Target and current scale start equal, so no zoom movement is pending when the map opens.
    targetScale = zoom;
    cityPosition = {0, 0, 0};

    if (engine::SceneObject* holder = PrefabFactory::Create(PrefabFactory::EMPTY_PREFAB)) {
        holder->SetParent(&Object());
        holder->transform.localPosition = cityPosition;
        holder->transform.localScale = cityScale;
        worldMapHolder = holder->Handle();
    }
    // The holder comes before everything placed below, because its children pan and zoom with it
    // as one.
    engine::SceneObject* holder = worldMapHolder.Get();
    if (engine::SceneObject* bg = MenuSprites::MakeSprite(kBackground, holder, {0, 0, SURFACE_Z}, {1, 1, 1}))
        worldMapMap = bg->Handle();
    for (const LayoutEntry& e : Layout()) CreateWorldMapSelectable(e.type, e.x, e.y, e.zone);
    if (engine::SceneObject* rays = MenuSprites::MakeSprite(kSunrays, holder, {0, -64, SURFACE_Z - 10},
                                                            {kSunrayScale, kSunrayScale, 1}))
        sunrays = rays->Handle();
    if (auto* weather = PrefabFactory::CreateWith<WorldMapWeather>(PrefabFactory::WORLD_MAP_WEATHER)) {
        weather->Create(holder, MAP_WIDTH, MAP_HEIGHT);
        weather->Object().SetParent(holder);
        weather->Object().transform.localPosition = {0, 0, 0};
        weather->Object().transform.localScale = {1, 1, 1};
        worldMapWeather = weather->Object().Handle();
    }
    // Needs the finished list of selectables, since it walks them to set their badges.
    CheckForHasNewBadges();
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    // A UFO the player already has appears at its resting place. This also sets showUfo, so that
    // Update does not stage a new arrival.
    if (pd && pd->showUfo) CreateUfo(false);
    RegisterInput();
}

void WorldMapManager::RegisterInput() {
    InputControlManager* icm = InputControlManager::instance;
    // Create and Show both come here; the check keeps a repeated Show from registering the map
    // twice.
    if (!icm || icm->IsRegistered(this)) return;
    icm->Register(this, 0, 0, static_cast<float>(engine::Screen::Width()),
                  static_cast<float>(engine::Screen::Height()), InputControlManager::WORLD_MAP_Z);
}

void WorldMapManager::Dispose() {
    if (InputControlManager* icm = InputControlManager::instance) icm->Unregister(this);
}

void WorldMapManager::Show() {
    hudelements::SetActive(worldMapHolder, true);
    RegisterInput();
}

void WorldMapManager::Hide() {
    hudelements::SetActive(worldMapHolder, false);
    // A menu covers the map: nothing under it may open a second screen.
    if (InputControlManager* icm = InputControlManager::instance) icm->Unregister(this);
    // Drag distance left over would count towards the next drag, and speed left over would keep
    // the map sliding.
    totalMoveX = totalMoveY = 0;
    scrollSpeedX = scrollSpeedY = 0;
}

WorldMapSelectable* WorldMapManager::CreateWorldMapSelectable(WorldMapSelectable::SelectableType st, float x,
                                                              float y, int l) {
    auto* sel = PrefabFactory::CreateWith<WorldMapSelectable>(PrefabFactory::WORLD_MAP_SELECTABLE);
    if (!sel) return nullptr;
    const float m = positionScaleMultiplier;
    sel->Object().SetParent(worldMapHolder.Get());
    // Depth follows height on the map, so a selectable further down gets the smaller z: y 66 gives
    // SURFACE_Z - 243.4 and y 937 gives SURFACE_Z - 156.3. Both stay clear of the sunrays at
    // SURFACE_Z - 10.
    sel->Object().transform.localPosition = {m * x, m * y, m * y * 0.1f + SURFACE_Z - 250};
    sel->Object().transform.localScale = {objectScaleMultiplier, objectScaleMultiplier, 1};
    sel->Create(st, m * x, m * y, l);
    worldMapSelectables.push_back(sel->Object().Handle());
    return sel;
}

void WorldMapManager::UpdateWorldMapSelectable(WorldMapSelectable::SelectableType st, int optionalZone) {
    for (const engine::ObjectHandle& h : worldMapSelectables) {
        engine::SceneObject* o = h.Get();
        auto* sel = o ? o->GetComponent<WorldMapSelectable>() : nullptr;
        if (!sel || sel->selectableType != st) continue;
        // All zones share one type, so only they are told apart by optionalZone; for buildings it
        // is ignored.
        if (st == ST::LEVEL_ZONE && sel->levelZone != optionalZone) continue;
        sel->UpdateSelectableSprite(false, false);
    }
}

void WorldMapManager::CheckForAreaUnlock() {
    for (const engine::ObjectHandle& h : worldMapSelectables) {
        engine::SceneObject* o = h.Get();
        auto* sel = o ? o->GetComponent<WorldMapSelectable>() : nullptr;
        if (sel && sel->selectableType == ST::LEVEL_ZONE) sel->UpdateSelectableSprite(false, true);
    }
}

// Raises badges and never lowers them; OnClick does that. The recipe, offer, weapon and drone
// flags are used up here, so each news item raises its badge once. Home and storage are judged
// from current counts instead, so their badge comes back on the next call for as long as the
// condition holds.
void WorldMapManager::CheckForHasNewBadges() {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    if (!pd) return;
    const WarehouseManager* wh = gm->GetWarehouseManager();
    for (const engine::ObjectHandle& h : worldMapSelectables) {
        engine::SceneObject* o = h.Get();
        auto* sel = o ? o->GetComponent<WorldMapSelectable>() : nullptr;
        if (!sel) continue;
        switch (sel->selectableType) {
            case ST::HOME:
                if (pd->GetTotalImprovementPointsAvailable() > 0) sel->hasNew = true;
                break;
            case ST::PRODUCTION_1:
                if (pd->flagNewRecipe) {
                    sel->hasNew = true;
                    pd->flagNewRecipe = false;
                }
                break;
            case ST::STORAGE:
                // The badge means overfull: with 20 slots, 21 stored entries raise it and 20 do
                // not.
                if (wh && wh->warehouseStorageSlots < static_cast<int>(wh->warehouseStorage.size())) {
                    sel->hasNew = true;
                    // The tutorial condition waits while the camera glides to a target, and needs
                    // a highest beaten difficulty of at least 5.
                    if (followTargetCameraPosition <= 0 && pd->highestDifficultyBeaten > 4)
                        if (TutorialManager* tm = gm->GetTutorialManager())
                            tm->AddTutorialCondition(
                                TutorialData::TutorialCondition::CONDITION_WAREHOUSE_FULL);
                }
                break;
            case ST::SHOP:
                if (pd->flagNewOffer) {
                    sel->hasNew = true;
                    pd->flagNewOffer = false;
                }
                break;
            case ST::WEAPON_SHOP:
                if (pd->flagNewWeapon || pd->flagDroneUpgradeAvailable) {
                    sel->hasNew = true;
                    pd->flagNewWeapon = pd->flagDroneUpgradeAvailable = false;
                }
                break;
            default:
                break;
        }
    }
}

void WorldMapManager::CreateUfo(bool newSpawn) {
    if (showUfo) return;
    // A new UFO starts 200 units in from the map's far edges and flies to the spot where an
    // already known one is placed directly.
    ufoX = newSpawn ? sizeX - 200 : sizeX - UFO_WIDTH;
    ufoY = newSpawn ? sizeY - 200 : sizeY - UFO_HEIGHT;
    if (engine::SceneObject* o =
            MenuSprites::MakeSprite(kUfo, worldMapHolder.Get(), {ufoX, ufoY, SURFACE_Z - 1}, {1, 1, 1}))
        ufo = o->Handle();
    // Set even when no sprite could be made; otherwise Update would try to spawn one again every
    // frame.
    showUfo = true;
    if (newSpawn) focusOnUfo = moveUfo = true;
    ufoTargetX = sizeX - UFO_WIDTH;
    ufoTargetY = sizeY - UFO_HEIGHT;
}

// Stores the movement as a speed per frame. Update adds it to the position without dt, then damps
// it.
void WorldMapManager::MoveCityPosition(float difX, float difY) {
    scrollSpeedX = difX;
    scrollSpeedY = InputControlManager::invertYAxis ? -difY : difY;
}

void WorldMapManager::SetTargetCameraPosition(float x, float y) {
    // The target holds for the scale at this moment; a zoom during the glide does not recompute
    // it.
    const engine::Vec2 t = worldmaprules::CentreOn({x, y}, cityScale.x, View());
    targetCameraPosition = {t.x, t.y, 0};
    followTargetCameraPosition = GLIDE_SECONDS;
}

// Requests add up: two calls with 0.1 raise the target by 0.2. The result is limited when Update
// applies it.
void WorldMapManager::AddTargetCityScale(float s, float speed) {
    targetScale += s;
    targetScaleSpeed = defaultScale * speed;
}

void WorldMapManager::SetVisible(bool v) {
    // Switches only the background picture. Buildings stay drawn and touches stay registered,
    // unlike with Hide.
    if (engine::SceneObject* o = worldMapMap.Get())
        if (auto* renderer = o->GetComponent<engine::SpriteRenderer>()) renderer->visible = v;
}

// Finds the wanted position first, from scrolling, the UFO or a camera glide, then the scale, and
// limits the position last. Keep that order: how far the map may move depends on the new scale,
// and the holder should receive only the limited values.
void WorldMapManager::Update(float dt) {
    GameManager* gm = GameManager::instance;
    if (gm && gm->isLoading) return;
    const worldmaprules::Viewport v = View();
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    if (pd && pd->showUfo && !showUfo && gm->IsInWorldMap()) CreateUfo(true);

    // The starting point is plain scrolling. The UFO focus and the glide below replace p instead
    // of adding to it, so dragging has no effect while they run, and the glide wins when both are
    // active.
    engine::Vec2 p{cityPosition.x + scrollSpeedX, cityPosition.y + scrollSpeedY};
    if (showUfo) {
        if (focusOnUfo) {
            // Lines up the map's far corner with that of the visible area: a map 2000 wide at
            // scale 0.8 on a 1024 wide screen needs x = 1024 - 1600 = -576. Worked out every
            // frame, because the scale may still be changing.
            targetCameraPosition = {v.width - sizeX * cityScale.x, v.visibleHeight - sizeY * cityScale.x, 0};
            const float ex = targetCameraPosition.x - cityPosition.x,
                        ey = targetCameraPosition.y - cityPosition.y;
            // Covers the fraction 2 x dt of the remaining way, about 3 percent per frame at 60
            // frames a second, so the camera slows down as it arrives.
            p = {cityPosition.x + 2 * dt * ex, cityPosition.y + 2 * dt * ey};
            // Squared distance: the focus ends within 4 pixels of the target.
            if (ex * ex + ey * ey < 16) focusOnUfo = false;
        }
        if (moveUfo) {
            // The speed is the remaining distance, at most 60 units per second on each axis. The
            // UFO cruises while far away, slows over the last 60 units and stops when less than 2
            // remain.
            const float vx = std::clamp(ufoTargetX - ufoX, -60.0f, 60.0f);
            const float vy = std::clamp(ufoTargetY - ufoY, -60.0f, 60.0f);
            ufoX += vx * dt;
            ufoY += vy * dt;
            hudelements::Place(ufo, {ufoX, ufoY, SURFACE_Z - 1});
            if (vx * vx + vy * vy < 4) moveUfo = false;
        }
    }
    if (followTargetCameraPosition > 0) {
        followTargetCameraPosition -= dt;
        // The same easing as for the UFO, but ended by the timer and not by arrival.
        p = {cityPosition.x + 2 * dt * (targetCameraPosition.x - cityPosition.x),
             cityPosition.y + 2 * dt * (targetCameraPosition.y - cityPosition.y)};
    }
    const float s0 = cityScale.x;
    float s = worldmaprules::EaseZoom(s0, targetScale, targetScaleSpeed, dt);
    s = worldmaprules::LimitZoom(s, targetScale, defaultScale, v, sizeX, sizeY);
    // The zoom keeps the middle of the whole screen in place.
    const engine::Vec2 centre{static_cast<float>(engine::Screen::Width() / 2),
                              static_cast<float>(engine::Screen::Height() / 2)};
    p = worldmaprules::ZoomAbout(p, s0, s, centre);
    // Runs after ZoomAbout, since zooming about the centre can itself push a map edge into view.
    p = worldmaprules::ClampToScreen(p, s, v, sizeX, sizeY);
    cityPosition = {p.x, p.y, 0};
    cityScale = {s, s, 1};
    if (engine::SceneObject* holder = worldMapHolder.Get()) {
        holder->transform.localScale = cityScale;
        holder->transform.localPosition = cityPosition;
    }
    // Moves the rays against the map for a sense of depth. Dividing by s turns screen pixels into
    // the holder's units, so on screen they travel 0.6 times as far: with the map at -500 and
    // scale 1, the rays sit 200 to the right inside it, which is -300 on screen. The -64 is the
    // offset they were created with.
    hudelements::Place(sunrays, {-0.4f * p.x / s, -0.4f * p.y / s - 64, SURFACE_Z - 10});
    // Damping comes after the speeds were used, so a drag counts in full on its first frame and
    // then coasts to rest.
    const float k = worldmaprules::InertiaFactor(dt);
    scrollSpeedX *= k;
    scrollSpeedY *= k;
}

// --- input ---

bool WorldMapManager::OnPress(float x, float y, int touchID) {
    const engine::Vec2 m = ScreenToMap(x, y);
    if (WorldMapSelectable* sel = GetClosestSelectable(m.x, m.y)) sel->onTouchCount = 2;
    return true;
}

bool WorldMapManager::OnMove(float dx, float dy, float dt, int touchID) {
    totalMoveX += dx;
    totalMoveY += dy;
    // The totals are signed sums since the last stop. Until they pass the threshold the map stays
    // still, so a slightly shaky tap does not shift it, and those small moves are not made up
    // later.
    if (worldmaprules::DragMovesMap(totalMoveX, totalMoveY, defaultScale)) MoveCityPosition(dx, dy);
    return true;
}

bool WorldMapManager::OnMoveStop(float dy, float dt, int touchID) {
    // Only the distance is reset. The scroll speed stays, which lets the map glide on after the
    // finger lifts.
    totalMoveX = totalMoveY = 0;
    return true;
}

bool WorldMapManager::OnPinchZoom(float d, float dt, float tScale) {
    targetScale += d * dt;
    targetScaleSpeed = defaultScale * tScale;
    return true;
}

// Returns the first living match in creation order. For LEVEL_ZONE, which many selectables share,
// that says nothing about which zone is wanted.
WorldMapSelectable* WorldMapManager::GetSelectableByID(WorldMapSelectable::SelectableType st) const {
    for (const engine::ObjectHandle& h : worldMapSelectables) {
        const engine::SceneObject* object = h.Get();
        if (!object) continue;
        if (auto* selectable = object->GetComponent<WorldMapSelectable>();
            selectable && selectable->selectableType == st)
            return selectable;
    }
    return nullptr;
}

// The hit test on the layout table alone, which works without any scene objects. It follows the
// same rule as GetClosestSelectable, so a change to one belongs in the other; -1 means nothing was
// near enough.
int WorldMapManager::GetClosestLayoutIndex(float x, float y, bool productionUnlocked) {
    int best = -1;
    float bound = HIT_BOUND;
    for (int i = 0; i < LAYOUT_COUNT; ++i) {
        const LayoutEntry& e = Layout()[static_cast<size_t>(i)];
        const float w = e.type == ST::PRODUCTION_2 && !productionUnlocked ? LOCKED_PRODUCTION_WEIGHT : 1.0f;
        const float d = worldmaprules::TouchDistance(e.x, e.y, x, y, w);
        // The bound shrinks with each hit: with distances 40, 30 and 30, all inside HIT_BOUND, the
        // second entry wins, as an equal distance does not replace an earlier one.
        if (d < bound) {
            best = i;
            bound = d;
        }
    }
    return best;
}

WorldMapSelectable* WorldMapManager::GetClosestSelectable(float x, float y) const {
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    // Without player data the second production building counts as locked and gets the locked
    // weight.
    const bool productionUnlocked = pd && pd->productionUnlocked;
    WorldMapSelectable* best = nullptr;
    float bound = HIT_BOUND;
    for (const engine::ObjectHandle& h : worldMapSelectables) {
        engine::SceneObject* o = h.Get();
        auto* sel = o ? o->GetComponent<WorldMapSelectable>() : nullptr;
        if (!sel) continue;
        const float w =
            sel->selectableType == ST::PRODUCTION_2 && !productionUnlocked ? LOCKED_PRODUCTION_WEIGHT : 1.0f;
        const float d = worldmaprules::TouchDistance(sel->x, sel->y, x, y, w);
        if (d < bound) {
            best = sel;
            bound = d;
        }
    }
    return best;
}

engine::Vec2 WorldMapManager::ScreenToMap(float px, float py) const {
    // Undoes the holder's transform, screen = map x scale + position. A touch at 440 with the map
    // at -200 and scale 0.8 falls on map x 800.
    return {(px - cityPosition.x) / cityScale.x, (py - cityPosition.y) / cityScale.y};
}

bool WorldMapManager::IsAreaUnlocked(int zone) {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    if (!pd || zone < 0 || zone >= static_cast<int>(LevelProgressManager::areaUnlockBorders.size()))
        return false;
    // Reaching the border exactly is enough to pass.
    if (pd->totalStarsCollected < LevelProgressManager::areaUnlockBorders[static_cast<size_t>(zone)])
        return false;
    if (zone > 0) return true;
    // The first area opens with the lesson that sends the family out, once the first dish is sold:
    // in a run the lesson's end refreshes it, and a loaded game follows the same rule, so that no
    // mission starts before that lesson has played.
    const TutorialManager* tm = gm->GetTutorialManager();
    return tm && tm->HasTutorialQuestSolved(TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD) &&
           tm->HasTutorialSolved(TutorialData::TutorialEvent::TUTORIAL_START_LEVEL);
}

// Opens the screen of the selectable nearest to the touch, or shows a tip when it is locked. It
// reports the touch as handled in all cases, even when nothing was hit.
bool WorldMapManager::OnClick(float x, float y, int touchID) {
    GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    if (!gm || !pd) return true;
    const engine::Vec2 m = ScreenToMap(x, y);
    WorldMapSelectable* sel = GetClosestSelectable(m.x, m.y);
    // A long press has already acted on this touch; going on would open a menu as well.
    if (!sel || sel->onLongPressTriggered) return true;
    // The screens opened below may replace the map; the selectable is reached through its handle.
    const engine::ObjectHandle handle = sel->Object().Handle();
    TutorialManager* tm = gm->GetTutorialManager();
    // Read before any screen opens, so that the checks below use the quest that was running at the
    // moment of the click.
    const auto quest = tm ? tm->currentTutorialQuest : TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    const std::string notAvailable = GameTexts::GetText("BUILDING_NOT_AVAILABLE");
    switch (sel->selectableType) {
        case ST::LEVEL_ZONE:
            // A waiting reward comes first: this click collects it and does not open the level
            // selection.
            if (sel->unlocked && sel->showReward) {
                sel->CollectReward();
            } else if (sel->unlocked) {
                gm->CreateMenuLevelSelect(sel->levelZone);
            } else {
                // The zone is used as an index into areaUnlockBorders, so it is held to 0 ..
                // AREA_COUNT - 1.
                const int zone = std::clamp(sel->levelZone, 0, LevelProgressManager::AREA_COUNT - 1);
                // Zone 0 also depends on tutorial progress, so its tip does not ask for stars.
                const std::string text =
                    GameTexts::GetText(zone > 0 ? "COLLECT_STARS_TO_UNLOCK" : "AREA_NOT_AVAILABLE");
                const int border = LevelProgressManager::areaUnlockBorders[static_cast<size_t>(zone)];
                ShowTip(*sel, GameTexts::Replace(text, "$NUMBER", HUDManager::GetNumberText(border)),
                        LOCKED_TIP_OFFSET, LOCKED_TIP_SECONDS);
            }
            break;
        case ST::STORAGE:
            gm->CreateMenuStorage(ST::STORAGE);
            if (tm && quest == TutorialData::TutorialQuest::TUTORIAL_QUEST_VISIT_STORAGE)
                tm->AddQuestProgress(1);
            break;
        case ST::PRODUCTION_1:
            gm->CreateMenuFoodProduction(ST::PRODUCTION_1);
            if (tm && quest == TutorialData::TutorialQuest::TUTORIAL_QUEST_NEW_RECIPE)
                tm->AddQuestProgress(1);
            break;
        case ST::PRODUCTION_2:
            // Three stages: a bought building opens production, one that progress allows offers
            // the purchase, and any other shows a tip.
            if (pd->productionUnlocked)
                gm->CreateMenuFoodProduction(ST::PRODUCTION_2);
            else if (WorldMapSelectable::IsProductionAvailableByProgress())
                gm->CreateMenuConfirmBuyProductionBuilding();
            else
                ShowTip(*sel, notAvailable, BUILDING_TIP_OFFSET, BUILDING_TIP_SECONDS);
            break;
        case ST::HOME:
            gm->CreateMenuFamily(ST::HOME);
            break;
        case ST::SHOP:
            if (pd->shopUnlocked)
                gm->CreateMenuShop(ST::SHOP);
            else
                ShowTip(*sel, notAvailable, BUILDING_TIP_OFFSET, BUILDING_TIP_SECONDS);
            break;
        case ST::WEAPON_SHOP:
            gm->CreateMenuWeapons(ST::WEAPON_SHOP);
            break;
        default:
            break;
    }
    // Looks the selectable up again, because sel may be gone by now. The badge is cleared by a
    // click on a locked place too.
    if (engine::SceneObject* o = handle.Get())
        if (auto* still = o->GetComponent<WorldMapSelectable>()) still->hasNew = false;
    if (SoundManager* sound = gm->GetSoundManager()) sound->PlaySFX(SoundManager::SFX::ENTER_BUILDING);
    return true;
}

void WorldMapManager::ShowTip(const WorldMapSelectable& sel, const std::string& text, float offset,
                              float seconds) {
    auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT);
    if (!tip) return;
    const engine::Vec3 at = sel.Object().WorldPosition();
    // The place is read once, above the selectable, with the offset scaled to the screen. It is
    // handed to Create, while the tip object's own transform is reset to the origin below.
    tip->Create(text, "", at.x, at.y + defaultScale * offset, TIP_Z);
    tip->SetAutoTimeout(seconds);
    tip->Object().transform.localPosition = {0, 0, 0};
    tip->Object().transform.localScale = {1, 1, 1};
}
