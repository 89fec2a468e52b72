/*
 * Runs a projectile's record from launch to impact. The type picks a row of fixed values, which
 * Create merges with the caller's damage, crit and target; Update then counts down the start delay
 * and the flight while following the target. When the time is up, ResolveHit strikes the direct
 * target first and then others near the end point, up to the type's cap, and an impact that struck
 * nobody may count towards a commander mission. The end effect follows in the same update, and
 * removeMe marks the record as finished. Create has to run before the first Update, with the
 * target already set.
 */
#include "combat/units/ProjectileData.h"

#include <cmath>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroHelper.h"
#include "combat/units/HeroHelperData.h"
#include "combat/units/MissionAccess.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

using mission::Game;
using mission::Play;
using mission::Playfield;
using mission::Shake;

using PT = ProjectileTypes::ProjectileType;
using FX = PlayfieldFX::FXType;
using SFX = SoundManager::SFX;
using Row = ProjectileData::TypeRow;

// The component of type T on the object the handle names, or null.
template <class T>
T* Carried(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

// Points into the component itself, so it is valid only as long as the alien's object lives.
// Callers look it up again from the handle instead of storing it.
AlienData* AlienOf(engine::ObjectHandle h) {
    Alien* a = Carried<Alien>(h);
    return a ? &a->alienData : nullptr;
}

// Unlike the alien's, the hero's record is held by pointer, so null can mean no object, no Hero
// component or a Hero without a record.
HeroData* HeroOf(engine::ObjectHandle h) {
    const Hero* v = Carried<Hero>(h);
    return v ? v->heroData : nullptr;
}

HeroHelperData* HelperOf(engine::ObjectHandle h) {
    const HeroHelper* v = Carried<HeroHelper>(h);
    return v ? v->heroHelperData : nullptr;
}

// A squared distance with the y part weighted by RANGE_MOD_Y, so it has to be compared with a
// squared range. Skipping the square root is what makes the range tests below read as range *
// range.
float Weighted(float dx, float dy) { return dx * dx + GameManager::RANGE_MOD_Y * dy * dy; }

// Rows shared by several types.
constexpr Row kBullet{.maxTime = 0.25f, .affectsAliens = true, .muzzleOffset = 25};
// Melee and invisible rows skip the flight time calculation in Create, so their blow lands a fixed
// 0.1 seconds after the start delay. hitDelay does not postpone the blow; it goes into the struck
// alien's hitTime.
constexpr Row kAxe{.maxTime = 0.1f,
                   .maxEffectedEnemies = 9,
                   .damageRange = 90,
                   .hitDelay = 0.1f,
                   .knockBack = 200,
                   .affectsAliens = true,
                   .isMelee = true,
                   .isInvisible = true};
// With a factor of 2, a weapon damage of 10 becomes 20 before the crit multiplier.
constexpr Row kAxePower{.maxTime = 0.1f,
                        .factor = 2,
                        .maxEffectedEnemies = 9,
                        .damageRange = 125,
                        .hitDelay = 0.4f,
                        .knockBack = 300,
                        .affectsAliens = true,
                        .isMelee = true,
                        .isInvisible = true};
// Leaves the target cap at the row's default; the double pins raise it to 2 through WithTargets.
constexpr Row kPin{.maxTime = 0.1f,
                   .damageRange = 90,
                   .hitDelay = 0.25f,
                   .knockBack = 150,
                   .affectsAliens = true,
                   .isMelee = true,
                   .isInvisible = true};
constexpr Row kPinPower{.maxTime = 0.1f,
                        .factor = 2.5f,
                        .damageRange = 90,
                        .hitDelay = 0.75f,
                        .knockBack = 500,
                        .affectsAliens = true,
                        .isMelee = true,
                        .isInvisible = true};

// Takes the row by value, so the shared constant stays as it is.
Row WithTargets(Row r, int n) {
    r.maxEffectedEnemies = n;
    return r;
}

}  // namespace

