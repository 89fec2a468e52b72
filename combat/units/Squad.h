#pragma once

#include <array>
#include <memory>

#include "combat/units/DogData.h"
#include "combat/units/DroneData.h"
#include "combat/units/HeroData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class Alien;
class Drone;
class PlayfieldManager;

// The player's side of a mission: the three heroes of the family as HeroData records with their
// views, the dog when it takes part, and the drone. The squad moves the heroes in formation around
// the one under player control, chooses targets and fires attacks, passes healing, energy and ulti
// charge on to the heroes, flies the drone in and out and decides how the mission ends.
//
// Its methods are spread over files by duty: Squad.cpp (life cycle, per-frame order, input,
// healing), SquadMovement.cpp (formation), SquadAttack.cpp (targets and attacks), SquadDrone.cpp
// (the drone's flight, the rescue and end checks, the dog's movement).
//
// The playfield drives Update; the engine skips it (enabled is off).
class Squad : public engine::Behaviour {
public:
    // --- constants ---
    // Height of a hero figure, map units; a tap selects at half of it.
    static constexpr float UNIT_HEIGHT = 200;
    // Top speed of the selected hero without boots, map units per second.
    static constexpr float MAX_SQUAD_SPEED = 276;
    // Life fraction below which a hero counts as badly hurt.
    static constexpr float CRITICAL_HEALTH_BORDER = 0.25f;
    // Weight factor that makes destructable objects poor targets.
    static constexpr float DESTRUCTABLE_DIST_PENALTY = 5;

    Squad() { enabled = false; }

    // --- life cycle ---
    // The family one screen height above the landing point (targetX, targetY) on the drone, which
    // carries it down: the daughter in front, the mother at (+30, +45) and the father at (-30, +45)
    // from her, the dog behind; the arrows, the hero, dog and drone views under the playfield's
    // map holder; the daughter is selected.
    void CreateSquad(float targetX, float targetY, PlayfieldManager* pm);

    // --- per frame ---
    // Drone, formation, the father's ranged target, the heroes, the arrows and the automatic
    // attacks; dt in seconds.
    void Update(float dt) override;
    // Move input of this frame: the selected hero's displacement (already limited to
    // currentMaxSpeed) and the squared stick deflection; nothing at a deflection of 25 or less.
    void Move(float dx, float dy, float sqrDist);
    // Dispatches to the drone-carried placement or to the formation.
    void UpdateSquadPosition(float dt);
    // The formation: the selected hero follows the stick, the followers keep up, close in on
    // aliens within their activity range, walk round colliders and keep apart (SquadMovement.cpp).
    void UpdateSquadPositionRegular(float dt);
    // --- drone and dog (SquadDrone.cpp) ---
    // The drone's flight towards its target: carrying in, leaving, a rescue visit, fetching the
    // family and carrying it out.
    void UpdateDronePosition(float dt);
    // The family seated on the drone while it carries them, or waiting for pick-up.
    void UpdateSquadPositionDroneControl(float dt);
    // The dog follows the selected hero or fetches loot for it; nothing without the dog.
    void UpdateDogPosition(float dt);
    // Calls the drone to hover over the squad (nothing while called or fetching the family).
    void RequestDrone();
    // Sends the drone away (nothing while leaving or fetching the family).
    void DismissDrone();
    // The final blast: only once, and only with the drone within 75 of the squad centre (callers
    // retry every frame). Throws the aliens back and starts fetching the family.
    void StartDroneBlast(bool positive);
    // The damage blast of a won mission ended early: a nuke whose factor grows with the seconds
    // left; the final blast follows 2 s later. Only with the drone within 75, once.
    void StartDroneDamageBlast(float timeLeft);
    void ToggleDroneVisibility(bool t);
    // The departing drone takes every loot within md of the squad centre, and every commander
    // reward wherever it lies.
    void CollectNearestLoot(float md);
    // The drone's damage-blast factor for the seconds left: (t / 180 + 1) * 5.
    static float DamageBlastFactor(float timeLeft) { return (timeLeft / 180 + 1) * 5; }
    // Seconds drained from the timer into score in one frame of the time bonus: 1 more per
    // started minute left.
    static float TimeBonusStep(float timer);
    // The drone's view; null before CreateSquad and once it is gone.
    Drone* DroneView() const;

    // --- input ---
    // Selection by a tap on the map: the hero's index, the current one for a tap near the squad
    // that misses every hero, or -1.
    int SelectSquadMember(float clickX, float clickY);
    // Selects hero m (0..2) and sets the top speed by its boots; other values change nothing.
    void SelectSquadMember(int m);
    // The attack buttons: false when the press could not be used (not reloaded, not charged);
    // a press with too little energy shows the energy warning and counts as used.
    bool AttackWithSelected();
    bool AttackSpecialWithSelected();
    bool AttackUltiWithSelected();
    // The helper button of hero i (squad index): true when the helper was used.
    bool UseHelper(int i);
    // Out-of-energy feedback for the selected hero.
    void SetEnergyWarning();
    float GetMaxSpeed() const { return currentMaxSpeed; }
    // Multiplies the last stick step by slowed.
    void SlowDownSquad(float slowed);

    // --- healing and charge (applied by the heroes' next update) ---
    // amount in life, or in percent of max life when isPercentageOfMaxLife.
    void HealPlayer(HeroData::HeroID id, float amount, bool isPercentageOfMaxLife);
    // amount spread over `ticks` one second apart, the first at once; damageBonus marks the heal
    // over time as raising the squad's damage.
    void HealAllPlayers(float amount, bool isPercentageOfMaxLife, int ticks, bool damageBonus);
    void EnergizeAllPlayers(float amount, bool isPercentaceOfMaxEnergy);
    // A hero's projectile damaged an alien: charges that hero's ulti.
    void OnDamageMade(HeroData::HeroID id);

