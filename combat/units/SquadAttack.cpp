// The squad's targets and attacks: the activity range, the choice of target, normal and special
// attacks with their extra projectiles, the father's marked target and the followers' own
// attacks.

#include <cmath>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Hero.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

using HeroID = HeroData::HeroID;
using PT = ProjectileTypes::ProjectileType;

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kHalfPi = 1.5707964f;

const GameManager* Game() { return GameManager::instance; }

// A missing game or tutorial manager counts as no tutorial running, so the followers then fight as
// in a normal mission.
bool CombatTutorialRunning() {
    const GameManager* gm = Game();
    return gm && gm->tutorialManager && gm->tutorialManager->IsCombatTutorialRunning();
}

// May be null. Attack and SpecialAttack test for that and still carry out the hero's side of the
// attack, just without creating projectiles.
ProjectileManager* Projectiles() {
    const GameManager* gm = Game();
    return gm ? gm->projectileManager.Get() : nullptr;
}

// |b - angle| with b brought within pi of angle.
float Delta(float b, float angle) {
    // A single turn is enough because Bearing stays between -pi/2 and 3pi/2, as long as the
    // heading is within a turn or so of that. Example: b = 4.5 and angle = 0 become b = -1.78, so
    // the difference is 1.78 and not 4.5.
    if (b - angle > kPi)
        b -= kTwoPi;
    else if (b - angle < -kPi)
        b += kTwoPi;
    return std::abs(b - angle);
}

// Reach R, cone C, extra reach for wounded aliens E, and whether fleeing aliens are shot at.
struct Reach {
    float r, cone, extra;
    bool atFleeing;
};

// A hero without a weapon gets range 0. The selected hero has the plain weapon range; followers
// reach a little further, and their cone of 2 pi can never be exceeded by a difference of at most
// pi, so for them facing away costs no extra factor.
Reach ReachOf(const Squad& sq, const HeroData& hd, bool special) {
    const float range = hd.weapon ? hd.weapon->GetRange() : 0;
    switch (hd.heroUnitID) {
        case HeroID::DAUGHTER:
        case HeroID::MOM:
            return {hd.isSelected ? range : range + 20, hd.isSelected ? kHalfPi : kTwoPi, 0,
                    hd.heroUnitID == HeroID::DAUGHTER};
        // As a follower his reach comes from the activity range and not from the weapon: at full
        // energy and a base of 300 it is 300 + 150 = 450, and 550 for a normal attack on a wounded
        // alien.
        case HeroID::DAD:
            return {hd.isSelected ? range : sq.GetCurrentActivityRange(hd) + 150, kTwoPi,
                    !special && !hd.isSelected ? 100.0f : 0.0f, true};
        case HeroID::NONE:
            break;
    }
    return {600, special ? kHalfPi : kPi / 4, 0, true};
}

// How far below its point the hero's figure stands: shots into the void aim there.
float VisualOffset(const HeroData& hd) {
    const Hero* view = hd.unit.Get();
    return view ? view->visualOffsetY : 48;
}

}  // namespace

// --- rules ---

float Squad::TargetWeight(float b, float angle, float cone, bool destructable) {
    const float delta = Delta(b, angle);
    // Example with a cone of pi/2: a difference of 0.5 weighs 2, a difference of 2 weighs 5 * 5 =
    // 25, and 125 if the target is destructable too. The weight is never below 1, which
    // ChooseTarget relies on for its early skip.
    float w = 2 * delta + 1;
    if (delta > cone) w *= 5;
    if (destructable) w *= DESTRUCTABLE_DIST_PENALTY;
    return w;
}

float Squad::RangedTargetWeight(float b, float angle, bool flying, bool destructable) {
    // The weight grows slowly in front and jumps behind the hero: a difference of 1 gives 1 * 2 *
    // 15 = 30, a difference of 2 gives 9 * 5 + 100 = 145. A flying target at difference 1 drops to
    // 12 and is therefore preferred over a ground target at the same distance.
    const float delta = Delta(b, angle);
    float w = delta == 0        ? 1
              : delta < kHalfPi ? delta * (delta + 1) * 15
                                : (delta + 1) * (delta + 1) * 5 + 100;
    if (flying) w *= 0.4f;
    if (destructable) w *= DESTRUCTABLE_DIST_PENALTY;
    return w;
}

