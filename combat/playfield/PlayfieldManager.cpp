#include "combat/playfield/PlayfieldManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void PlayfieldManager::Create() {
    engine::SceneObject* squadObject = engine::Scene::Get().CreateObject("Squad", &Object());
    squad = engine::Ref<Squad>(squadObject->AddComponent<Squad>());
}

void PlayfieldManager::LoadTilesets(int area) { tilesetLoaded = true; }

void PlayfieldManager::LoadOverlayTileset(int area) { tilesetLoaded = true; }

void PlayfieldManager::CreateMap(int offset, int perc) {}

void PlayfieldManager::CreateDecoration() {}

void PlayfieldManager::CreateWallCollision() {}

void PlayfieldManager::CreateDeepWaterCollision() {}

void PlayfieldManager::CreateWaterMap() {}

void PlayfieldManager::CreateSwampMap() {}

bool PlayfieldManager::CreateDecorationObject(Decoration::DecorationType dt, float x, float y) {
    return false;
}

void PlayfieldManager::CheckAttackTouches() {}

void PlayfieldManager::Dispose() {}

void PlayfieldManager::Update(float dt) {
    if (Squad* s = squad.Get()) s->Update(dt);
}

void PlayfieldManager::ResolveCollisions(float dt) {}
