/*
 * Turns attacks into projectile records and runs their views until they finish. The Create
 * overloads work out what depends on the shooter, fill a local ProjectileData around its own
 * Create call and pass it to AddProjectile, which gives it a view and appends that to
 * projectileList. Update walks this list, and Dispose destroys whatever is left in it. The list
 * holds references whose view may be gone, so both test an entry before using it.
 */
#include "combat/units/ProjectileManager.h"

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/HeroData.h"
#include "combat/units/HeroHelperData.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"

namespace {

constexpr float U = Squad::UNIT_HEIGHT;

// The comparison is strict, so a crit chance of 0 never doubles the damage, not even on a draw of
// exactly 0. With a chance of 25, a draw of 24.9 gives 2 and a draw of 25 gives 1.
float CritRoll(const WeaponData* w) {
    return w && RandomRange::Real(0, 100) < w->GetCritChance() ? 2.0f : 1.0f;
}

// A hero without a weapon rolls 0, and the shot is still created; its special and attack range
// then keep the record's defaults.
float DamageRoll(const HeroData& hd) { return hd.weapon ? hd.weapon->GetDamageRoll(hd.heroUpgradeData) : 0; }

// The size of the alien an object carries (its view's height factor times its size), else 1.
float AlienSize(engine::ObjectHandle t) {
    const engine::SceneObject* o = t.Get();
    // An empty handle or an object without an Alien component ends in size 1, which leaves the aim
    // height unscaled.
    const Alien* a = o ? o->GetComponent<Alien>() : nullptr;
    return a ? a->heightFactor * a->alienData.currentSize : 1;
}

float HeightFactor(const AlienData& ad) {
    const Alien* a = ad.unit.Get();
    return a ? a->heightFactor : 1;
}

// A helper's damage: its base plus a random share of the squad's average damage bonus.
float HelperDamage(const HeroHelperData& hhd) {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    const float r =
        pd ? RandomRange::Real(pd->currentLevelAverageMinDamageBonus, pd->currentLevelAverageMaxDamageBonus)
           : 0.0f;
    // The bonus is a fraction of the base: a base of 50 with a draw of 0.2 gives 60. Without
    // player data the draw is 0 and the plain base remains.
    return hhd.baseDamage * r + hhd.baseDamage;
}

}  // namespace

// Only the references are dropped here; destroying the views is left to Dispose.
void ProjectileManager::Init() { projectileList.clear(); }

void ProjectileManager::Dispose() {
    while (!projectileList.empty()) {
        if (Projectile* p = projectileList.front().Get()) {
            p->Dispose();
            p->Object().Destroy();
        }
        // The entry goes whether or not its view still existed, so a dead reference cannot stall
        // the loop.
        projectileList.erase(projectileList.begin());
    }
}

