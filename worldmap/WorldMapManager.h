#pragma once

#include <array>
#include <vector>

#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "worldmap/WorldMapSelectable.h"

// The world map between missions: its buildings and level areas, scrolling and zoom, the UFO
// and the badges; also the home of the scene depths of every screen layer. No map is drawn yet:
// nothing fills the list of buildings, and the view stands still at its start. What it does
// already is take taps over the whole screen and find the building or area under the finger by
// the map's layout; a tap on an open area opens that area's level select.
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
    static constexpr float HIT_BOUND = 10000;
    static constexpr float TOUCH_OFFSET_Y = 75;
    static constexpr float LOCKED_PRODUCTION_WEIGHT = 3.5f;
    // The tooltip of a locked area: reference pixels above the area, seconds, touch depth.
    static constexpr float LOCKED_TIP_OFFSET = 64;
    static constexpr float LOCKED_TIP_SECONDS = 3.5f;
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
    // Empties the list of buildings, sets the start view and takes taps over the whole screen
    // behind every screen. Builds no map yet.
    void Create();
    // Leaves the input router; the caller then destroys the object.
    void Dispose();
    // A full-screen menu opens or closes over the map; nothing to hide or show yet, as nothing
    // is drawn.
    void Show() {}
    void Hide() {}
    // Refreshes the pictures of the selectables of type st (of area optionalZone for an area);
    // does nothing yet, as there are none.
    void UpdateWorldMapSelectable(WorldMapSelectable::SelectableType st, int optionalZone = -1) {}

    // --- per frame ---
    // Does nothing yet; dt in seconds.
    void Update(float dt) override;

    // --- input (every operation consumes) ---
    // A tap on an area: its level select when the area is open, else a tooltip of the stars it
    // needs; ENTER_BUILDING plays. Buildings take no tap yet.
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override { return true; }
    bool OnPress(float x, float y, int touchID) override { return true; }
    bool OnPressCanceled(float x, float y, int touchID) override { return true; }
    bool OnMove(float dx, float dy, float dt, int touchID) override { return true; }
    bool OnPinchZoom(float d, float dt, float scale) override { return true; }
    bool OnHold(float x, float y, int touchID) override { return true; }

    // --- queries ---
    // The first building of that type whose object still exists, or null.
    WorldMapSelectable* GetSelectableByID(WorldMapSelectable::SelectableType st) const;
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

    // The building and area objects, in creation order.
    std::vector<engine::ObjectHandle> worldMapSelectables;
    // GameManager::GetDefaultScale at Create.
    float defaultScale = 1;
    // The view: zoom (x and y equal) and the map's lower-left corner on the screen, pixels.
    engine::Vec3 cityScale{1, 1, 1};
    engine::Vec3 cityPosition{0, 0, 0};

private:
    void ShowLockedTip(const LayoutEntry& e);
};
