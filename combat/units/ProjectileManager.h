#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// Moves the projectiles of a mission (bullets, thrown axes and pins, alien shots) and removes
// finished ones. Nothing fires yet.
//
// The game manager drives Update; the engine skips it (enabled is off).
class ProjectileManager : public engine::Behaviour {
public:
    ProjectileManager() { enabled = false; }

    // --- life cycle ---
    // Empties the projectile list.
    void Init();
    // Destroys every projectile and empties the list.
    void Dispose();

    // --- per frame ---
    // Moves the projectiles and removes finished ones; dt in seconds.
    void Update(float dt) override;

    // The projectile objects in flight.
    std::vector<engine::ObjectHandle> projectileList;
};
