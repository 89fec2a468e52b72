#include "combat/units/AlienManager.h"

#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"

void AlienManager::Init() {
    alienList.clear();
    spawnNextTimer = 0.1f;
    ufoSpawned = 0;
    ufoKilled = 0;
    nextSubcommander = AlienData::AlienKind::NONE;
    nextSubcommanderTriggerScore = std::numeric_limits<int>::max();
}

void AlienManager::SetSubCommanderSpawn() {}

void AlienManager::FillPool() {}

void AlienManager::SpawnMissionObjects() {}

void AlienManager::SpawnDestructables() {}

void AlienManager::Dispose() {
    for (const engine::Ref<Alien>& a : alienList)
        if (Alien* alien = a.Get()) alien->Object().Destroy();
    alienList.clear();
}

void AlienManager::Update(float dt) {}

bool AlienManager::HasCommanderLoot() const { return false; }

bool AlienManager::HasCommanderLoot(const PlayerData& pd) {
    return pd.currentLevelCommanderAvailable || pd.currentLevelHasArenaCommander;
}
