#pragma once

#include "engine/scene/Component.h"

// The player's side of a mission: the three heroes, the dog and the drone. No heroes are built
// yet: the squad stands ready at once and never calls the drone.
//
// The playfield drives Update; the engine skips it (enabled is off).
class Squad : public engine::Behaviour {
public:
    Squad() { enabled = false; }

    // The squad's per-frame work; dt in seconds.
    void Update(float dt) override;

    // The drone is still flying the family into the mission.
    bool droneTransportEnterMode = false;
    // The drone's end blast is on.
    bool droneBlast = false;
    // The blast ended the mission as won.
    bool droneBlastPositiveResult = false;
};
