/*
 * Runs the rules of the placed gadgets on one clock, lifeTime, measured against maxLifeTime.
 * Create derives working time, damage and radius from the item and the squad's weapons; Update
 * advances the clock and hands over to the turret, bomb, decoy or isolator step. Shots, explosions
 * and counter-blows are projectiles created with the gadget as their origin, while luring and
 * scaring work by writing fields of the aliens' data. Everything outside the gadget is looked up
 * anew and checked for null on each call.
 */
#include "combat/units/HeroHelperData.h"

#include <limits>

#include "combat/playfield/NumberFX.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/HeroHelper.h"
#include "combat/units/MissionAccess.h"
#include "combat/units/ProjectileData.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"

namespace {

using mission::Aliens;
using mission::Game;
using mission::Play;
using mission::Playfield;
using mission::Projectiles;

using CT = CraftingData::CraftingType;
using Kind = AlienData::AlienKind;
using PT = ProjectileTypes::ProjectileType;
using SFX = SoundManager::SFX;

// Squared distance from a gadget to an alien, the alien's height included.
float Distance2(const AlienData& a, float x, float y) {
    // Stays squared, so callers compare it with squared ranges and no root is needed.
    return AlienData::Weighted(a.x - x, a.y - y) + a.h * a.h;
}

}  // namespace

HeroHelperData::GadgetLook HeroHelperData::GetGadgetLook(CraftingType ct) {
    // The values follow the field order of GadgetLook, so reordering its fields would silently
    // change these rows.
    if (ct == CT::HELPER_TIME_BOMB) return {"GFX/Helper/Object_Bomb_01", 2, 1, 1, 64, 16, 0};
    if (ct == CT::HELPER_AUTO_TURRET) return {"GFX/Helper/Object_Turret_01", 4, 4, 1, 140, 8, 600};
    if (ct == CT::HELPER_BOSS_ISOLATOR)
        return {"GFX/Helper/Object_Mother_in_law_01", 3, 1, 1.1f, 140, 12, 600};
    if (ct == CT::HELPER_DECOY) return {"GFX/Helper/Object_Decoy_01", 3, 1, 1, 140, 12, 400};
    return {};
}

bool HeroHelperData::IsGadget(CraftingType ct) {
    return ct == CT::HELPER_TIME_BOMB || ct == CT::HELPER_AUTO_TURRET || ct == CT::HELPER_BOSS_ISOLATOR ||
           ct == CT::HELPER_DECOY;
}

HeroHelperData::~HeroHelperData() {
    // The view may already be gone, in which case Get gives null and there is nothing to detach.
    if (HeroHelper* view = unit.Get()) view->heroHelperData = nullptr;
}

void HeroHelperData::Create(const CraftingData& cd, float px, float py) {
    craftingData = cd;
    x = px;
    y = py;
    h = 0;
    lifeTime = 0;
    const CT type = cd.craftingType;
    if (IsGadget(type)) {
        float a = 0;
        const PlayfieldManager* pf = Playfield();
        // Sums the damage of the heroes that carry a weapon. Without a squad the sum, and with it
        // baseDamage, stays 0.
        if (const Squad* sq = pf ? pf->squad.Get() : nullptr)
            for (const HeroData& hd : sq->squadData)
                if (hd.weapon) a += hd.weapon->GetDamage();
        a *= 0.33f;
        const float v = cd.GetDamageValue();
        maxLifeTime = cd.GetPrimaryValue();
        // Weapons of 100, 120 and 80 sum to 300, and a third of that is 99. A damage value of 150
        // makes it 148.5, or 74.25 for the decoy, while the isolator deals none.
        baseDamage =
            type == CT::HELPER_BOSS_ISOLATOR ? 0 : a * v * 0.01f * (type == CT::HELPER_DECOY ? 0.5f : 1.0f);
        baseRange = GetGadgetLook(type).baseRange;
    }
    if (type != CT::HELPER_TIME_BOMB)
        if (PlayfieldManager* pf = Playfield()) pf->ScreenShake(0.75f, 10);
    Play(SFX::DRONE_BLAST);
}

