#include "combat/units/ProjectileManager.h"

#include "combat/units/Alien.h"
#include "combat/units/HeroData.h"
#include "combat/units/WeaponData.h"
#include "engine/scene/SceneObject.h"

namespace {

// The record of a hero's shot: its type, the hero's position as start, the weapon's damage and
// range.
ProjectileData HeroShot(ProjectileData::ProjectileType pt, const HeroData& hd) {
    ProjectileData pd;
    pd.pType = pt;
    pd.x = pd.startX = hd.x;
    pd.y = pd.startY = hd.y;
    if (hd.weapon) {
        pd.baseDamage = hd.weapon->GetDamage();
        pd.attackRange = hd.weapon->GetRange();
    }
    return pd;
}

}  // namespace

void ProjectileManager::Init() { projectileList.clear(); }

void ProjectileManager::Dispose() { projectileList.clear(); }

void ProjectileManager::Update(float dt) {}

void ProjectileManager::Create(ProjectileType pt, const HeroData& hd, float endx, float endy) {
    ProjectileData pd = HeroShot(pt, hd);
    pd.endX = endx;
    pd.endY = endy;
    AddProjectile(pd);
}

void ProjectileManager::Create(ProjectileType pt, const HeroData& hd, engine::ObjectHandle t) {
    Create(pt, hd, t, 0);
}

void ProjectileManager::Create(ProjectileType pt, const HeroData& hd, engine::ObjectHandle t, int bc) {
    ProjectileData pd = HeroShot(pt, hd);
    pd.target = t;
    pd.burstCount = bc;
    // A shot at an alien ends where the alien stands.
    if (engine::SceneObject* o = t.Get())
        if (const Alien* alien = o->GetComponent<Alien>()) {
            pd.endX = alien->alienData.x;
            pd.endY = alien->alienData.y;
        }
    AddProjectile(pd);
}

void ProjectileManager::AddProjectile(const ProjectileData& pd) { projectileList.push_back(pd); }
