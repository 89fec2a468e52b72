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
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class BubbleFX;
class WaterSplashFX;

// The scene object of one combat mission: the terrain built from the stage's tile map
// (tiles, decorations, colliders, water and swamp), the view onto it (scrolling, zoom, shake,
// time freeze, depth order), the collision clamp, placed helpers and water effects, the touch
// steering and the squad. All map content hangs under one holder object, mapHolder, which the
// view moves and scales; the camera never moves.
//
// Its methods are spread over files by duty: PlayfieldManager.cpp (life cycle, per-frame order,
// touch steering), PlayfieldManagerTerrain.cpp (tile sets, tiles, decorations, colliders, water
// and swamp), PlayfieldManagerView.cpp (view, shake, freeze, depth), PlayfieldManagerCollisions.cpp
// (clamps, point tests, helpers, splashes and bubbles).
//
// The game manager drives Update; the engine skips it (enabled is off). The hero panels, the
// action buttons, the stick's pictures and the tutorial guidance are not built yet.
class PlayfieldManager : public engine::Behaviour, public InputControlElement {
public:
    // How the steering finger steers.
    enum class MoveMode : int { NONE = 0, MAP = 1, SQUAD = 2, VIRTUAL_CONTROLLER = 3 };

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

    PlayfieldManager() { enabled = false; }
    ~PlayfieldManager() override;

    // --- life cycle ---
    // Sets the mission up: reads the stage's map, allocates the per-cell arrays, places the view
    // with the map's centre at (0.5 W, 0.4 H), makes the map holder and the squad at the map's
    // centre, and registers the whole screen with the input router behind every screen.
    void Create();
    // Leaves the input router; the caller then destroys the object with everything under it.
    void Dispose();
    // At the end of a mission, offers the two-hands tip to a player who attacks one-handed.
    void CheckAttackTouches();
    // Sets whether the controls are wanted; their opacity follows in the per-frame fade.
    void SetControlElementsVisibility(bool b) { showControlElements = b; }

    // --- hero selection and helpers (the hero panels and button looks are not built yet) ---
    // Selects squad hero sm (0..2).
    void SelectSquadMember(int sm);
    // Shows which hero is selected; does nothing while there are no hero panels.
    void UpdateVSquadSelect() {}
    // Uses hero sm's helper gadget: true when the squad used it.
    bool TryUseHelper(int sm);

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
    // The mission's frame: previous positions, view, scroll decay, control fade, steering,
    // squad, helpers, random splashes and bubbles, timers, decorations and effects. Nothing
    // while a loading state runs. dt in seconds, at most 0.05.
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
    // Camera follow while no finger steers; returns the frame's idle step.
    engine::Vec2 FollowIdle(engine::Vec2 m, float dt);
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
    void UpdateHeroHelpers(float dt);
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
