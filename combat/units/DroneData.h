#pragma once

// The drone's state in a mission. So far only its position: the drone does not fly yet, and the
// squad stands on the field from the start.
class DroneData {
public:
    // Position on the map and height above it, map units.
    float x = 0;
    float y = 0;
    float h = 0;
};
