/*
 * Shows one building or area of the world map and animates its changes. Create must run first: it
 * stores type, zone and position, on which the other methods depend, and builds the picture with
 * its overlays as child objects held by handles. UpdateSelectableSprite compares the game's
 * present state with the stored one and only starts fades, by setting a flag and a status value.
 * Update then advances these values each frame, writes them to the child objects and clears the
 * flag at the end. Stars, rewards and unlocks are read from the player data and the level
 * progress, and CollectReward writes back to both.
 */
#include "worldmap/WorldMapSelectable.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/DustFX.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/CrystalSpawn.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuSprites.h"
#include "worldmap/WorldMapSprites.h"
#include "ui/MenuText.h"
#include "ui/ShinyFX.h"
#include "worldmap/WorldMapCash.h"
#include "worldmap/WorldMapManager.h"

namespace {

using ST = WorldMapSelectable::SelectableType;
using PL = TutorialPointer::PointerLocation;

const std::string kBadge = "GFX/HUD/new";
const std::string kLockBar = "GFX/Worldmap/worldmap_lockbar";
const std::string kLock = "GFX/Worldmap/worldmap_lock";
const std::string kStar = "GFX/HUD/icon_star_96";
const std::string kCheck = "GFX/Menu/icon_level_check1_64";
const std::string kCrystal = "GFX/HUD/icon_crystal_96";
const std::string kProductionLocked = "GFX/Worldmap/worldmap_production_locked";
const std::string kArena = "GFX/Worldmap/worldmap_arena_";
const engine::Color kLockedGrey = engine::Color::FromBytes(204, 204, 204);

// Null while there is no game manager; each caller below tests the result before reading it.
PlayerData* Player() { return GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr; }

// A shine of the size (ShinyFX::Create) as a child of parent at p, grown in from scale 0.
engine::ObjectHandle MakeShine(float size, engine::SceneObject* parent, engine::Vec3 p) {
    auto* shine = PrefabFactory::CreateWith<ShinyFX>(PrefabFactory::SHINY_FX);
    if (!shine) return {};
    shine->Create(size, 1);
    shine->Object().SetParent(parent);
    shine->Object().transform.localPosition = p;
    shine->Object().transform.localScale = {0, 0, 1};
    return shine->Object().Handle();
}

// A handle that no longer leads to an object is passed over, so callers need not track whether the
// shine still exists.
void ScaleDownShine(engine::ObjectHandle h) {
    if (engine::SceneObject* o = h.Get())
        if (auto* shine = o->GetComponent<ShinyFX>()) shine->SetForceScaleDown();
}

engine::ObjectHandle HandleOf(engine::SceneObject* o) { return o ? o->Handle() : engine::ObjectHandle{}; }

void SetSprite(engine::ObjectHandle h, const std::string& path) {
    if (engine::SceneObject* o = h.Get())
        if (auto* renderer = o->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = MenuSprites::LoadCached(path);
}

// Only the alpha changes; the tint given at creation stays.
void SetAlpha(engine::ObjectHandle h, float a) {
    if (engine::SceneObject* o = h.Get())
        if (auto* renderer = o->GetComponent<engine::SpriteRenderer>()) renderer->color.a = a;
}

std::string StarsOfSixty(int stars) {
    return HUDManager::GetNumberText(stars) + "/" + std::to_string(WorldMapSelectable::MAX_AREA_STARS);
}

}  // namespace

// A row gives the picture, whether it smokes, the chimney point, the tutorial hand with its
// position, and the badge height. The farmhouse smokes from (78, 150), has its hand at (-16, 292)
// and its badge at 248. Areas fall to the empty default, as their pictures come from LookOfArea.
WorldMapSelectable::BuildingLook WorldMapSelectable::LookOf(SelectableType st) {
    switch (st) {
        case ST::HOME:
            return {"Worldmap/worldmap_farmhouse", true, 78, 150, PL::HOME, -16, 292, 248};
        case ST::OFFICE:
            return {"dummy_office", false, 0, 0, PL::NONE, 0, 0, 248};
        case ST::PRODUCTION_1:
            return {"Worldmap/worldmap_production_02", true, 57, 135, PL::KITCHEN, -16, 220, 220};
        case ST::PRODUCTION_2:
            return {"Worldmap/worldmap_production_04", true, 15, 154, PL::NONE, 0, 0, 248};
        case ST::STORAGE:
            return {"Worldmap/worldmap_warehouse", false, 0, 0, PL::STORAGE, -16, 292, 248};
        case ST::SHOP:
            return {"Worldmap/worldmap_shop", false, 0, 0, PL::SHOP, -16, 240, 204};
        case ST::WEAPON_SHOP:
            return {"Worldmap/worldmap_workshop", true, 59, 138, PL::WORKSHOP, -16, 264, 248};
        default:
            return {};
    }
}

// Areas 8 and 9 share one unknown picture until the UFO is shown, so a change of ufoShown changes
// their look without any change of lock state. The default row serves area 0 and also any number
// outside the table.
WorldMapSelectable::AreaLook WorldMapSelectable::LookOfArea(int zone, bool ufoShown) {
    switch (zone) {
        case 1:
            return {"Worldmap/worldmap_crashsite", 268, 24, 140};
        case 2:
            return {"Worldmap/worldmap_lake", 212, 16, 104};
        case 3:
            return {"Worldmap/worldmap_swamp_1", 268, 16, 140};
        case 4:
            return {"Worldmap/worldmap_trainstation", 284, 16, 140};
        case 5:
            return {"Worldmap/worldmap_market", 268, -16, 140};
        case 6:
            return {"Worldmap/worldmap_forest", 268, 24, 140};
        case 7:
            return {"Worldmap/worldmap_swamp_2", 268, 24, 140};
        case 8:
            return {ufoShown ? "Worldmap/worldmap_ufo_hangar" : "Worldmap/worldmap_unknown", 236, -32, 140};
        case 9:
            return {ufoShown ? "Worldmap/worldmap_ufo_bridge" : "Worldmap/worldmap_unknown", 236, -32, 140};
        default:
            return {"Worldmap/worldmap_farmland", 268, 16, 140};
    }
}

// --- life cycle ---

void WorldMapSelectable::Create(SelectableType st, float px, float py, int lz) {
    selectableType = st;
    levelZone = lz;
    x = px;
    y = py;
    scale = 1;
    // The clamp keeps the index inside the border table even for a zone out of range; a negative
    // one would read the first border.
    if (IsArea())
        unlockStarsCondition = LevelProgressManager::areaUnlockBorders[static_cast<size_t>(
            std::clamp(levelZone, 0, LevelProgressManager::AREA_COUNT - 1))];
    // This has to be stored before the first UpdateSelectableSprite below. That call then finds no
    // difference, and an area already open at creation plays no unlock show.
    unlocked = IsUnlocked();
    dustFXList.clear();

    engine::SceneObject* picture = worldmapsprites::MakeCachedSprite("", &Object(), {0, 0, 0}, {1, 1, 1});
    selectableSprite = HandleOf(picture);
    UpdateSelectableSprite(true, false);

    const BuildingLook look = LookOf(st);
    hasDustFX = look.smokes;
    chimneyX = look.chimneyX;
    chimneyY = look.chimneyY;
    PL hand = look.hand;
    float handX = look.handX, handY = look.handY;
    // LookOf knows no areas, so the hand for choosing a level is set here, for the first area
    // only.
    if (IsArea() && levelZone == 0) {
        hand = PL::LEVEL_SELECTION;
        handX = -32;
        handY = 292;
    }
    // The hand hangs on the picture rather than on this object, so it shrinks together with the
    // picture under a press.
    if (hand != PL::NONE && picture)
        if (auto* pointer = PrefabFactory::CreateWith<TutorialPointer>(PrefabFactory::TUTORIAL_POINTER)) {
            pointer->Create(270, hand);
            pointer->Object().SetParent(picture);
            pointer->Object().transform.localPosition = {handX, handY, -1};
            pointer->Object().transform.localScale = {0.9f, 0.9f, 1};
            tutorialPointer = pointer->Object().Handle();
        }

    const PlayerData* pd = Player();
    // The second production building counts as open in IsUnlocked; its lock is this separate
    // sprite. The "_na" variant is used while the player's progress does not yet allow the
    // purchase. UpdateBuildingLock fades the sprite out once productionUnlocked is set.
    if (st == ST::PRODUCTION_2 && pd && !pd->productionUnlocked && picture) {
        const std::string lock =
            IsProductionAvailableByProgress() ? kProductionLocked : kProductionLocked + "_na";
        buildingLock = HandleOf(worldmapsprites::MakeCachedSprite(lock, picture, {0, 0, -0.1f}, {1, 1, 1}));
        visibleBuildingLock = true;
        buildingLockAlpha = 1;
    }

    // The badge starts at scale 0 and stays invisible until UpdateBadge lets it grow. Buildings
    // end here, since star row, lock bar and reward belong to areas.
    if (!IsArea()) {
        hasNewY = look.badgeHeight;
        hasNewScale = 0;
        hasNewIcon =
            HandleOf(worldmapsprites::MakeCachedSprite(kBadge, &Object(), {0, hasNewY, -0.1f}, {0, 0, 1}));
        return;
    }
    BuildAreaOverlays();
}

void WorldMapSelectable::BuildAreaOverlays() {
    const AreaLook look = LookOfArea(levelZone, Player() && Player()->showUfo);
    // Area 0 never gets the locked look, even while IsUnlocked is false for it, so it shows its
    // collected stars from the start. Other locked areas show the number of stars needed to open
    // them.
    const bool lockedLook = !unlocked && levelZone != 0;
    if (lockedLook) {
        levelLockBackground = HandleOf(worldmapsprites::MakeCachedSprite(
            kLockBar, &Object(), {0, look.lockRow, -0.5f}, {0.8f, 0.8f, 1}, {1, 1, 1, 0.75f}));
        levelLock = HandleOf(
            worldmapsprites::MakeCachedSprite(kLock, &Object(), {72, look.lockRow, -0.6f}, {0.5f, 0.5f, 1}));
    }
    hudelements::TextStyle style;
    style.fontSize = 44;
    style.face = lockedLook ? kLockedGrey : engine::Color{1, 1, 1, 1};
    std::string text;
    if (lockedLook) {
        text = HUDManager::GetNumberText(unlockStarsCondition);
    } else {
        visualStarsCollected = AreaStars();
        text = StarsOfSixty(visualStarsCollected);
    }
    starCountText =
        HandleOf(hudelements::MakeText(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(), {0, 0, -0.7f},
                                       GameManager::DEFAULT_TEXT_SIZE, style, text));
    starCountIcon =
        HandleOf(worldmapsprites::MakeCachedSprite(kStar, &Object(), {0, 0, -0.7f}, {0.75f, 0.75f, 1}));
    starCountCompleteIcon =
        HandleOf(worldmapsprites::MakeCachedSprite(kCheck, &Object(), {0, 0, -0.7f}, {0, 0, 1}));
    // The row is centred by the measured width of the text, so it can only be placed once the text
    // exists.
    PlaceStarRow(lockedLook);
    // An area completed earlier gets its check mark at once. Setting showCompleteIcon keeps
    // UpdateArea from doing the same again, and a reward not yet collected is offered anew.
    if (!lockedLook && AreaCompleted()) {
        hudelements::SetScale(starCountCompleteIcon, {1, 1, 1});
        showCompleteIcon = true;
        if (!RewardCollected()) ShowRewardIcons();
    }
}

void WorldMapSelectable::PlaceStarRow(bool lockedLook) {
    const AreaLook look = LookOfArea(levelZone, Player() && Player()->showUfo);
    // Icon, text and check mark are laid out from the left edge o. With a text 100 wide, an open
    // area has o = -16 - 50 = -66, which puts the icon at -66, the text at -34 and the check mark
    // at 98. The locked look starts 24 further left, which leaves room for the lock at 72.
    const float w = hudelements::MeasuredSize(starCountText).x;
    const float o = (lockedLook ? -40.0f : -16.0f) - w / 2;
    const float row = lockedLook ? look.lockRow : look.starRow;
    hudelements::Place(starCountText, {o + 32, row, -0.7f});
    hudelements::Place(starCountIcon, {o, row, -0.7f});
    hudelements::Place(starCountCompleteIcon, {o + w + 64, row, -0.7f});
}

void WorldMapSelectable::ShowStarCount(int stars) {
    hudelements::SetText(starCountText, StarsOfSixty(stars));
}

// --- refresh ---

std::string WorldMapSelectable::CurrentPicture(bool isUnlocked) const {
    const PlayerData* pd = Player();
    const bool ufo = pd && pd->showUfo;
    std::string p;
    if (IsArea()) {
        p = LookOfArea(levelZone, ufo).picture;
    } else {
        p = LookOf(selectableType).picture;
        // The "_na" picture needs all three: shop closed, production not bought and progress too
        // low. Any one of them being met brings back the normal picture.
        if (selectableType == ST::PRODUCTION_2 && pd && !pd->shopUnlocked && !pd->productionUnlocked &&
            !IsProductionAvailableByProgress())
            p += "_na";
    }
    // Buildings have zone -1 and pass the zone test, so a closed shop gets its "_locked" picture.
    // Areas 8 and 9 get the suffix only after the UFO has come, because the unknown picture is
    // used without one.
    if (!isUnlocked && (ufo || levelZone < 8)) p += "_locked";
    return p;
}

// With areaUnlockOnly the call leaves everything alone unless this is an area that is open now. An
// instant call, or the first one, swaps the picture directly; later calls fade from the old
// picture to the new one.
void WorldMapSelectable::UpdateSelectableSprite(bool instant, bool areaUnlockOnly) {
    const bool a = IsUnlocked();
    if (areaUnlockOnly && !(a && IsArea())) return;
    const std::string p = CurrentPicture(a);
    engine::SceneObject* picture = selectableSprite.Get();
    if (instant || currentBuildingGfx.empty()) {
        SetSprite(selectableSprite, "GFX/" + p);
    } else if (picture) {
        // A fade still running is cut off here, as there is one handle for the covering sprite and
        // its old object would otherwise stay on the map. The old picture is laid over as a child,
        // and the real sprite takes the new picture at alpha 0. UpdateFades does the rest.
        hudelements::DestroyObject(fadeOverSprite);
        fadeOverSprite = HandleOf(
            worldmapsprites::MakeCachedSprite("GFX/" + currentBuildingGfx, picture, {0, 0, 0}, {1, 1, 1}));
        SetSprite(selectableSprite, "GFX/" + p);
        SetAlpha(selectableSprite, 0);
        hasBuildingFadeOver = true;
        buildingFadeOverStatus = 1;
    }
    // Set only after the fade above has used the old name.
    currentBuildingGfx = p;
    // From here on only a change of the lock state matters. Because unlocked is updated at the
    // end, the show starts once per change and not on every refresh.
    if (a == unlocked) return;

    if (IsArea()) {
        hasUnlockFadeOver = true;
        hasUnlockFadeOverPositionChangeDone = false;
        unlockFadeOverStatus = 1;
        // Area 0 has no lock bar to remove, so it gets the short fade without shine, text, sound
        // or glide.
        if (levelZone > 0) StartUnlockShow();
    }
    unlocked = a;
}

void WorldMapSelectable::StartUnlockShow() {
    engine::SceneObject* picture = selectableSprite.Get();
    // Without a picture there is nothing to hang the show on, so the glide and the sound are left
    // out too.
    if (!picture) return;
    unlockFX = MakeShine(7, picture, {0, 90, 0.1f});
    if (engine::SceneObject* o = unlockFX.Get())
        if (auto* shine = o->GetComponent<ShinyFX>()) shine->SetLifeTime(6);
    hudelements::TextStyle style;
    style.anchor = engine::TextAnchor::MIDDLE_CENTER;
    style.alignment = engine::TextAlignment::CENTER;
    style.fontSize = 38;
    // Face and outline start fully transparent; UpdateUnlockText fades them in and moves the text
    // upwards from height 90.
    style.face = {0, 0, 0, 0};
    style.outline = {0, 0, 0, 0};
    hudelements::DestroyObject(unlockText);
    unlockText = HandleOf(hudelements::MakeText(PrefabFactory::EMPTY_TEXT_PREFAB, picture, {0, 90, -0.4f},
                                                GameManager::DEFAULT_TEXT_SIZE, style,
                                                GameTexts::GetText("CHAPTER_UNLOCKED")));
    hasUnlockText = true;
    unlockTextTimer = 0;
    unlockTextAlpha = 0;
    unlockTextX = 0;
    unlockTextY = 90;
    GameManager* gm = GameManager::instance;
    if (WorldMapManager* wm = gm ? gm->GetWorldMapManager() : nullptr) wm->SetTargetCameraPosition(x, y);
    if (SoundManager* sound = gm ? gm->GetSoundManager() : nullptr)
        sound->PlaySFX(SoundManager::SFX::AREA_UNLOCK);
}

// Areas ask the map manager, the shop asks the player data, and every other building is open.
// Without player data the shop counts as closed.
bool WorldMapSelectable::IsUnlocked() const {
    if (IsArea()) return WorldMapManager::IsAreaUnlocked(levelZone);
    if (selectableType == ST::SHOP) {
        const PlayerData* pd = Player();
        return pd && pd->shopUnlocked;
    }
    return true;
}

bool WorldMapSelectable::IsProductionAvailableByProgress() {
    const PlayerData* pd = Player();
    if (!pd) return false;
    const int beaten = pd->GetHighestDifficultyBeaten();
    // Either condition is enough, so in effect the lower of the two first levels decides.
    return beaten >= RecipeManager::FIRST_LEVEL_SHOP_RECIPE ||
           beaten >= WeaponManager::FIRST_LEVEL_SHOP_WEAPON;
}

// --- area records ---

const LevelProgressManager* WorldMapSelectable::Progress() {
    return GameManager::instance ? GameManager::instance->GetLevelProgressManager() : nullptr;
}

// An area without a record counts as having no stars.
int WorldMapSelectable::AreaStars() const {
    const LevelProgressManager* lpm = Progress();
    const LevelProgressManager::LevelArea* area = lpm ? lpm->GetLevelArea(levelZone) : nullptr;
    return area ? area->starsCollected : 0;
}

bool WorldMapSelectable::AreaCompleted() const {
    const LevelProgressManager* lpm = Progress();
    const LevelProgressManager::LevelArea* area = lpm ? lpm->GetLevelArea(levelZone) : nullptr;
    return area && area->IsCompleted();
}

// An area without a record counts as already collected, so no reward is ever offered for it.
bool WorldMapSelectable::RewardCollected() const {
    const LevelProgressManager* lpm = Progress();
    const LevelProgressManager::LevelArea* area = lpm ? lpm->GetLevelArea(levelZone) : nullptr;
    return !area || area->stageCompleteRewardCollected;
}

// --- chapter reward ---

void WorldMapSelectable::ShowRewardIcons() {
    // Guards against building the icons twice while a reward is on show.
    if (showReward) return;
    showRewardOffsetY = LookOfArea(levelZone, Player() && Player()->showUfo).rewardHeight;
    hudelements::TextStyle style;
    style.anchor = engine::TextAnchor::MIDDLE_CENTER;
    style.alignment = engine::TextAlignment::CENTER;
    style.fontSize = 36;
    hudelements::DestroyObject(rewardText);
    hudelements::DestroyObject(rewardIcon);
    rewardText = HandleOf(
        hudelements::MakeText(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), {0, showRewardOffsetY - 56, -0.7f},
                              GameManager::DEFAULT_TEXT_SIZE, style,
                              "× " + std::to_string(LevelProgressManager::CHAPTER_CLEARED_CRYSTAL_BONUS)));
    engine::SceneObject* icon =
        worldmapsprites::MakeCachedSprite(kCrystal, &Object(), {0, showRewardOffsetY, -0.7f}, {1, 1, 1});
    rewardIcon = HandleOf(icon);
    // The shine is a child of the crystal, slightly behind it, and therefore shrinks with it when
    // the reward fades.
    if (icon) rewardShine = MakeShine(3.5f, icon, {0, 0, 0.1f});
    showReward = true;
}

