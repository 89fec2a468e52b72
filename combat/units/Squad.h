#pragma once

#include <array>

#include "combat/units/DroneData.h"
#include "combat/units/HeroData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class PlayfieldManager;

// The player's side of a mission: the three heroes, the dog and the drone. Until the drone flies
// and the heroes fight, the squad stands on its landing point from the start, shows its stand-in
// figures, walks as one block where the controls steer it and never calls the drone.
//
// The playfield drives Update; the engine skips it (enabled is off).
class Squad : public engine::Behaviour {
public:
    // Top speed of the selected hero without boots, map units per second.
    static constexpr float MAX_SQUAD_SPEED = 276;
    // Height of a hero figure, map units.
    static constexpr float UNIT_HEIGHT = 200;

    Squad() { enabled = false; }

    // --- life cycle ---
    // Puts the daughter at (targetX, targetY), the mother at (+30, +45) and the father at
    // (-30, +45) from her, each with its view under the playfield's map holder; the daughter is
    // selected.
    void CreateSquad(float targetX, float targetY, PlayfieldManager* pm);

    // --- per frame ---
    // Places the hero views at their heroes; on the first frame the squad counts as set down, so
    // the playfield's controls fade in (unless a tutorial runs). dt in seconds.
    void Update(float dt) override;
    // Move input of this frame: the selected hero's displacement (already limited to
    // currentMaxSpeed) and the squared stick deflection. Nothing below a deflection of 25; until
    // the formation walks, all three heroes take the step together.
    void Move(float dx, float dy, float sqrDist);

    // --- selection ---
    // Selection by a tap on the map: the hero's index, or -1. No hero can be tapped yet.
    int SelectSquadMember(float clickX, float clickY);
    // Selects hero m (0..2); other values change nothing.
    void SelectSquadMember(int m);

    // --- queries ---
    // The hero with that id, or null.
    HeroData* GetSquadDataByID(HeroData::HeroID id);
    float GetMaxSpeed() const { return currentMaxSpeed; }

    // Index 0 the daughter, 1 the mother, 2 the father.
    std::array<HeroData, 3> squadData;
    // The drone's state.
    DroneData droneData;
    // The owning playfield.
    engine::Ref<PlayfieldManager> parent;
    // Squad centre: the mean of the three heroes' positions; height, always 0.
    float x = 0;
    float y = 0;
    float h = 0;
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
    // Index 0..2 of the hero under player control.
    int selectedSquadMember = 0;
    // The dog takes part.
    bool hasDog = false;
    // The drone carries the family in, or out (with its phase).
    bool droneTransportEnterMode = false;
    bool droneTransportExitMode = false;
    int droneTransportExitPhase = 0;
    // Top speed of the selected hero, map units per second.
    float currentMaxSpeed = MAX_SQUAD_SPEED;

private:
    void UpdateCentre();
    bool setDown_ = false;
};
