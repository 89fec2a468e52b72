#pragma once

#include <string>

#include "engine/scene/Component.h"

// Sends the game's analytics and install-attribution events. No analytics service is reached
// yet, so events go nowhere.
class AnalyticsManager : public engine::Behaviour {
public:
    // Sets up the analytics and attribution services.
    void Init();
    // A named custom event with the value 1 ("reset_game", "one_handed_play_early", ...).
    void SendCustomEvent(const std::string& item);
    // Reports the player's return on the day after the first start.
    void TrackAppsFlyerReEngage();
};
