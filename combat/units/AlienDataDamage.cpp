// Hits and pushes: every projectile hit on a unit goes through TakeDamage, every push through
// SetKnockBack.

#include <algorithm>
#include <cmath>

#include "combat/playfield/NumberFX.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienData.h"
#include "combat/units/AlienManager.h"
#include "combat/units/MissionAccess.h"
#include "combat/units/ProjectileData.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingData.h"
#include "state/PlayerData.h"

namespace {

using mission::CurrentSquad;
using mission::Game;
using mission::HardMode;
using mission::Play;
using mission::Playfield;

using Kind = AlienData::AlienKind;
using PT = ProjectileTypes::ProjectileType;
using HeroID = HeroData::HeroID;
using SFX = SoundManager::SFX;
using Special = WeaponData::Special;
using CraftingType = CraftingData::CraftingType;

// True for the three helper projectile types; TakeDamage uses it to leave their damage, and the
// flag on their number, without the doctor bonus.
bool IsHelperShot(PT pt) {
    return pt == PT::HELPER_BULLET || pt == PT::HELPER_EXPLOSION || pt == PT::HELPER_STROKE;
}

// The hit sound of a hero's projectile.
void PlayHitSound(HeroID hero, PT pt, bool ufo) {
    // A hit without a hero stays silent. The ufo flag matters only for DAD's bullets; the other
    // two heroes choose between a plain and a special sound by projectile type.
    switch (hero) {
        case HeroID::DAUGHTER:
            Play(pt == PT::AXE || pt == PT::AXE_BIG ? SFX::AXE_HIT : SFX::AXE_HIT_SPECIAL);
            break;
        case HeroID::MOM:
            Play(pt == PT::ROLLING_PIN || pt == PT::ROLLING_PIN_DOUBLE ? SFX::PIN_HIT : SFX::PIN_HIT_SPECIAL);
            break;
        case HeroID::DAD:
            Play(ufo ? SFX::BULLET_HIT_UFO : SFX::BULLET_HIT);
            break;
        case HeroID::NONE:
            break;
    }
}

void ImpactFX(const AlienData& ad, Special s, float duration) {
    if (Alien* view = ad.unit.Get()) view->CreateImpactFX(s, duration, 1);
}

}  // namespace

// Dummies lose a flat 250 and stop at 0, so a push of 400 becomes 150 and shields or rage don't
// count. For the three commander kinds, 400 becomes 0.25 * 400 + 75 = 175, unless a drone blast
// pushes them. The shield or rage step then works on that result: 0.5 * 175 + 25 = 112.5.
float AlienData::KnockBackIntensity(AlienKind k, float intensity, bool shieldedOrRaging, bool byDroneBlast) {
    if (k >= Kind::DUMMY_START && k <= Kind::DUMMY_END) return std::max(intensity - 250, 0.0f);
    float i = intensity;
    if (!byDroneBlast &&
        (k == Kind::COMMANDER_1 || k == Kind::SUB_COMMANDER_1 || k == Kind::SUB_COMMANDER_UFO_1))
        i = 0.25f * intensity + 75;
    if (shieldedOrRaging) i = 0.5f * i + 25;
    return i;
}

void AlienData::ShowNumber(float amount, float crit, bool doctor, bool dot) {
    NumberFX* number = NumberFX::Make();
    if (!number) return;
    if (dot) number->SetIsDOT();
    number->CreateDamageNumber(*this, amount, crit, doctor);
    // Numbers that follow each other within 0.2 are thrown to alternating sides so that they don't
    // cover one another. Larger amounts go further out: 2500 starts from 60 and lands roughly 50
    // to 70 away.
    if (lastDamageImpact < 0.2f) {
        const float base = amount > 10000 ? 70.0f : amount > 1000 ? 60.0f : 50.0f;
        const float offset = base + RandomRange::Real(-10, 10);
        number->SetXTargetOffset(lastDamageImpactShowNumbersLeft ? offset : -offset);
        lastDamageImpactShowNumbersLeft = !lastDamageImpactShowNumbersLeft;
    }
    lastDamageImpact = 0;
    number->Object().transform.localPosition = {x, y, PlayfieldManager::GetObjectZOrder(y)};
    number->Object().transform.localScale = {1, 1, 1};
}

