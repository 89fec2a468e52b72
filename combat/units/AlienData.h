#pragma once

#include <array>

#include "combat/units/ProjectileType.h"
#include "engine/scene/ObjectHandle.h"

class Alien;
class HeroData;
class HeroHelper;
class HeroHelperData;
class ProjectileData;

// The model of every hostile or destructible thing on the combat playfield: the aliens proper
// (meat, fish and vegetable creatures, the commander, the sub-commanders, the UFO), alien eggs,
// training dummies, the targets of destroy missions, destructible props and the special mission
// container. The alien manager creates it with Create, configures growth, hatching, rage,
// shielding, pack leadership and the idle anchor, and attaches a view (Alien), which owns it.
//
// Its methods are spread over files by duty: AlienData.cpp (kinds, base values and scaling),
// AlienDataBehaviour.cpp (the per-frame brain: pursuit, wandering, flight, attacks, abilities,
// growth, damage over time, knock-back flight, death), AlienDataDamage.cpp (hits and pushes).
class AlienData {
public:
    using ProjectileType = ProjectileTypes::ProjectileType;

    // The kinds of alien and playfield object. The ..._START and ..._END members only bound
    // ranges.
    enum class AlienKind : int {
        NONE = 0,
        FLESHY_1 = 1,
        FLESHY_2 = 2,
        FLESHY_RANGED_1 = 25,
        FISHY_1 = 50,
        FISHY_RANGED_1 = 55,
        FISHY_EXPLODE_1 = 60,
        VEGGY_1 = 100,
        VEGGY_2 = 101,
        VEGGY_3 = 102,
        COMMANDER_1 = 150,
        SUB_COMMANDER_1 = 180,
        SUB_COMMANDER_UFO_1 = 190,
        UFO_START = 200,
        UFO_1 = 201,
        UFO_END = 249,
        EGG_START = 250,
        EGG_1 = 251,
        EGG_2 = 252,
        EGG_END = 299,
        DUMMY_START = 300,
        DUMMY_SMALL = 301,
        DUMMY_BIG = 302,
        DUMMY_END = 319,
        MISSION_START = 400,
        MISSION_RADIO_STATION = 401,
        MISSION_ALIEN_MONUMENT = 402,
        MISSION_FLIGHT_CONSOLE = 403,
        MISSION_ENERGY_CELL = 404,
        MISSION_TOXIC_CONTAINER = 405,
        MISSION_HUMAN_SLAVERY_POD = 406,
        MISSION_END = 419,
        DESTRUCTABLE_START = 450,
        DESTRUCTABLE_FULL_START = 451,
        DESTRUCTABLE_BARREL_1 = 452,
        DESTRUCTABLE_BARREL_2 = 453,
        DESTRUCTABLE_BOX_1 = 454,
        DESTRUCTABLE_BOX_2 = 455,
        DESTRUCTABLE_ALIEN_BOX_1 = 456,
        DESTRUCTABLE_ALIEN_BOX_2 = 457,
        DESTRUCTABLE_FULL_END = 470,
        DESTRUCTABLE_HALF_START = 471,
        DESTRUCTABLE_SCARECROW = 472,
        DESTRUCTABLE_TRACTOR = 473,
        DESTRUCTABLE_ALIEN_TRASH = 474,
        DESTRUCTABLE_MARKET_CART_1 = 475,
        DESTRUCTABLE_MARKET_CART_2 = 476,
        DESTRUCTABLE_MINECAR = 477,
        DESTRUCTABLE_UMBRELLA = 478,
        DESTRUCTABLE_RADIO_STATION = 479,
        DESTRUCTABLE_CART_1 = 480,
        DESTRUCTABLE_BOAT = 481,
        DESTRUCTABLE_RAIL_WAGON = 482,
        DESTRUCTABLE_GOODS_1 = 483,
        DESTRUCTABLE_HALF_END = 488,
        DESTRUCTABLE_END = 489,
        SPECIAL_MISSION_CONTAINER = 500,
    };

    // What a unit does in the pause after a burst: stand (HOLD) or walk to a new spot near the
    // squad (MOVE).
    enum class PostBurstStrategy : int { NONE = 0, HOLD = 1, MOVE = 2 };
    // Axis of a detour around a decoration collider.
    enum class CollisionAvoidMode : int { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };

