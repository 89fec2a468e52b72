#pragma once

#include <string>

#include "engine/scene/Component.h"

// Sends the game's analytics and install-attribution events. No analytics service is reached
// yet, so events go nowhere; what it keeps is whether the attribution service may run.
class AnalyticsManager : public engine::Behaviour {
public:
    // The attribution service may run when the player allowed personalised advertising (an absent
    // answer does not allow it).
    void Init();
    // Takes a named custom event ("reset_game", "one_handed_play_early", ...) and drops it.
    void SendCustomEvent(const std::string& item);
    // Crystals spent on a product ("weapon_upgrade_01", "recipe3", ...): the event "spend_for_" +
    // key with the price as its value; it goes nowhere yet, like every event.
    void SendEventSpendCrystals(const std::string& productKey, int price);
    // Called on the player's return the day after the first start; reports nothing.
    void TrackAppsFlyerReEngage();
    // The legal consent's answer, as the event "personal_ads_permission" or "personal_ads_denied".
    void SendEventAllowPersonalAds(bool allowed);
    // Whether the attribution service may run; there is no service to start or stop.
    void SetPersonalAds(bool allowed) { sdkStarted = allowed; }
    // The rating prompt was offered, or accepted, after `showed` offers; reports nothing.
    void SendRateMeOffered(int showed) {}
    void SendRateMeConfirmed(int showed) {}
    // The combat tutorial was completed; reports nothing.
    void SendTutorialComplete() {}

    // The attribution service would run.
    bool sdkStarted = false;
};
