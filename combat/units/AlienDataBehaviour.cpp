// The brain of every unit: chasing the squad or a decoy, wandering around an anchor, fleeing,
// attacking in single shots or bursts, laying eggs, swelling into a rage, shielding, the
// commander's area attack, growth and hatching, damage over time, knock-back flight and the
// death sequence with its rewards and effects.

#include <algorithm>
#include <cmath>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienData.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroHelper.h"
#include "combat/units/HeroHelperData.h"
#include "combat/units/MissionAccess.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingData.h"
#include "state/PlayerData.h"

namespace {

using mission::Aliens;
using mission::CurrentSquad;
using mission::Effects;
using mission::Game;
using mission::HardMode;
using mission::Play;
using mission::Player;
using mission::Playfield;
using mission::Projectiles;
using mission::Shake;

using Kind = AlienData::AlienKind;
using FX = PlayfieldFX::FXType;
using SFX = SoundManager::SFX;
using PBS = AlienData::PostBurstStrategy;
using CAM = AlienData::CollisionAvoidMode;

// Wander and reposition searches give up after this many candidates.
constexpr int kSearchTries = 99;
// Redraws of a reposition candidate outside the border stop after this many, so that a unit
// standing far outside the border cannot stall the frame.
constexpr int kMaxBorderRedraws = 200;
// Units wander at least this far inside the playfield's edges.
constexpr float kBorder = 64;
// Rounded to float precision; Attack uses it to draw a miss angle over the full circle.
constexpr float kPi = 3.14159265f;

void Explosion(float x, float y, float h, float r) {
    if (FXManager* fx = Effects()) fx->AddExplosion(FX::EXPLOSION, x, y, h, r);
}

// The decoy's logic while its view lives; none once it has been dropped.
HeroHelperData* DecoyOf(const engine::Ref<HeroHelper>& decoy) {
    // A decoy whose removal is already pending counts as gone, so callers get null before its view
    // has actually disappeared and fall back to the squad offsets.
    const HeroHelper* view = decoy.Get();
    return view && !view->Object().IsDestroyPending() ? view->heroHelperData : nullptr;
}

// Inside the wandering border of the playfield (anywhere without one).
bool InsideBorder(float x, float y) {
    // The lower edges are inclusive and the upper ones exclusive. With a width of 2000, x may run
    // from 64 to just under 1936.
    const PlayfieldManager* pf = Playfield();
    if (!pf) return true;
    return x >= kBorder && y >= kBorder && x < pf->totalWidth - kBorder && y < pf->totalHeight - kBorder;
}

// Without a playfield nothing blocks, which matches InsideBorder, so the searches below still end
// on their first candidate.
bool Blocked(float x, float y) {
    const PlayfieldManager* pf = Playfield();
    return pf && pf->CheckCollision(x, y);
}

// A step along an offset whose direction the flight runs against: the axis of the smaller
// component moves at full speed, the other in proportion, each limited. A zero component stands.
float FleeStep(float component, float f, float dt, float m, float limit) {
    if (component == 0) return 0;
    // m is zero when the target lies exactly along the other axis. Dividing by it is impossible,
    // so the remaining component flees at the full limit.
    if (!(m > 0)) return component > 0 ? -limit : limit;
    return std::clamp(-component * f * dt / m, -limit, limit);
}

}  // namespace

// --- facing ---

int AlienData::FacingOf(float difX, float difY, int current) {
    // A tie goes to the vertical axis: (5, 5) gives 1, up, while (6, 5) gives 3, right. `current`
    // survives only when both components are zero.
    if (std::abs(difX) > std::abs(difY)) return difX > 0 ? 3 : difX < 0 ? 2 : current;
    return difY > 0 ? 1 : difY < 0 ? 0 : current;
}

void AlienData::SetDirection(float difX, float difY, float dt) {
    // The speed is the sum of both axes, not the true length, so a diagonal walk reads up to about
    // 1.4 times faster. A step of (1.2, 0.4) in 0.02 s gives 80, which is above 50 and turns the
    // unit right. Slow drifts keep the old facing, so the unit does not flicker between poses.
    movementSpeed = dt > 0 ? (std::abs(difX) + std::abs(difY)) / dt : 0;
    if (movementSpeed > 50) direction = FacingOf(difX, difY, direction);
}

void AlienData::SetAttackDirection(float difX, float difY) {
    attackDirection = FacingOf(difX, difY, attackDirection);
}

// --- the frame ---