// Gives the fixed values of a type, or nothing for the range markers and NONE. An empty result
// matters in two places: Create then leaves the row's fields as they were, and Update skips the
// hit. A field not named in a row keeps the default of TypeRow.
std::optional<ProjectileData::TypeRow> ProjectileData::GetTypeRow(ProjectileType pt) {
    switch (pt) {
        case PT::BULLET:
        case PT::BULLET_SHRINK:
        case PT::BULLET_PANIC:
            return kBullet;
        // Its factor lowers the damage to 0.7 of the weapon's, but up to 9 aliens within 150 of
        // the end point share the cap. The small version below hits harder, at 1.5, within 100.
        case PT::BULLET_EXPLOSIVE:
            return Row{.maxTime = 0.25f,
                       .factor = 0.7f,
                       .maxEffectedEnemies = 9,
                       .damageRange = 150,
                       .affectsAliens = true,
                       .triggerFx = FX::EXPLOSION,
                       .muzzleOffset = 25};
        case PT::BULLET_SMALL_EXPLOSIVE:
            return Row{.maxTime = 0.25f,
                       .factor = 1.5f,
                       .maxEffectedEnemies = 9,
                       .damageRange = 100,
                       .affectsAliens = true,
                       .triggerFx = FX::EXPLOSION,
                       .muzzleOffset = 25};
        case PT::AXE:
            return kAxe;
        case PT::AXE_POWER:
        case PT::AXE_LEECH_POWER:
            return kAxePower;
        // Changes a copy of the normal axe row, so a change to kAxe's other values carries over to
        // the big axe.
        case PT::AXE_BIG: {
            Row r = kAxe;
            r.damageRange = 100;
            r.knockBack = 215;
            return r;
        }
        case PT::AXE_BIG_POWER: {
            Row r = kAxePower;
            r.damageRange = 135;
            r.knockBack = 330;
            return r;
        }
        case PT::AXE_GRENADE:
            return Row{.maxTime = 1.25f,
                       .maxEffectedEnemies = 9,
                       .damageRange = 125,
                       .affectsAliens = true,
                       .maxHeight = 200,
                       .triggerFx = FX::EXPLOSION,
                       .muzzleOffset = 25};
        // Invisible but not melee, so the area search measures from the end point alone and
        // ignores the attacker's reach. The other shock waves work in the same way.
        case PT::AXE_LEECH_AOE:
            return Row{.maxTime = 0.1f,
                       .factor = 0.5f,
                       .maxEffectedEnemies = 99,
                       .damageRange = 650,
                       .hitDelay = 0.1f,
                       .affectsAliens = true,
                       .isInvisible = true,
                       .triggerFx = FX::SHOCKWAVE_DRAIN};
        case PT::ROLLING_PIN:
            return kPin;
        case PT::ROLLING_PIN_POWER:
        case PT::ROLLING_PIN_LEECH_POWER:
            return kPinPower;
        case PT::ROLLING_PIN_DOUBLE:
            return WithTargets(kPin, 2);
        case PT::ROLLING_PIN_DOUBLE_POWER:
            return WithTargets(kPinPower, 2);
        case PT::ALIEN_MELEE_CLAW:
            return Row{.maxTime = 0.2f,
                       .damageRange = 75,
                       .affectsPlayer = true,
                       .isMelee = true,
                       .isInvisible = true};
        // The 2 seconds are an input to FlightTime in Create, not necessarily the final flight
        // time. The same holds for the other visible types.
        case PT::ALIEN_RANGED_SPIT:
            return Row{.maxTime = 2,
                       .maxEffectedEnemies = 99,
                       .damageRange = 75,
                       .affectsPlayer = true,
                       .maxHeight = 200,
                       .startHeight = 25,
                       .triggerFx = FX::TOXIC_EXPLOSION,
                       .muzzleOffset = 10};
        case PT::ALIEN_RANGED_PLASMA:
            return Row{.maxTime = 1.5f,
                       .maxEffectedEnemies = 99,
                       .damageRange = 75,
                       .affectsPlayer = true,
                       .triggerFx = FX::PLASMA_IMPACT,
                       .muzzleOffset = 40};
        case PT::ALIEN_UFO_RANGED_GRENADE:
            return Row{.maxTime = 2,
                       .maxEffectedEnemies = 99,
                       .damageRange = 75,
                       .affectsPlayer = true,
                       .maxHeight = 100,
                       .triggerFx = FX::EXPLOSION_AS};
        // The extra 0.1 seconds are added to the caller's start delay: a delay of 0.5 becomes 0.6.
        case PT::ALIEN_RANGED_EGG:
            return Row{.maxTime = 1.25f,
                       .maxEffectedEnemies = 99,
                       .damageRange = 50,
                       .affectsPlayer = true,
                       .maxHeight = 75,
                       .startHeight = 25,
                       .triggerFx = FX::EGG_IMPACT,
                       .muzzleOffset = 10,
                       .extraStartDelay = 0.1f};
        case PT::ALIEN_FISH_EXPLOSION:
            return Row{.maxTime = 0.1f,
                       .maxEffectedEnemies = 99,
                       .damageRange = 150,
                       .affectsPlayer = true,
                       .isInvisible = true,
                       .triggerFx = FX::TOXIC_SUICIDE};
        // A weak blow at a tenth of the damage. No effect is named here, so its end shows what
        // TypeRow's default triggerFx stands for.
        case PT::ALIEN_FISH_PRE_EXPLOSION:
            return Row{.maxTime = 0.3f,
                       .factor = 0.1f,
                       .damageRange = 75,
                       .affectsPlayer = true,
                       .isInvisible = true};
        case PT::ALIEN_COMMANDER_RAGE_AOE:
            return Row{.maxTime = 0.1f,
                       .factor = 2,
                       .maxEffectedEnemies = 99,
                       .damageRange = 550,
                       .hitDelay = 0.1f,
                       .affectsPlayer = true,
                       .isInvisible = true,
                       .triggerFx = FX::SHOCKWAVE_COMMANDER_AOE};
        case PT::ROLLING_PIN_MASS_PANIC:
            return Row{.maxTime = 0.1f,
                       .factor = 0.5f,
                       .maxEffectedEnemies = 99,
                       .damageRange = 650,
                       .hitDelay = 0.1f,
                       .affectsAliens = true,
                       .isInvisible = true,
                       .triggerFx = FX::SHOCKWAVE_FIRE};
        case PT::BULLET_NUKE:
            return Row{.maxTime = 0.1f,
                       .factor = 3,
                       .maxEffectedEnemies = 99,
                       .damageRange = 750,
                       .knockBack = 600,
                       .affectsAliens = true,
                       .isInvisible = true,
                       .triggerFx = FX::SHOCKWAVE_ELECTRIC};
        case PT::RING_OF_FIRE:
            return Row{.maxTime = 0.1f,
                       .factor = 0.75f,
                       .maxEffectedEnemies = 99,
                       .damageRange = 650,
                       .hitDelay = 0.1f,
                       .knockBack = 450,
                       .affectsAliens = true,
                       .isInvisible = true,
                       .triggerFx = FX::SHOCKWAVE_FIRE};
        case PT::DRONE_NUKE:
            return Row{.maxTime = 0.1f,
                       .factor = 3,
                       .maxEffectedEnemies = 99,
                       .damageRange = 900,
                       .affectsAliens = true,
                       .isInvisible = true,
                       .triggerFx = FX::SHOCKWAVE_ELECTRIC};
        case PT::HELPER_BULLET:
            return Row{.maxTime = 0.25f, .affectsAliens = true, .muzzleOffset = 50};
        case PT::HELPER_EXPLOSION:
            return Row{.maxTime = 0.1f,
                       .factor = 0.7f,
                       .maxEffectedEnemies = 99,
                       .damageRange = 225,
                       .knockBack = 375,
                       .affectsAliens = true,
                       .isInvisible = true,
                       .triggerFx = FX::HELPER_EXPLOSION};
        // Not marked as melee, although it has the claw's range of 75: the area search applies no
        // attacker reach to it.
        case PT::HELPER_STROKE:
            return Row{.maxTime = 0.1f, .damageRange = 75, .affectsAliens = true, .isInvisible = true};
        case PT::SWAMP_GAS:
            return Row{.maxTime = 0.1f,
                       .maxEffectedEnemies = 99,
                       .damageRange = 100,
                       .affectsPlayer = true,
                       .isInvisible = true,
                       .triggerFx = FX::TOXIC_CLOUD};
        // These enumerators mark the bounds of ranges or stand for no projectile, so they have no
        // values to give.
        case PT::PROJECTILE_DAD_START:
        case PT::PROJECTILE_DAD_END:
        case PT::PROJECTILE_DAUGHTER_START:
        case PT::PROJECTILE_DAUGHTER_END:
        case PT::PROJECTILE_MOM_START:
        case PT::PROJECTILE_MOM_END:
        case PT::ALIEN_START:
        case PT::ALIEN_END:
        case PT::ULTI_DAMAGE_START:
        case PT::ULTI_DAMAGE_END:
        case PT::NONE:
            break;
    }
    return std::nullopt;
}