float Squad::GetCurrentActivityRange(const HeroData& hd) const {
    // With range 0 the followers do not go after aliens on their own during the combat tutorial.
    if (CombatTutorialRunning()) return 0;
    float a = maxActivityRange;
    const GameManager* gm = Game();
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    if (pd && pd->currentLevelCommanderAvailable && pd->currentLevelData) {
        using CMT = LevelDataManager::LevelData::CommanderMissionType;
        const CMT type = pd->currentLevelData->commanderMissionType;
        // Missions that ask for one hero's kills or for few hits let the followers hold back.
        if (type == CMT::KILL_0_ENEMYS) return 0;
        if (type == CMT::KILL_WITH_ROLLING_PIN || type == CMT::KILL_WITH_GUN || type == CMT::KILL_WITH_AXE ||
            type == CMT::AVOID_ORGANIC_SHOTS || type == CMT::AVOID_PLASMA_SHOTS)
            a *= 0.5f;
    }
    // The range shrinks with the hero's condition but keeps a quarter of its base. For the
    // daughter and the mother the weaker of energy and life counts, for the father energy alone.
    // Example: half energy and full life give 300 * (0.375 + 0.25) = 187.5. A maximum of 0 counts
    // as empty and avoids the division.
    float q = hd.maxEnergy > 0 ? hd.energy / hd.maxEnergy : 0;
    if (hd.heroUnitID != HeroID::DAD) q = std::min(q, hd.maxLife > 0 ? hd.life / hd.maxLife : 0.0f);
    return a * (0.75f * q + 0.25f);
}

// --- targets and attacks ---

Alien* Squad::ChooseTarget(const HeroData& hd, bool special) const {
    // The marked alien goes before the search, for normal and special attacks alike, so the father
    // shoots at what the player sees marked. If that alien no longer exists, the reference yields
    // null and the search below runs.
    if (hd.heroUnitID == HeroID::DAD && rangedTargetSelected)
        if (Alien* marked = rangedTarget.Get()) return marked;
    const GameManager* gm = Game();
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    if (!am) return nullptr;
    const Reach reach = ReachOf(*this, hd, special);
    Alien* target = nullptr;
    float best = 1e8f;
    for (const engine::Ref<Alien>& ref : am->alienList) {
        Alien* alien = ref.Get();
        if (!alien) continue;
        const AlienData& ad = alien->alienData;
        if (ad.isDead) continue;
        if (!hd.isSelected) {
            // Followers leave these targets to the player.
            if (ad.isShielded || ad.isCommanderRage || ad.IsDestructable()) continue;
            const bool container = ad.kind == AlienData::AlienKind::SPECIAL_MISSION_CONTAINER;
            // Followers join in on a container only with normal attacks, and only once it has lost
            // more than 5 percent: with 1000 maximum hit points it must be below 950.
            if (container && (special || ad.hp >= 0.95f * ad.maxHp)) continue;
        }
        const float dx = ad.x - hd.x, dy = ad.y - hd.y;
        // A squared distance, with the y part scaled by RANGE_MOD_Y and the alien's height
        // included. It must be compared with squared reaches.
        const float v = dx * dx + GameManager::RANGE_MOD_Y * dy * dy + ad.h * ad.h;
        const float far = reach.r + reach.extra;
        const bool inReach = v < reach.r * reach.r || (!special && ad.hp < ad.maxHp && v < far * far);
        // The test against best is a shortcut: the weight is at least 1, so the score cannot be
        // smaller than v, and an alien with v at or above best cannot win.
        if (!inReach || v <= 0 || v >= best || (ad.fleeingTime > 0 && !reach.atFleeing)) continue;
        // The lowest score wins, so direction can outweigh distance. For the selected daughter, an
        // alien 100 away at a difference of 3 scores 10000 * 35 = 350000 and loses to one 300 away
        // straight ahead with 90000.
        const float score =
            v * TargetWeight(Bearing(x, y, ad.x, ad.y), hd.angle, reach.cone, ad.IsDestructable());
        if (score < best) {
            target = alien;
            best = score;
        }
    }
    return target;
}

