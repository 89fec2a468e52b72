#pragma once

#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class PlayerData;

// The panel of the notification settings: top to bottom the title, the explanation and one
// checkbox per kind of reminder (free reward, drone, production, and the dog and the arena while
// their reminder can occur). A box is checked while its reminder is on; its tap sends the kind's
// toggle event, on which this panel inverts the player record's flag (true = reminder off).
class MenuComponentNotifications : public MenuBaseComponent, public GameEventReceiver {
public:
    using EventType = GameEventManager::EventType;

    // One switch: its label key, its toggle event and the record's flag it inverts.
    struct Switch {
        const char* label;
        EventType event;
        bool PlayerData::*flag;
    };
    // The switches in the order the panel shows them from the top.
    static const std::vector<Switch>& Switches();
    // Whether the switch of event et is shown for this record: the dog's while the dog can be
    // chosen and is not owned yet, the arena's while the arena is open, the others always.
    static bool IsShown(EventType et, const PlayerData& pd);
    // The switch of a toggle event, or null.
    static const Switch* SwitchOf(EventType et);

    // The widgets, bottom up; registers on the bus.
    void AddComponents() override;
    // The widgets' disposal, then leaves the bus.
    void Dispose() override;
    // The five toggle events invert their flag and click; others are ignored.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    engine::ObjectHandle headerText;
    engine::ObjectHandle descText;
    engine::ObjectHandle notificationCheckboxFree;
    engine::ObjectHandle notificationCheckboxDrone;
    engine::ObjectHandle notificationCheckboxProduction;
    engine::ObjectHandle notificationCheckboxDog;
    engine::ObjectHandle notificationCheckboxArena;
};
