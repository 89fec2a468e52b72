#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "combat/playfield/Decoration.h"
#include "combat/playfield/DecorationCollider.h"
#include "combat/playfield/MapData.h"
#include "combat/units/AlienData.h"
#include "combat/units/HeroHelperData.h"
#include "combat/units/Squad.h"
#include "core/InputControlElement.h"
#include "engine/resources/AsyncRequest.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class BubbleFX;
class ToggleSpritePrefab;
class TutorialPointer;
class WaterSplashFX;

// The scene object of one combat mission: the terrain built from the stage's tile map
// (tiles, decorations, colliders, water and swamp), the view onto it (scrolling, zoom, shake,
// time freeze, depth order), the collision clamp, placed helpers and water effects, the touch
// controls (the stick, steering from the squad, the four action buttons, the keys), the three hero
// panels, the guidance of the combat tutorial and the squad. All map content hangs under one
// holder object, mapHolder, which the view moves and scales; the camera never moves. Controls and
// panels hang directly under the playfield object, in screen units.
//
// Its methods are spread over files by duty: PlayfieldManager.cpp (life cycle, per-frame order),
// PlayfieldManagerTerrain.cpp (tile sets, tiles, decorations, colliders, water and swamp),
// PlayfieldManagerView.cpp (view, shake, freeze, depth), PlayfieldManagerCollisions.cpp (clamps,
// point tests, helpers, splashes and bubbles), PlayfieldManagerControls.cpp (touches, keys,
// steering, the stick and the action buttons), PlayfieldManagerPanels.cpp (hero panels, selection,
// button looks, the controls' opacity), PlayfieldManagerTutorial.cpp (the tutorial's marker and
// pointers).
//
// The game manager drives Update; the engine skips it (enabled is off).
class PlayfieldManager : public engine::Behaviour, public InputControlElement {
public:
    // How the steering finger steers.
    enum class MoveMode : int { NONE = 0, MAP = 1, SQUAD = 2, VIRTUAL_CONTROLLER = 3 };
    // What the combat tutorial's marker points at.
    enum class TutorialPointerMode : int { NONE = 0, VIRTUAL_CONTROLLER = 1, SQUAD = 2, ATTACK = 3 };
    // The look of the special-attack button; OVERHEATED_MID is never shown.
    enum class SpecialAttackState : int {
        NONE = 0,
        ACTIVE = 1,
        DISABLED = 2,
        OVERHEATED_LOW = 3,
        OVERHEATED_MID = 4,
        OVERHEATED_HIGH = 5,
    };

    // --- constants ---
    // Edge of one map tile in map units.
    static constexpr int TILESIZE = 252;
    // Factor on the frame time of time-dependent combat objects during a time freeze.
    static constexpr float TIME_FREEZE_FACTOR = 0.1f;
    // Heroes and aliens stay this far inside the left, right and top edges of the map.
    static constexpr float MAP_MARGIN = 48;
    // A tile-set request that has not finished keeps the mission's loading waiting this long in
    // all before the map is built without it.
    static constexpr float TILESET_TIMEOUT = 5;
    // Folder of the tile-set atlases and the tile maps among the resources.
    static inline const std::string TILESET_FOLDER = "Maps/";
    // Water mask of a cell with water in every sub-area.
    static constexpr int WATER_FULL = 511;
    // Swamp cells in the swamp mask.
    static constexpr int SWAMP_FULL = 511;
    // Finger slots the steering tracks.
    static constexpr int MAX_FINGERS = 10;
    // Seconds of an action button's press pulse.
    static constexpr float VPOWER_TRIGGER_MAX = 0.3f;
    // Scale of the hero icon inside the stick.
    static constexpr float VIRTUAL_SELECT_SCALE = 0.8f;
    // Action buttons: 0 attack, 1 special attack, 2 ulti, 3 helper.
    static constexpr int ACTION_BUTTONS = 4;

    PlayfieldManager() { enabled = false; }
    ~PlayfieldManager() override;

