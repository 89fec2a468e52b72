#include "combat/playfield/FXManager.h"

#include "engine/scene/SceneObject.h"

void FXManager::Init() { fxList.clear(); }

void FXManager::Dispose() {
    for (const engine::ObjectHandle& h : fxList)
        if (engine::SceneObject* o = h.Get()) o->Destroy();
    fxList.clear();
}

void FXManager::Update(float dt) {}