// Applies one hit in a fixed order: scale the damage, take it from hp, credit the heroes, then set
// lasting effects and alert the others. The number and the interruptions at the end also run for a
// hit that deals nothing or lands on a unit without hp.
void AlienData::TakeDamage(const ProjectileData& pd, float d) {
    const PlayfieldManager* pf = Playfield();
    bool doctor = pf && pf->HasDoctorDamage();
    if (d > 0 && hp > 0) {
        if (doctor) {
            if (IsHelperShot(pd.pType))
                doctor = false;
            else
                d *= WeaponData::POWER_DOCTOR_DAMAGE_MULTIPLIER;
        }
        // The reductions multiply rather than add. With a shieldEffect of 0.25, a hit that rage
        // has cut to 200 ends at 150.
        if (isRaging)
            d *= 1 - (HardMode() ? AlienManager::DEFAULT_RAGE_EFFECT_DAMAGE_REDUCTION_HARD
                                 : AlienManager::DEFAULT_RAGE_EFFECT_DAMAGE_REDUCTION);
        if (isShielded) d *= 1 - shieldEffect;
        // Zero damage doesn't end the hit: sound, lasting effects and the alert still follow, and
        // the number shows 0.
        if (isCommanderRage) d = 0;

        // Credit is capped at the hp that was left, while hp itself may drop below zero. A hit of
        // 100 on 30 hp credits 30 and leaves -70.
        const float dealt = std::min(d, hp);
        hp -= d;

        const int t = static_cast<int>(pd.pType);
        // Types 501 to 598 credit every entry of damageDealer with about a third of the damage, so
        // 90 dealt adds 29.97 to each. This comes on top of any credit to a single hero below.
        if (t >= 501 && t <= 598)
            for (float& share : damageDealer) share += 0.333f * dealt;
        const HeroID hero = pd.GetHeroDD();
        Squad* sq = CurrentSquad();
        // The hero's value is used as an index into damageDealer, so NONE has to be kept out here.
        if (hero != HeroID::NONE) {
            damageDealer[static_cast<size_t>(hero)] += dealt;
            if (sq) sq->OnDamageMade(hero);
        }
        PlayHitSound(hero, pd.pType, IsUfo());

        const HeroData* firing = sq && hero != HeroID::NONE ? sq->GetSquadDataByID(hero) : nullptr;
        const CraftingData* improvement = firing ? firing->weaponImprovementData : nullptr;
        // Stretches the duration of the lasting effects below: a primary value of 50 gives (50 +
        // 100) * 0.01 = 1.5 times the normal time.
        const float c = improvement && improvement->craftingType == CraftingType::WEAPON_DOT_EXTENDER
                            ? (improvement->GetPrimaryValue() + 100) * 0.01f
                            : 1.0f;

        const float k = hero == HeroID::DAUGHTER ? WeaponData::AXE_ELEMENTAL_MULTIPLIER : 1.0f;
        // Lasting damage starts from the projectile's base damage, not from d, so rage and shields
        // don't reduce it. A crit multiplier counts only above 1: base 100 with crit 2 gives 200,
        // before the axe factor.
        const float v = (pd.critMultiplier > 1 ? k * pd.critMultiplier : k) * pd.baseDamage;
        switch (pd.weaponSpecial) {
            case Special::LIGHTNING:
                hasLightningDamage = true;
                lightningDamageDuration = c * MAX_LIGHTNING_EFFECT_DURATION;
                // A new lightning hit replaces the old value, unlike fire and acid, which keep the
                // higher one. The duration serves as the lower limit.
                lightningDamageValue =
                    std::max(v * WeaponData::LIGHTNING_DAMAGE_MULTIPLIER, lightningDamageDuration);
                // The stun is given only when the immunity has run out, so quick lightning hits
                // renew the damage but can't hold the unit in place. A longer hitTime already
                // running is kept.
                if (lightningStunImmunityDuration <= 0) {
                    hitTime = std::max(hitTime, 1.0f);
                    lightningStunImmunityDuration = 1.5f;
                }
                Play(SFX::IMPACT_LIGHTNING);
                break;
            case Special::FIRE:
                hasFireDamage = true;
                fireDamageDuration = c * MAX_FIRE_EFFECT_DURATION;
                // A weaker hit renews the burning time without lowering the stronger damage
                // already set; acid works the same way.
                fireDamageValue = std::max(fireDamageValue, v * WeaponData::FIRE_DAMAGE_MULTIPLIER);
                Play(SFX::IMPACT_FIRE);
                break;
            case Special::ACID:
                hasAcidDamage = true;
                acidDamageDuration = c * MAX_ACID_EFFECT_DURATION;
                acidDamageValue = std::max(acidDamageValue, v * WeaponData::ACID_DAMAGE_MULTIPLIER);
                Play(SFX::IMPACT_ACID);
                break;
            case Special::NONE:
            case Special::AXE_GRENADE:
            case Special::BULLET_EXPLOSIVE:
            case Special::SHRINK:
            case Special::DOUBLE_HAMMER:
            case Special::LIFE_LEECH:
            case Special::WOOD_HIT:
            case Special::METAL_HIT:
            case Special::FLESH_HIT:
            case Special::FLESH_HIT_SPECIAL:
                break;
        }

        if (pd.pType == PT::AXE_LEECH_POWER && sq)
            sq->HealPlayer(HeroID::DAUGHTER, WeaponData::LEECH_AXE_PERCENTAGE, true);
        // Growing units, mission objects, destructables and mission containers can't be shrunk.
        // Another hit sets the time back to 3 instead of adding to it.
        if (pd.pType == PT::BULLET_SHRINK && !isGrowing && !IsMissionObject() && !IsDestructable() &&
            kind != AlienKind::SPECIAL_MISSION_CONTAINER) {
            isShrinked = true;
            shrinkDuration = 3;
        }
        if (pd.pType == PT::ROLLING_PIN_LEECH_POWER && sq)
            sq->HealPlayer(HeroID::MOM, WeaponData::LEECH_ROLLING_PIN_PERCENTAGE, true);
        // An improvement is found only through a squad and a real hero, so hero can't be NONE
        // here.
        if (improvement && improvement->craftingType == CraftingType::WEAPON_LIFE_LEECH && sq)
            sq->HealPlayer(hero, improvement->GetPrimaryValue(), true);

        // Guards only the fleeing below; a growing or shielded unit hit by a panic projectile
        // still catches fire.
        const bool panicable = !isGrowing && !isShielded && !isCommanderRage;
        // The special projectiles; at most one applies.
        const PT pt = pd.pType;
        // This chain runs after the weaponSpecial switch, so durations set here overwrite those
        // set there. Both types burn for 3, but only the rolling pin makes units flee.
        if (pt == PT::ROLLING_PIN_MASS_PANIC || pt == PT::RING_OF_FIRE) {
            if (pt == PT::ROLLING_PIN_MASS_PANIC && panicable) fleeingTime = 2.5f;
            hasFireDamage = true;
            fireDamageDuration = 3;
            fireDamageValue = std::max(fireDamageValue, pd.baseDamage);
            ImpactFX(*this, Special::FIRE, 3);
        } else if (pt == PT::BULLET_PANIC) {
            if (panicable) fleeingTime = 1.5f;
        } else if (pt == PT::BULLET_NUKE) {
            // With base damage 100 the lightning value is 67; 1.5 is the minimum. This stun
            // neither checks nor starts the immunity, so it also works right after a lightning
            // hit.
            hasLightningDamage = true;
            lightningDamageDuration = 1.5f;
            lightningDamageValue = std::max(1.5f, 0.67f * pd.baseDamage);
            hitTime = std::max(hitTime, 1.5f);
            ImpactFX(*this, Special::LIGHTNING, 1.5f);
        } else if (pt == PT::AXE_LEECH_AOE) {
            hasLightningDamage = true;
            lightningDamageDuration = 4.5f;
            lightningDamageValue = std::max(4.5f, 0.25f * pd.baseDamage);
            hitTime = std::max(hitTime, 4.0f);
            ImpactFX(*this, Special::LIGHTNING, 4.5f);
            if (sq) sq->EnergizeAllPlayers(WeaponData::LEECH_ENERGY_PERCENTAGE, true);
        } else if (pt == PT::HELPER_STROKE) {
            // Follows the lightning case, including its shared stun immunity, but leaves out crit
            // and the duration extender.
            hasLightningDamage = true;
            lightningDamageDuration = MAX_LIGHTNING_EFFECT_DURATION;
            lightningDamageValue = std::max(MAX_LIGHTNING_EFFECT_DURATION,
                                            pd.baseDamage * WeaponData::LIGHTNING_DAMAGE_MULTIPLIER);
            if (lightningStunImmunityDuration <= 0) {
                hitTime = std::max(hitTime, 1.0f);
                lightningStunImmunityDuration = 1.5f;
            }
            Play(SFX::IMPACT_LIGHTNING);
        } else if (pt == PT::DRONE_NUKE) {
            hasLightningDamage = true;
            lightningDamageDuration = 1;
            lightningDamageValue = std::max(1.0f, pd.baseDamage);
            hitTime = std::max(hitTime, 1.5f);
            ImpactFX(*this, Special::LIGHTNING, 1);
        }

        squadAttracted = true;
        // Raises the timer to at least twice its normal interval and never shortens a longer wait.
        squadAttractionCheckTimerCurrent =
            std::max(squadAttractionCheckTimerCurrent, 2 * squadAttractionCheckTimer);
        const GameManager* gm = Game();
        if (AlienManager* am = gm ? gm->alienManager.Get() : nullptr) am->CheckAlert(x, y);
    }

    // Shows d after all multipliers but not capped at the remaining hp, so a killing blow displays
    // its full strength.
    ShowNumber(d, pd.critMultiplier, doctor, false);

    // Being hit breaks off breeding and growth rage, even if no damage got through, and starts
    // their cooldowns.
    if (isBreeding) {
        isBreeding = false;
        breedingCooldown = 2;
    }
    if (isGrowthRaging) {
        isGrowthRaging = false;
        rageCooldown = 4;
    }
    // A hit keeps the shield up for at least half its full time: with a maximum of 10, a timer of
    // 3 rises to 5 while 8 stays.
    if (isShielded) shieldTimer = std::max(shieldTimer, 0.5f * shieldMaxTimer);
}