// A follower without a target does nothing here, so HeroData::Attack is not called and no shot is
// spent on empty ground; the selected hero always attacks if armed.
void Squad::Attack(HeroData& heroData) {
    if (!heroData.weapon) return;
    ProjectileManager* pm = Projectiles();
    const PT pt = heroData.weapon->projectile;
    if (const Alien* target = ChooseTarget(heroData, false)) {
        if (pm) pm->Create(pt, heroData, target->Object().Handle());
        heroData.SetAttackDirection(target->alienData.x - heroData.x, target->alienData.y - heroData.y);
        heroData.Attack();
    } else if (heroData.isSelected) {
        // A shot into the void, straight ahead.
        const float r = ReachOf(*this, heroData, false).r;
        // Headings are measured from the +y axis, matching Bearing: angle 0 aims at (x, y + r) and
        // angle pi/2 at (x + r, y). Hence sine for x and cosine for y.
        const float ex = heroData.x + r * std::sin(heroData.angle),
                    ey = heroData.y + r * std::cos(heroData.angle);
        if (pm) pm->Create(pt, heroData, ex, ey - VisualOffset(heroData));
        heroData.SetAttackDirection(ex - heroData.x, ey - heroData.y);
        heroData.Attack();
    }
}

// Works in two steps: the main shot with the hero's attack, then the additional projectiles of the
// weapon's special. Both steps must use the same target, so it is chosen once.
void Squad::SpecialAttack(HeroData& heroData) {
    if (!heroData.weapon) return;
    ProjectileManager* pm = Projectiles();
    const PlayfieldManager* pf = parent.Get();
    const WeaponData& weapon = *heroData.weapon;
    const PT pt = weapon.specialProjectile;
    const bool dad = heroData.heroUnitID == HeroID::DAD;
    const float offset = VisualOffset(heroData);
    const float r = ReachOf(*this, heroData, true).r;
    const float ex = heroData.x + r * std::sin(heroData.angle),
                ey = heroData.y + r * std::cos(heroData.angle);

    const Alien* target = ChooseTarget(heroData, true);
    if (target) {
        const engine::ObjectHandle t = target->Object().Handle();
        if (pm) pm->Create(pt, heroData, t);
        if (dad)
            heroData.StartBurst(HeroData::BurstMode::SPECIAL, pt, HeroData::HERO_DAD_SPECIAL_BURST_COUNT,
                                0.1f, t);
        if (pf && pf->HasDoctorDamage())
            if (PlayfieldManager* shaker = parent.Get()) shaker->ScreenShake(0.25f, 5);
        heroData.SetAttackDirection(target->alienData.x - heroData.x, target->alienData.y - heroData.y);
        heroData.AttackWithSpecial();
    } else if (heroData.isSelected) {
        if (pm) pm->Create(pt, heroData, ex, ey - offset);
        if (dad)
            heroData.StartBurst(HeroData::BurstMode::SPECIAL, pt, HeroData::HERO_DAD_SPECIAL_BURST_COUNT,
                                0.1f, ex, ey);
        if (pf && pf->HasDoctorDamage())
            if (PlayfieldManager* shaker = parent.Get()) shaker->ScreenShake(0.15f, 3);
        heroData.SetAttackDirection(ex - heroData.x, ey - heroData.y);
        heroData.AttackWithSpecial();
    } else {
        // A follower without a target must leave before the additional projectiles are created.
        return;
    }

    // The attack itself has been carried out by now; without a manager only the additional
    // projectiles are dropped.
    if (!pm) return;
    const bool grenade =
        heroData.heroUnitID == HeroID::DAUGHTER && weapon.special == WeaponData::Special::AXE_GRENADE;
    const bool explosive = weapon.special == WeaponData::Special::BULLET_EXPLOSIVE;
    if (heroData.isSelected) {
        // The selected hero's grenade lands 250 ahead along the heading, even when the main shot
        // has a target elsewhere.
        if (grenade)
            pm->Create(PT::AXE_GRENADE, heroData, heroData.x + 250 * std::sin(heroData.angle),
                       heroData.y + 250 * std::cos(heroData.angle) - offset);
        if (explosive) {
            if (target)
                pm->Create(PT::BULLET_EXPLOSIVE, heroData, target->Object().Handle());
            else
                pm->Create(PT::BULLET_EXPLOSIVE, heroData, ex, ey - offset);
        }
    } else if (target) {
        if (grenade) {
            // A follower throws 250 in the target's direction, whatever the distance: a target at
            // (300, 400) from the hero is 500 away, so the grenade goes to (150, 200).
            const float dx = target->alienData.x - heroData.x, dy = target->alienData.y - heroData.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The distance can be 0 even for a chosen target, since an alien straight above the
            // hero passes the search through its height alone.
            if (d > 0)
                pm->Create(PT::AXE_GRENADE, heroData, heroData.x + 250 * dx / d,
                           heroData.y + 250 * dy / d - offset);
        }
        if (explosive) pm->Create(PT::BULLET_EXPLOSIVE, heroData, target->Object().Handle());
    }
}

