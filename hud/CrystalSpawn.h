#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// A reward fly-in: a stream of crystal icons flying on wavy paths from where they were granted to
// the HUD's crystal icon, one particle every 0.05 s, each counted into the HUD's crystal counter as
// it arrives. A particle carries 1 crystal (up to 24), 2 (below 100) or a / 50. It books nothing:
// the caller has added the crystals already; the stream holds back what the HUD shows.
//
// The caller makes the object from PrefabFactory::CRYSTAL_SPAWN and leaves it at the scene root
// at (0, 0, -5) with scale 1, so that its local units are world units, calls Create and either
// passes a world position or sets a binding (the panel the crystals come from) and an offset from
// it. The stream destroys itself, with its particles, once the last one has arrived, or at once when
// the world map's state (GameManager::IsInWorldMap) differs from the one at its creation.
class CrystalSpawn : public engine::Behaviour {
public:
    // One particle in flight.
    class CrystalData {
    public:
        // Fills the fields: sprite object, start, end, flight time, value, size, time offset, spread.
        void Create(engine::ObjectHandle sprite, float sx, float sy, float ex, float ey, float t, int v,
                    float size, float offset, float spread);
        void SetBinding(engine::ObjectHandle b) { binding = b; }
        // One flight step of dt seconds; sets deleteMe on arrival and releases its value from the
        // HUD's hold-back.
        void Update(float dt);

        engine::ObjectHandle crystalSprite;
        // Moves the start point with it while it exists; its last known place once it is gone.
        engine::ObjectHandle binding;
        engine::Vec3 lastBindingPosition{0, 0, 0};
        // Start (relative to binding if set) and end of the path.
        float startX = 0, startY = 0, endX = 0, endY = 0;
        // Seconds in flight and the flight time (0.75).
        float currentT = 0, maxT = 0.75f;
        // Full size: 0.75 x the default scale.
        float maxSize = 0.75f;
        // The stream's age at the particle's creation; shifts the wave.
        float tOffset = 0;
        // Spread of the wave.
        float routeDifuser = 0.25f;
        // Crystals this particle counts.
        int value = 0;
        bool deleteMe = false;
    };

    // Seconds between particles, flight time and the cool-down of each of the two sounds.
    static constexpr float SPAWN_DELAY = 0.05f;
    static constexpr float FLIGHT_TIME = 0.75f;
    static constexpr float SFX_COOLDOWN = 0.1f;

    // --- life cycle ---
    // a crystals from (x, y): an offset from binding's world position when binding is set, else a
    // world position. Holds them back from the HUD's counter.
    void Create(float x, float y, int a);
    void SetBinding(engine::ObjectHandle b) { binding = b; }
    void SetRouteDifuser(float r) { rDif = r; }

    // --- per frame ---
    // Flies the particles, spawns new ones on schedule and destroys the object when done; dt in
    // seconds of engine time.
    void Update(float dt) override;

    // --- state ---
    std::vector<CrystalData> crystalData;
    engine::ObjectHandle binding;
    // Start point: an offset from binding, or a world position.
    float sourceX = 0, sourceY = 0;
    // World position of the HUD's crystal icon, read anew at each spawn; kept when the icon is gone.
    float targetX = 0, targetY = 0;
    // Crystals still to spawn, and the crystals one particle carries.
    int crystalsLeft = 0;
    int singleParticleCrystalValue = 1;
    // Seconds to the next particle (may run negative), and between particles.
    float spawnT = 0;
    float spawnDelay = SPAWN_DELAY;
    // Age, seconds.
    float timer = 0;
    // Route spread of new particles.
    float rDif = 0.25f;
    // GameManager::IsInWorldMap when the stream was made.
    bool initialWorldmapState = false;
    // Cool-downs of the spawn and the arrival sound, seconds.
    float crystalSFXDelay = 0, crystalCollectSFXDelay = 0;

private:
    void SpawnParticle();
    // Reads the HUD's crystal icon's world position into targetX, targetY while the icon exists.
    void FollowTarget();
};