void HeroHelperData::Update(float dt) {
    // The view is updated before the clock moves, so its first frame still sees lifeTime 0.
    if (HeroHelper* view = unit.Get()) view->Update(dt);
    lifeTime += dt;
    const PlayfieldManager* pf = Playfield();
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    // During the drone's final blast the gadgets run down ten times as fast.
    if (sq && sq->droneBlast && lifeTime <= maxLifeTime) lifeTime += 9 * dt;
    // Only marks the gadget; the steps below still run, so a bomb whose clock leaps past the whole
    // fade in one frame still explodes.
    if (lifeTime > maxLifeTime + LIFETIME_FADEOUT_TIME) removeMe = true;
    const CT type = craftingData.craftingType;
    if (type == CT::HELPER_AUTO_TURRET) UpdateTurret(dt);
    // The triggered flag allows a single explosion, at the start of the fade-out.
    if (type == CT::HELPER_TIME_BOMB && lifeTime > maxLifeTime && !triggered) {
        if (ProjectileManager* pm = Projectiles()) pm->Create(PT::HELPER_EXPLOSION, *this, x, y);
        triggered = true;
    }
    if (type == CT::HELPER_DECOY) UpdateDecoy(dt);
    if (type == CT::HELPER_BOSS_ISOLATOR) UpdateIsolator();
}

void HeroHelperData::UpdateTurret(float dt) {
    // The cooldown also runs while the shot animation plays. With 0.2 s of animation inside 0.3 s
    // of cooldown, shots follow each other about every 0.3 s.
    shootingCooldown -= dt;
    if (isShooting) {
        shootingAnimation -= dt;
        if (shootingAnimation <= 0) isShooting = false;
        return;
    }
    if (shootingCooldown >= 0 || lifeTime > maxLifeTime) return;
    const AlienManager* am = Aliens();
    const Alien* target = nullptr;
    float best = std::numeric_limits<float>::max();
    if (am)
        for (const engine::Ref<Alien>& ref : am->alienList) {
            const Alien* a = ref.Get();
            if (!a) continue;
            const AlienData& ad = a->alienData;
            // Dead, shielded, raging and destructable entries are never targets.
            if (ad.isDead || ad.isShielded || ad.isCommanderRage || ad.IsDestructable()) continue;
            // Keeping the smallest squared distance selects the nearest alien; on a tie the
            // earlier one in the list stays.
            const float d2 = Distance2(ad, x, y);
            // Aliens nearer than 50 units are not shot at.
            if (d2 > 2500 && d2 < baseRange * baseRange && d2 < best) {
                best = d2;
                target = a;
            }
        }
    if (!target) {
        // After a vain search the turret waits 0.1 s instead of scanning the whole list every
        // frame.
        shootingCooldown = 0.1f;
        return;
    }
    if (ProjectileManager* pm = Projectiles())
        pm->Create(PT::HELPER_BULLET, *this, target->Object().Handle());
    const int v = RandomRange::Below(0, 3);
    Play(v == 0 ? SFX::GUN_ATTACK_V1 : v == 1 ? SFX::GUN_ATTACK_V2 : SFX::GUN_ATTACK_V3);
    if (HeroHelper* view = unit.Get()) {
        // Turns the turret toward its target and restarts the clock, so the firing pose begins on
        // its first frame.
        view->SetMovementVector(target->alienData.x - x, target->alienData.y - y);
        view->animationTimer = 0;
    }
    isShooting = true;
    shootingAnimation = 0.2f;
    shootingCooldown = 0.3f;
}