void AlienData::Update(float dt) {
    const Squad* sq = CurrentSquad();
    // Without a squad its position falls back to the unit's own, so the offsets and dS become zero
    // rather than pointing at the map origin.
    const float sx = sq ? sq->x : x, sy = sq ? sq->y : y;
    const float vSx = sx - x, vSy = sy - y;
    // dS measures the distance to the squad, dT the distance to the current quarry: the decoy
    // while it lives, otherwise the squad. Both are squared and weighted, so the thresholds below
    // are squares too, for example 360000 for 600 units.
    const float dS = Weighted(vSx, vSy);
    HeroHelperData* decoy = decoyAttracted ? DecoyOf(targetDecoy) : nullptr;
    const float vTx = decoy ? decoy->x - x : vSx, vTy = decoy ? decoy->y - y : vSy;
    const float dT = Weighted(vTx, vTy);

    distractTime -= dt;
    if (distractTime < 0) {
        // The scatter grows with distance and is capped at 500 units. At a distance of 250, e is
        // 0.5 and each axis is drawn from -75 to 75, so chasers spread out far away and converge
        // as they close in.
        const float e = std::min(std::sqrt(dT), 500.0f) / 500;
        distractX = RandomRange::Real(-150 * e, 150 * e);
        distractY = RandomRange::Real(-150 * e, 150 * e);
        distractTime = 1;
    }
    // Within 100 units of the squad the scatter is dropped, so that the final approach is direct.
    if (dS < 10000) distractX = distractY = 0;

    float gx, gy;
    // Choice of destination, in rising priority: wander target, squad, decoy, detour point. A unit
    // repositioning after a burst ignores both squad and decoy and uses its own target with half
    // the scatter.
    if (decoyAttracted && decoy && postBurstStrategy != PBS::MOVE) {
        gx = decoy->x + distractX;
        gy = decoy->y + distractY;
    } else if (squadAttracted && postBurstStrategy != PBS::MOVE) {
        gx = sx + distractX;
        gy = sy + distractY;
    } else {
        gx = targetX + 0.5f * distractX;
        gy = targetY + 0.5f * distractY;
    }
    if (collisionAvoidMode == CAM::HORIZONTAL || collisionAvoidMode == CAM::VERTICAL) {
        gx = collisionAvoidX;
        gy = collisionAvoidY;
    }

    if (!isDead) {
        // The commander test comes before the choice between flight and pursuit, so a wind-up can
        // start in either state, but only with the quarry within 600 units.
        if (dT < 360000) TryCommanderRage();
        // The flight clock runs down only inside UpdateFlight, so a stun or a knock-back pauses
        // the panic instead of using it up.
        if (fleeingTime > 0 && hitTime <= 0 && !knockBacked) {
            UpdateFlight(dt, vTx, vTy);
        } else {
            float mx = gx - x, my = gy - y;
            const bool attracted = squadAttracted || decoyAttracted;
            if (attracted && postBurstStrategy != PBS::MOVE && collisionAvoidMode == CAM::NONE) {
                // Ranged units stop as soon as the quarry is within attack range. The others close
                // in to 60 units of the quarry or 80 of the squad, which keeps them from walking
                // into its centre.
                const bool hold = isRanged ? dT < attackRange * attackRange : dT < 3600 || dS < 6400;
                if (hold) mx = my = 0;
                // The distance bands overlap: between 250 and 400 units all three abilities may be
                // tried in one frame. Rage is tried before the shield, and TryShielding refuses
                // while the unit swells, so rage wins.
                if (dT > 250 * 250 && dT < 600 * 600) {
                    TryHatching(true);
                    TryRage();
                }
                if (dT > 100 * 100 && dT < 400 * 400) TryShielding();
            } else if (Weighted(mx, my) < 225) {
                // The unit is within 15 weighted units of its destination, be it a wander spot, a
                // reposition spot or a detour point. If laying starts here, the old target is kept
                // and the unit stays put until the egg is out.
                TryHatching(false);
                if (!isBreeding) {
                    if (postBurstStrategy == PBS::MOVE)
                        FindNewRandomPosition();
                    else
                        FindNewIdlePosition();
                }
                collisionAvoidMode = CAM::NONE;
            }

            float vx = 0, vy = 0;
            const float len = std::sqrt(mx * mx + my * my);
            if (len > 0) {
                // Size scales the speed, and a leader's step is divided by its size factor again.
                // At size 1.2 and speed 115 the product is 138 per second, and the division brings
                // it back to 115, so a leader keeps pace with its pack.
                float step = maxSpeed * currentSize * dt;
                if (attracted) step *= squadAttractedSpeedMultiplier;
                if (isPackLeader) step /= PACK_LEADER_SIZE;
                vx = mx / len * step;
                vy = my / len * step;
            }
            // This must run before the move, because it may slow the step or set it to zero. The
            // 200-unit gate spares distant melee units the work; ranged units pass at any
            // distance.
            if (dS < 40000 || dT < 40000 || isRanged) UpdateEngagement(vx, vy, dS, dT);

            // The attack delay roots the unit between shots, but the pause after a burst is
            // deliberately absent from this test, since that is when a MOVE unit walks.
            // visualKnockback ends at the first landing, so a unit may walk again while still
            // bouncing.
            if (hitTime <= 0 && !isBreeding && !isGrowthRaging && !isShielded && !isCommanderRage &&
                currentAttackDelay <= 0 && !isStaticPosition && !visualKnockback && hp > 0 &&
                !explosionTriggered) {
                x += vx;
                y += vy;
                SetDirection(vx, vy, dt);
            } else {
                // Clearing the speed also stops water splashes, which need a moving unit.
                movementSpeed = 0;
            }
            UpdateAttraction(dt, dT);
        }
        UpdateAbilities(dt);
    }

    // These run after the abilities, so a cool-down set in this frame already loses one dt. The
    // values may end slightly below zero, and the tests elsewhere therefore compare with zero
    // instead of testing for equality.
    for (float* t : {&hitTime, &breedingCooldown, &rageCooldown, &shieldCooldown})
        if (*t > 0) *t -= dt;
    // Runs after death as well, so that damage gathered before it still gets its number.
    UpdateDotNumber(dt);
    UpdateShrink(dt);
    // Knock-back goes before the death test, because UpdateDeath decides by the new height and
    // vertical velocity whether the body has come down.
    if (knockBacked) UpdateKnockBack(dt);
    if (hp <= 0 && !isDead) UpdateDeath(dt);
    if (isDead) {
        deathTime += dt;
        // The body stays for about one second after isDead is set, then is flagged for removal.
        if (deathTime > 1) removeMe = true;
    }
    // The two clocks run one after the other: the pause after a burst starts to count only when
    // the delay of the last shot is over. Its end resets the strategy, which lets a repositioning
    // unit chase and attack again.
    if (currentAttackDelay > 0) {
        currentAttackDelay -= dt;
    } else if (currentPostBurstAttackDelay > 0) {
        currentPostBurstAttackDelay -= dt;
        if (currentPostBurstAttackDelay <= 0) postBurstStrategy = PBS::NONE;
    }
    lastDamageImpact += dt;
}

