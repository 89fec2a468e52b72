#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "worldmap/WorldMapRules.h"
#include "worldmap/WorldMapSelectable.h"

// The world map between missions: one picture of the home region with its six buildings and ten
// level areas, sun rays, clouds, the UFO that arrives later in the game and the customers. The map
// manager owns the scene tree of all of it under one holder object, scrolls and zooms the view by
// moving and scaling that holder (the camera never moves), turns a tap into the building or area
// under the finger and opens its screen, lets the view glide to a point, and sets the badges of
// buildings with news. It is also the home of the scene depths of every screen layer.
//
// The game manager drives Update; the engine skips it (enabled is off).
class WorldMapManager : public engine::Behaviour, public InputControlElement {
public:
    // Scene depths (smaller is nearer the viewer).
    static constexpr float SURFACE_Z = 500;              // map background; playfield ground
    static constexpr float OBJECT_Z = 250;               // base of standing objects
    static constexpr float WORLD_MAP_Z = 75;             // the world-map manager's object
    static constexpr float MENU_Z = 50;                  // full-screen menus
    static constexpr float HUD_Z = 30;                   // the HUD
    static constexpr float TUTORIAL_OVERLAY_Z = 25;      // tutorial layers
    static constexpr float MENU_OVERLAY_Z = 17.5f;       // hero sheet, upgrade, drone upgrade
    static constexpr float MENU_LEVEL_SELECT = 20;       // level select
    static constexpr float MENU_HINT_Z = 15;             // hint dialog
    static constexpr float MENU_CONFIG_Z = 15;           // settings
    static constexpr float MENU_NOTIFICATION_Z = 12.5f;  // notification settings
    static constexpr float MENU_MORE_Z = 12.5f;          // further options
    static constexpr float MENU_EQUIP_Z = 12.5f;         // equipment overlay
    static constexpr float MENU_CONFIRM_Z = 10;          // confirm dialogs
    static constexpr float PLAYFIELD_Z = 20;             // combat playfield holder
    // Map size in map units, and the UFO's rest point measured from the upper right corner.
    static constexpr float MAP_WIDTH = 2048;
    static constexpr float MAP_HEIGHT = 1152;
    static constexpr float UFO_WIDTH = 624;
    static constexpr float UFO_HEIGHT = 596;
    // The start zoom in units of the default scale.
    static constexpr float INITIAL_SCALE_MULTIPLIER = 1.75f;
    // A tap reaches a selectable within this squared distance (map units) of its touch point,
    // which lies TOUCH_OFFSET_Y above its anchor; the locked second production building counts
    // its distance this many times.
    static constexpr float HIT_BOUND = worldmaprules::HIT_BOUND;
    static constexpr float TOUCH_OFFSET_Y = worldmaprules::TOUCH_OFFSET_Y;
    static constexpr float LOCKED_PRODUCTION_WEIGHT = 3.5f;
    // The tooltip of a locked area: reference pixels above the area, seconds, touch depth.
    static constexpr float LOCKED_TIP_OFFSET = 64;
    static constexpr float LOCKED_TIP_SECONDS = 3.5f;
    // The tooltip of a building not open yet: reference pixels above it, seconds.
    static constexpr float BUILDING_TIP_OFFSET = 50;
    static constexpr float BUILDING_TIP_SECONDS = 2.5f;
    // Seconds of one glide.
    static constexpr float GLIDE_SECONDS = 3;
    static constexpr float TIP_Z = -20;

    // One building or area of the map's layout: its type, its area (-1 for a building) and its
    // anchor (the foot of its picture) in map units.
    struct LayoutEntry {
        WorldMapSelectable::SelectableType type = WorldMapSelectable::SelectableType::NONE;
        int zone = -1;
        float x = 0;
        float y = 0;
    };
    static constexpr int LAYOUT_COUNT = 16;
    // The six buildings, then the ten areas, in the order the map places them.
    static const std::array<LayoutEntry, LAYOUT_COUNT>& Layout();

    WorldMapManager() { enabled = false; }

    // --- life cycle ---
    // Builds the map: holder, background, the sixteen selectables of the layout, sun rays, the
    // weather, the badges, a resting UFO once it has come; takes taps over the whole screen
    // behind every screen.
    void Create();
    // Leaves the input router; the caller then destroys the object.
    void Dispose();
    // A full-screen menu opens or closes over the map: the holder and everything on it vanish,
    // and the hidden map takes no input until it is shown again.
    void Show();
    void Hide();

    // --- refresh ---
    // Refreshes the pictures of the selectables of type st (for areas only the one of
    // optionalZone, so the one-argument form refreshes no area). Nothing before Create.
    void UpdateWorldMapSelectable(WorldMapSelectable::SelectableType st, int optionalZone = -1);
    // Every area that has become open plays its unlock show.
    void CheckForAreaUnlock();
    // Sets the badges of the buildings with news.
    void CheckForHasNewBadges();
    // The UFO: flying in from the upper right corner with the view following it (newSpawn), or
    // resting in place at once. Nothing when one is shown already.
    void CreateUfo(bool newSpawn);