void HeroHelperData::UpdateDecoy(float dt) {
    // A strike is started in TakeDamage; here it only runs out.
    if (isShooting) {
        shootingAnimation -= dt;
        if (shootingAnimation <= 0) isShooting = false;
    }
    AlienManager* am = Aliens();
    if (!am) return;
    const PlayfieldManager* pf = Playfield();
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    if (lifeTime < maxLifeTime) {
        for (const engine::Ref<Alien>& ref : am->alienList) {
            Alien* a = ref.Get();
            if (!a) continue;
            AlienData& ad = a->alienData;
            // An alien already lured is left alone, so a second decoy cannot take it over.
            // Commander and UFO kinds listed here ignore decoys.
            if (ad.isDead || ad.decoyAttracted || ad.kind == Kind::COMMANDER_1 ||
                ad.kind == Kind::SUB_COMMANDER_1 || ad.kind == Kind::SUB_COMMANDER_UFO_1 ||
                ad.kind == Kind::UFO_1)
                continue;
            const float d2 = Distance2(ad, x, y);
            // Without a squad the distance counts as unlimited, so the range alone decides.
            const float toSquad = sq ? Distance2(ad, sq->x, sq->y) : std::numeric_limits<float>::max();
            // The decoy must be nearer than the squad: an alien 300 units away from it is lured if
            // the squad is 350 away, but not if it is 250 away.
            if (d2 < baseRange * baseRange && d2 < toSquad) {
                ad.decoyAttracted = true;
                ad.targetDecoy = unit;
            }
        }
    } else if (!triggered) {
        // Runs once when the working time ends, and frees only aliens bound to this decoy, so
        // those of another stay lured.
        for (const engine::Ref<Alien>& ref : am->alienList)
            if (Alien* a = ref.Get(); a && a->alienData.decoyAttracted && a->alienData.targetDecoy == unit) {
                a->alienData.decoyAttracted = false;
                a->alienData.targetDecoy = {};
            }
        triggered = true;
    }
}

void HeroHelperData::UpdateIsolator() {
    AlienManager* am = Aliens();
    if (!am || lifeTime >= maxLifeTime) return;
    for (const engine::Ref<Alien>& ref : am->alienList) {
        Alien* a = ref.Get();
        if (!a) continue;
        AlienData& ad = a->alienData;
        // Aliens already fleeing are skipped, so the 2 s is not renewed while it lasts; one still
        // in range afterwards is scared again.
        if (ad.fleeingTime > 0 || ad.isDead || ad.IsSubcommander() || ad.IsUfo() || ad.IsCommander() ||
            ad.isGrowing || ad.isShielded || ad.isCommanderRage)
            continue;
        float d2 = Distance2(ad, x, y);
        // Ranged aliens are scared from further away.
        if (ad.attackRange > 150) d2 *= 0.5f;
        // Halving the squared distance stretches the reach by the square root of 2, from 600 to
        // about 849 units.
        if (d2 < baseRange * baseRange) ad.fleeingTime = 2;
    }
}

void HeroHelperData::TakeDamage(const ProjectileData& pd, float d) {
    if (NumberFX* number = NumberFX::Make()) {
        number->CreateDamageNumber(*this, d, pd.critMultiplier);
        // Set after the number is created, so it ends up at the gadget's ground position with a
        // depth taken from y.
        number->Object().transform.localPosition = {x, y, PlayfieldManager::GetObjectZOrder(y)};
        number->Object().transform.localScale = {1, 1, 1};
    }
    const engine::SceneObject* source = pd.source.Get();
    const Alien* shooter = source ? source->GetComponent<Alien>() : nullptr;
    // Hits whose source is gone or is not an alien show their number but cost no time and draw no
    // counter-blow.
    if (!shooter) return;
    if (ProjectileManager* pm = Projectiles()) pm->Create(PT::HELPER_STROKE, *this, pd.source);
    // The cost is the same whatever d is: ten blows take 1 s off the working time.
    lifeTime += 0.1f;
    // Each blow is answered, but a pose already running is not restarted. On a turret the pose
    // also holds back its own shots, since UpdateTurret returns while isShooting is set.
    if (!isShooting) {
        if (HeroHelper* view = unit.Get()) view->animationTimer = 0;
        isShooting = true;
        shootingAnimation = 0.2f;
        shootingCooldown = 0.2f;
    }
}