    // --- constants ---
    // A landing with an upward rebound below this ends a knock-back; a dying unit must fall
    // slower than this to finish dying.
    static constexpr float KNOCKBACK_PULSE_BORDER = 75;
    // Cruise height of a UFO, map units.
    static constexpr float UFO_DEFAULT_HEIGHT = 200;
    // Seconds of the fire, acid and lightning effects of a weapon hit.
    static constexpr float MAX_FIRE_EFFECT_DURATION = 2;
    static constexpr float MAX_ACID_EFFECT_DURATION = 4;
    static constexpr float MAX_LIGHTNING_EFFECT_DURATION = 1;
    // Size factor of a pack leader; its steps are divided by it.
    static constexpr float PACK_LEADER_SIZE = 1.2f;
    // Base speed of every kind, map units per second, and the factor of a panic flight.
    static constexpr float DEFAULT_SPEED = 115;
    static constexpr float FLEEING_SPEED_MULTIPLIER = 1.4f;

    // --- life cycle (AlienData.cpp) ---
    // A fresh unit of kind k and level l at (px, py): defaults, the kind's base values, the bar
    // size from the unscaled life, then level, stage and area, and hard-mode scaling.
    void Create(AlienKind k, int l, float px, float py);
    // The bar's height and width factors from the current (unscaled) life.
    void UpdateHealthBarDimensions();
    // Four times the life, three times the experience and score, bigger and with a larger bar.
    void SetIsPackLeader();
    void SetGrowth(float cz, float mz, float g);
    void SetHatching(int hl, float hc, float hd);
    void SetRage(float rc, float rMax, float rDuration);
    void SetShielding(float sc, float sMax, float ef);
    float GetHealthBarHeight() const { return healthBarHeight; }
    float GetHealthBarWidth() const { return healthBarWidth; }

    // --- per frame (AlienDataBehaviour.cpp) ---
    // One behaviour step; dt in seconds (already slowed during a time freeze).
    void Update(float dt);
    // Fires one attack at a hero or a decoy; (ox, oy) is the offset to the target.
    void Attack(HeroData* hd, HeroHelperData* hhd, float ox, float oy);
    // The speed of a step and, above 50 units per second, the walking facing.
    void SetDirection(float difX, float difY, float dt);
    void SetAttackDirection(float difX, float difY);
    // The wander anchor; asTarget moves it to a free spot near (ax, ay).
    void SetIdleBase(float ax, float ay, bool asTarget);
    void FindNewIdlePosition();
    void FindNewRandomPosition();
    void TryHatching(bool onAggro);
    void TryRage();
    void TryShielding();
    void TryCommanderRage();
    // Registers the unit with the guard objects whose zone holds it, and leaves the others;
    // RemoveMissionObjects leaves all.
    void CheckMissionObjects();
    void RemoveMissionObjects();

    // --- hits (AlienDataDamage.cpp) ---
    // A projectile hit for d (after its crit and efficiency): modifiers, credit, effects, alert
    // and the floating number.
    void TakeDamage(const ProjectileData& pd, float d);
    // Pushes the unit away from the source point.
    void SetKnockBack(float sourceX, float sourceY, float intensity, float height, bool byDroneBlast);

    // --- rules (AlienData.cpp) ---
    // Life factor of level l: 1 + 0.2 l up to level 5, 0.7 + 0.26 l above.
    static float LifeFactor(int l);
    // Attack damage factor of level l, in three joined pieces.
    static float DamageFactor(int l);
    // The knock-back intensity a unit of kind k takes from a push of `intensity`.
    static float KnockBackIntensity(AlienKind k, float intensity, bool shieldedOrRaging, bool byDroneBlast);
    // The hit threshold (0..100) of a ranged unit's shot: 55, 75 in hard mode, 5 lower per level
    // below 5.
    static int HitThreshold(int l, bool hardMode);
    // The facing toward an offset: right or left when |difX| > |difY|, else up or down; a zero
    // component keeps `current`.
    static int FacingOf(float difX, float difY, int current);
    // Weighted squared length dx^2 + 1.44 dy^2.
    static float Weighted(float dx, float dy);

    // --- kind tests ---
    bool IsUfo() const { return InRange(201, 248); }
    bool IsEgg() const { return InRange(251, 298); }
    bool IsDummy() const { return InRange(301, 318); }
    bool IsMissionObject() const { return InRange(401, 418); }
    bool IsDestructable() const { return InRange(451, 488); }
    bool IsFullDestrucable() const { return InRange(452, 469); }
    bool IsHalfDestructable() const { return InRange(472, 487); }
    bool IsVeggy() const { return InRange(100, 102); }
    bool IsFish() const {
        return kind == AlienKind::FISHY_1 || kind == AlienKind::FISHY_RANGED_1 ||
               kind == AlienKind::FISHY_EXPLODE_1;
    }
    bool IsSubcommander() const {
        return kind == AlienKind::SUB_COMMANDER_1 || kind == AlienKind::SUB_COMMANDER_UFO_1;
    }
    bool IsCommander() const { return kind == AlienKind::COMMANDER_1; }
    // Dummies, mission targets, destructibles and the container: not counted in the population.
    bool IsUncounted() const {
        return IsDummy() || IsMissionObject() || IsDestructable() ||
               kind == AlienKind::SPECIAL_MISSION_CONTAINER;
    }

