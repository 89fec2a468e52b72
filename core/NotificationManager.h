#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class PlayerData;
class FoodProductionManager;

// Schedules the local reminders (free gift, dog, production, drone, arena) while the game is in
// the background or closed, and cancels them all when it returns, so that a reminder only ever
// fires while the game is not in use. Talks to the platform's local notifications
// (engine::ReminderService); main thread only.
class NotificationManager : public engine::Behaviour {
public:
    enum class Notification : int {
        NONE = 0,
        FREE_REWARD = 1,
        FREE_REWARD_LONG = 2,
        FREE_REWARD_SUPER_LONG = 3,
        DOG_READY = 4,
        PRODUCTION_READY = 5,
        DRONE_READY = 6,
        ARENA_COMMANDER = 7
    };

    // The channel every reminder is sent on, and the icons it shows.
    static constexpr const char* CHANNEL_ID = "quorbel_id";
    static constexpr const char* CHANNEL_NAME = "Quorbel";
    static constexpr const char* CHANNEL_DESCRIPTION = "Benachrichtigungen";
    static constexpr int CHANNEL_IMPORTANCE = 4;
    static constexpr const char* SMALL_ICON = "icon_android_small";
    static constexpr const char* LARGE_ICON = "icon_android_big";
    // Seconds after which the longer free-gift reminders fire.
    static constexpr int FREE_REWARD_LONG_SECONDS = 86400;
    static constexpr int FREE_REWARD_SUPER_LONG_SECONDS = 259200;

    // --- life cycle ---
    // Registers the channel, then cancels whatever an earlier run left scheduled.
    void Init();

    // --- reminders ---
    // false: cancels every reminder and zeroes the ids. true: schedules each kind whose switch is
    // on and whose condition holds: free gifts, dog, drone, arena, production.
    void SetNotificationsActive(bool trigger);
    // Schedules one reminder of kind n, seconds from now, replacing an earlier one of its kind;
    // nothing when reminders are off or seconds is not above 0 (the earlier one still goes).
    void FireNotification(Notification n, int seconds);
    // Cancels the kind's scheduled reminder, if the platform still has it.
    void CancelNotification(Notification n);
    // Turns a kind's switch on (active) or off; the free gift's covers its two longer reminders.
    void SetNotification(Notification n, bool active);

    // The production reminder's delay: the shorter line when the second kitchen is owned and busy
    // for more than a minute, else the first; with a boost of B seconds left at multiplier m the
    // boosted time p becomes p m - min(B, p)(m - 1). Seconds, before rounding.
    static float ProductionSeconds(float t0, float t1, bool productionUnlocked, float boostTime,
                                   float boostMultiplier);

private:
    // The player-record field that keeps kind n's id, or null for NONE.
    static int* IdField(PlayerData& pd, Notification n);
};
