#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "worldmap/WorldMapSelectable.h"

// The world map between missions: its buildings and level areas, scrolling and zoom, the UFO
// and the badges; also the home of the scene depths of every screen layer. No map is built yet:
// nothing fills the list of buildings.
//
// The game manager drives Update; the engine skips it (enabled is off).
class WorldMapManager : public engine::Behaviour {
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

    WorldMapManager() { enabled = false; }

    // --- life cycle ---
    // Empties the list of buildings; builds no map yet.
    void Create();
    // Does nothing yet, as the map takes no input; the caller then destroys the object.
    void Dispose();

    // --- per frame ---
    // Does nothing yet; dt in seconds.
    void Update(float dt) override;

    // --- queries ---
    // The first building of that type whose object still exists, or null.
    WorldMapSelectable* GetSelectableByID(WorldMapSelectable::SelectableType st) const;
    // Drawing depth of an object standing at map height y: OBJECT_Z + 0.01 y, and with an id
    // a further (id mod 100) x 0.0001 to order objects at the same height.
    static float GetObjectZOrder(float y) { return OBJECT_Z + 0.01f * y; }
    static float GetObjectZOrder(float y, int id) { return OBJECT_Z + 0.01f * y + (id % 100) * 0.0001f; }

    // The building and area objects, in creation order.
    std::vector<engine::ObjectHandle> worldMapSelectables;
};