// Reads the hero from the number of the type, so the enumerators must keep their values in these
// bands. The limits are inclusive: 98 still gives DAD, while 99 and 100 fall between the bands and
// give NONE.
HeroData::HeroID ProjectileData::GetHeroDD(ProjectileType pt) {
    const int t = static_cast<int>(pt);
    if (t >= 1 && t <= 98) return HeroData::HeroID::DAD;
    if (t >= 101 && t <= 198) return HeroData::HeroID::DAUGHTER;
    if (t >= 201 && t <= 298) return HeroData::HeroID::MOM;
    return HeroData::HeroID::NONE;
}

// The knock back of a critical hit: half the normal one plus a fixed push. An axe's 200 becomes
// 0.5 * 200 + 400 = 500, but 250 against a UFO, commander or subcommander. Even a weapon with no
// knock back gives 400 or 150 here.
float ProjectileData::GetKritKnockback(const AlienData& ad, float kb) {
    if (ad.IsUfo() || ad.IsCommander() || ad.IsSubcommander()) return 0.5f * kb + 150;
    return 0.5f * kb + 400;
}

// --- life cycle ---

void ProjectileData::Create(float wd, ProjectileType pt, float px, float py, float sh, float eh, float cm,
                            float d) {
    // Reads target and visualScale, so both must be set before the call. For a target that is
    // neither an alien nor a hero, endX and endY keep the values they had.
    pType = pt;
    startDelay = d;
    efficiency = 1;
    const GameManager* gm = Game();
    // A missing game manager or tutorial manager counts as cleared. Until the combat tutorial is
    // cleared, the multiplier is held at 1, which also keeps the crit shake, sound and knock back
    // in HitAlien from happening.
    const bool tutorialCleared = !(gm && gm->tutorialManager) || gm->tutorialManager->combatTutorialCleared;
    critMultiplier = tutorialCleared ? cm : 1;
    // Cleared before the row is read, so heights from an earlier use do not add up with the
    // caller's offsets below.
    startHeight = endHeight = 0;
    baseDamage = wd;

    const std::optional<TypeRow> row = GetTypeRow(pt);
    float muzzle = 0;
    if (row) {
        maxTime = row->maxTime;
        damage = wd * row->factor;
        maxEffectedEnemies = row->maxEffectedEnemies;
        damageRange = row->damageRange;
        hitDelay = row->hitDelay;
        knockBack = row->knockBack;
        affectsAliens = row->affectsAliens;
        affectsPlayer = row->affectsPlayer;
        isMelee = row->isMelee;
        isInvisible = row->isInvisible;
        maxHeight = row->maxHeight;
        startHeight = row->startHeight;
        triggerFx = row->triggerFx;
        muzzle = row->muzzleOffset;
        startDelay += row->extraStartDelay;
    }

    startX = px;
    startY = py;
    // The end point must be known before the muzzle shift and the flight time, as both are worked
    // out from it.
    if (const AlienData* ad = AlienOf(target)) {
        endX = ad->x;
        endY = ad->y;
        endH = ad->h;
    } else if (const HeroData* hd = HeroOf(target)) {
        endX = hd->x;
        endY = hd->y;
    }
    // Moves the start along the line to the target, so the shot leaves the muzzle and not the
    // shooter's centre. With an offset of 25, a scale of 1 and a target straight to the right,
    // startX grows by 25 and startY stays.
    if (muzzle > 0) {
        const float a = std::atan2(endY - startY, endX - startX);
        startX += muzzle * visualScale * std::cos(a);
        startY += muzzle * visualScale * std::sin(a);
    }
    x = startX;
    y = startY;
    // Flying types get a time that depends on the distance. The height difference uses the row's
    // heights alone, because the caller's sh and eh are added further down.
    if (!isMelee && !isInvisible) {
        const float dx = endX - startX, dy = endY - startY, dh = endHeight - startHeight;
        maxTime = FlightTime(maxTime, std::sqrt(dx * dx + dy * dy + dh * dh));
    }
    time = maxTime;
    // baseDamage is left without the factor and the crit, so HitAlien can recover their product.
    // Weapon damage 10 with factor 2 and crit 2 gives damage 40 and a ratio of 4.
    damage *= critMultiplier;
    // Added to the row's start height, not put in its place: a spit with 25 and sh = 30 starts at
    // 55.
    startHeight += sh;
    endHeight += eh;
}