void AlienData::UpdateFlight(float dt, float vTx, float vTy) {
    fleeingTime -= dt;
    const float f = maxSpeed * FLEEING_SPEED_MULTIPLIER;
    // The smaller component is the divisor in FleeStep. For a quarry at (100, 50) and size 1, y
    // moves away at full speed, and x would get double but is cut to the limit, so both axes flee
    // equally fast.
    const float m = std::min(std::abs(vTx), std::abs(vTy));
    const float limit = f * currentSize * dt;
    float stepX = FleeStep(vTx, f, dt, m, limit), stepY = FleeStep(vTy, f, dt, m, limit);
    if (isPackLeader) {
        stepX /= PACK_LEADER_SIZE;
        stepY /= PACK_LEADER_SIZE;
    }
    // A rooted unit does not move, but its panic still runs out.
    if (!isStaticPosition) {
        x += stepX;
        y += stepY;
        SetDirection(stepX, stepY, dt);
    }
    if (fleeingTime <= 0) {
        // Commanders, sub-commanders and UFO_1 resume the chase after a panic. All others calm
        // down and wander. The anchor must be set to the current spot before FindNewIdlePosition,
        // which would otherwise send a unit that fled far back to its old anchor.
        const bool hunter = kind == Kind::COMMANDER_1 || kind == Kind::SUB_COMMANDER_1 ||
                            kind == Kind::SUB_COMMANDER_UFO_1 || kind == Kind::UFO_1;
        squadAttracted = hunter;
        if (!hunter) squadAttractionRangeReached = false;
        idleBaseX = x;
        idleBaseY = y;
        FindNewIdlePosition();
        collisionAvoidMode = CAM::NONE;
    }
}

// vx and vy are the step planned by Update and are changed in place. Besides attacking, this
// reports to the squad which units stand in a hero's way and applies the slow-down from freezing
// armour.
void AlienData::UpdateEngagement(float& vx, float& vy, float dS, float dT) {
    Squad* sq = CurrentSquad();
    if (!sq) return;
    bool attacked = false;
    const auto tryAttack = [&](HeroData* hd, HeroHelperData* hhd, float ox, float oy) {
        if (isExplosive) {
            // An explosive unit does not attack. Setting its life to zero makes UpdateDeath start
            // the countdown later in the same frame, and the explosion projectile does the rest.
            if (!attacked && !explosionTriggered) hp = 0;
        } else if (!attacked && !knockBacked && !isBreeding && !isShielded && !isCommanderRage &&
                   hitTime <= 0 && currentAttackDelay <= 0 && currentPostBurstAttackDelay <= 0) {
            // Attack raises currentAttackDelay, so with a positive attackDelay the other targets
            // in reach fail this test and a frame yields one attack.
            Attack(hd, hhd, ox, oy);
            attacked = true;
        } else {
            attacked = false;
        }
        // The step is cancelled even when the attack is not ready yet, so a unit in reach waits
        // beside its target instead of pushing on. A running detour is dropped for the same
        // reason.
        vx = vy = 0;
        collisionAvoidMode = CAM::NONE;
    };
    for (HeroData& hd : sq->squadData) {
        const float dx = hd.x - x, dy = hd.y - y;
        const float m = Weighted(dx, dy);
        // The contact area grows with size: the radius is 75 at size 1 and, as m is squared, 150
        // at size 4. Units shrunk to half size or less, and those 75 or more above the ground, do
        // not obstruct.
        if (currentSize > 0.5f && m < currentSize * 5625 && hd.isSelected && h < 75 && !knockBacked) {
            const Hero* view = hd.unit.Get();
            const engine::Vec2 mv = view ? view->GetMovementVector() : engine::Vec2{0, 0};
            // The hero is at (dx, dy) from the unit, so dx > 10 with a leftward movement means
            // walking into it. The margin of 10 lets a hero who already overlaps the unit walk out
            // in any direction.
            const bool towards = (dx > 10 && mv.x < 0) || (dx < -10 && mv.x > 0) || (dy > 10 && mv.y < 0) ||
                                 (dy < -10 && mv.y > 0);
            if (towards) {
                if (IsDestructable())
                    sq->hasAlienCollision = false;
                else if (IsDummy() || IsMissionObject())
                    sq->hasAlienCollision = sq->hasAlienCollision || m < 5625;
                else
                    sq->hasAlienCollision = sq->hasAlienCollision || m < 2500;
            }
        }
        if (IsDummy() && m < 12100 && hd.isSelected) sq->hasDummyAttackOpportunity = true;
        const CraftingData* armor = hd.armorImprovementData;
        // No distance test applies here beyond the caller's gate, and the effect multiplies per
        // wearer. A value of 20 gives a factor of 0.8, and two such heroes give 0.64.
        if (armor && armor->craftingType == CraftingData::CraftingType::ARMOR_FREEZER) {
            const float slow = 1 - 0.01f * armor->GetPrimaryValue();
            vx *= slow;
            vy *= slow;
        }
        if (m < attackRange * attackRange && !isStaticPosition && postBurstStrategy != PBS::MOVE)
            tryAttack(&hd, nullptr, dx, dy);
    }
    // The decoy comes after the heroes, so a hero in reach takes the attack first, even from a
    // unit that is chasing the decoy.
    if (decoyAttracted)
        if (HeroHelperData* decoy = DecoyOf(targetDecoy)) {
            const float dx = decoy->x - x, dy = decoy->y - y;
            if (Weighted(dx, dy) < attackRange * attackRange && !isStaticPosition &&
                postBurstStrategy != PBS::MOVE)
                tryAttack(nullptr, decoy, dx, dy);
        }
}

