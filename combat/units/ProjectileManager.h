#pragma once

#include <vector>

#include "combat/units/Projectile.h"
#include "combat/units/ProjectileData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class AlienData;
class HeroData;
class HeroHelperData;
class Squad;

// Runs the projectiles of a mission: every attack is one. The Create overloads work out the
// shooter-dependent values (damage roll, crit, heights, efficiency), make the record and put its
// view on the playfield; once per game frame every projectile runs (those that can hurt heroes at
// a tenth of the speed during a time freeze) and the finished ones are destroyed.
//
// The game manager drives Update; the engine skips it (enabled is off).
class ProjectileManager : public engine::Behaviour {
public:
    using ProjectileType = ProjectileData::ProjectileType;

    ProjectileManager() { enabled = false; }

    // --- life cycle ---
    // Empties the projectile list.
    void Init();
    // Destroys every projectile, first to last, without its end effect, and empties the list.
    void Dispose();

    // --- per frame ---
    // Runs every projectile in list order, including those created during the walk, and removes
    // the finished ones; dt in seconds.
    void Update(float dt) override;

    // --- firing ---
    // A hero's shot at the map point (endx, endy); at the object t (an alien view); and the same
    // as a burst shot with the hero's burst counter bc.
    void Create(ProjectileType pt, const HeroData& hd, float endx, float endy);
    void Create(ProjectileType pt, const HeroData& hd, engine::ObjectHandle t);
    void Create(ProjectileType pt, const HeroData& hd, engine::ObjectHandle t, int bc);
    // A helper gadget's shot at a point or at an object.
    void Create(ProjectileType pt, const HeroHelperData& hhd, float endx, float endy);
    void Create(ProjectileType pt, const HeroHelperData& hhd, engine::ObjectHandle t);
    // The whole squad at its own centre, with damage factor dMul (the drone's blast).
    void Create(ProjectileType pt, const Squad& s, float dMul);
    // An alien's shot at a point, and at an object (a hero, helper or decoy view).
    void Create(ProjectileType pt, const AlienData& ad, float endx, float endy);
    void Create(ProjectileType pt, const AlienData& ad, engine::ObjectHandle t);
    // No shooter: base damage and range at a map point (swamp gas).
    void Create(ProjectileType pt, float baseDamage, float range, float posX, float posY);
    // Puts a view for the record under the playfield's map holder and keeps it last in the list.
    void AddProjectile(const ProjectileData& pd);

    // --- rules ---
    // The share of its attack damage an alien of size c and full size m deals: (c/m)^2 below full
    // size, c/m at or above it; 1 without a full size.
    static float AlienEfficiency(float c, float m);

    // The projectile views in creation order; the manager owns them.
    std::vector<engine::Ref<Projectile>> projectileList;
};