// --- per frame ---

void ProjectileData::Update(float dt) {
    // The end point follows the target during the delay as well as the flight. Once the target is
    // gone, the last known place stays and the projectile flies on to it.
    if (target.IsValid()) {
        if (const AlienData* ad = AlienOf(target)) {
            endX = ad->x;
            endY = ad->y;
            endH = ad->h;
        } else if (const HeroData* hd = HeroOf(target)) {
            endX = hd->x;
            endY = hd->y;
        } else if (const HeroHelperData* hhd = HelperOf(target)) {
            endX = hhd->x;
            endY = hhd->y;
        }
    }
    // A frame counts towards the delay or the flight, not both, and the rest is not carried over.
    // A delay of 0.1 with dt = 0.25 ends in this frame, and the flight starts in the next one with
    // its full time.
    if (startDelay > 0) {
        startDelay -= dt;
    } else {
        time -= dt;
        // The position is worked out afresh from start, end and progress, not added up step by
        // step, so a moving target bends the path and the flight still ends on time. The test on
        // maxTime keeps the division away from zero.
        if (time > 0 && maxTime > 0) {
            const float p = (maxTime - time) / maxTime;
            x = startX + (endX - startX) * p;
            y = startY + (endY - startY) * p;
        } else {
            // Snaps to the end point when the time is up, so a long frame cannot carry the
            // projectile past its target.
            x = endX;
            y = endY;
        }
        // The flag is set before the hit is resolved, so a record that is updated again does not
        // strike twice.
        if (time <= 0 && !triggered) {
            triggered = true;
            // A type without a row deals no damage and only ends.
            if (GetTypeRow(pType)) ResolveHit();
        }
    }
    // Runs in the same update as the hit and once per record, thanks to removeMe. Types without a
    // row come through here too.
    if (triggered && time <= 0 && !removeMe) {
        removeMe = true;
        PlayEndEffect();
    }
}

