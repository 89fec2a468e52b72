#pragma once

#include "combat/playfield/Decoration.h"
#include "combat/units/Squad.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// The scene object of one combat mission: terrain, decorations, colliders, water and swamp, the
// view onto the map, the combat controls and the squad. No tile map is built yet: the map stays
// empty and only the squad exists.
//
// The game manager drives Update; the engine skips it (enabled is off).
class PlayfieldManager : public engine::Behaviour {
public:
    // Factor on the frame time of the mission timer and other timed combat objects during a
    // time freeze.
    static constexpr float TIME_FREEZE_FACTOR = 0.1f;

    PlayfieldManager() { enabled = false; }

    // --- life cycle ---
    // Builds the level on this object; makes the squad as a child object.
    void Create();
    // Starts loading the area's base tile set (farmland; swamp for areas 3 and 7; mothership for
    // 8 and 9). There is nothing to load yet, so tilesetLoaded is set again at once.
    void LoadTilesets(int area);
    // The same for the overlay tile set (swamp for areas 3 and 7, farmland otherwise).
    void LoadOverlayTileset(int area);
    // Builds the tile sprites of the rows from offset % to offset + perc % of the map height.
    void CreateMap(int offset, int perc);
    // Builds the decorations and their colliders.
    void CreateDecoration();
    // Builds the wall colliders.
    void CreateWallCollision();
    // Builds the deep-water colliders.
    void CreateDeepWaterCollision();
    // Builds the water mask of the map.
    void CreateWaterMap();
    // Builds the swamp mask of the map.
    void CreateSwampMap();
    // Places a decoration of type dt at map point (x, y); true if one was made.
    bool CreateDecorationObject(Decoration::DecorationType dt, float x, float y);
    // At the end of a mission, raises the two-hands hint when the attack touches ask for it.
    void CheckAttackTouches();
    // Leaves the input router; the caller then destroys the object (and the squad with it).
    void Dispose();

    // --- per frame ---
    // Camera, touch movement, the squad, gauges and time freeze; dt in seconds, at most 0.05.
    void Update(float dt) override;
    // Keeps heroes and moving aliens inside the map and off the decorations; called last in the
    // mission's frame.
    void ResolveCollisions(float dt);

    // --- queries ---
    // True while the time-freeze timer is above 0.
    bool IsTimeFreeze() const { return timeFreeze > 0; }

    // The mission's squad, a child of this object; set by Create.
    engine::Ref<Squad> squad;
    // Remaining seconds of the time freeze.
    float timeFreeze = 0;
    // The last requested tile set has arrived.
    bool tilesetLoaded = false;
    // The player has abandoned the mission; shortens the end timer after the drone's blast.
    bool cancelMission = false;
};