void AlienData::UpdateAttraction(float dt, float dT) {
    // Called only outside a panic flight, so immunity and the re-check clock stand still while the
    // unit flees.
    if (squadAttractionImmunityTimerCurrent > 0) squadAttractionImmunityTimerCurrent -= dt;
    const float r2 = squadAttractionRange * squadAttractionRange;
    // dT may be the distance to a decoy, so a decoy in reach can also turn squadAttracted on.
    if (squadAttractionImmunityTimerCurrent <= 0 && dT < r2) {
        squadAttracted = true;
        squadAttractionCheckTimerCurrent = squadAttractionCheckTimer;
    }
    if (!squadAttracted) return;
    // 4 * r2 is twice the reach in plain distance. A unit alerted from far away cannot lose
    // interest before it has come this close. With a reach of 300 it must get within 600 once, and
    // only then does staying beyond 300 run down the clock.
    if (dT < 4 * r2) squadAttractionRangeReached = true;
    if (!squadAttractionRangeReached) return;
    squadAttractionCheckTimerCurrent -= dt;
    if (squadAttractionCheckTimerCurrent >= 0) return;
    if (dT < r2) {
        squadAttractionCheckTimerCurrent = squadAttractionCheckTimer;
    } else {
        // Giving up makes the current spot the new anchor and starts the immunity, without which a
        // unit at the edge of its reach would switch back and forth between chase and wandering.
        idleBaseX = x;
        idleBaseY = y;
        squadAttracted = false;
        squadAttractionRangeReached = false;
        squadAttractionImmunityTimerCurrent = squadAttractionImmunityTimer;
    }
}

// Growth, laying, swelling, rage, shield, the commander's wind-up and damage over time.
void AlienData::UpdateAbilities(float dt) {
    if (isGrowing) {
        currentSize = std::min(currentSize + growthRate * dt, maxSize);
        if (currentSize >= maxSize) {
            // Vegetable creatures are rooted while they grow and gain the ability to walk at full
            // size.
            if (IsVeggy()) isStaticPosition = false;
            // A full-grown egg hatches and then dies through the normal death path in the same
            // frame. The life test makes this happen once, as the next frame sees -1, and it keeps
            // a destroyed egg from hatching. surpressReward must be set before Die runs.
            if (IsEgg() && hp > 0) {
                if (AlienManager* am = Aliens()) am->SpawnFromEgg(*this);
                surpressReward = true;
                hp = -1;
            }
        }
    }
    if (isBreeding) {
        breedingTimer -= dt;
        if (breedingTimer <= 0) {
            // The egg appears at the end of the laying time, not at its start. The supply goes
            // down by one and the next attempt waits 5 seconds.
            isBreeding = false;
            breedingsLeft -= 1;
            if (AlienManager* am = Aliens()) am->CreateAndAddEgg(*this);
            breedingCooldown = 5;
        }
    }
    if (isGrowthRaging) {
        growthRagingTimer -= dt;
        if (growthRagingTimer <= 0) {
            isGrowthRaging = false;
            isRaging = true;
            rageTimer = rageMaxTimer;
            // The cool-down starts together with the rage, not after it. A rage of 4 s sets 8 s,
            // which leaves 4 s of rest once it ends.
            rageCooldown = 2 * rageMaxTimer;
        }
        const float g = HardMode() ? AlienManager::DEFAULT_RAGE_EFFECT_GROWTH_HARD
                                   : AlienManager::DEFAULT_RAGE_EFFECT_GROWTH;
        // Share of the swelling done, from 0 to 1. The timer is clamped so that the last frame
        // gives exactly 1, and a length of zero also counts as complete. With g at 0.5 and one of
        // four seconds gone, the size is 1.125 times maxSize.
        const float p =
            growthRagingMaxTimer > 0
                ? (growthRagingMaxTimer - std::max(growthRagingTimer, 0.0f)) / growthRagingMaxTimer
                : 1.0f;
        currentSize = maxSize * (1 + g * p);
    }
    if (isRaging) {
        rageTimer -= dt;
        if (rageTimer <= 0) isRaging = false;
    }
    if (isShielded) {
        shieldTimer -= dt;
        if (shieldTimer <= 0) {
            isShielded = false;
            shieldCooldown = 5;
        }
    }
    if (isCommanderRage) {
        commanderRageTimer -= dt;
        // The time elapsed is compared with half a second per sound already played, so the
        // warnings come just after 0, 0.5, 1 and so on, at most one per frame.
        if (commanderRageMaxTimer - commanderRageTimer > 0.5f * static_cast<float>(commanderRageSFXCount)) {
            Play(SFX::SUICIDE_ALIEN_TRIGGER);
            commanderRageSFXCount += 1;
        }
        if (commanderRageTimer <= 0) {
            isCommanderRage = false;
            if (ProjectileManager* pm = Projectiles())
                pm->Create(ProjectileType::ALIEN_COMMANDER_RAGE_AOE, *this, x, y);
            Play(SFX::ULTI_FIRE_WAVE);
        }
    }
    // After a rage the extra size melts away at 1 scale unit per second. The test holds it during
    // the swelling and the rage, so the full size lasts until the rage is over.
    if (currentSize > maxSize && !isGrowthRaging && !isRaging)
        currentSize = std::max(currentSize - dt, maxSize);
    UpdateDamageOverTime(dt);
}