    // --- life cycle ---
    // Sets the mission up: reads the stage's map, allocates the per-cell arrays, places the view
    // with the map's centre at (0.5 W, 0.4 H), makes the map holder and the squad at the map's
    // centre, and registers the whole screen with the input router behind every screen.
    void Create();
    // Leaves the input router; the caller then destroys the object with everything under it.
    void Dispose();
    // At the end of a mission, offers the two-hands tip to a player who attacks one-handed: more
    // than 50 attack taps, fewer than one in 51 of them made while steering.
    void CheckAttackTouches();
    // Sets whether the controls are wanted; their opacity follows in the per-frame fade.
    void SetControlElementsVisibility(bool b) { showControlElements = b; }

    // --- controls (PlayfieldManagerControls.cpp) ---
    // Lays the four action buttons out again from the player's button settings (after the HUD
    // stored a change).
    void UpdateAttackButtonsPosition();

    // --- hero panels and button looks (PlayfieldManagerPanels.cpp) ---
    // Selects squad hero sm (0..2): the squad's selection, the buttons' and weapon icons' variation,
    // both attack buttons' looks afresh, the controls' opacity again.
    void SelectSquadMember(int sm);
    // Shows which hero is selected: the panel frames, the helper gauges' offsets, the stick's icon.
    void UpdateVSquadSelect();
    // Uses hero sm's helper gadget: true when the squad used it; the count on its gauge follows.
    bool TryUseHelper(int sm);
    // The special-attack button's look (disabled, overheated, tinted), changed only when it differs.
    void UpdateVisualSpecialAttackState();
    // The attack button's look (normal or low energy), changed only when it differs.
    void UpdateVisualAttackState();
    // Opacity a (0..1) on every control and panel; they still take touches at 0.
    void UpdateControlVisibility(float a);

    // --- combat tutorial guidance (PlayfieldManagerTutorial.cpp) ---
    // The squad position of the hero the drill asks for: -1 without an alien manager, else
    // 0 for the daughter, 2 for the father, 1 for the mother.
    int GetRequestedTutorialHero() const;
    bool IsRequestedTutorialHeroSelected(int id) const;

    // --- terrain (PlayfieldManagerTerrain.cpp) ---
    // Choose the area's ground or overlay tile set (areas outside 0..9 keep the names set) and
    // start loading its atlas; tilesetLoaded falls until every requested atlas has arrived.
    void LoadTilesets(int area);
    void LoadOverlayTileset(int area);
    // Takes the atlases of finished requests; called every frame by Update and by the loading.
    void PollTilesets();
    // A tile-set request is still running.
    bool IsTilesetPending() const;
    // Lays the tiles of the document rows from floor(height x offset / 100) up to but not
    // including floor(height x (offset + perc) / 100). A layer whose atlas is missing is logged
    // once and laid without tiles.
    void CreateMap(int offset, int perc);
    // Builds the whole terrain of the map, as the mission's loading does once the tile sets are
    // in: all tiles, the decorations, the wall and deep-water colliders, the water and swamp masks.
    void BuildTerrain();
    // Places every map object; at most four of the first twelve barrels, crates and alien boxes
    // are left out at random.
    void CreateDecoration();
    // Places one map object: destructables become markers (false), mission markers a marker
    // (true), a grain field six rows (true), anything else one decoration (true). True means the
    // caller adds the type's collider.
    bool CreateDecorationObject(Decoration::DecorationType dt, float x, float y);
    // Adds the type's collider from the collider table at (x, y) plus its offset; null for a
    // type without one.
    DecorationCollider* CreateDecorationCollider(Decoration::DecorationType dt, float x, float y);
    // Adds a box collider centred at (x, y).
    DecorationCollider* CreateColliderBox(float x, float y, float width, float height);
    // Joins the mothership walls into straight runs on the half-tile grid, lines their sprites up
    // and gives each run one box. A wall outside the grid gets a box of its own (logged).
    void CreateWallCollision();
    // Clears the deep-water rectangles out of the overlay ids, each with one box.
    void CreateDeepWaterCollision();
    // The per-cell water masks from the overlay ids.
    void CreateWaterMap();
    // The per-cell swamp masks from the ground ids of cells without overlay.
    void CreateSwampMap();
    static bool IsFullDestructable(Decoration::DecorationType dt);
    static bool IsHalfDestructable(Decoration::DecorationType dt);
    // An overlay id of the deep-water continuation set.
    static bool IsDeepWater(int tileID);
    // An overlay id of the deep-water start set.
    static bool IsDeepWaterStart(int tileID);
    // The 9-bit water mask of an overlay id (bit 3 row + column, row 0 the top third).
    static int GetWaterMask(int overlayID);
    // A ground id that is swamp where no overlay tile covers it.
    static bool IsSwampBaseID(int baseID);

