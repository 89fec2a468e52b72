#pragma once

#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/MissionObject.h"
#include "combat/playfield/MissionObjectData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// Places and runs the guard objects of a guard mission: as many objects of the mission's type as
// its target asks, each on a mission marker taken at random. Newly spawned aliens take a random
// unfinished one as their idle base.
//
// The game manager drives Update; the engine skips it (enabled is off).
class MissionObjectManager : public engine::Behaviour {
public:
    MissionObjectManager() { enabled = false; }

    // --- life cycle ---
    // Empties the mission-object list.
    void Init();
    // For a guard mission (outside the arena, its reward not yet won): places the objects. A map
    // with fewer mission markers than the target gets one object per marker (logged), and the
    // mission's target becomes the number placed, so that it can still be completed.
    void SpawnMissionObjects();
    // Destroys every mission object and empties the list.
    void Dispose();
    void Hide() {}
    void Show() {}

    // --- per frame ---
    // Updates every object in list order (the aliens report themselves to the zones they stand
    // in); nothing while the game is paused. dt in seconds.
    void Update(float dt) override;

    // --- queries ---
    // An unfinished object, looking round the whole list from a random start; none when all are
    // done. The model lives in its view: keep its unit to reach it in a later frame.
    MissionObjectData* GetRandomActiveMissionObject();

    // The mission objects on the field, in creation order.
    std::vector<engine::Ref<MissionObject>> missionObjectList;
    // The running mission's definition; set by SpawnMissionObjects.
    LevelDataManager::LevelData* currentLevel = nullptr;
    // Objects not yet done.
    int activeMissionObjects = 0;
};