void AlienData::UpdateDamageOverTime(float dt) {
    const GameManager* gm = Game();
    // Splashes are timed by the raw frame time rather than the slowed dt, so their spacing stays
    // the same during a time freeze.
    const float raw = gm ? gm->GetFrameTime() : dt;
    nextSplashAvailableTimer -= raw;
    PlayfieldManager* pf = Playfield();
    if (pf && movementSpeed > 1 && nextSplashAvailableTimer <= 0 && h < 1 && pf->IsSplash(x, y)) {
        pf->AddWaterSplash(x, y);
        nextSplashAvailableTimer = RandomRange::Real(0.3f, 0.6f);
    }
    if (hp > 0) {
        const bool blocked = isShielded || isCommanderRage;
        const auto tick = [&](bool& active, float& duration, float& value) {
            // Shield and wind-up suspend the effect entirely: its duration does not run either, so
            // the damage is postponed, not avoided. An effect of 10 per second with 2 s left still
            // costs about 20 life afterwards.
            if (!active || blocked) return;
            duration -= dt;
            hp -= value * dt;
            visualEffectDamage += value * dt;
            if (duration <= 0) {
                active = false;
                value = 0;
            }
        };
        tick(hasFireDamage, fireDamageDuration, fireDamageValue);
        tick(hasLightningDamage, lightningDamageDuration, lightningDamageValue);
        tick(hasAcidDamage, acidDamageDuration, acidDamageValue);
    }
    if (lightningStunImmunityDuration > 0) lightningStunImmunityDuration -= dt;
}

void AlienData::UpdateDotNumber(float dt) {
    if (!(visualEffectDamage > 0)) {
        visualEffectDamageTimer = 0;
        return;
    }
    visualEffectDamageTimer += dt;
    // Small ticks are collected into one number per second. A dead unit shows the rest after 0.2
    // s, because it is removed soon.
    if (visualEffectDamageTimer > 1 || (isDead && visualEffectDamageTimer > 0.2f)) {
        ShowNumber(visualEffectDamage, 1, false, true);
        visualEffectDamage = 0;
        // Subtracting keeps the overshoot, so the rhythm stays even: 1.02 leaves 0.02. After an
        // early number on death the timer goes negative, but the next call finds no damage and
        // resets it.
        visualEffectDamageTimer -= 1;
    }
}

void AlienData::UpdateShrink(float dt) {
    // While a unit grows, UpdateAbilities owns its size, and the shrink clock waits.
    if (!isShrinked || isGrowing) return;
    shrinkDuration -= dt;
    // The size falls at maxSize per second and stops at half, which takes 0.5 s from full size.
    // The last 0.5 s are reserved for growing back at the same rate, so the unit is full size
    // again just as the effect ends.
    if (shrinkDuration >= 0.5f)
        currentSize = std::max(currentSize - maxSize * dt, 0.5f * maxSize);
    else if (!isGrowthRaging && !isRaging)
        currentSize = std::min(currentSize + maxSize * dt, maxSize);
    if (shrinkDuration <= 0) isShrinked = false;
}

void AlienData::UpdateKnockBack(float dt) {
    // A living UFO bounces on its cruise height, everything else on the ground.
    const float floor = IsUfo() && hp > 0 ? UFO_DEFAULT_HEIGHT : 0;
    // A destroyed UFO already sinking below cruise height gets no gravity here, because
    // UpdateDeath drives its descent through deltaH.
    const bool falling = IsUfo() && hp <= 0 && h < UFO_DEFAULT_HEIGHT && knockBackPulseH < 0;
    if (!falling) knockBackPulseH -= 1000 * dt;
    // Clamped at zero, since a frame longer than 0.4 s would otherwise reverse the horizontal
    // flight.
    const float damping = std::max(1 - 2.5f * dt, 0.0f);
    knockBackPulseX *= damping;
    knockBackPulseY *= damping;
    h += knockBackPulseH * dt;
    if (h < floor) {
        h = floor;
        // Each landing returns half the vertical speed. Hitting at -300 rebounds with 150 and the
        // flight goes on; hitting at -140 rebounds with 70, below KNOCKBACK_PULSE_BORDER, and ends
        // it. UpdateDeath tests the same border, so the velocity left behind here does not hold up
        // a death.
        knockBackPulseH *= -0.5f;
        knockBackPulseX *= 0.75f;
        knockBackPulseY *= 0.75f;
        visualKnockback = false;
        if (knockBackPulseH < KNOCKBACK_PULSE_BORDER) knockBacked = false;
    }
    x += knockBackPulseX * dt;
    y += knockBackPulseY * dt;
    PlayerData* pd = Player();
    if (pd && pd->currentLevelData &&
        pd->currentLevelData->commanderMissionType ==
            LevelDataManager::LevelData::CommanderMissionType::ENEMY_KNOCKBACK) {
        // The mission total sums both axes, not the true path length. Velocities of 300 and 100
        // over 0.1 s add 40 * 0.022 = 0.88, and the progress shows only whole numbers.
        pd->currentLevelTotalKnockbackDistance +=
            (std::abs(knockBackPulseX) + std::abs(knockBackPulseY)) * dt * 0.022f;
        pd->currentCommanderMissionProgress =
            static_cast<int>(std::floor(pd->currentLevelTotalKnockbackDistance));
    }
}