void WorldMapSelectable::CollectReward() {
    LevelProgressManager* lpm =
        GameManager::instance ? GameManager::instance->GetLevelProgressManager() : nullptr;
    LevelProgressManager::LevelArea* area = lpm ? lpm->GetLevelArea(levelZone) : nullptr;
    PlayerData* pd = Player();
    // All checks come before any change. The collected flag of the area record is what prevents a
    // second payment, as it outlasts the showReward flag of this object.
    if (!showReward || !area || !pd || area->stageCompleteRewardCollected) return;
    ScaleDownShine(rewardShine);
    fadeOutReward = true;
    fadeOutRewardStatus = 1;
    // The flying crystals are only for show: if the prefab cannot be made, the reward is still
    // marked and credited below.
    if (auto* spawn = PrefabFactory::CreateWith<CrystalSpawn>(PrefabFactory::CRYSTAL_SPAWN)) {
        spawn->Object().SetParent(&Object());
        spawn->Object().transform.localPosition = {0, 0, -5};
        spawn->Object().transform.localScale = {1, 1, 1};
        spawn->SetBinding(Object().Handle());
        spawn->Create(0, showRewardOffsetY, LevelProgressManager::CHAPTER_CLEARED_CRYSTAL_BONUS);
    }
    area->stageCompleteRewardCollected = true;
    pd->AddCrystals(LevelProgressManager::CHAPTER_CLEARED_CRYSTAL_BONUS);
    // The icons are not offered any more but stay visible while Update shrinks them under
    // fadeOutReward, which takes half a second.
    showReward = false;
}

