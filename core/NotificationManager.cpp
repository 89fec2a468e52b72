/*
 * Plans the local reminders from the player's saved state and keeps them cancellable.
 * SetNotificationsActive(true) works out a delay in seconds for each kind from the player record
 * and the production manager, and FireNotification turns it into an absolute tick time and sends
 * it. The id that comes back is stored in the player record, where CancelNotification later looks
 * it up through IdField. Without a game manager or player record nothing is scheduled, though
 * cancelling everything still reaches the platform.
 */
#include "core/NotificationManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/services/ReminderService.h"
#include "state/DroneUpgradeData.h"
#include "state/FoodProductionManager.h"
#include "state/FreeOffer.h"
#include "state/PlayerData.h"

namespace {

using Notification = NotificationManager::Notification;

// Holds localisation keys, not the shown wording. Both pointers refer to string literals, so
// nothing has to be freed.
struct Texts {
    const char* title;
    const char* text;
};

Texts TextsOf(Notification n) {
    switch (n) {
        case Notification::FREE_REWARD:
            return {"NOTIFICATION_FREE_REWARD", "NOTIFICATION_FREE_REWARD_DESC"};
        case Notification::FREE_REWARD_LONG:
            return {"NOTIFICATION_FREE_REWARD_LONG", "NOTIFICATION_FREE_REWARD_LONG_DESC"};
        case Notification::FREE_REWARD_SUPER_LONG:
            return {"NOTIFICATION_FREE_REWARD_SUPER_LONG", "NOTIFICATION_FREE_REWARD_SUPER_LONG_DESC"};
        case Notification::DOG_READY:
            return {"NOTIFICATION_DOG_READY", "NOTIFICATION_DOG_READY_DESC"};
        case Notification::PRODUCTION_READY:
            return {"NOTIFICATION_PRODUCTION", "NOTIFICATION_PRODUCTION_DESC"};
        case Notification::DRONE_READY:
            return {"NOTIFICATION_DRONE", "NOTIFICATION_DRONE_DESC"};
        case Notification::ARENA_COMMANDER:
            return {"NOTIFICATION_ARENA", "NOTIFICATION_ARENA_DESC"};
        case Notification::NONE:
            break;
    }
    return {"", ""};
}

std::string Text(const char* key) {
    // The key must not be null, since its first character is read. Before the localisation manager
    // exists the result is an empty string rather than a failed lookup.
    if (!*key || !LocalizationManager::instance) return {};
    return LocalizationManager::instance->GetText(key);
}

// Whole seconds since a time stamp of GameManager::Now(), truncated.
int64_t SecondsSince(int64_t ticks) { return (GameManager::Now() - ticks) / PlayerData::TICKS_TO_SECOND; }

}  // namespace

void NotificationManager::Init() {
    engine::ReminderService::Get().RegisterChannel(CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION,
                                                   CHANNEL_IMPORTANCE);
    // This also zeroes the ids, but just when a player record is already loaded at this point.
    SetNotificationsActive(false);
}

// The pointer leads into pd itself, so writing through it changes the record, and it is valid no
// longer than pd.
int* NotificationManager::IdField(PlayerData& pd, Notification n) {
    switch (n) {
        case Notification::FREE_REWARD:
            return &pd.notificationIDfree;
        case Notification::FREE_REWARD_LONG:
            return &pd.notificationIDfreeLong;
        case Notification::FREE_REWARD_SUPER_LONG:
            return &pd.notificationIDfreeSuperLong;
        case Notification::DOG_READY:
            return &pd.notificationIDdog;
        case Notification::PRODUCTION_READY:
            return &pd.notificationIDproduction;
        case Notification::DRONE_READY:
            return &pd.notificationIDdrone;
        case Notification::ARENA_COMMANDER:
            return &pd.notificationIDarena;
        case Notification::NONE:
            return nullptr;
    }
    return nullptr;
}

