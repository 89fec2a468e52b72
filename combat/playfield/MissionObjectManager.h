#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// Places and runs the mission objects of a stage (the objects a commander mission asks the
// squad to collect or guard). No mission objects are placed yet.
//
// The game manager drives Update; the engine skips it (enabled is off).
class MissionObjectManager : public engine::Behaviour {
public:
    MissionObjectManager() { enabled = false; }

    // --- life cycle ---
    // Empties the mission-object list.
    void Init();
    // Places the stage's mission objects at random mission markers, when its commander mission
    // asks for them.
    void SpawnMissionObjects();
    // Destroys every mission object and empties the list.
    void Dispose();

    // --- per frame ---
    // Updates every mission object unless the game is paused; dt in seconds.
    void Update(float dt) override;

    // The mission objects on the field, in creation order.
    std::vector<engine::ObjectHandle> missionObjectList;
};