// --- the hit ---

void ProjectileData::HitAlien(AlienData& ad, float t, float i) {
    // The effect gets the strength relative to the plain weapon damage; a base damage of 0 would
    // divide by zero, so it counts as 1.
    if (Alien* view = ad.unit.Get())
        view->CreateImpactFX(*this, weaponSpecial, baseDamage != 0 ? damage / baseDamage : 1);
    ad.TakeDamage(*this, damage * efficiency);
    // Keeps the longer of the two times: an alien with 0.3 left that takes a 0.1 hit stays at 0.3.
    if (hitDelay > 0) ad.hitTime = std::max(ad.hitTime, hitDelay);
    float k = knockBack;
    // A multiplier of 2 or more counts as critical. It replaces the knock back and is the one case
    // where t and i, the caller's shake time and intensity, are used.
    if (critMultiplier >= 2) {
        k = GetKritKnockback(ad, k);
        Shake(t, i);
        Play(SFX::CRIT);
    }
    // The push is given the start of the flight as its origin, not the projectile's present place,
    // which by now is the end point.
    if (k > 0) ad.SetKnockBack(startX, startY, k, 0.8f, false);
}

void ProjectileData::ResolveHit() {
    // c counts the targets struck and is compared with maxEffectedEnemies. It runs on from the
    // direct hit into the area search, so the direct target uses up one place of the cap.
    int c = 0;
    AlienData* direct = AlienOf(target);
    if (direct && !direct->isDead) {
        HitAlien(*direct, 0.5f, 10);
        // A shot from a burst of exactly the special's size gives its direct target the burst
        // knock back after the normal one. UFOs are left out.
        if (burstCount == HeroData::HERO_DAD_SPECIAL_BURST_COUNT && !direct->IsUfo())
            direct->SetKnockBack(startX, startY, KNOCK_BACK_BURST, 0.8f, false);
        c = 1;
    } else {
        // A dead target takes no place in the cap, so the area search may still use every one of
        // them.
        direct = nullptr;
    }

    // A hero or helper dodges an alien blow by leaving the alien's reach before it lands, and a
    // dead alien's blow does no harm.
    const AlienData* shooter = AlienOf(source);
    // Measured when the blow lands, from where the alien stands now, and with a plain distance
    // instead of the weighted one. For a claw with range 75, a hero 60 and 50 away gives 3600 +
    // 2500 = 6100, more than 5625, and escapes. Without an alien as the source there is no
    // dodging.
    const auto dodged = [&](float px, float py) {
        if (!shooter) return false;
        const float dx = px - shooter->x, dy = py - shooter->y;
        return dx * dx + dy * dy > damageRange * damageRange || shooter->isDead || shooter->hp <= 0;
    };
    HeroData* heroTarget = HeroOf(target);
    // The 99 equals the largest cap in the rows, so a projectile aimed at a hero or helper never
    // goes on to the area search. That holds after a dodge as well, which therefore does not reach
    // CountDodge.
    if (heroTarget) {
        if (!dodged(heroTarget->x, heroTarget->y)) heroTarget->TakeDamage(*this, efficiency * damage);
        c = 99;
    } else if (HeroHelperData* helper = HelperOf(target)) {
        if (!dodged(helper->x, helper->y)) helper->TakeDamage(*this, efficiency * damage);
        c = 99;
    }

    if (c < maxEffectedEnemies) {
        // Continues from c and returns the new total, so aliens and heroes would share a single
        // cap.
        if (affectsAliens) c = AreaSearch(direct, c);
        if (affectsPlayer) {
            const PlayfieldManager* pf = Playfield();
            if (Squad* sq = pf ? pf->squad.Get() : nullptr)
                for (HeroData& hd : sq->squadData) {
                    if (c >= maxEffectedEnemies) break;
                    if (&hd == heroTarget) continue;
                    // Heroes are measured on the ground around the end point, with no height part,
                    // unlike the aliens in AreaSearch. A hero exactly at the range is not hit.
                    if (Weighted(hd.x - endX, hd.y - endY) < damageRange * damageRange) {
                        hd.TakeDamage(*this, damage * efficiency);
                        c += 1;
                    }
                }
        }
    }
    // Reached with 0 when there was no living direct target and nobody stood in range.
    if (c == 0) CountDodge();
}