void ProjectileManager::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    const bool freeze = pf && pf->IsTimeFreeze();
    // The size is read again every step: a hit may append a projectile (a counter-stroke), which
    // runs in this same pass.
    for (size_t i = 0; i < projectileList.size();) {
        // p points to the view and not into the vector, so an append that reallocates the vector
        // during p->Update leaves it valid. After an erase the next entry slides into slot i,
        // which is why i advances only for a projectile that is kept.
        Projectile* p = projectileList[i].Get();
        if (!p) {
            projectileList.erase(projectileList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const bool slow = freeze && p->projectileData.affectsPlayer;
        p->Update(slow ? dt * PlayfieldManager::TIME_FREEZE_FACTOR : dt);
        if (p->projectileData.removeMe) {
            p->Dispose();
            p->Object().Destroy();
            projectileList.erase(projectileList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

float ProjectileManager::AlienEfficiency(float c, float m) {
    // Written as a negated test so that a NaN full size is caught along with 0 and negative ones.
    // For m = 100, a size of 50 gives 0.25 and a size of 120 gives 1.2.
    if (!(m > 0)) return 1;
    const float q = c / m;
    return c < m ? q * q : q;
}

void ProjectileManager::Create(ProjectileType pt, const HeroData& hd, float endx, float endy) {
    const float cm = CritRoll(hd.weapon);
    ProjectileData pd;
    // The end point and the scale must be known before pd.Create, since a type's muzzle offset
    // shifts the start point toward the end point by an amount that depends on the scale.
    pd.SetTarget(endx, endy);
    pd.SetVisualScale(1);
    pd.Create(DamageRoll(hd), pt, hd.x, hd.y, U * 0.3f, 0, cm);
    if (hd.weapon) {
        pd.SetWeaponSpecial(hd.weapon->special);
        pd.SetAttackRange(hd.weapon->GetRange());
    }
    AddProjectile(pd);
}

void ProjectileManager::Create(ProjectileType pt, const HeroData& hd, engine::ObjectHandle t) {
    Create(pt, hd, t, 0);
}

void ProjectileManager::Create(ProjectileType pt, const HeroData& hd, engine::ObjectHandle t, int bc) {
    const float cm = CritRoll(hd.weapon);
    const float s = AlienSize(t);
    ProjectileData pd;
    pd.SetTarget(t);
    pd.SetVisualScale(1);
    pd.SetBurstCount(bc);
    // The end height follows the target's size: an alien of size 0.5 is aimed at 0.15 U above its
    // ground, one of size 2 at 0.6 U.
    pd.Create(DamageRoll(hd), pt, hd.x, hd.y, U * 0.4f, s * U * 0.3f, cm);
    if (hd.weapon) {
        pd.SetWeaponSpecial(hd.weapon->special);
        pd.SetAttackRange(hd.weapon->GetRange());
    }
    AddProjectile(pd);
}

void ProjectileManager::Create(ProjectileType pt, const HeroHelperData& hhd, float endx, float endy) {
    const float wd = HelperDamage(hhd);
    ProjectileData pd;
    pd.SetTarget(endx, endy);
    pd.SetVisualScale(1);
    pd.Create(wd, pt, hhd.x, hhd.y, U * 0.5f, 0, 1);
    pd.SetAttackRange(hhd.baseRange);
    AddProjectile(pd);
}

void ProjectileManager::Create(ProjectileType pt, const HeroHelperData& hhd, engine::ObjectHandle t) {
    const float wd = HelperDamage(hhd);
    const float s = AlienSize(t);
    ProjectileData pd;
    pd.SetTarget(t);
    pd.SetVisualScale(1);
    pd.Create(wd, pt, hhd.x, hhd.y, U * 0.5f, s * U * 0.4f, 1);
    pd.SetAttackRange(hhd.baseRange);
    AddProjectile(pd);
}

void ProjectileManager::Create(ProjectileType pt, const Squad& s, float dMul) {
    float d = 0;
    for (const HeroData& hd : s.squadData)
        if (hd.weapon) d += hd.weapon->GetDamage();
    ProjectileData pd;
    pd.SetTarget(s.x, s.y);
    pd.SetVisualScale(1);
    // The weapons' plain damage is summed without a roll or a crit. Damages of 100, 80 and 120
    // with dMul 2 give 300 x 0.33 x 2 = 198. Start and end point are both the squad's centre.
    pd.Create(d * 0.33f * dMul, pt, s.x, s.y, U * 0.5f, 0, 1);
    pd.SetAttackRange(800);
    AddProjectile(pd);
}

void ProjectileManager::Create(ProjectileType pt, const AlienData& ad, float endx, float endy) {
    ProjectileData pd;
    pd.SetTarget(endx, endy);
    pd.SetVisualScale(ad.currentSize);
    pd.Create(ad.attackDamage, pt, ad.x, ad.y, ad.h + U * HeightFactor(ad) * 0.4f, 0, 1);
    // The attack damage went into the record unscaled; the loss from a reduced size is applied
    // through the efficiency.
    pd.SetEfficiency(AlienEfficiency(ad.currentSize, ad.maxSize));
    pd.SetAttackRange(ad.attackRange);
    AddProjectile(pd);
}

void ProjectileManager::Create(ProjectileType pt, const AlienData& ad, engine::ObjectHandle t) {
    ProjectileData pd;
    pd.SetTarget(t);
    // An alien without a view still fires, and its shot then carries no source.
    if (const Alien* view = ad.unit.Get()) pd.SetSource(view->Object().Handle());
    pd.SetVisualScale(ad.currentSize);
    pd.Create(ad.attackDamage, pt, ad.x, ad.y, ad.h + U * HeightFactor(ad) * 0.4f, U * 0.4f, 1);
    pd.SetEfficiency(AlienEfficiency(ad.currentSize, ad.maxSize));
    pd.SetAttackRange(ad.attackRange);
    AddProjectile(pd);
}

void ProjectileManager::Create(ProjectileType pt, float baseDamage, float range, float posX, float posY) {
    ProjectileData pd;
    pd.SetTarget(posX, posY);
    pd.SetVisualScale(1);
    pd.Create(baseDamage, pt, posX, posY, U * 0.5f, 0, 1);
    pd.SetEfficiency(1);
    pd.SetAttackRange(range);
    AddProjectile(pd);
}

void ProjectileManager::AddProjectile(const ProjectileData& pd) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::PROJECTILE);
    Projectile* view = object ? object->GetComponent<Projectile>() : nullptr;
    if (!view) {
        // An object without a Projectile component would never enter the list, so nothing here
        // would destroy it later; it is removed at once and the shot is dropped.
        if (object) object->Destroy();
        return;
    }
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    object->SetParent(pf ? pf->mapHolder.Get() : nullptr);
    view->Create(pd, this);
    object->transform.localPosition = {pd.x, pd.y, PlayfieldManager::GetObjectZOrder(pd.y)};
    object->transform.localScale = {1, 1, 1};
    projectileList.emplace_back(view);
}