    // --- targets and attacks (SquadAttack.cpp) ---
    // How far a follower engages aliens, map units.
    float GetCurrentActivityRange(const HeroData& hd) const;
    // One normal and one special attack of that hero at its best target, or straight ahead for
    // the selected hero without one.
    void Attack(HeroData& heroData);
    void SpecialAttack(HeroData& heroData);

    // --- queries ---
    // The hero with that id, or null.
    HeroData* GetSquadDataByID(HeroData::HeroID id);
    HeroData& Selected() { return squadData[static_cast<size_t>(selectedSquadMember)]; }

    // --- rules ---
    // The weight of a target at bearing b for a hero heading `angle` with cone c: 2 delta + 1,
    // five times outside the cone, five times again for a destructable (delta = |b - angle|
    // with b brought within pi of angle).
    static float TargetWeight(float b, float angle, float cone, bool destructable);
    // The weight of a candidate for the father's marked target.
    static float RangedTargetWeight(float b, float angle, bool flying, bool destructable);
    // The bearing from (ax, ay) to (bx, by): pi/2 - atan2(dy, dx).
    static float Bearing(float ax, float ay, float bx, float by);

    // The hero view objects, same index as squadData.
    std::array<engine::ObjectHandle, 3> squadMember;
    // Index 0 the daughter, 1 the mother, 2 the father.
    std::array<HeroData, 3> squadData;
    // The heading arrow in front of the selected hero, the arrow pointing at the closest alien
    // and its alien icon.
    engine::ObjectHandle squadArrowDirection;
    engine::ObjectHandle squadArrowEnemys;
    engine::ObjectHandle squadArrowEnemysIcon;
    // The drone's state, and the dog's (only when it takes part).
    DroneData droneData;
    std::unique_ptr<DogData> dogData;
    // The dog's and the drone's views.
    engine::ObjectHandle dog;
    engine::ObjectHandle drone;
    // The owning playfield.
    engine::Ref<PlayfieldManager> parent;
    // Squad centre: the mean of the three heroes' positions; height, always 0.
    float x = 0;
    float y = 0;
    float h = 0;
    // Heading from the last move input, radians; only lastValidAngle lasts between frames.
    float targetAngle = 0;
    float lastValidAngle = 0;
    // The selected hero's last stick step, stored by the controls.
    float lastSpeedX = 0;
    float lastSpeedY = 0;
    // An alien blocks the selected hero's way (set by the aliens, cleared by the playfield).
    bool hasAlienCollision = false;
    // A training dummy is close to the selected hero.
    bool hasDummyAttackOpportunity = false;
    // The drone's end blast has happened, and it ended the mission as won.
    bool droneBlast = false;
    bool droneBlastPositiveResult = false;
    // The father's marked ranged target, whether it is marked, and seconds to the next search.
    engine::Ref<Alien> rangedTarget;
    bool rangedTargetSelected = false;
    float rangedTargetUpdateTimer = 0;
    // Index 0..2 of the hero under player control.
    int selectedSquadMember = 0;
    // Current rotation of the heading and the enemy arrow, as bearings in radians.
    float squadArrowAngle = 0;
    float squadEnemyArrowAngle = 0;
    // The enemy arrow and icon are shown.
    bool squadArrowEnemysActive = false;
    // Displacement asked for the selected hero in this frame, map units.
    float selectedSquadMemberMoveX = 0;
    float selectedSquadMemberMoveY = 0;
    // The dog takes part.
    bool hasDog = false;
    // The drone carries the family in, or out (with its phase); a rescue was asked for and has
    // arrived; the drone leaves again, or is hidden.
    bool droneTransportEnterMode = false;
    bool droneTransportExitMode = false;
    bool requestDrone = false;
    bool requestDroneCompleted = false;
    bool dismissDrone = false;
    bool hideDrone = false;
    int droneTransportExitPhase = 0;
    // The drone's damage blast: asked for, and fired; and the delay of the end blast.
    bool requestDroneDamageBlast = false;
    bool triggeredDroneDamageBlast = false;
    float droneBlastDelay = 0;
    // Where the drone flies to and the height it settles at.
    float droneTargetX = 0;
    float droneTargetY = 0;
    float droneTargetH = 0;
    // Seconds until the next out-of-energy text may show, and how many showed in this mission.
    float visualEnergyWarningCooldown = 0;
    int energyWarningCounter = 0;
    // Top speed of the selected hero, map units per second.
    float currentMaxSpeed = MAX_SQUAD_SPEED;
    // Base radius within which followers engage aliens, map units.
    float maxActivityRange = 300;

private:
    // The selected hero's and a follower's part of the formation.
    void MoveSelected(HeroData& hd, float dt);
    void MoveFollower(size_t i, float dt, bool hasBomb, float bx, float by);
    // The father's marked target, while he is selected.
    void UpdateRangedTarget(float dt);
    // The followers' own attacks.
    void UpdateAutomaticAttacks();
    // The two arrows.
    void UpdateArrows();
    // The best target of an attack, or null.
    Alien* ChooseTarget(const HeroData& hd, bool special) const;
    // The rescue and mission-end checks of one frame (SquadDrone.cpp).
    void UpdateRescueChecks(float dt);
    // The drone has come down with the family: the controls come in, the drone leaves.
    void LandFamily();
    // The views of the dog and the drone put at their ground points.
    void PlaceDogAndDrone(float dt, bool paused);
    // The drone's squared plain distance to the squad centre.
    float DroneDistance2() const;
};