// Strikes living aliens around the end point in list order, not nearest first, until the cap is
// reached, and returns c plus the new hits. Without an alien manager c comes back unchanged. The
// direct target is passed in because it has already been struck.
int ProjectileData::AreaSearch(const AlienData* direct, int c) {
    const GameManager* gm = Game();
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    if (!am) return c;
    const AlienData* last = nullptr;
    const float reach2 = attackRange * attackRange;
    // r scales the squared attack range. The first pass also asks for closeness to the end point;
    // the second drops that and goes by the distance from the attacker alone.
    const auto pass = [&](float r, bool first) {
        // Index walk: a hit never removes aliens, but keep it safe if the list grows.
        for (size_t i = 0; i < am->alienList.size(); ++i) {
            Alien* alien = am->alienList[i].Get();
            if (!alien) continue;
            AlienData& a = alien->alienData;
            // last keeps the second pass from striking the alien that the first one has just hit.
            if (&a == direct || a.isDead || &a == last) continue;
            if (first) {
                // Height counts in full here, so an alien high above the impact can be out of
                // range although it stands right at the end point.
                const float dh = a.h - (endH + endHeight);
                if (!(Weighted(a.x - endX, a.y - endY) + dh * dh < damageRange * damageRange)) continue;
            }
            // For anything but melee q is 0, so the reach test below never rejects the alien.
            // Melee blows must also find it near the start point.
            const float q = isMelee ? Weighted(a.x - startX, a.y - startY) : 0;
            if (q > r * reach2) continue;
            HitAlien(a, 0.3f, 6);
            c += 1;
            last = &a;
            // Leaves the pass as soon as the cap is full; with a cap of 2 and a direct hit, that
            // is after one more alien.
            if (c >= maxEffectedEnemies) return;
        }
    };
    // 3.61 is 1.9 squared and 2.56 is 1.6 squared. With an attack range of 100, the first pass
    // reaches 190 from the attacker and the second 160.
    pass(3.61f, true);
    // The second blow of a double hammer goes to another alien near the attacker.
    if (c == 1 && isMelee && maxEffectedEnemies == 2) pass(2.56f, false);
    return c;
}

