#include "combat/units/ProjectileManager.h"

#include "engine/scene/SceneObject.h"

void ProjectileManager::Init() { projectileList.clear(); }

void ProjectileManager::Dispose() {
    for (const engine::ObjectHandle& h : projectileList)
        if (engine::SceneObject* o = h.Get()) o->Destroy();
    projectileList.clear();
}

void ProjectileManager::Update(float dt) {}
