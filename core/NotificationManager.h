#pragma once

#include "engine/scene/Component.h"

// Schedules the local reminders (free gift, dog, production, drone, arena) while the game is in
// the background and cancels them when it returns. No reminder service is reached yet.
class NotificationManager : public engine::Behaviour {
public:
    // Registers the reminder channel and clears whatever is still scheduled.
    void Init();
    // true: schedule the reminders (the game goes away); false: cancel them.
    void SetNotificationsActive(bool trigger);
};
