#pragma once

#include <optional>

#include "combat/playfield/PlayfieldFX.h"
#include "combat/units/HeroData.h"
#include "combat/units/ProjectileType.h"
#include "combat/units/WeaponData.h"
#include "engine/scene/ObjectHandle.h"

class AlienData;
class Projectile;

// One projectile: every attack in combat is one (a blow, a shot, an explosion, a shock wave, the
// drone's blast, swamp gas). It waits for its start delay, travels for its time from the start to
// the end point (which follows a target object if it has one), resolves its hit exactly once and
// finishes with its end effect. The type decides damage factor, flight time, area, number of
// targets, stun, knock-back, who can be hit and the end effect.
//
// Shooters never build one themselves: the projectile manager's Create overloads do, and hand it
// to a Projectile view, which owns it and runs Update once per game frame.
class ProjectileData : public ProjectileTypes {
public:
    // Extra knock-back of the father's burst shots, map units per second.
    static constexpr float KNOCK_BACK_BURST = 200;

    // The fixed values of a type. Creation copies them into the record; a value left at its
    // default keeps the record's own (0 or false).
    struct TypeRow {
        // Flight time in seconds before the distance scaling.
        float maxTime = 0;
        // damage = shooter's damage x factor (before crit).
        float factor = 1;
        int maxEffectedEnemies = 1;
        // Radius of the area around the end point, map units (0: only a target object is hit).
        float damageRange = 0;
        // Stun given to aliens hit, seconds.
        float hitDelay = 0;
        // Knock-back strength given to aliens hit.
        float knockBack = 0;
        bool affectsAliens = false;
        bool affectsPlayer = false;
        bool isMelee = false;
        bool isInvisible = false;
        // Apex of the arc above the straight path, and the height at the start, map units.
        float maxHeight = 0;
        float startHeight = 0;
        PlayfieldFX::FXType triggerFx = PlayfieldFX::FXType::NONE;
        // The start point moves this far toward the end point (times the visual scale).
        float muzzleOffset = 0;
        // Seconds added to the start delay.
        float extraStartDelay = 0;
    };
    // The row of a type; none for the range markers and NONE, which are never fired.
    static std::optional<TypeRow> GetTypeRow(ProjectileType pt);

    // --- life cycle ---
    // Initialises the record from the shooter's damage wd, the type, the start point, the start
    // and end heights sh and eh (added to the type's), the crit multiplier cm and the start delay
    // d. The target, source, visual scale, burst count or end point are set before; weapon
    // special, attack range and efficiency after.
    void Create(float wd, ProjectileType pt, float px, float py, float sh, float eh, float cm, float d = 0);
    void SetTarget(engine::ObjectHandle t) { target = t; }
    void SetSource(engine::ObjectHandle t) { source = t; }
    void SetTarget(float tx, float ty) {
        endX = tx;
        endY = ty;
    }
    void SetAttackRange(float r) { attackRange = r; }
    void SetVisualScale(float vs) { visualScale = vs; }
    void SetWeaponSpecial(WeaponData::Special ws) { weaponSpecial = ws; }
    void SetEfficiency(float e) { efficiency = e; }
    void SetBurstCount(int b) { burstCount = b; }

    // --- per frame ---
    // Follows the target, counts the start delay, moves, resolves the hit once and plays the end
    // effect; dt in seconds. Called by the view.
    void Update(float dt);

    // --- rules ---
    // Knock-back of a critical hit: 0.5 kb + 150 on a UFO, commander or sub-commander, else
    // 0.5 kb + 400.
    static float GetKritKnockback(const AlienData& ad, float kb);
    // The hero a projectile of this type is credited to: 1 to 98 the father, 101 to 198 the
    // daughter, 201 to 298 the mother, NONE for every other type.
    static HeroData::HeroID GetHeroDD(ProjectileType pt);
    HeroData::HeroID GetHeroDD() const { return GetHeroDD(pType); }
    // The flight time of a visible projectile of table time t over a path of length l: half the
    // time plus half of it per 500 units.
    static float FlightTime(float t, float l) { return t * 0.5f * (1 + l / 500); }

    // The view that shows and runs this record.
    engine::Ref<Projectile> unit;
    // Current ground position and the height the view draws it at (map units).
    float x = 0;
    float y = 0;
    float h = 0;
    ProjectileType pType = ProjectileType::NONE;
    // The shooting hero's weapon special; NONE for every other shooter.
    WeaponData::Special weaponSpecial = WeaponData::Special::NONE;
    // Whom the area search hits.
    bool affectsAliens = false;
    bool affectsPlayer = false;
    // Damage per target before efficiency (base x factor x crit); the shooter's damage; 2 for a
    // critical hit, else 1; the factor of every hit (alien shots scale with the alien's size).
    float damage = 0;
    float baseDamage = 0;
    float critMultiplier = 1;
    float efficiency = 1;
    // The object the end point follows (an alien, hero or helper view), none for a shot at a
    // point; the shooter's object, set for alien shots at a target.
    engine::ObjectHandle target;
    engine::ObjectHandle source;
    // Travel time and travel time left, seconds.
    float maxTime = 0;
    float time = 0;
    // Heights at the start and above the end point's ground at the end, and the arc's apex.
    float startHeight = 0;
    float endHeight = 0;
    float maxHeight = 0;
    // The hit has been resolved; finished (the manager destroys the view).
    bool triggered = false;
    bool removeMe = false;
    // Start and end point, and the height of a followed alien.
    float startX = 0;
    float startY = 0;
    float endX = 0;
    float endY = 0;
    float endH = 0;
    // Radius of the hit area around the end point; the shooter's attack range, which bounds the
    // melee reach (map units).
    float damageRange = 0;
    float attackRange = 0;
    // Most targets one projectile hits.
    int maxEffectedEnemies = 0;
    // Flight time given to aliens hit; no type sets it.
    float fleeTime = 0;
    // Stun of an alien hit (seconds) and the knock-back it gets.
    float hitDelay = 0;
    float knockBack = 0;
    // Targets must be within reach of the start point; nothing is drawn.
    bool isMelee = false;
    bool isInvisible = false;
    // Seconds before the projectile starts.
    float startDelay = 0;
    // Size factor of the sprite and of the muzzle offset.
    float visualScale = 1;
    // The father's burst counter when a burst shot was fired; 0 for every other shot.
    int burstCount = 0;
    PlayfieldFX::FXType triggerFx = PlayfieldFX::FXType::NONE;

private:
    // The hit: direct target, hero or helper target, area search, dodge counters.
    void ResolveHit();
    // One alien hit: impact effect, damage, stun, knock-back; a crit shakes the screen for t
    // seconds at intensity i.
    void HitAlien(AlienData& ad, float t, float i);
    // The area search over the alien list; `direct` is the alien of the direct hit, if any.
    int AreaSearch(const AlienData* direct, int c);
    void CountDodge();
    void PlayEndEffect();
};
