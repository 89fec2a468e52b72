#pragma once

#include <vector>

#include "combat/units/ProjectileData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class HeroData;

// Runs the projectiles of a mission: every attack is one. So far a shot is only recorded as its
// shooter hands it over: nothing flies, hits or is drawn, and records stay until Dispose.
//
// The game manager drives Update; the engine skips it (enabled is off).
class ProjectileManager : public engine::Behaviour {
public:
    using ProjectileType = ProjectileData::ProjectileType;

    ProjectileManager() { enabled = false; }

    // --- life cycle ---
    // Empties the projectile list.
    void Init();
    // Empties the list.
    void Dispose();

    // --- per frame ---
    // Does nothing while no projectile flies; dt in seconds.
    void Update(float dt) override;

    // --- firing ---
    // A hero's shot of type pt toward the map point (endx, endy).
    void Create(ProjectileType pt, const HeroData& hd, float endx, float endy);
    // A hero's shot at the object t (an alien view), and the same as the bc-th shot of a burst.
    void Create(ProjectileType pt, const HeroData& hd, engine::ObjectHandle t);
    void Create(ProjectileType pt, const HeroData& hd, engine::ObjectHandle t, int bc);
    // Takes a record into the list.
    void AddProjectile(const ProjectileData& pd);

    // The projectiles of the mission, in creation order.
    std::vector<ProjectileData> projectileList;
};