// --- sales ---

void WorldMapSelectable::ShowSales(int amount) {
    auto* cash = PrefabFactory::CreateWith<WorldMapCash>(PrefabFactory::WORLD_MAP_CASH);
    if (!cash) return;
    cash->Object().SetParent(&Object());
    cash->Object().transform.localPosition = {0, 40, -0.1f};
    cash->Object().transform.localScale = {1.5f, 1.5f, 1};
    cash->CreateCash(amount);
}

// --- per frame ---

void WorldMapSelectable::Update(float dt) {
    // While the game loads, all timers and fades stand still and go on afterwards where they
    // stopped.
    if (GameManager::instance && GameManager::instance->isLoading) return;
    UpdatePress(dt);
    UpdateBuildingLock(dt);
    if (IsArea()) UpdateArea(dt);
    UpdateBadge(dt);
    UpdateFades(dt);
    if (IsArea()) UpdateArena(dt);
    if (fadeOutReward) {
        fadeOutRewardStatus = std::max(fadeOutRewardStatus - 2 * dt, 0.0f);
        hudelements::SetScale(rewardIcon, {fadeOutRewardStatus, fadeOutRewardStatus, 1});
        // The text's normal scale is DEFAULT_TEXT_SIZE and not 1, so the shrink factor has to be
        // multiplied by it.
        const float t = GameManager::DEFAULT_TEXT_SIZE * fadeOutRewardStatus;
        hudelements::SetScale(rewardText, {t, t, 1});
        if (fadeOutRewardStatus <= 0) fadeOutReward = false;
    }
    UpdateSmoke(dt);
    UpdateUnlockText(dt);
}