    // --- view ---
    // The scroll speed of this frame, in screen pixels (y negated with the inverted axis).
    void MoveCityPosition(float difX, float difY);
    // Glides for 3 s so that map point (x, y) comes to the middle of the visible area.
    void SetTargetCameraPosition(float x, float y);
    void SetTargetCityScale(float s) { targetScale = s; }
    void AddTargetCityScale(float s, float speed);
    float GetCityScale() const { return cityScale.x; }
    float GetCityTargetScale() const { return targetScale; }
    // Switches the drawing of the background picture.
    void SetVisible(bool v);
    engine::SceneObject* GetWorldMapLayer() const { return worldMapHolder.Get(); }
    float GetMapSizeX() const { return sizeX; }
    float GetMapSizeY() const { return sizeY; }

    // --- per frame ---
    // Scroll inertia, the glide, the UFO, zoom easing within its limits, keeping the map over the
    // screen and the sun rays' parallax; nothing while a loading state runs. dt in seconds.
    void Update(float dt) override;

    // --- input (every operation consumes) ---
    // A tap opens the screen of the building or area under it, or says why it cannot; a tap
    // after a long press opens nothing.
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override;
    // The selectable under a held press shrinks and may turn the press into a long one.
    bool OnPress(float x, float y, int touchID) override;
    bool OnPressCanceled(float x, float y, int touchID) override { return true; }
    // A drag moves the map once it has covered more than 16 reference pixels.
    bool OnMove(float dx, float dy, float dt, int touchID) override;
    // Pinch and wheel ease the zoom target.
    bool OnPinchZoom(float d, float dt, float scale) override;
    bool OnHold(float x, float y, int touchID) override { return true; }

    // --- queries ---
    // The first building of that type whose object still exists, or null.
    WorldMapSelectable* GetSelectableByID(WorldMapSelectable::SelectableType st) const;
    // The selectable nearest to map point (x, y) within reach (HIT_BOUND), or null; the earlier in
    // the list wins a tie.
    WorldMapSelectable* GetClosestSelectable(float x, float y) const;
    // The layout entry nearest to map point (x, y) within reach (HIT_BOUND), or -1; the earlier
    // entry wins a tie.
    static int GetClosestLayoutIndex(float x, float y, bool productionUnlocked);
    // The map point under screen point (px, py) for the current view.
    engine::Vec2 ScreenToMap(float px, float py) const;
    // An area is open: the player's stars reach its border (area 0 also needs the sell-food quest).
    static bool IsAreaUnlocked(int zone);
    // Drawing depth of an object standing at map height y: OBJECT_Z + 0.01 y, and with an id
    // a further (id mod 100) x 0.0001 to order objects at the same height.
    static float GetObjectZOrder(float y) { return OBJECT_Z + 0.01f * y; }
    static float GetObjectZOrder(float y, int id) { return OBJECT_Z + 0.01f * y + (id % 100) * 0.0001f; }

    // The holder of everything on the map; at cityPosition with scale cityScale.
    engine::ObjectHandle worldMapHolder;
    float sizeX = MAP_WIDTH, sizeY = MAP_HEIGHT;
    // The view: zoom (x and y equal) and the map's lower-left corner on the screen, pixels.
    engine::Vec3 cityScale{1, 1, 1};
    engine::Vec3 cityPosition{0, 0, 0};
    // Where the view glides to, and the seconds of gliding left.
    engine::Vec3 targetCameraPosition{0, 0, 0};
    float followTargetCameraPosition = 0;
    // GameManager::GetDefaultScale at Create.
    float defaultScale = 1;
    // The zoom the view eases to, and the easing speed per second.
    float targetScale = 1;
    float targetScaleSpeed = 1;
    float initialScaleMultiplier = INITIAL_SCALE_MULTIPLIER;
    // Local scale of every building and area object, and the factor on every layout position.
    float objectScaleMultiplier = 0.666667f;
    float positionScaleMultiplier = 1;
    // The building and area objects, in creation order.
    std::vector<engine::ObjectHandle> worldMapSelectables;
    engine::ObjectHandle ufo, worldMapMap, sunrays, worldMapWeather;
    // The UFO's position and rest point, map units.
    float ufoX = 0, ufoTargetX = 0, ufoY = 0, ufoTargetY = 0;
    // UFO present; the view gliding to its corner; the UFO flying to its rest point.
    bool showUfo = false, focusOnUfo = false, moveUfo = false;
    // Scroll inertia in screen pixels per frame.
    float scrollSpeedX = 0, scrollSpeedY = 0;
    // Drag distance of the current touch, screen pixels.
    float totalMoveX = 0, totalMoveY = 0;

private:
    WorldMapSelectable* CreateWorldMapSelectable(WorldMapSelectable::SelectableType st, float x, float y,
                                                 int l);
    // A tooltip over the selectable: text, offset above it in reference pixels, seconds.
    void ShowTip(const WorldMapSelectable& sel, const std::string& text, float offset, float seconds);
    void RegisterInput();
    // The screen's size and the height below the HUD.
    static worldmaprules::Viewport View();
};