void Squad::UpdateRangedTarget(float dt) {
    rangedTargetUpdateTimer -= dt;
    if (rangedTargetUpdateTimer >= 0) return;
    // Takes the selected hero for the father, so it may run only while he is selected.
    const HeroData& dad = Selected();
    const GameManager* gm = Game();
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    const float range = dad.weapon ? dad.weapon->GetRange() : 0;
    Alien* pick = nullptr;
    float best = 1e9f;
    if (am) {
        for (const engine::Ref<Alien>& ref : am->alienList) {
            Alien* alien = ref.Get();
            if (!alien || alien->alienData.hp <= 0) continue;
            const AlienData& ad = alien->alienData;
            const float dx = ad.x - dad.x, dy = ad.y - dad.y;
            const float v = dx * dx + GameManager::RANGE_MOD_Y * dy * dy + ad.h * ad.h;
            // Candidates must lie inside the weapon range and more than 25 away, 625 being 25
            // squared.
            if (v >= range * range || v <= 625 || v >= best) continue;
            const float score =
                v * RangedTargetWeight(Bearing(dad.x, dad.y, ad.x, ad.y), dad.angle,
                                       ad.h > AlienData::UFO_DEFAULT_HEIGHT / 2, ad.IsDestructable());
            if (std::abs(score) < best) {
                pick = alien;
                best = score;
            }
        }
    }
    Alien* marked = rangedTarget.Get();
    // The old flag is taken off before the new one is set, so the mark moves instead of showing on
    // two aliens. When the pick is already the marked alien, neither step runs.
    if (rangedTargetSelected && marked && marked != pick) {
        rangedTargetSelected = false;
        marked->FlagAsTarget(false);
    }
    if (pick && pick != marked) {
        rangedTarget = engine::Ref<Alien>(pick);
        rangedTargetSelected = true;
        pick->FlagAsTarget(true);
    }
    // Adding the interval instead of setting it carries the overrun over: a timer at -0.02
    // restarts at 0.08, which keeps the average at ten searches a second.
    rangedTargetUpdateTimer += 0.1f;
}

void Squad::UpdateAutomaticAttacks() {
    if (CombatTutorialRunning()) return;
    const GameManager* gm = Game();
    if (gm && gm->tutorialManager && gm->tutorialManager->tutorialScreen) return;
    for (HeroData& hd : squadData) {
        // A follower attacks only on the ground and with both timers run down below 0; a timer at
        // exactly 0 still waits a frame.
        if (hd.h > 0 || hd.isSelected || hd.reloadTime >= 0 || hd.attackTime >= 0) continue;
        const float q = hd.maxEnergy > 0 ? hd.energy / hd.maxEnergy : 0;
        const float r = RandomRange::Real(0, q);
        const bool dad = hd.heroUnitID == HeroID::DAD;
        if (dad && q <= 0.3f) continue;
        // Fuller energy makes specials likelier. With an even draw and full energy the daughter
        // and the mother use one in about 70 percent of cases, the father in about 40, because he
        // needs a draw above 0.6. At 0.3 or less the father saves his energy and does not shoot at
        // all.
        float v = dad ? r - 0.3f : r;
        // While the special reloads, the draw is discarded and a normal attack follows.
        if (hd.specialReloadTime > 0) v = 0;
        if (v > 0.3f && hd.burstModeCount <= 0)
            SpecialAttack(hd);
        else
            Attack(hd);
    }
}