// onTouchCount is a supply of frames: each update uses up one, so it must be refilled while the
// finger stays down. When it runs out, the press is over and duration and long-press flag are
// reset. The picture shrinks by 0.5 per second to 0.95, which takes a tenth of a second, and grows
// back once the press has become a long one, although the finger still rests on it.
void WorldMapSelectable::UpdatePress(float dt) {
    if (onTouchCount < 1) {
        scale = std::min(scale + dt, 1.0f);
        onTouchDuration = 0;
        onLongPressTriggered = false;
    } else {
        scale = onLongPressTriggered ? std::min(scale + dt, 1.0f) : std::max(scale - 0.5f * dt, 0.95f);
        --onTouchCount;
        onTouchDuration += dt;
        if (onTouchDuration > LONG_PRESS_SECONDS) onLongPressTriggered = true;
    }
    hudelements::SetScale(selectableSprite, {scale, scale, Object().transform.localScale.z});
}

void WorldMapSelectable::UpdateBuildingLock(float dt) {
    const PlayerData* pd = Player();
    if (!visibleBuildingLock || !pd || !pd->productionUnlocked) return;
    // The lock fades over one second and is then switched off, after which the flag spares further
    // work.
    buildingLockAlpha = std::max(buildingLockAlpha - dt, 0.0f);
    SetAlpha(buildingLock, buildingLockAlpha);
    if (buildingLockAlpha <= 0) {
        hudelements::SetActive(buildingLock, false);
        visibleBuildingLock = false;
    }
}