    // The view that shows this unit; set by Alien::Create.
    engine::Ref<Alien> unit;
    // Ground position (the foot point) and height above the ground, map units.
    float x = 0;
    float y = 0;
    float h = 0;
    // Position at the start of the frame; written by the alien manager before the unit moves,
    // read by the collision push-back.
    float prevX = 0;
    float prevY = 0;
    // Fall speed of a destroyed UFO.
    float deltaH = 0;
    AlienKind kind = AlienKind::NONE;
    // Life now and after all scaling.
    float hp = 0;
    float maxHp = 0;
    // Points of a rewarded death.
    int levelScore = 0;
    // Speed in map units per second before size and multipliers; factor while chasing.
    float maxSpeed = 0;
    float squadAttractedSpeedMultiplier = 1;
    // Experience of a rewarded death.
    float xp = 0;
    bool isPackLeader = false;
    int level = 0;
    // Egg laying: eggs left, laying now, its length and time left, chance 0..1, cool-down (s).
    int breedingsLeft = 0;
    bool isBreeding = false;
    float breedingMaxTimer = 0;
    float breedingTimer = 0;
    float breedingChance = 0;
    float breedingCooldown = 0;
    // The swelling before a rage (stands still), its length and time left.
    bool isGrowthRaging = false;
    float growthRagingMaxTimer = 0;
    float growthRagingTimer = 0;
    // Rage (reduced damage, tinted): on, time left, length, cool-down, chance 0..1 (0 never).
    bool isRaging = false;
    float rageTimer = 0;
    float rageMaxTimer = 0;
    float rageCooldown = 0;
    float rageChance = 0;
    // Shield (stands still, absorbs shieldEffect of the damage): on, chance, length, time left,
    // strength, cool-down.
    bool isShielded = false;
    float shieldChance = 0;
    float shieldMaxTimer = 0;
    float shieldTimer = 0;
    float shieldEffect = 0;
    float shieldCooldown = 0;
    // The commander's invulnerable wind-up before its area attack: on, time left, length,
    // wind-ups used and allowed, warning sounds played in this one.
    bool isCommanderRage = false;
    float commanderRageTimer = 0;
    float commanderRageMaxTimer = 0;
    int commanderRageCount = 0;
    int commanderRageMaxCount = 0;
    int commanderRageSFXCount = 0;
    // The attack (for an explosive unit: its explosion), and the one of its countdown's start.
    ProjectileType projectile = ProjectileType::NONE;
    ProjectileType preExplosionProjectile = ProjectileType::NONE;
    // Damage of one attack, the reach within which the unit attacks (weighted), seconds between
    // attacks, time to the next, and the attack animation's time left.
    float attackDamage = 0;
    float attackRange = 0;
    float attackDelay = 0;
    float currentAttackDelay = 0;
    float attackAnimationTime = 0;
    // Bursts: most shots, shots left, mean pause after one, pause left, what the pause does.
    int maxBurst = 1;
    int burstLeft = 0;
    float postBurstAttackDelay = 0;
    float currentPostBurstAttackDelay = 0;
    PostBurstStrategy postBurstStrategy = PostBurstStrategy::NONE;
    // Panic flight left; stun left (no walking or attacks); seconds since death.
    float fleeingTime = 0;
    float hitTime = 0;
    float deathTime = 0;
    // The death sequence has completed (reward paid, fading out); removed this frame.
    bool isDead = false;
    bool removeMe = false;
    // Never walks; grows toward maxSize; shoots at points; blows itself up next to a hero.
    bool isStaticPosition = false;
    bool isGrowing = false;
    bool isRanged = false;
    bool isExplosive = false;
    // The explosion's countdown started; its projectile launched; time left and length.
    bool explosionTriggered = false;
    bool explosionDone = false;
    float explosionCountdown = 0;
    float explosionMaxCountdown = 0;
    // Scale factor now and full grown (1 = normal size; also scales speed), growth per second.
    float currentSize = 1;
    float maxSize = 1;
    float growthRate = 0;
    // Knock-back flight: on, horizontal velocity (map units per second), vertical velocity, and
    // the pose shown until the first landing.
    bool knockBacked = false;
    float knockBackPulseX = 0;
    float knockBackPulseY = 0;
    float knockBackPulseH = 0;
    bool visualKnockback = false;
    // The death pays no loot, score, experience or kill (a hatched egg).
    bool surpressReward = false;
    // Chases the squad.
    bool squadAttracted = false;
    // Destination while wandering or repositioning; the wander anchor; the chase offset so that
    // chasers do not stack, and the time until it is drawn again.
    float targetX = 0;
    float targetY = 0;
    float idleBaseX = 0;
    float idleBaseY = 0;
    float distractX = 0;
    float distractY = 0;
    float distractTime = 0;
    // Chases a decoy gadget instead of the squad (set by the decoy), and its view.
    bool decoyAttracted = false;
    engine::Ref<HeroHelper> targetDecoy;
    // Detour around a decoration collider: the playfield's counter, its axis (cleared by the
    // behaviour) and the point it heads for.
    int collisionAvoidModeCounter = 0;
    CollisionAvoidMode collisionAvoidMode = CollisionAvoidMode::NONE;
    float collisionAvoidX = 0;
    float collisionAvoidY = 0;
    // A hit on another unit within alertRange may alert this one with chance alertChance.
    float alertRange = 0;
    float alertChance = 0;
    // Squad attraction: its reach (weighted), the re-check countdown and its length, the
    // immunity countdown and its length, and whether the unit came within twice the reach.
    float squadAttractionRange = 0;
    float squadAttractionCheckTimerCurrent = 0;
    float squadAttractionCheckTimer = 0;
    float squadAttractionImmunityTimerCurrent = 0;
    float squadAttractionImmunityTimer = 0;
    bool squadAttractionRangeReached = false;
    // Wandering: largest distance of a destination from the anchor, smallest and largest step.
    float idleModeStartPositionStickiness = 0;
    float idleModeNewPositionMinRange = 0;
    float idleModeNewPositionMaxRange = 0;
    // Speed of the last move: (|dx| + |dy|) / dt.
    float movementSpeed = 0;
    // Facing (0 down, 1 up, 2 left, 3 right) and the facing toward the last attack target.
    int direction = 0;
    int attackDirection = 0;
    // Damage over time: burning, electrified (with its stun immunity) and corroding, each with
    // its time left and damage per second.
    bool hasFireDamage = false;
    float fireDamageDuration = 0;
    float fireDamageValue = 0;
    bool hasLightningDamage = false;
    float lightningDamageDuration = 0;
    float lightningDamageValue = 0;
    float lightningStunImmunityDuration = 0;
    bool hasAcidDamage = false;
    float acidDamageDuration = 0;
    float acidDamageValue = 0;
    // Damage over time gathered for the next number, and the time since the last one.
    float visualEffectDamage = 0;
    float visualEffectDamageTimer = 0;
    // Shrunk by a shrink bullet, and the time left.
    bool isShrinked = false;
    float shrinkDuration = 0;
    // Seconds since the last damage number, and the side the next quick one drifts to.
    float lastDamageImpact = 0;
    bool lastDamageImpactShowNumbersLeft = false;
    // Bar size factors relative to the view's default bar.
    float healthBarHeight = 0;
    float healthBarWidth = 0;
    // Seconds until the unit may raise the next water splash.
    float nextSplashAvailableTimer = 0;
    // Damage dealt by each hero, indexed by HeroData::HeroID (0 daughter, 1 dad, 2 mom).
    std::array<float, 3> damageDealer{};

private:
    bool InRange(int lo, int hi) const {
        const int k = static_cast<int>(kind);
        return k >= lo && k <= hi;
    }
    // Base values of the kind (AlienData.cpp).
    void ApplyKind();
    // Steps of the per-frame update (AlienDataBehaviour.cpp).
    void UpdateFlight(float dt, float vTx, float vTy);
    void UpdateEngagement(float& vx, float& vy, float dS, float dT);
    void UpdateAttraction(float dt, float dT);
    void UpdateAbilities(float dt);
    void UpdateDamageOverTime(float dt);
    void UpdateDotNumber(float dt);
    void UpdateShrink(float dt);
    void UpdateKnockBack(float dt);
    void UpdateDeath(float dt);
    void Die();
    void PlayDeathEffects();
    // A floating number of the amount over this unit, drifting sideways after a quick one.
    void ShowNumber(float amount, float crit, bool doctor, bool dot);
};