void AlienData::UpdateDeath(float dt) {
    // Runs on every frame between the loss of all life and Die. An explosive unit passes two
    // stages first, the countdown and the launch, and the two flags let each happen once.
    if (isExplosive && !explosionTriggered) {
        explosionTriggered = true;
        explosionCountdown = explosionMaxCountdown;
        if (preExplosionProjectile != ProjectileType::NONE)
            if (ProjectileManager* pm = Projectiles()) pm->Create(preExplosionProjectile, *this, x, y);
        if (kind == Kind::FISHY_EXPLODE_1) Play(SFX::SUICIDE_ALIEN_TRIGGER);
    }
    if (explosionTriggered && !explosionDone) {
        explosionCountdown -= dt;
        if (explosionCountdown <= 0) {
            if (ProjectileManager* pm = Projectiles()) pm->Create(projectile, *this, x, y);
            explosionDone = true;
            explosionCountdown = 0;
        }
    }
    // A body in the air or still rising has to come down first, and an explosive unit must have
    // exploded. Until then the unit is out of life but not yet isDead.
    if (h < 25 && knockBackPulseH < KNOCKBACK_PULSE_BORDER && !(isExplosive && !explosionDone)) {
        Die();
        return;
    }
    if (IsUfo()) {
        // The descent accelerates by 150 per second squared, in addition to any knock-back
        // velocity.
        deltaH += 150 * dt;
        h -= deltaH * dt;
        // Explosions get more frequent near the ground.
        if (RandomRange::Below(0, static_cast<int>(h)) < static_cast<int>(1000 * dt))
            if (FXManager* fx = Effects())
                fx->AddExplosion(FX::EXPLOSION, x - 60 + static_cast<float>(RandomRange::Below(0, 120)),
                                 y - 25 + static_cast<float>(RandomRange::Below(0, 50)), h, 0);
    }
}

void AlienData::Die() {
    // Update calls UpdateDeath only while this is false, so rewards and effects are given once.
    isDead = true;
    // Suppression also skips the commander's extra loot and everything that follows a UFO crash,
    // including the units it releases. The visual effects below still play.
    if (!surpressReward) {
        const GameManager* gm = Game();
        if (LootManager* lm = gm ? gm->lootManager.Get() : nullptr) lm->AddLootForAlien(*this);
        PlayerData* pd = Player();
        if (pd) pd->OnAlienKilled(this);
        if (kind == Kind::COMMANDER_1) {
            if (pd) pd->GainCommanderLoot();
            Play(SFX::COMMANDER_DEFEATED);
            Play(SFX::COMMANDER_SPLASH);
        }
        if (IsUfo()) {
            if (AlienManager* am = Aliens()) am->SpawnFromUfo(*this);
            Explosion(x, y + 24, 0, 220);
            Play(SFX::UFO_CRASH);
            Shake(0.5f, 10);
        }
        if (pd) pd->currentLevelScore += levelScore;
    }
    PlayDeathEffects();
}

void AlienData::PlayDeathEffects() {
    const Alien* view = unit.Get();
    const FX anim = view ? view->deathAnimation : FX::NONE;
    if (anim != FX::NONE) {
        float oY = 0;
        // A range test on FXType: it relies on the tall splashes being declared consecutively in
        // that enumeration.
        const bool tall =
            anim >= FX::DEATH_SPLASH_FLESH_TALL && anim <= FX::DEATH_SPLASH_COMMANDER_EXTRA_TALL;
        if (anim == FX::EGGSPLOSION || anim == FX::EGGSPLOSION2) {
            oY = -16;
            const Squad* sq = CurrentSquad();
            // The egg sound plays only when the squad is within 500 units, so distant hatching
            // stays silent.
            if (sq && Weighted(sq->x - x, sq->y - y) < 500 * 500) Play(SFX::EGGSPLOSION);
        } else if (anim == FX::DEATH_SPLASH_FLESH || anim == FX::DEATH_SPLASH_FISH ||
                   anim == FX::DEATH_SPLASH_VEGGY || anim == FX::DEATH_SPLASH_COMMANDER) {
            oY = 32;
        } else if (tall) {
            oY = kind == Kind::FLESHY_1 ? 56.0f : 32.0f;
        }
        if (FXManager* fx = Effects()) {
            fx->AddFX(anim, *this, 0, oY, currentSize);
            // Tall bodies get a second splash 32 units higher, so the effect covers their full
            // height.
            if (tall) fx->AddFX(anim, *this, 0.1f, oY + 32, currentSize);
        }
        // The empty branch is intended: eggs chose their sound above, UFOs play theirs in Die, and
        // mission targets and half destructibles get MISSION_DESTROY below.
        if (IsEgg() || IsUfo() || IsMissionObject() || IsHalfDestructable()) {
        } else if (IsFish()) {
            Play(SFX::FISH_SPLASH);
        } else if (IsVeggy() || IsDummy()) {
            Play(SFX::VEGGY_SPLASH);
        } else if (IsSubcommander()) {
            Play(SFX::COMMANDER_SPLASH);
        } else {
            Play(isPackLeader || IsFullDestrucable() ? SFX::COMMANDER_SPLASH : SFX::FLESH_SPLASH);
        }
    }
    if (IsDummy())
        if (AlienManager* am = Aliens()) am->OnDummyKilled(*this);
    PlayfieldManager* pf = Playfield();
    if (IsMissionObject() || IsHalfDestructable()) {
        const float hf = view ? view->heightFactor : 1;
        Explosion(x, y - 15, 55, 100);
        // Taller views get more blasts stacked upwards: a heightFactor of 1.3 yields two, 1.6
        // yields three.
        if (hf > 1.1f) Explosion(x, y - 15, 95, 115);
        if (hf > 1.5f) Explosion(x, y - 15, 135, 105);
        Play(SFX::MISSION_DESTROY);
        Shake(0.5f, 10);
        const int k = static_cast<int>(kind);
        // The wreck is found by a fixed offset between two enumerations: kind 472 becomes
        // decoration 206 and 483 becomes 217. Renumbering either one breaks the pairing. Mission
        // targets and kinds from 484 on leave no wreck.
        if (k >= 472 && k <= 483 && pf)
            pf->CreateDecorationObject(static_cast<Decoration::DecorationType>(k - 266), x,
                                       y - (view ? view->visualOffsetY : 0));
    }
    // The collider is a separate playfield object, so it has to be removed here or the spot would
    // stay blocked after the prop is gone.
    if (IsDestructable() && view && view->hasConnectedCollider && pf)
        if (DecorationCollider* dc = view->connectedCollider.Get()) pf->RemoveDecorationCollider(dc);
    if (kind == Kind::SPECIAL_MISSION_CONTAINER) {
        Explosion(x, y - 45, 55, 100);
        if (FXManager* fx = Effects()) fx->AddFX(FX::TOXIC_CLOUD, x, y, 0, 0);
        Shake(0.4f, 8);
    }
}

