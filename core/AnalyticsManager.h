#pragma once

#include <string>

#include "engine/scene/Component.h"

// Sends the game's analytics and install-attribution events. No analytics service is reached
// yet, so events go nowhere.
class AnalyticsManager : public engine::Behaviour {
public:
    // Does nothing: there is no service to set up.
    void Init();
    // Takes a named custom event ("reset_game", "one_handed_play_early", ...) and drops it.
    void SendCustomEvent(const std::string& item);
    // Called on the player's return the day after the first start; reports nothing.
    void TrackAppsFlyerReEngage();
};
