#pragma once

#include <string>

#include "combat/units/ProjectileType.h"
#include "engine/scene/ObjectHandle.h"

class Alien;
class CraftingData;
class Hero;
class HeroUpgradeData;
class ProjectileData;
class Squad;
class WeaponData;

// One hero of the squad in a mission: position, life, energy, the heat of the special attack,
// reload and attack timers, bursts of shots, the ulti and helper charges and the pending heals.
// The squad creates three, updates each once per frame and calls the attacks; the view draws it.
// Screens outside a mission make throw-away records with Create only, to read the sprite paths
// and the equipped items, so Create reads nothing of the playfield.
class HeroData {
public:
    // Which family member; also the index of the hero records in the player record.
    enum class HeroID : int { DAUGHTER = 0, DAD = 1, MOM = 2, NONE = 99 };
    // Which burst of shots runs: the father's special attack or his super-burst ulti.
    enum class BurstMode : int { NONE = 0, SPECIAL = 1, ULTI = 2 };
    // Axis along which a follower walks around a decoration collider.
    enum class CollisionAvoidMode : int { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };
    using ProjectileType = ProjectileTypes::ProjectileType;

    // --- constants ---
    // Extra shots of the father's special attack, and steps of his super-burst.
    static constexpr int HERO_DAD_SPECIAL_BURST_COUNT = 3;
    static constexpr int HERO_DAD_ULTI_BURST_COUNT = 20;
    // Energy fractions of the low-energy hint and warnings, and the life fraction of the warning.
    static constexpr float LOW_ENERGY_WARNING = 0.25f;
    static constexpr float LOW_ENERGY_LAST_WARNING = 0.1f;
    static constexpr float LOW_HEALTH_WARNING = 0.35f;
    // Heat from which a special attack costs 3 and more times its energy, from which it costs
    // twice, and the heat's ceiling.
    static constexpr float HEAT_BORDER_HIGH = 25;
    static constexpr float HEAT_BORDER_LOW = 15;
    static constexpr float HEAT_BORDER_MAX = 100;
    // Seconds of the time-freeze ulti.
    static constexpr float TIME_FREEZE_DURATION = 10;
    // Ulti charge needed.
    static constexpr float ULTI_MAX_STATUS = 110;
    // Seconds between two hit sounds of one hero.
    static constexpr float MIN_HEALTH_WARNING_SFX_DELAY = 1;

    // --- life cycle ---
    // Position, the hero's progression record (by id), its life and energy from the attributes,
    // the equipped weapon and items, the sprite paths, and the ulti and helper charges.
    void Create(HeroID id, float px, float py);

    // --- attacks (the squad has already fired the projectiles of normal and special attacks) ---
    void SetSelected(bool s) { isSelected = s; }
    // Turns the view toward an attack along (xDirection, yDirection), and stores its bearing.
    void SetAttackDirection(float xDirection, float yDirection);
    // A normal attack: its time, the reload, the energy, the view's animation and the sound.
    void Attack();
    // A special attack: energy by heat, the reload, the view, the heat and the sound.
    void AttackWithSpecial();
    // The weapon's ultimate power; it fires its own projectiles.
    void AttackWithUlti();
    // Deploys the equipped helper: the medipack heals, the other gadgets are placed ahead.
    void UseHelper();
    // An alien's projectile hit the hero for d: armour, the life floor, the flash and the number.
    void TakeDamage(const ProjectileData& pd, float d);
    // Starts a burst of c shots of p, one every s seconds, at the object t, or at (tx, ty).
    void StartBurst(BurstMode b, ProjectileType p, int c, float s, engine::ObjectHandle t);
    void StartBurst(BurstMode b, ProjectileType p, int c, float s, float tx, float ty);

    // --- per frame ---
    // Timers, regeneration, heals, the burst, charging, hints, cooling, then the view; dt in
    // seconds.
    void Update(float dt);

    // --- queries ---
    bool IsUltiReady() const { return hasUlti && ultiStatus >= ultiMaxStatus; }
    // Ulti charge 0..1; 0 without an ulti.
    float GetUltiPerc() const;
    bool IsHelperReady() const { return hasHelper && helperStatus >= helperMaxStatus && helperCount > 0; }
    // Helper charge 0..1; 0 without a helper or without uses left.
    float GetHelperPerc() const;
    // The factor a fast charger gives the ulti's charge: (its value + 100) %, else 1.
    float GetUltiChargeFactor() const;
    // Portrait of the combat HUD; empty for an unknown hero.
    std::string GetCombatHUDIcon() const;