// --- attacks ---

void AlienData::Attack(HeroData* hd, HeroHelperData* hhd, float ox, float oy) {
    // A decoy overrides a hero if both are given. This point matters to ranged units only, as the
    // others hand the projectile a target handle.
    float ax = x, ay = y;
    if (hd) {
        ax = hd->x;
        ay = hd->y;
    }
    if (hhd) {
        ax = hhd->x;
        ay = hhd->y;
    }
    ProjectileManager* pm = Projectiles();
    if (isRanged) {
        // Rolls at or above the threshold miss. At level 3 in normal mode the threshold is 55 - 10
        // = 45, so about 55 percent of the shots go wide.
        if (RandomRange::Below(0, 100) >= HitThreshold(level, HardMode())) {
            // A miss lands beside the target, 80 to 140 units off in a random direction.
            const float a = RandomRange::Real(0, 2 * kPi), r = RandomRange::Real(80, 140);
            ax += r * std::sin(a);
            ay += r * std::cos(a);
        }
        if (pm) pm->Create(projectile, *this, ax, ay);
    } else if (pm) {
        // Stays empty when the target's view is gone; the projectile is created all the same.
        engine::ObjectHandle t;
        if (hhd) {
            if (const HeroHelper* view = hhd->unit.Get()) t = view->Object().Handle();
        } else if (hd) {
            if (const Hero* view = hd->unit.Get()) t = view->Object().Handle();
        }
        pm->Create(projectile, *this, t);
    }
    SetAttackDirection(ox, oy);
    const Alien* view = unit.Get();
    attackAnimationTime =
        view ? view->animationAttackSpeed * static_cast<float>(view->animationAttackFrames) : 0.3f;
    if (maxBurst <= 1) {
        // Adding instead of assigning carries over the small negative rest of the last countdown,
        // so the average rate of fire does not depend on frame length.
        currentAttackDelay += attackDelay;
        return;
    }
    // A new burst length is drawn when the last one is used up. With maxBurst 3 and a draw of 2,
    // the first shot leaves 1 and the second leaves 0, which starts the pause.
    if (burstLeft <= 0) burstLeft = RandomRange::Inclusive(1, maxBurst);
    burstLeft -= 1;
    // Shots within a burst follow each other at 40 to 50 percent of the normal delay.
    currentAttackDelay = RandomRange::Real(0.4f, 0.5f) * attackDelay;
    if (burstLeft <= 0) {
        currentPostBurstAttackDelay = RandomRange::Real(0.8f, 1.2f) * postBurstAttackDelay;
        // An even choice between standing and walking. For MOVE the destination is needed at once,
        // because Update heads for targetX and targetY from the next frame on.
        if (RandomRange::Below(0, 2) == 0) {
            postBurstStrategy = PBS::HOLD;
        } else {
            postBurstStrategy = PBS::MOVE;
            FindNewRandomPosition();
        }
    }
}

// --- wandering ---

void AlienData::SetIdleBase(float ax, float ay, bool asTarget) {
    idleBaseX = ax;
    idleBaseY = ay;
    if (!asTarget) return;
    float r = idleModeNewPositionMinRange;
    float cx = ax, cy = ay;
    for (int i = 0; i < kSearchTries; ++i) {
        cx = ax + RandomRange::Real(-r, r);
        cy = ay + RandomRange::Real(-r, r);
        if (InsideBorder(cx, cy) && !Blocked(cx, cy)) break;
        // The search square widens by 10 after each failure, so an anchor inside an obstacle can
        // still find a way out. If every try fails, the last candidate is used.
        r += 10;
    }
    idleBaseX = targetX = cx;
    idleBaseY = targetY = cy;
}

void AlienData::FindNewIdlePosition() {
    const float maxRange = idleModeNewPositionMaxRange;
    // Too far from the anchor on either axis: walk home before wandering again. This is what
    // brings back a unit that was pushed or lured away.
    if (std::abs(x - idleBaseX) >= maxRange || std::abs(y - idleBaseY) >= maxRange) {
        targetX = idleBaseX;
        targetY = idleBaseY;
        return;
    }
    float curMax = maxRange, stickiness = idleModeStartPositionStickiness;
    for (int i = 0; i < kSearchTries; ++i) {
        // The reach is drawn first and each axis then varies within it, so the minimum range
        // bounds the draw, not the distance walked; a destination may lie close by.
        const float s = RandomRange::Real(idleModeNewPositionMinRange, curMax);
        const float cx = x + RandomRange::Real(-s, s), cy = y + RandomRange::Real(-s, s);
        const float bx = cx - idleBaseX, by = cy - idleBaseY;
        if (InsideBorder(cx, cy) && bx * bx + by * by <= stickiness * stickiness && !Blocked(cx, cy)) {
            targetX = cx;
            targetY = cy;
            return;
        }
        // Both limits loosen with each failure, so a unit in a tight spot may wander further from
        // its anchor than normally allowed. If nothing fits, it heads for the anchor itself.
        curMax += 10;
        stickiness += 25;
    }
    targetX = idleBaseX;
    targetY = idleBaseY;
    engine::Log::Info("Idle Position TryLeft = 0");
}