void WorldMapSelectable::UpdateArea(float dt) {
    // The shown count climbs by one star per frame until it meets the record, so three new stars
    // take three frames. A locked area is left out because its text shows the stars needed.
    if (visualStarsCollected < AreaStars() && (unlocked || levelZone == 0)) {
        ++visualStarsCollected;
        ShowStarCount(visualStarsCollected);
    }
    // Completion is polled here, so an area finished while the map exists gets its check mark and
    // reward without a refresh.
    if (!showCompleteIcon && AreaCompleted()) {
        hudelements::SetScale(starCountCompleteIcon, {1, 1, 1});
        showCompleteIcon = true;
        if (!RewardCollected()) ShowRewardIcons();
    }
}

void WorldMapSelectable::UpdateBadge(float dt) {
    if (selectableType == ST::STORAGE && hasNew) {
        const WarehouseManager* wh =
            GameManager::instance ? GameManager::instance->GetWarehouseManager() : nullptr;
        // The storage badge clears itself once the stored items fit into the slots again.
        if (wh && wh->warehouseStorageSlots >= static_cast<int>(wh->warehouseStorage.size())) hasNew = false;
    }
    if (IsArea()) return;
    const float step = HAS_NEW_SCALE_SPEED * dt;
    // The badge waits until a picture fade has finished and hides again during the next one. It
    // never appears on a closed building.
    if (hasNew && !hasBuildingFadeOver && unlocked)
        hasNewScale = std::min(hasNewScale + step, 1.0f);
    else
        hasNewScale = std::max(hasNewScale - step, 0.0f);
    const float t = hasNewTimer;
    // The sine term plus 1 runs from 0 to 2, so at full size the badge pulses between 0.75 and
    // 0.8. The line after next lets it float 6 units up and down.
    const float s = hasNewScale * (0.8f - 0.025f * (std::sin(-3 * t) + 1));
    hudelements::SetScale(hasNewIcon, {s, s, 1});
    hudelements::Place(hasNewIcon, {0, hasNewY + 6 * std::sin(t), -0.1f});
    hasNewTimer += dt;
}

