#pragma once

#include "engine/scene/Component.h"

// Schedules the local reminders (free gift, dog, production, drone, arena) while the game is in
// the background and cancels them when it returns. No reminder service is reached yet.
class NotificationManager : public engine::Behaviour {
public:
    // Calls SetNotificationsActive(false); there is no reminder channel to register.
    void Init();
    // Called with true when the game goes away and with false when it returns; schedules and
    // cancels nothing.
    void SetNotificationsActive(bool trigger);
};
