#pragma once

#include "engine/scene/Component.h"

// The result screen after a mission or of the drone's offline harvest. For now it only keeps
// its mode: nothing is shown, and nothing is booked or closed from it.
class LevelResultScreen : public engine::Behaviour {
public:
    // What the screen shows.
    enum class ResultMode : int { NONE = 0, LEVEL = 1, DRONE = 2 };

    // Keeps the mode: a mission's rewards (LEVEL) or the offline harvest (DRONE).
    void Create(ResultMode rm);

    // The mode the screen was built for.
    ResultMode resultMode = ResultMode::NONE;
};