void WorldMapSelectable::UpdateFades(float dt) {
    if (hasBuildingFadeOver) {
        buildingFadeOverStatus -= dt;
        SetAlpha(fadeOverSprite, std::max(buildingFadeOverStatus, 0.0f));
        // The new picture appears at twice the speed at which the old one goes, so the building
        // never looks empty in between. At status 0.75 the old one has alpha 0.75 and the new one
        // 0.5; at 0.5 the new one is already solid.
        SetAlpha(selectableSprite, std::min(2 * (1 - buildingFadeOverStatus), 1.0f));
        if (buildingFadeOverStatus <= 0) {
            hasBuildingFadeOver = false;
            hudelements::DestroyObject(fadeOverSprite);
        }
    }
    if (!hasUnlockFadeOver || !IsArea()) return;
    // The status falls from 1 to 0 in four seconds, or in one second for area 0.
    unlockFadeOverStatus -= (levelZone > 0 ? 0.25f : 1.0f) * dt;
    const float status = unlockFadeOverStatus;
    // The bar starts from the 0.75 alpha it was created with. The lock goes faster and is gone at
    // status 0.2.
    SetAlpha(levelLockBackground, std::max(0.75f * status, 0.0f));
    SetAlpha(levelLock, std::max(1.25f * status - 0.25f, 0.0f));
    // The star row fades out and in again: f is 1 at the start, 0.5 at status 0.75, 0 at 0.5 and
    // back to 1 at the end.
    const float f = status > 0.5f ? 2 * (status - 0.5f) : std::min(2 * (0.5f - status), 1.0f);
    SetAlpha(starCountIcon, f);
    if (levelZone > 0) {
        engine::Color face = status >= 0.5f ? kLockedGrey : engine::Color{1, 1, 1, 1};
        face.a = f;
        hudelements::SetTextColors(starCountText, MenuText::ToBytes(face), MenuText::ToBytes({0, 0, 0, f}));
    }
    // The row changes from the locked to the open layout just past the middle, when it is almost
    // invisible. The new text must be set first, since PlaceStarRow measures it. The flag keeps
    // this to one time per fade.
    if (status < 0.5f && !hasUnlockFadeOverPositionChangeDone) {
        hasUnlockFadeOverPositionChangeDone = true;
        ShowStarCount(visualStarsCollected);
        PlaceStarRow(false);
    }
    if (status <= 0) {
        hasUnlockFadeOver = false;
        hudelements::DestroyObject(levelLockBackground);
        hudelements::DestroyObject(levelLock);
    }
}