    // --- per frame (PlayfieldManager.cpp) ---
    // The mission's frame: previous positions, view, scroll decay, control fade, the controls,
    // squad, panels, helpers, the tutorial marker, random splashes and bubbles, timers, button
    // looks, decorations and effects. Nothing while a loading state runs. dt in seconds, at most
    // 0.05.
    void Update(float dt) override;

    // --- view (PlayfieldManagerView.cpp) ---
    // The view step: glide or scroll, zoom step and limits, zoom about the screen centre, keeping
    // the map on screen, the holder's placement and the shake's jitter.
    void UpdateView(float dt);
    // Sets the scroll speed (screen units per frame) that the view step applies and lets decay.
    void MoveCityPosition(float difX, float difY);
    void SetTargetCityScale(float s) { targetScale = s; }
    void AddTargetCityScale(float s, float speed);
    float GetCityScale() const { return cityScale.x; }
    float GetCityTargetScale() const { return targetScale; }
    // Glides the holder towards (x, y) for up to 2 seconds.
    void SetTutorialCameraPosition(float px, float py);
    void SetTimeFreeze(float f) { timeFreeze = f; }
    bool IsTimeFreeze() const { return timeFreeze > 0; }
    // A shake of t seconds and strength i, scaled by the player's shake setting; ignored while a
    // stronger one runs, or (below strength 10) too soon after the last one began.
    void ScreenShake(float t, float i);
    // Camera follow while a finger steers: velocity v and frame step u (map units), look point m.
    void FollowSteering(engine::Vec2 v, engine::Vec2 u, engine::Vec2 m, float dt);
    // Camera follow while no finger steers: the view drifts back to the look point m.
    void FollowIdle(engine::Vec2 m, float dt);
    // Depth of a standing thing at ground height y; of an alien (fish lift their depth while
    // facing down or up, or breeding); and with an id to order things at the same height.
    static float GetObjectZOrder(float y);
    static float GetObjectZOrder(const AlienData& ad);
    static float GetObjectZOrder(float y, int id);
    static float GetSurfaceZOrder();

    // --- collisions, helpers and water (PlayfieldManagerCollisions.cpp) ---
    // Runs every collider's push-out, then keeps the heroes (unless the drone carries them) and
    // the aliens moving outwards inside the map.
    void ResolveCollisions(float dt);
    // The map point lies inside a collider.
    bool CheckCollision(float x, float y) const;
    // Removes and destroys a collider of the list; anything else changes nothing.
    void RemoveDecorationCollider(DecorationCollider* dc);
    // Places a helper gadget's view and keeps the gadget in heroHelperData.
    void CreateHeroHelper(std::unique_ptr<HeroHelperData> hhd);
    // The map point lies on splash water (never in the swamp areas).
    bool IsSplash(float x, float y) const;
    void AddWaterSplash(float x, float y);
    // The map point lies on swamp (only in the swamp areas).
    bool IsSwamp(float x, float y) const;
    void AddSwampBubble(float x, float y);
    void UpdateDecorationVisibility(float dt);
    void UpdateWaterSplashFX(float dt);
    void UpdateBubbleFX(float dt);
    // The squad's heal over time with damage bonus runs.
    bool HasDoctorDamage() const;