// Rewards an impact that struck nobody, provided the level's commander mission asks the player to
// avoid this type of shot. A missed spit under AVOID_ORGANIC_SHOTS adds 10 points and 1 step of
// progress; under another mission it adds nothing.
void ProjectileData::CountDodge() {
    using CMT = LevelDataManager::LevelData::CommanderMissionType;
    struct Dodge {
        PT type;
        CMT mission;
        int points;
    };
    static constexpr Dodge kDodges[] = {{PT::ALIEN_RANGED_SPIT, CMT::AVOID_ORGANIC_SHOTS, 10},
                                        {PT::ALIEN_RANGED_PLASMA, CMT::AVOID_PLASMA_SHOTS, 50},
                                        {PT::ALIEN_UFO_RANGED_GRENADE, CMT::AVOID_UFO_GRANADES, 50},
                                        {PT::ALIEN_FISH_EXPLOSION, CMT::AVOID_TOXIC_EXPLOSIONS, 50}};
    const GameManager* gm = Game();
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    // Without a player record or a loaded level there is no mission to compare with, and the miss
    // is not counted.
    if (!pd || !pd->currentLevelData) return;
    // Each type has one row in the table, so a miss scores at most once.
    for (const Dodge& d : kDodges)
        if (d.type == pType && pd->currentLevelData->commanderMissionType == d.mission) {
            pd->currentLevelScore += d.points;
            pd->currentCommanderMissionProgress += 1;
        }
}