void AlienData::FindNewRandomPosition() {
    const Squad* sq = CurrentSquad();
    const float sx = sq ? sq->x : x, sy = sq ? sq->y : y;
    const float now = Weighted(sx - x, sy - y);
    int redraws = 0;
    // Only candidates inside the border use up a try; the others count against kMaxBorderRedraws.
    // When either limit is reached, the previous target stays.
    for (int i = 0; i < kSearchTries;) {
        const float s = RandomRange::Real(idleModeNewPositionMinRange, idleModeNewPositionMaxRange);
        const float cx = x + RandomRange::Real(-s, s), cy = y + RandomRange::Real(-s, s);
        if (!InsideBorder(cx, cy)) {
            if (++redraws >= kMaxBorderRedraws) return;
            continue;
        }
        ++i;
        const float d = Weighted(sx - cx, sy - cy);
        // Accepts spots within attack range or hardly further from the squad than now. The slack
        // is in squared units: at 300 away, 90000 + 1024 allows about 301.7, so a unit does not
        // use its pause to retreat.
        if ((d <= now + 1024 || d < attackRange * attackRange) && !Blocked(cx, cy)) {
            targetX = cx;
            targetY = cy;
            return;
        }
    }
}

// --- abilities ---

void AlienData::TryCommanderRage() {
    if (kind != Kind::COMMANDER_1 || isCommanderRage || commanderRageCount >= commanderRageMaxCount) return;
    // Spreads the wind-ups evenly over the life bar. With 3 allowed they come below 75, 50 and 25
    // percent of maxHp. After a heavy hit that crosses two marks, the second follows once the
    // first has ended.
    const float share =
        static_cast<float>(commanderRageCount + 1) / static_cast<float>(commanderRageMaxCount + 1);
    if (!(hp < maxHp * (1 - share))) return;
    commanderRageCount += 1;
    isCommanderRage = true;
    commanderRageTimer = commanderRageMaxTimer = 3;
    commanderRageSFXCount = 0;
    Play(SFX::WARNING);
}

void AlienData::TryRage() {
    if (isStaticPosition || !(rageChance > 0) || rageCooldown > 0 || isGrowthRaging || isRaging ||
        isShrinked || isShielded)
        return;
    // Update calls this on each frame in the distance band, so the 1.5 s wait after a failed roll
    // makes rageChance a chance per attempt and not per frame.
    if (static_cast<float>(RandomRange::Below(0, 100)) < rageChance * 100) {
        isGrowthRaging = true;
        growthRagingTimer = growthRagingMaxTimer;
        collisionAvoidMode = CAM::NONE;
    } else {
        rageCooldown = 1.5f;
    }
}

void AlienData::TryShielding() {
    const PlayfieldManager* pf = Playfield();
    // The exclusions mirror TryRage, so a unit cannot be shielded and raging at once. In addition
    // no shield goes up during a time freeze.
    if (isStaticPosition || !(shieldChance > 0) || shieldCooldown > 0 || isGrowthRaging || isRaging ||
        isShrinked || isShielded || (pf && pf->IsTimeFreeze()))
        return;
    if (static_cast<float>(RandomRange::Below(0, 100)) < shieldChance * 100) {
        isShielded = true;
        shieldTimer = shieldMaxTimer;
    } else {
        shieldCooldown = 1.5f;
    }
}

void AlienData::TryHatching(bool onAggro) {
    AlienManager* am = Aliens();
    if (isBreeding || breedingsLeft < 1 || breedingCooldown > 0 || !am || !am->MaySpawnEgg()) return;
    // Doubling the roll halves the chance during a chase: with breedingChance 0.4, calm rolls from
    // 0 to 39 succeed, but only 0 to 19 when aggressive.
    const int roll = RandomRange::Below(0, 100) * (onAggro ? 2 : 1);
    const PlayfieldManager* pf = Playfield();
    // Too close to the playfield's edge. No cool-down is set, so the next call tries again as soon
    // as the unit has moved inward.
    if (pf && !(x > 80 && y > 80 && x < pf->totalWidth - 80 && y < pf->totalHeight - 80)) return;
    bool crowded = false;
    for (const engine::Ref<Alien>& ref : am->alienList) {
        const Alien* other = ref.Get();
        if (!other || &other->alienData == this) continue;
        const AlienData& o = other->alienData;
        // A fish that is still laying counts like an egg, which keeps two neighbours from dropping
        // eggs on the same spot.
        if (!(o.IsEgg() || (o.IsFish() && o.isBreeding))) continue;
        const float dx = o.x - x, dy = o.y - y;
        if (dx * dx + dy * dy < 48 * 48) {
            crowded = true;
            break;
        }
    }
    if (crowded || !(breedingChance * 100 > static_cast<float>(roll))) {
        // A crowded spot costs the same wait as a failed roll, which also limits how often the
        // list is searched.
        breedingCooldown = onAggro ? 2.0f : 1.0f;
        return;
    }
    isBreeding = true;
    breedingTimer = breedingMaxTimer;
    collisionAvoidMode = CAM::NONE;
}

// --- guard objects ---

void AlienData::CheckMissionObjects() {
    const GameManager* gm = Game();
    const MissionObjectManager* mom = gm ? gm->missionObjectManager.Get() : nullptr;
    if (!mom) return;
    for (const engine::Ref<MissionObject>& ref : mom->missionObjectList) {
        MissionObject* mo = ref.Get();
        if (!mo) continue;
        MissionObjectData& md = mo->missionObjectData;
        // Dead and still growing units count as outside, so they are taken off an object even
        // while standing in its zone.
        if (!isDead && !isGrowing && md.IsInside(x, y))
            md.Add(*this);
        else
            md.Remove(*this);
    }
}

void AlienData::RemoveMissionObjects() {
    const GameManager* gm = Game();
    const MissionObjectManager* mom = gm ? gm->missionObjectManager.Get() : nullptr;
    if (!mom) return;
    for (const engine::Ref<MissionObject>& ref : mom->missionObjectList)
        if (MissionObject* mo = ref.Get()) mo->missionObjectData.Remove(*this);
}