    // --- touch input: every touch that reaches the playfield is consumed ---
    bool OnClick(float x, float y, int touchID) override;
    bool OnPress(float x, float y, int touchID) override;
    bool OnPressCanceled(float x, float y, int touchID) override;
    bool OnMove(float dx, float dy, float dt, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override;
    bool OnPinchZoom(float d, float dt, float tScale) override;
    bool OnHold(float x, float y, int touchID) override;

    // --- the squad and its helpers ---
    // The mission's squad, under the map holder; set by Create.
    engine::Ref<Squad> squad;
    // Placed helper gadgets still in play, oldest first.
    std::vector<std::unique_ptr<HeroHelperData>> heroHelperData;

    // --- terrain ---
    // Per cell (column + row x sizeX, row 0 at the bottom): the ground and overlay tile objects
    // and their ids (tile number + 1, 0 = no tile).
    std::vector<engine::ObjectHandle> bgMapTiles, bgMapOverlayTiles;
    std::vector<int> bgMapTilesID, bgMapOverlayTilesID;
    // The map has splash water outside the swamp areas; read by the alien spawner.
    bool hasWaterTiles = false;
    // Per cell: the 9-bit water mask.
    std::vector<int> waterSplashMap;
    // The map has swamp cells (swamp areas only); per cell 511 on swamp, else 0.
    bool hasSwampTiles = false;
    std::vector<int> swampMap;
    // The loaded ground and overlay atlases; none until they arrive, or when missing.
    engine::SpriteAtlasPtr bgMapAtlas, bgOverlayMapAtlas;
    // Every decoration and collider of the map.
    std::vector<engine::Ref<Decoration>> decorationList;
    std::vector<engine::Ref<DecorationCollider>> decorationColliderList;
    // Splashes and bubbles alive, and the countdowns to the next random attempt (seconds).
    std::vector<engine::Ref<WaterSplashFX>> waterSplashFXList;
    float nextRandomSplash = 0;
    std::vector<engine::Ref<BubbleFX>> bubbleFXList;
    float nextRandomBubble = 0;
    // Every requested tile set has arrived.
    bool tilesetLoaded = false;
    // Mission-marker points (map units) and destructable markers (x, y, decoration type) of the
    // map; read by the spawners.
    std::vector<engine::Vec2> missionMarkerList;
    std::vector<engine::Vec3> destructableMarkerList;
    // The parsed tile map.
    std::unique_ptr<MapData> mapData;
    // Atlas names and tile-sprite prefixes of the two tile sets.
    std::string tileSetName, tileSetTileName, overlaySetName, overlaySetTileName;
    // Map size in tiles and in map units.
    int sizeX = 0;
    int sizeY = 0;
    float totalWidth = 0;
    float totalHeight = 0;
    // The mission's area and stage.
    int levelArea = 0;
    int levelStage = 0;

    // --- view ---
    // Parent of all map content.
    engine::ObjectHandle mapHolder;
    // GameManager::GetDefaultScale() at creation; screen layout sizes are multiplied by it.
    float scale = 1;
    // The holder's scale (x = y, z = 1) and its position without shake (z = 0).
    engine::Vec3 cityScale{1, 1, 1};
    engine::Vec3 cityPosition{0, 0, 0};
    // Zoom bounds of steering.
    float minCityScale = 1.25f;
    float maxCityScale = 1.25f;
    // Holder movement per frame, screen units.
    float scrollSpeedX = 0;
    float scrollSpeedY = 0;
    // Zoom target and zoom rate (scale units per second).
    float targetScale = 1;
    float targetScaleSpeed = 0.025f;
    // Camera follow gain per axis (-1 to 1) and the peak-held steering velocity.
    float camSpeedAccelatorX = 0;
    float camSpeedAccelatorY = 0;
    float camSpeedPeakX = 0;
    float camSpeedPeakY = 0;
    // Holder position of a scripted glide and its remaining seconds.
    engine::Vec3 tutorialCameraPosition{0, 0, 0};
    float followTutorialCameraPosition = 0;
    // Remaining seconds of the time freeze.
    float timeFreeze = 0;
    // The running shake: time left, full length, amplitude, seconds since the last one began.
    float screenShakeTimer = 0;
    float screenShakeMaxTimer = 0;
    float screenShakeIntensity = 0;
    float screenShakeLastShake = 0;

    // --- steering ---
    // Walk target held by a finger in SQUAD mode, map units.
    float mapHoldX = 0;
    float mapHoldY = 0;
    // Screen points where the stick was grabbed and where the finger is now, and the stick's
    // position and rest position.
    float vControllHoldX = 0, vControllHoldY = 0;
    float vControllCurrentX = 0, vControllCurrentY = 0;
    float vControllX = 0, vControllY = 0;
    float vControllOriginX = 0, vControllOriginY = 0;
    // The stick returns to its rest position when released.
    bool dynamicVirtualControllerJumpBackToOrigin = true;
    // Per finger: frames left before the touch counts as released, and seconds held.
    std::array<int, MAX_FINGERS> onPressTick{};
    std::array<float, MAX_FINGERS> lastPressT{};
    // The steering finger, -1 for none, and how it steers.
    int moveModeInputID = -1;
    MoveMode moveMode = MoveMode::NONE;
    // Attack taps made without and with a steering finger down.
    int attackTouchOneCount = 0;
    int attackTouchMultiCount = 0;

    // --- the stick and the action buttons ---
    // The stick's ring (at vControllX, vControllY), its knob showing the selected hero's icon
    // (variation = HeroData::HeroID) and the knob's background.
    engine::ObjectHandle virtualController;
    engine::Ref<ToggleSpritePrefab> virtualControllerSquadSelect;
    engine::ObjectHandle virtualControllerSquadSelectBG;
    // The stick's animated size factor, 1 to 1.2 (grows while held).
    float vControllScale = 1;
    // The action buttons (variation: the selected hero's squad position, plus 3 for the low-energy
    // look, plus 6 for the special button's overheated look) and the weapon icons on 0 and 1.
    std::array<engine::Ref<ToggleSpritePrefab>, ACTION_BUTTONS> vPowers;
    std::array<engine::Ref<ToggleSpritePrefab>, ACTION_BUTTONS> vPowersWeaponIcon;
    // Remaining press pulse of each button, seconds.
    std::array<float, ACTION_BUTTONS> vPowerTriggerTimer{};
    // The buttons' anchor, screen pixels.
    float vPowerX = 0;
    float vPowerY = 0;
    // Each button's screen position (its hit test) and size factor.
    std::array<float, ACTION_BUTTONS> vPowerSelectX{}, vPowerSelectY{}, vPowerSelectScale{};
    // Number of action buttons the hit test looks at.
    int vPowersAmount = ACTION_BUTTONS;
    // 0 to 1 grow-in of the ulti and helper buttons while the selected hero's power is ready.
    float ultiScale = 0;
    float helperScale = 0;

    // --- hero panels, by squad position (0 daughter, 1 mother, 2 father) ---
    // Frames (variation 1 is the selected look), portraits and weapon icons.
    std::array<engine::Ref<ToggleSpritePrefab>, 3> vSquadSelect;
    std::array<engine::ObjectHandle, 3> vSquadSelectHero, vSquadSelectWeapon;
    // Energy and life: bar fill, bar frame, number and icon.
    std::array<engine::ObjectHandle, 3> vSquadEnergyBarInner, vSquadEnergyBarOuter, vSquadEnergyText,
        vSquadEnergyIcon;
    std::array<engine::ObjectHandle, 3> vSquadLifeBarInner, vSquadLifeBarOuter, vSquadLifeText,
        vSquadLifeIcon;
    // Ulti gauge and the mask over its empty part (heroes with an ulti).
    std::array<engine::ObjectHandle, 3> vSquadUltiMask, vSquadUltiSprite;
    // Experience bar fill and frame.
    std::array<engine::ObjectHandle, 3> vSquadXPBarInner, vSquadXPBarOuter;
    // Helper gauge beside the panel: background, count bubble, count, fill, the mask over the
    // fill's empty part, item icon (heroes with a helper item).
    std::array<engine::ObjectHandle, 3> vSquadHelperBG, vSquadHelperNumberBG, vSquadHelperNumber,
        vSquadHelperFill, vSquadHelperMask, vSquadHelperIcon;
    // Life and energy shown; they approach the real values.
    std::array<int, 3> visualLife{}, visualEnergy{};
    // Frame shown by a full ulti or helper gauge (1 to 3), 0 while not full.
    std::array<int, 3> visualUltiReady{}, visualHelperReady{};
    // Experience shown, in thousandths of the current level.
    std::array<int, 3> visualMicroXPPerc{};
    // The three frames of a full ulti gauge and of a full helper gauge.
    std::vector<engine::SpritePtr> ultiReadySprites, helperReadySprites;
    // Edges of the ulti and helper gauges, panel units.
    float vSquadUltiSize = 88;
    float vSquadHelperSize = 160;
    // Bar layout of a panel, panel units.
    float statusBarOffsetX = 32;
    float statusBarOffsetY = -72;
    float statusBarWidth = 152;
    float statusBarHeight = 28;
    float xpBarWidth = 188;
    float xpBarHeight = 6;
    // Screen positions of the panels and of the helper gauges.
    std::array<float, 3> vSquadSelectX{}, vSquadSelectY{}, vSquadHelperX{}, vSquadHelperY{};
    // Looks the special-attack and attack buttons show (attack: true = ready).
    SpecialAttackState visualSpecialAttackState = SpecialAttackState::NONE;
    bool visualAttackState = false;
    // 64 on a notched screen, else 0: the panels keep clear of the notch.
    float notchOffsetX = 0;

    // --- combat tutorial guidance (only while the combat tutorial is not cleared) ---
    // The pulsing marker and the pointing hands at the three panels, the attack buttons and the
    // stick.
    engine::ObjectHandle tutorialMarker;
    engine::Ref<TutorialPointer> tutorialPointerKid, tutorialPointerMom, tutorialPointerDad,
        tutorialPointerNormal, tutorialPointerSpecial, tutorialPointerController;
    // The marker's clock (seconds), size factor and screen position.
    float tutorialMarkerTimer = 0;
    float tutorialMarkerScale = 0;
    float tutorialMarkerX = 0;
    float tutorialMarkerY = 0;
    // What the marker points at.
    TutorialPointerMode tutorialPointerMode = TutorialPointerMode::NONE;
    // Seconds of movement counted toward the movement lesson; never reset.
    float tutorialMovementProcess = 0;

    // --- controls and mission state ---
    // 0 to 1 opacity of all controls.
    float controlElementVisibility = 0;
    // The controls are wanted: set when the squad is set down, cleared by tutorials.
    bool showControlElements = false;
    // Seconds of mission play since creation.
    float animationT = 0;
    // The combat tutorial has not been cleared yet.
    bool combatTutorialMode = false;
    // The mission is being ended; shortens the end timer after the drone's blast.
    bool cancelMission = false;

private:
    // The atlas request of each tile set and whether its miss was logged.
    engine::AsyncRequestPtr baseRequest_, overlayRequest_;
    bool loggedMissingBase_ = false, loggedMissingOverlay_ = false;

    // Per-frame pieces of Update.
    void UpdateControlStep(float dt);
    // The keyboard shortcuts of the controls: attacks, helper and hero selection.
    void UpdateControlKeys();
    // The action buttons' pulses and idle swell, and the stick's size.
    void UpdateActionButtons(float dt);
    // The control fade toward showControlElements.
    void UpdateControlFade(float dt);
    // Bars, gauges and numbers of the three panels.
    void UpdatePanels();
    // The movement lesson, with the squad's step in this frame (map units; 0 while no finger
    // steers).
    void UpdateMovementLesson(engine::Vec2 step, float dt);
    // The marker's target, the attack pointers, the end of the tutorial and the marker's pulse.
    void UpdateTutorialMarker(float dt);
    void UpdateHeroHelpers(float dt);
    // A picture of several variations (the first shown) under parent at p, scale s; null when the
    // template is missing.
    static ToggleSpritePrefab* MakeToggle(const std::vector<std::string>& variations,
                                          engine::SceneObject* parent, engine::Vec3 p, float s);
    // The action buttons' anchor from the player's position setting; true when they are inverted.
    bool PlaceButtonAnchor();
    // Builders of Create: the stick, the panels, the action buttons, the tutorial's objects.
    void CreateStick();
    void CreatePanels();
    void CreatePanel(size_t i);
    void CreateActionButtons();
    void CreateTutorialGuidance();
    // The press's part that hits an action button or a hero panel.
    void PressButtonsAndPanels(float x, float y);
    // The press would let the stick jump under the finger at (x, y).
    bool MayStickJumpTo(float x, float y) const;
    // Places the ring at the stick's position and the knob at p (local to the ring).
    void PlaceStick();
    void PlaceKnob(engine::Vec2 p);
    // The attack button's look, set whether or not it differs from the one shown.
    void ApplyAttackState(bool ready);
    void UpdateRandomWater(float dt);
    // Lays one layer's tiles of the document rows [r0, r1).
    void CreateLayer(int r0, int r1, bool overlay);
    // A collider object under the map holder, kept in the collider list.
    DecorationCollider* AddCollider(DecorationCollider::ColliderStyle style, float x, float y, float w,
                                    float h);
    // Screen size in pixels.
    static float ScreenW();
    static float ScreenH();
};