// Shows the effect at the end point and height. The effects manager is tested apart from the
// sounds and the shake, so those still go ahead without it.
void ProjectileData::PlayEndEffect() {
    const GameManager* gm = Game();
    FXManager* fx = gm ? gm->fxManager.Get() : nullptr;
    const float hh = endHeight + endH;
    const PlayfieldManager* pf = Playfield();
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    // Takes a squared range and gives false when there is no squad. The two limits used below,
    // 250000 and 160000, are 500 and 400 squared.
    const auto squadNear = [&](float r2) { return sq && Weighted(sq->x - endX, sq->y - endY) < r2; };
    switch (triggerFx) {
        case FX::EXPLOSION:
        case FX::EXPLOSION_AS:
        case FX::TOXIC_EXPLOSION:
            // The effect is given the damage range, so it can be matched to the area the hit
            // covered.
            if (fx) fx->AddExplosion(triggerFx, endX, endY, hh, damageRange);
            break;
        case FX::PLASMA_IMPACT:
            if (fx) fx->AddFX(triggerFx, endX, endY, hh, 0);
            Play(SFX::PLASMA_IMPACT);
            break;
        case FX::TOXIC_SUICIDE:
            if (fx) fx->AddToxicSuicide(endX, endY + 32, hh, damageRange);
            Play(SFX::SUICIDE_ALIEN_IMPACT);
            break;
        case FX::SHOCKWAVE_BASIC:
        case FX::SHOCKWAVE_ELECTRIC:
        case FX::SHOCKWAVE_DRAIN:
        case FX::SHOCKWAVE_MULTISHOT:
        case FX::SHOCKWAVE_FIRE:
        case FX::SHOCKWAVE_COMMANDER_AOE:
        case FX::SHOCKWAVE_HEAL:
            if (fx) fx->AddFX(triggerFx, endX, endY, hh, 0);
            break;
        case FX::EGG_IMPACT:
            if (fx) fx->AddFX(triggerFx, endX, endY, hh, 0);
            // The effect is shown in any case; the sound depends on the squad being within 500, so
            // distant eggs stay silent.
            if (squadNear(250000)) Play(SFX::EGGSPLOSION);
            break;
        case FX::TOXIC_CLOUD:
            if (fx) fx->AddFX(triggerFx, endX, endY, hh, 0);
            if (squadNear(160000)) Play(SFX::BUBBLE);
            break;
        // Drawn as a plain EXPLOSION. The type has its own enumerator because it also shakes the
        // screen, wherever the squad is.
        case FX::HELPER_EXPLOSION:
            if (fx) fx->AddExplosion(FX::EXPLOSION, endX, endY, hh, damageRange);
            Shake(0.5f, 10);
            break;
        // The remaining effects are not started from a projectile's end, so a row that names one
        // of them would show nothing.
        case FX::NONE:
        case FX::SHOCKWAVE_START:
        case FX::SHOCKWAVE_END:
        case FX::EGGSPLOSION:
        case FX::EGGSPLOSION2:
        case FX::BARREL_BURST:
        case FX::CRATE_BIG_BURST:
        case FX::CRATE_SMALL_BURST:
        case FX::ALIEN_BOX_BURST:
        case FX::DUMMY_BURST:
        case FX::DUMMY_BURST_LARGE:
        case FX::LIFE_HEAL:
        case FX::ENERGY_HEAL:
        case FX::DEATH_SPLASH_START:
        case FX::DEATH_SPLASH_FLESH:
        case FX::DEATH_SPLASH_FISH:
        case FX::DEATH_SPLASH_VEGGY:
        case FX::DEATH_SPLASH_COMMANDER:
        case FX::DEATH_SPLASH_FLESH_TALL:
        case FX::DEATH_SPLASH_FISH_TALL:
        case FX::DEATH_SPLASH_VEGGY_TALL:
        case FX::DEATH_SPLASH_COMMANDER_TALL:
        case FX::DEATH_SPLASH_COMMANDER_EXTRA_TALL:
        case FX::DEATH_SPLASH_END:
            break;
    }
}