void WorldMapSelectable::UpdateArena(float dt) {
    const PlayerData* pd = Player();
    engine::SceneObject* picture = selectableSprite.Get();
    if (pd && picture && pd->arenaModeUnlocked && !pd->hideArena && pd->arenaCurrentArea == levelZone) {
        // Marker and shine are built the first time the arena lies in this area. The flag then
        // stays set, so a marker that has shrunk away is kept and grows again if the arena
        // returns.
        if (!hasVisualArena) {
            visualArenaMarkerCommander = pd->arenaCommanderReady;
            arenaMarker = HandleOf(worldmapsprites::MakeCachedSprite(
                kArena + (visualArenaMarkerCommander ? "02" : "01"), picture, {0, 18, -0.2f}, {0, 0, 1}));
            arenaMarkerFX = MakeShine(4, picture, {0, 196, -0.1f});
            hasVisualArena = true;
            arenaScale = 0;
        }
        if (visualArenaMarkerCommander != pd->arenaCommanderReady) {
            visualArenaMarkerCommander = pd->arenaCommanderReady;
            SetSprite(arenaMarker, kArena + (visualArenaMarkerCommander ? "02" : "01"));
        }
        arenaScale = std::min(arenaScale + 4 * dt, 1.0f);
        hudelements::SetScale(arenaMarker, {arenaScale, arenaScale, 1});
    } else if (hasVisualArena) {
        // At 4 per second the marker is gone after a quarter of a second.
        arenaScale = std::max(arenaScale - 4 * dt, 0.0f);
        hudelements::SetScale(arenaMarker, {arenaScale, arenaScale, 1});
        ScaleDownShine(arenaMarkerFX);
    }
}

