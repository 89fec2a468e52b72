#include "hud/CrystalSpawn.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace {
// Flight time of one particle, seconds.
constexpr float kFlightTime = 0.75f;
}  // namespace

void CrystalSpawn::Create(float x, float y, int a) {
    sourceX = x;
    sourceY = y;
    crystalsLeft = std::max(a, 0);
    singleParticleCrystalValue = a < 25 ? 1 : a < 100 ? 2 : a / 50;
    spawnT = 0;
    spawnDelay = 0.05f;
    timer = 0;
    newestParticleT = kFlightTime;
}

void CrystalSpawn::Update(float dt) {
    timer += dt;
    newestParticleT = std::min(newestParticleT + dt, kFlightTime);
    spawnT -= dt;
    while (spawnT < 0 && crystalsLeft > 0) {
        crystalsLeft -= std::min(crystalsLeft, singleParticleCrystalValue);
        spawnT += spawnDelay;
        newestParticleT = 0;
    }
    const bool flying = newestParticleT < kFlightTime;
    if (crystalsLeft == 0 && !flying && !Object().IsDestroyPending()) Object().Destroy();
}