    // The hero's view.
    engine::Ref<Hero> unit;
    // Position on the map (the figure's feet), map units.
    float x = 0;
    float y = 0;
    // Height above the ground: 0 on foot, the drone's height while carried.
    float h = 0;
    // Position before this frame's movement; written by the playfield, read by the colliders.
    float prevX = 0;
    float prevY = 0;
    // Heading as a bearing in radians (0 = +y, pi/2 = +x), and the bearing of the last attack.
    float angle = 0;
    float attackAngle = 0;
    // Which hero.
    HeroID heroUnitID = HeroID::NONE;
    // The hero's progression record in the player record, which outlives the mission; null when
    // there is no player record.
    HeroUpgradeData* heroUpgradeData = nullptr;
    // Resource paths below "GFX/" for the view: body and weapon sheets for walking and
    // attacking, the sheet on the drone, and the two heat-warning icons.
    std::string heroUnitSpriteSheetWalk;
    std::string heroWeaponSpriteSheetWalk;
    std::string heroUnitSpriteSheetAttack;
    std::string heroWeaponSpriteSheetAttack;
    std::string heroUnitSpriteSheetTransport;
    std::string heroUnitSpriteIconWarningWarm;
    std::string heroUnitSpriteIconWarningHot;
    // This hero is under player control.
    bool isSelected = false;
    // Seconds left of a detour around a decoration collider, the point it heads for, its axis.
    float collisionAvoidTimer = 0;
    float collisionTargetX = 0;
    float collisionTargetY = 0;
    CollisionAvoidMode collisionAvoidMode = CollisionAvoidMode::NONE;
    // Current and maximum energy; attacks cost energy. A special attack may drive it below 0.
    float energy = 0;
    float maxEnergy = 0;
    // Heat of the special attack, 0 to HEAT_BORDER_MAX, and seconds since the last special
    // attack (the longer, the faster it cools).
    float specialAttackHeatValue = 0;
    float specialAttackNoUseTimer = 0;
    // Current and maximum life; never below 0.
    float life = 0;
    float maxLife = 0;
    // Heal and energy waiting to be applied by the next update.
    float tmpHealValue = 0;
    float tmpEnergizeValue = 0;
    // Flash timers of the view (0.2 s on a press without energy, 0.15 s on a hit), counted to 0.
    float energyWarning = 0;
    float healthWarning = 0;
    // Seconds until the next hit sound may play.
    float healthWarningSFXDelay = 0;
    // Heal over time: life per tick, ticks still to come, seconds to the next one, and whether it
    // also raises the squad's damage (read by the playfield).
    float healOverTimeValue = 0;
    int healOverTimeTicks = 0;
    float healOverTimeTimer = 0;
    bool healOverTimeDamageBonus = false;
    // Seconds since the hero last took damage.
    float lastDamageTakenDT = 0;
    // The hero is down for good; the mission fails.
    bool outOfLife = false;
    // Exhaustion seconds after the energy ran dry; doubles the selected hero's reload.
    float energyRecoveryTime = 0;
    // Seconds until the next normal and special attack may start; ready below 0.
    float reloadTime = 0;
    float specialReloadTime = 0;
    // Remaining and full seconds of the current attack; the hero stands while it runs.
    float attackTime = 0;
    float maxAttackTime = 0;
    // The running burst: kind, shots still to fire, seconds to the next, the interval, the
    // rotating start of the ulti's target search, the projectile, and the object or point aimed at.
    BurstMode burstMode = BurstMode::NONE;
    int burstModeCount = 0;
    float burstModeDelay = 0;
    float burstModeSpeed = 0;
    int burstModeTmpTargetID = 0;
    ProjectileType burstModeProjectile = ProjectileType::NONE;
    engine::ObjectHandle burstModeTarget;
    float burstModeTargetX = 0;
    float burstModeTargetY = 0;
    // The equipped weapon, owned by the weapon manager, which lives for the whole run.
    WeaponData* weapon = nullptr;
    // The equipped weapon improvement, armour and helper, owned by the crafting manager; null
    // when none is equipped.
    CraftingData* weaponImprovementData = nullptr;
    CraftingData* armorImprovementData = nullptr;
    CraftingData* heroHelperData = nullptr;
    // The helper: equipped, its charge and the charge needed (seconds), whether its hint may
    // still show, and its uses left and per mission.
    bool hasHelper = false;
    float helperStatus = 0;
    float helperMaxStatus = 0;
    bool helperHintAvailable = false;
    int helperCount = 0;
    int helperMaxCount = 0;
    // The ulti: the weapon has one, its charge and the charge needed.
    bool hasUlti = false;
    float ultiStatus = 0;
    float ultiMaxStatus = 0;
    // The hints "ulti ready" and "special attack overheated" may still show.
    bool ultiHintAvailable = false;
    bool heatHintAvailable = false;
    // Seconds until the next water splash under the hero.
    float nextSplashAvailableTimer = 0;
    // The alien a follower closes in on, and the seconds before it may pick a new one.
    engine::Ref<Alien> autoAttackTarget;
    float autoAttackSelectBlockTimer = 0;

private:
    // The low-energy hint of both attacks.
    void CheckLowEnergyHint();
    // One shot of the running burst.
    void FireBurstStep();
    // The playfield's squad, or null outside a mission.
    static Squad* CurrentSquad();
};
