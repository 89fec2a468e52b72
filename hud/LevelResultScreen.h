#pragma once

#include "engine/scene/Component.h"

// The result screen after a mission (its loot, stars and rewards) or of the drone's offline
// harvest. Its continue button books the rewards; its disposal tells the game manager that it
// is gone. No screen is built yet.
class LevelResultScreen : public engine::Behaviour {
public:
    // What the screen shows.
    enum class ResultMode : int { NONE = 0, LEVEL = 1, DRONE = 2 };

    // Builds the screen for a mission's rewards (LEVEL) or the offline harvest (DRONE).
    void Create(ResultMode rm);

    // The mode the screen was built for.
    ResultMode resultMode = ResultMode::NONE;
};
