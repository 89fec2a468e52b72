#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// A stream of crystals flying from where they were granted to the HUD's crystal counter, one
// particle every 0.05 s, each worth 1 (up to 24 crystals), 2 (below 100) or a / 50. It books
// nothing: the caller has already added the crystals. The particles are not drawn yet; the
// stream keeps its schedule and destroys its own object when the last one has arrived.
class CrystalSpawn : public engine::Behaviour {
public:
    // a crystals from (x, y): relative to binding's world position when binding is set, else a
    // world position.
    void Create(float x, float y, int a);
    // Flies the particles, spawns new ones on schedule and destroys the object once all have
    // arrived; dt in seconds.
    void Update(float dt) override;

    // The object the crystals come from (set by the caller right after Create), or none.
    engine::ObjectHandle binding;
    // Start point: an offset from binding, or a world position.
    float sourceX = 0;
    float sourceY = 0;
    // Crystals still to spawn, and the crystals one particle carries.
    int crystalsLeft = 0;
    int singleParticleCrystalValue = 1;
    // Seconds to the next particle (may run negative), and between particles.
    float spawnT = 0;
    float spawnDelay = 0.05f;
    // The stream's age in seconds.
    float timer = 0;
    // Seconds in flight of the newest particle, up to its flight time of 0.75 s; the older
    // particles arrive before it.
    float newestParticleT = 0.75f;
};
