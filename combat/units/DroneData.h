#pragma once

#include <string>

#include "engine/scene/ObjectHandle.h"

class Drone;

// The family's drone in a mission: where it is and how high it flies. The squad flies it (its
// state machine lives in Squad); the view Drone draws it.
class DroneData {
public:
    // Frames of the arms and body sheets (1-based, in sheet order).
    enum class DroneArms : int { NORMAL = 1, TRANSPORT = 2, ALERTED = 3, BLAST = 4 };
    enum class DroneBody : int { NORMAL = 1, HAPPY = 2, ALERTED = 3, BLAST = 4 };

    // Cruising height, the drawn body's lift above its ground point, and the climb and sink speed
    // per second; map units.
    static constexpr float DRONE_FLIGHT_HEIGHT = 115;
    static constexpr float DRONE_HEIGHT_OFFSET = 76;
    static constexpr float DRONE_SPEED_H = 150;

    // At (px, py), at cruising height, with the four sheet paths.
    void Create(float px, float py);
    void SetUnit(Drone* u);
    // Runs the view's update.
    void Update(float dt);

    // The view; empty until the squad made it, and after it is gone.
    engine::Ref<Drone> unit;
    // Ground point below the drone and flight height, map units.
    float x = 0;
    float y = 0;
    float h = 0;
    float visualOffsetY = DRONE_HEIGHT_OFFSET;
    // Sheet paths below "GFX/".
    std::string droneUnitSpriteBody;
    std::string droneUnitSpriteBackground;
    std::string droneUnitSpriteRotor;
    std::string droneUnitSpriteArms;
};
