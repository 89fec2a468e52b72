#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "tutorial/TutorialPointer.h"

class LevelProgressManager;

// A building or level area on the world map: its picture with the overlays that belong to it (the
// lock of the second production building, an area's lock and star counter, the chapter reward, the
// badge of a building with news, the tutorial hand, the arena marker, chimney smoke) and the small
// animations that keep the map alive. The identifier is also what the event bus, the menus and the
// production and storage screens share to say which building a screen serves.
//
// The world map makes sixteen of them from PrefabFactory::WORLD_MAP_SELECTABLE, routes taps and
// presses to them and refreshes them; the engine runs each one's per-frame work while the map is
// shown. Every overlay is a child object reached through a handle, so one that is gone is skipped.
class WorldMapSelectable : public engine::Behaviour {
public:
    // Which building a selectable is, and which building a screen serves.
    enum class SelectableType : int {
        NONE = 0,           // no building
        HOME = 1,           // the family's farmhouse; opens the family screen
        OFFICE = 2,         // not placed on the map
        PRODUCTION_1 = 10,  // first production building (kitchen, production line 0)
        PRODUCTION_2 = 11,  // second production building (production line 1), bought once
        STORAGE = 15,       // warehouse
        SHOP = 16,          // shop
        WEAPON_SHOP = 17,   // workshop: weapons, crafting, drone
        LEVEL_ZONE = 20,    // a level area; the selectable's level zone tells which
    };

    // What a building type shows and where (picture paths are after "GFX/"; heights and offsets in
    // the picture's units, from the anchor at the picture's foot).
    struct BuildingLook {
        std::string picture;
        bool smokes = false;
        float chimneyX = 0, chimneyY = 0;
        TutorialPointer::PointerLocation hand = TutorialPointer::PointerLocation::NONE;
        float handX = 0, handY = 0;
        float badgeHeight = 248;
    };
    static BuildingLook LookOf(SelectableType st);
    // What an area shows: its picture, the heights of its star row (open), its lock row (locked)
    // and its chapter reward.
    struct AreaLook {
        std::string picture;
        float starRow = 268;
        float lockRow = 16;
        float rewardHeight = 140;
    };
    // Areas 8 and 9 show the mothership's hangar and bridge once the UFO is there; before, an unknown
    // place. A zone outside 0..9 gives area 0's look.
    static AreaLook LookOfArea(int zone, bool ufoShown);

    // Seconds a press must last to become a long press that cancels the tap.
    static constexpr float LONG_PRESS_SECONDS = 1.5f;
    // Badge grow and shrink speed per second.
    static constexpr float HAS_NEW_SCALE_SPEED = 6;
    // Stars an area holds at most, shown after the slash of its counter.
    static constexpr int MAX_AREA_STARS = 60;

    // --- life cycle ---
    // Builds the picture and the overlays of a building (lz -1) or of area lz anchored at map point
    // (x, y); shows the current picture at once. The caller parents and places the object.
    void Create(SelectableType st, float x, float y, int lz);
    void Create(SelectableType st, float x, float y) { Create(st, x, y, -1); }

    // --- refresh ---
    // Shows the current picture: at once (instant) or with a one-second cross-fade. When the open
    // state has changed since it was last shown, an area plays its unlock fade, and areas above 0
    // their unlock show (shine, rising text, the view's glide to it, a sound). With areaUnlockOnly
    // nothing happens unless this is an area that is open now.
    void UpdateSelectableSprite(bool instant, bool areaUnlockOnly);
    // Open now: an area's stars reach its border (area 0 also needs the sell-food quest), the shop
    // once granted; every other building always.
    bool IsUnlocked() const;
    // The player's progress allows buying the second production building.
    static bool IsProductionAvailableByProgress();

    // --- chapter reward ---
    // Shows the 25 crystals of a completed area over it, once.
    void ShowRewardIcons();
    // Books the shown reward (once per area and game) and lets the crystals fly to the HUD.
    void CollectReward();

    // --- sales ---
    // A cash label of amount rising from the building.
    void ShowSales(int amount);

    // --- press and badge (nothing in the game calls these; the map sets the fields itself) ---
    void OnTouchHold() { onTouchCount = 2; }
    void OnTouchStop() { onTouchCount = 0; }
    void SetHasNew(bool hn) { hasNew = hn; }

