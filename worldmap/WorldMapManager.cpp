#include "worldmap/WorldMapManager.h"

#include "engine/scene/SceneObject.h"

void WorldMapManager::Create() { worldMapSelectables.clear(); }

void WorldMapManager::Dispose() {}

void WorldMapManager::Update(float dt) {}

WorldMapSelectable* WorldMapManager::GetSelectableByID(WorldMapSelectable::SelectableType st) const {
    for (const engine::ObjectHandle& h : worldMapSelectables) {
        const engine::SceneObject* object = h.Get();
        if (!object) continue;
        if (auto* selectable = object->GetComponent<WorldMapSelectable>();
            selectable && selectable->selectableType == st)
            return selectable;
    }
    return nullptr;
}