bool WorldMapSelectable::SmokesNow() const {
    if (!hasDustFX) return false;
    // Buildings other than the two production ones smoke all the time if their look has smoke;
    // these two smoke only while food is counted in their own place, 0 or 1.
    if (selectableType != ST::PRODUCTION_1 && selectableType != ST::PRODUCTION_2) return true;
    const FoodProductionManager* fpm =
        GameManager::instance ? GameManager::instance->GetFoodProductionManager() : nullptr;
    return fpm && fpm->GetFoodCount(selectableType == ST::PRODUCTION_1 ? 0 : 1) > 0;
}

void WorldMapSelectable::UpdateSmoke(float dt) {
    if (!hasDustFX) return;
    if (SmokesNow()) {
        spawnNextDustFX -= dt;
        engine::SceneObject* holder = Object().Parent();
        if (spawnNextDustFX < 0 && holder) {
            if (auto* puff = PrefabFactory::CreateWith<DustFX>(PrefabFactory::DUST_FX)) {
                puff->Create(DustFX::DustStyle::BUILDING, chimneyX, chimneyY, 0);
                // Puffs hang on the map holder and not on the building, so a press that shrinks
                // the picture does not move them. Their depth follows the building's height on the
                // map.
                puff->Object().SetParent(holder);
                puff->Object().transform.localPosition = {x, y, WorldMapManager::GetObjectZOrder(y)};
                puff->Object().transform.localScale = {1, 1, 1};
                dustFXList.push_back(puff->Object().Handle());
            }
            spawnNextDustFX = engine::Random::Range(0.1f, 0.6f);
            // The workshop now and then makes a longer pause, five times the drawn time and so
            // between 0.5 and 3 seconds.
            if (selectableType == ST::WEAPON_SHOP && engine::Random::Range(0, 4) == 0) spawnNextDustFX *= 5;
        }
    }
    // This runs even when the building has stopped smoking, so puffs already in the air finish.
    // The index moves on only when an entry is kept, because erasing shifts the next one into its
    // place.
    for (size_t i = 0; i < dustFXList.size();) {
        engine::SceneObject* o = dustFXList[i].Get();
        DustFX* puff = o ? o->GetComponent<DustFX>() : nullptr;
        if (!puff) {
            dustFXList.erase(dustFXList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        puff->Update(dt);
        if (puff->removeMe) {
            o->Destroy();
            dustFXList.erase(dustFXList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void WorldMapSelectable::UpdateUnlockText(float dt) {
    if (!hasUnlockText) return;
    unlockTextTimer += dt;
    // The text needs a quarter of a second to appear, stays until 3.25 seconds and is gone about
    // half a second later.
    if (unlockTextTimer < 0.5f && unlockTextAlpha < 1)
        unlockTextAlpha = std::min(unlockTextAlpha + 4 * dt, 1.0f);
    if (unlockTextTimer > 3.25f && unlockTextAlpha > 0) {
        unlockTextAlpha = std::max(unlockTextAlpha - 2 * dt, 0.0f);
        if (unlockTextAlpha <= 0) hasUnlockText = false;
    }
    // The sine makes both colours shimmer, with the red of the face running between 0.8 and 1.0.
    const float s = std::sin(10 * unlockTextTimer);
    hudelements::SetTextColors(
        unlockText, MenuText::ToBytes({0.9f + 0.1f * s, 0.75f - 0.1f * s, 0.5f + 0.2f * s, unlockTextAlpha}),
        MenuText::ToBytes({0.6f - 0.2f * s, 0.6f + 0.1f * s, 0.3f, unlockTextAlpha}));
    hudelements::Place(unlockText, {unlockTextX, unlockTextY, -0.4f});
    // At 25 units per second the text climbs from 90 to about 184 before it has vanished.
    unlockTextY += 25 * dt;
}
