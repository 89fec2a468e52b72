#include "worldmap/WorldMapManager.h"

void WorldMapManager::Create() { worldMapSelectables.clear(); }

void WorldMapManager::Dispose() {}

void WorldMapManager::Update(float dt) {}

WorldMapSelectable* WorldMapManager::GetSelectableByID(WorldMapSelectable::SelectableType st) const {
    return nullptr;
}
