#pragma once

#include <array>

#include "combat/units/DroneData.h"
#include "combat/units/HeroData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class Alien;
class PlayfieldManager;

// The player's side of a mission: the three heroes of the family as HeroData records with their
// views, and the drone. The squad moves the heroes in formation around the one under player
// control, chooses targets and fires attacks, and passes healing, energy and ulti charge on to
// the heroes. The dog does not take part yet, and the drone does not fly yet: it sets the family
// down on its landing point at once, and calls no rescue.
//
// Its methods are spread over files by duty: Squad.cpp (life cycle, per-frame order, input,
// healing), SquadMovement.cpp (formation), SquadAttack.cpp (targets and attacks).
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
    // The daughter at (targetX, targetY), the mother at (+30, +45) and the father at (-30, +45)
    // from her, the drone there too, the arrows and the hero views under the playfield's map
    // holder; the daughter is selected.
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
    // The drone: it sets the family down at once, which shows the controls (unless a tutorial
    // runs).
    void UpdateDronePosition(float dt);
    // Does nothing while the dog does not take part.
    void UpdateDogPosition(float dt) {}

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
    // The drone's state.
    DroneData droneData;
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
    bool setDown_ = false;
};
