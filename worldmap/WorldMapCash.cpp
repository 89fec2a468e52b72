#include "worldmap/WorldMapCash.h"

#include "engine/scene/SceneObject.h"

void WorldMapCash::CreateCash(int64_t amount) {
    cashAmount = amount;
    cashShowStatus = 0;
    cashY = 40;
    speedY = 25;
    removeMe = false;
}

void WorldMapCash::Update(float dt) {
    if (removeMe) return;
    cashY += speedY * dt;
    cashShowStatus += dt;
    if (cashShowStatus >= LIFE_TIME) {
        removeMe = true;
        Object().Destroy();
    }
}