void NotificationManager::SetNotificationsActive(bool trigger) {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    if (!trigger) {
        engine::ReminderService::Get().CancelAll();
        // IdField's result is used without a null test, which holds because the values 1 to 7 each
        // have a field. A new kind needs both its case there and a higher bound here.
        if (pd)
            for (int k = 1; k <= 7; ++k) *IdField(*pd, static_cast<Notification>(k)) = 0;
        engine::Log::Info("Cancel all notifications");
        return;
    }
    if (!pd) return;

    if (!pd->disableNotificationFree) {
        const int64_t r = FreeOffer::FREE_OFFER_DURATION - SecondsSince(pd->freeOfferStart);
        // All three gift reminders depend on the offer still counting down. The two longer ones
        // run from now, not from the moment the offer becomes ready.
        if (r > 1 && pd->shopUnlocked) {
            FireNotification(Notification::FREE_REWARD, static_cast<int>(r));
            FireNotification(Notification::FREE_REWARD_LONG, FREE_REWARD_LONG_SECONDS);
            FireNotification(Notification::FREE_REWARD_SUPER_LONG, FREE_REWARD_SUPER_LONG_SECONDS);
        }
    }
    if (!pd->disableNotificationDog) {
        // Rounds to the nearest second before the test, so 1.4 becomes 1 and schedules nothing,
        // while 1.6 becomes 2 and does.
        const int d = static_cast<int>(std::nearbyint(pd->dogCooldownTime));
        if (d > 1 && !pd->familyDogUnlocked && pd->familyDogSelectionAvailable)
            FireNotification(Notification::DOG_READY, d);
    }
    if (!pd->disableNotificationDrone) {
        // The attribute counts minutes: a value of 5 gives a reminder 300 seconds from now, with
        // no elapsed time subtracted.
        const int s = pd->droneUpgradeData.GetValue(DroneUpgradeData::Attributes::POWER, 0) * 60;
        if (s > 0) FireNotification(Notification::DRONE_READY, s);
    }
    if (!pd->disableNotificationArena) {
        const int64_t a = static_cast<int64_t>(GameManager::ARENA_COMMANDER_COOLDOWN) -
                          SecondsSince(pd->arenaCommanderTime);
        if (a > 1 && pd->arenaModeUnlocked)
            FireNotification(Notification::ARENA_COMMANDER, static_cast<int>(a));
    }
    if (!pd->disableNotificationProduction && gm->foodProductionManager) {
        const float p =
            ProductionSeconds(gm->foodProductionManager->GetTotalProductionTime(0),
                              gm->foodProductionManager->GetTotalProductionTime(1), pd->productionUnlocked,
                              pd->productionBoostTime, pd->productionBoostMultiplier);
        // A wait of a minute or less gets no reminder, a higher bar than the one second used for
        // the gift, dog and arena.
        if (p > 60) FireNotification(Notification::PRODUCTION_READY, static_cast<int>(std::nearbyint(p)));
    }
}

float NotificationManager::ProductionSeconds(float t0, float t1, bool productionUnlocked, float boostTime,
                                             float boostMultiplier) {
    // With t0 = 900 and t1 = 300 the result is 300; with t1 = 40 it stays 900, as an idle or
    // nearly finished second line must not pull the reminder forward.
    float p = productionUnlocked && t1 > 60 ? std::min(t0, t1) : t0;
    if (boostTime > 0) {
        const float m = boostMultiplier;
        // For p = 600, m = 2 and 100 seconds of boost: 1200 - 100 = 1100. If the boost outlasts
        // the work, say 1000 seconds, the result is 1200 - 600 = 600, the boosted time itself. A
        // multiplier of 1 or less just scales p.
        p = m > 1 ? p * m - std::min(boostTime, p) * (m - 1) : p * m;
    }
    return p;
}

void NotificationManager::FireNotification(Notification n, int seconds) {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    if (!pd || pd->disableNotifications) return;
    // Widening seconds first keeps the product in 64 bits.
    const int64_t fireTicks =
        engine::Clock::NowTicks() + static_cast<int64_t>(seconds) * PlayerData::TICKS_TO_SECOND;
    const Texts keys = TextsOf(n);
    // Must come before the test on seconds, so that a delay of 0 still removes the earlier
    // reminder, and before Send, whose new id overwrites the old one.
    CancelNotification(n);
    if (seconds <= 0) return;
    engine::ReminderService::Reminder reminder;
    reminder.channel = CHANNEL_ID;
    reminder.title = Text(keys.title);
    reminder.text = Text(keys.text);
    reminder.smallIcon = SMALL_ICON;
    reminder.largeIcon = LARGE_ICON;
    reminder.fireTicks = fireTicks;
    const int id = engine::ReminderService::Get().Send(std::move(reminder));
    if (int* field = IdField(*pd, n)) *field = id;
}

void NotificationManager::CancelNotification(Notification n) {
    engine::Log::Info("Cancel notification " + std::to_string(static_cast<int>(n)));
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    int* field = pd ? IdField(*pd, n) : nullptr;
    if (!field || *field == 0) return;
    engine::ReminderService& service = engine::ReminderService::Get();
    const engine::ReminderService::Status status = service.GetStatus(*field);
    // In any other state the stored id is left as it is, and the next successful send of this kind
    // replaces it.
    if (status != engine::ReminderService::Status::SCHEDULED &&
        status != engine::ReminderService::Status::DELIVERED)
        return;
    service.Cancel(*field);
    *field = 0;
}

// Changes just the stored flag, which is inverted: active = true clears the disable field. Nothing
// is scheduled or cancelled until the next call that does so.
void NotificationManager::SetNotification(Notification n, bool active) {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    if (!pd) return;
    switch (n) {
        case Notification::FREE_REWARD:
            pd->disableNotificationFree = !active;
            break;
        case Notification::DOG_READY:
            pd->disableNotificationDog = !active;
            break;
        case Notification::PRODUCTION_READY:
            pd->disableNotificationProduction = !active;
            break;
        case Notification::DRONE_READY:
            pd->disableNotificationDrone = !active;
            break;
        case Notification::ARENA_COMMANDER:
            pd->disableNotificationArena = !active;
            break;
        case Notification::NONE:
        case Notification::FREE_REWARD_LONG:
        case Notification::FREE_REWARD_SUPER_LONG:
            break;
    }
}
