#pragma once

#include "core/GameEventReceiver.h"
#include "engine/scene/Component.h"

// The rewarded-video adapter: production boosts and free gifts for watching an ad. No ad
// service is reached yet; the adapter listens on the bus and ignores what it hears.
class AdManager : public engine::Behaviour, public GameEventReceiver {
public:
    // Registers on the event bus (after the game manager) and takes the player's answer on
    // personalised advertising (an absent answer does not allow it).
    void Init();
    // Whether the ad service may use the player's data; there is no service to tell.
    void SetPersonalAds(bool allowed) { personalAds = allowed; }

    // Ignores every event.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // Personalised advertising is allowed.
    bool personalAds = false;
};
