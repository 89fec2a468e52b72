#pragma once

#include "core/GameEventReceiver.h"
#include "engine/scene/Component.h"

// The hub of the program. Only the fields the event bus reads so far.
class GameManager : public engine::Behaviour, public GameEventReceiver {
public:
    // The one live game manager, or null.
    static GameManager* instance;

    // True while a loading state runs; the bus holds its events meanwhile.
    bool isLoading = false;
    // True while the legal screen is shown; events are delivered even while loading.
    bool showMenuLegal = false;

    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
};