void AlienData::SetKnockBack(float sourceX, float sourceY, float intensity, float height, bool byDroneBlast) {
    // Static units can't be moved, except dummies, which still react to a push.
    if (isDead || (isStaticPosition && !IsDummy())) return;
    knockBacked = true;
    visualKnockback = true;
    const float i = KnockBackIntensity(kind, intensity, isShielded || isCommanderRage, byDroneBlast);
    float ox = sourceX - x, oy = sourceY - y;
    // Dividing by the larger axis distance gives that axis the full intensity. With the source at
    // (30, -40) from the unit and i = 200, m is 40 and the pulse is (-150, 200), pointing away
    // from the source.
    float m = std::max(std::abs(ox), std::abs(oy));
    // A push from the unit's own point has no direction of its own: it goes straight down the
    // map, as if the source stood right above.
    if (!(m > 0)) {
        ox = 0;
        oy = m = 1;
    }
    const float px = -i * ox / m, py = -i * oy / m;
    // Pushes don't add up: only a stronger one replaces the current pulse, together with its
    // height. The flags above and the avoidance reset below apply even when the old pulse stays.
    if (px * px + py * py > knockBackPulseX * knockBackPulseX + knockBackPulseY * knockBackPulseY) {
        knockBackPulseX = px;
        knockBackPulseY = py;
        knockBackPulseH = i * height;
    }
    collisionAvoidMode = CollisionAvoidMode::NONE;
}
