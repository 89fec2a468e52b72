#include "combat/playfield/MissionObjectManager.h"

#include "engine/scene/SceneObject.h"

void MissionObjectManager::Init() { missionObjectList.clear(); }

void MissionObjectManager::SpawnMissionObjects() {}

void MissionObjectManager::Dispose() {
    for (const engine::ObjectHandle& h : missionObjectList)
        if (engine::SceneObject* o = h.Get()) o->Destroy();
    missionObjectList.clear();
}

void MissionObjectManager::Update(float dt) {}
