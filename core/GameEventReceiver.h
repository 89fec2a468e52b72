#pragma once

#include "core/GameEventManager.h"

// Anything that takes events from the bus. Registration is the receiver's own business; the
// destructor unregisters from the live bus, so a forgotten Unregister never leaves a dangling
// receiver behind.
class GameEventReceiver {
public:
    virtual ~GameEventReceiver() {
        // The bus may already be gone (shutdown); then there is nothing to leave.
        if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
    }

    // Called once for every delivered event, in registration order.
    virtual void OnEventReceived(const GameEventManager::GameEvent& ge) = 0;

protected:
    GameEventReceiver() = default;
    GameEventReceiver(const GameEventReceiver&) = default;
    GameEventReceiver& operator=(const GameEventReceiver&) = default;
};