    // --- per frame ---
    // Press feedback, the production lock's fade, the star counter, the badge, the cross-fade and
    // unlock fade, the arena marker, the reward's shrink, chimney smoke and the unlock text; dt in
    // seconds. Nothing while a loading state runs.
    void Update(float dt) override;

    // --- overlays (child objects; gone ones are skipped) ---
    engine::ObjectHandle selectableSprite, fadeOverSprite, buildingLock, levelLock, levelLockBackground,
        starCountText, starCountIcon, starCountCompleteIcon, rewardText, rewardIcon, rewardShine, hasNewIcon,
        arenaMarker, arenaMarkerFX, tutorialPointer, unlockFX, unlockText;

    // --- state ---
    // Which building or area this is; set by Create.
    SelectableType selectableType = SelectableType::NONE;
    // Area index 0..9 of an area, -1 for a building.
    int levelZone = -1;
    // The open state last shown.
    bool unlocked = false;
    // Total stars that open the area (areas only).
    int unlockStarsCondition = 0;
    // Opacity of the production lock overlay, 1 to 0.
    float buildingLockAlpha = 1;
    // Resource path of the shown picture, without the leading "GFX/".
    std::string currentBuildingGfx;
    // The picture cross-fade and its progress (1 to 0).
    bool hasBuildingFadeOver = false;
    float buildingFadeOverStatus = 0;
    // An area's unlock fade, whether its counter has moved to the open row, and its progress (1 to 0).
    bool hasUnlockFadeOver = false;
    bool hasUnlockFadeOverPositionChangeDone = false;
    float unlockFadeOverStatus = 0;
    // The rising unlock text: seconds shown, position in the picture's units, opacity.
    bool hasUnlockText = false;
    float unlockTextTimer = 0, unlockTextX = 0, unlockTextY = 0, unlockTextAlpha = 0;
    // Map position of the anchor.
    float x = 0, y = 0;
    // Press scale of the picture, 0.95 to 1.
    float scale = 1;
    // Frames the picture still counts as pressed (the map sets 2 each frame of a press); seconds
    // pressed; the press has become a long press and its tap is cancelled.
    int onTouchCount = 0;
    float onTouchDuration = 0;
    bool onLongPressTriggered = false;
    bool visibleBuildingLock = false;
    // The star number the counter shows; counts up to the area's stars one per frame.
    int visualStarsCollected = 0;
    // The arena marker shows the commander's picture.
    bool visualArenaMarkerCommander = false;
    // The building has news (the map's badges and taps, the offers and tutorials write it); the
    // badge's scale 0 to 1, its animation clock (seconds) and its height.
    bool hasNew = false;
    float hasNewScale = 0, hasNewTimer = 0, hasNewY = 248;
    bool showCompleteIcon = false;
    // The chapter reward is shown, and its height.
    bool showReward = false;
    float showRewardOffsetY = 0;
    // The collected reward shrinking away, 1 to 0.
    bool fadeOutReward = false;
    float fadeOutRewardStatus = 0;
    // The arena marker's grow and shrink (0 to 1), and whether it exists.
    float arenaScale = 0;
    bool hasVisualArena = false;
    // Seconds to the next smoke puff; the puffs; whether the building smokes; the chimney relative
    // to the anchor.
    float spawnNextDustFX = 0;
    std::vector<engine::ObjectHandle> dustFXList;
    bool hasDustFX = false;
    float chimneyX = 0, chimneyY = 0;

private:
    bool IsArea() const { return selectableType == SelectableType::LEVEL_ZONE; }
    // The area's progress record, or null.
    static const LevelProgressManager* Progress();
    int AreaStars() const;
    bool AreaCompleted() const;
    bool RewardCollected() const;
    // The current picture of the tables, after "GFX/".
    std::string CurrentPicture(bool isUnlocked) const;
    void BuildAreaOverlays();
    // The star counter's row: text and icon placed for the text's current width.
    void PlaceStarRow(bool lockedLook);
    void ShowStarCount(int stars);
    void StartUnlockShow();
    void UpdatePress(float dt);
    void UpdateBuildingLock(float dt);
    void UpdateArea(float dt);
    void UpdateBadge(float dt);
    void UpdateFades(float dt);
    void UpdateArena(float dt);
    void UpdateSmoke(float dt);
    void UpdateUnlockText(float dt);
    bool SmokesNow() const;
};
