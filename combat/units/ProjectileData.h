#pragma once

#include "combat/units/HeroData.h"
#include "combat/units/ProjectileType.h"
#include "engine/scene/ObjectHandle.h"

// One projectile: every attack in combat is one. So far the record holds what a shooter hands
// over (type, start, end point or target, damage, burst index); nothing flies or hits yet.
class ProjectileData : public ProjectileTypes {
public:
    // The hero a projectile of this type is credited to: 1 to 98 the father, 101 to 198 the
    // daughter, 201 to 298 the mother, NONE for every other type.
    static HeroData::HeroID GetHeroDD(ProjectileType pt);
    HeroData::HeroID GetHeroDD() const { return GetHeroDD(pType); }

    // Type.
    ProjectileType pType = ProjectileType::NONE;
    // Current ground position; the start point; the end point (map units).
    float x = 0;
    float y = 0;
    float startX = 0;
    float startY = 0;
    float endX = 0;
    float endY = 0;
    // The object whose position the end point follows (an alien view), or none for a shot at a
    // fixed point.
    engine::ObjectHandle target;
    // The shooter's damage before the type's factor and crit, and the crit factor (2 or 1).
    float baseDamage = 0;
    float critMultiplier = 1;
    // The shooter's attack range, map units.
    float attackRange = 0;
    // For the father's burst shots at a target: his burst counter when the shot was fired; else 0.
    int burstCount = 0;
};
