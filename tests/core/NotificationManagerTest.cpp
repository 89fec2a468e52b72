// The local reminders: what the pause and the game's own exit schedule, what the resume cancels,
// the per-kind switches and the production reminder's delay.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "core/NotificationManager.h"
#include "engine/services/ReminderService.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "tests/core/GameTestSupport.h"

namespace {

using engine::ReminderService;
using N = NotificationManager::Notification;

// Clock values are in ticks and the expected delays in seconds; this converts between them.
constexpr int64_t kSecond = PlayerData::TICKS_TO_SECOND;

class NotificationManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The service is shared by the whole process, so reminders left by an earlier test would
        // otherwise be counted here.
        ReminderService::Get().Reset();
    }

    // The world map of a player for whom every reminder's condition holds.
    GameManager* StartWithEverythingDue() {
        GameManager* gm = StartToWorldMap();
        // Passed on as null so that each test can stop with its own assertion.
        if (!gm) return nullptr;
        PlayerData* pd = gm->playerData.get();
        pd->disableNotificationDog = pd->disableNotificationProduction = false;
        pd->shopUnlocked = true;
        pd->freeOfferStart = GameManager::Now() - 600 * kSecond;
        pd->familyDogSelectionAvailable = true;
        pd->familyDogUnlocked = false;
        pd->dogCooldownTime = 300.4f;
        pd->arenaModeUnlocked = true;
        pd->arenaCommanderTime = GameManager::Now() - 3600 * kSecond;
        // The second kitchen has no work, so the first alone sets the production reminder.
        gm->foodProductionManager->totalProductionTime = {900.5f, 0};
        return gm;
    }

    // Seconds from now of each scheduled reminder, by title key's text.
    static std::vector<std::pair<std::string, int64_t>> Scheduled() {
        std::vector<std::pair<std::string, int64_t>> out;
        // Keeps the order of the service, which the pause test compares as well. The division is
        // between integers and drops a part of a second.
        for (const auto& r : ReminderService::Get().Scheduled())
            out.emplace_back(r.title, (r.fireTicks - engine::Clock::NowTicks()) / kSecond);
        return out;
    }
    // Reads the text through the live manager, so a game must have been started before it is
    // called.
    static std::string Title(const char* key) { return LocalizationManager::instance->GetText(key); }
};

TEST_F(NotificationManagerTest, APauseSchedulesEveryKindInOrderAndTheResumeCancelsThem) {
    GameManager* gm = StartWithEverythingDue();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(ReminderService::Get().HasChannel(NotificationManager::CHANNEL_ID));
    EXPECT_TRUE(ReminderService::Get().Scheduled().empty()) << "nothing in the foreground";

    // Pausing is the moment for scheduling: the delays count from here, and nothing may be pending
    // while the game is in front.
    gm->HandlePauseApplication(true);
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {Title("NOTIFICATION_FREE_REWARD"), 21000},
        {Title("NOTIFICATION_FREE_REWARD_LONG"), 86400},
        {Title("NOTIFICATION_FREE_REWARD_SUPER_LONG"), 259200},
        {Title("NOTIFICATION_DOG_READY"), 300},
        {Title("NOTIFICATION_DRONE"), 7200},
        {Title("NOTIFICATION_ARENA"), 82800},
        {Title("NOTIFICATION_PRODUCTION"), 900},
    };
    EXPECT_EQ(Scheduled(), expected);
    const PlayerData* pd = gm->playerData.get();
    // The ids are kept in the player data, which is how the resume finds the reminders it has to
    // cancel.
    for (int id : {pd->notificationIDfree, pd->notificationIDfreeLong, pd->notificationIDfreeSuperLong,
                   pd->notificationIDdog, pd->notificationIDdrone, pd->notificationIDarena,
                   pd->notificationIDproduction})
        EXPECT_EQ(ReminderService::Get().GetStatus(id), ReminderService::Status::SCHEDULED) << id;
    for (const auto& r : ReminderService::Get().Scheduled()) {
        EXPECT_EQ(r.channel, NotificationManager::CHANNEL_ID);
        EXPECT_EQ(r.smallIcon, NotificationManager::SMALL_ICON);
        EXPECT_EQ(r.largeIcon, NotificationManager::LARGE_ICON);
        EXPECT_FALSE(r.text.empty());
    }

    gm->HandlePauseApplication(false);
    EXPECT_TRUE(ReminderService::Get().Scheduled().empty());
    // The list is built anew from the player data, so it holds the values after the resume. 0
    // means that no reminder is scheduled for that kind.
    for (int id : {pd->notificationIDfree, pd->notificationIDfreeLong, pd->notificationIDfreeSuperLong,
                   pd->notificationIDdog, pd->notificationIDdrone, pd->notificationIDarena,
                   pd->notificationIDproduction})
        EXPECT_EQ(id, 0);

    // The game's own exit schedules too; the platform's quit notice does not.
    gm->OnApplicationQuit();
    EXPECT_TRUE(ReminderService::Get().Scheduled().empty());
    gm->CloseApplication();
    EXPECT_EQ(Scheduled().size(), expected.size());
}

TEST_F(NotificationManagerTest, SwitchesAndConditionsLeaveTheirKindsOut) {
    struct Case {
        const char* what;
        std::function<void(PlayerData&)> change;
        // Title keys of the reminders that must be absent. The others must still be there, which
        // the count of 7 less these checks.
        std::vector<const char*> missing;
    };
    // The three gift reminders share one switch and one condition, so they come and go together.
    const std::vector<const char*> free = {"NOTIFICATION_FREE_REWARD", "NOTIFICATION_FREE_REWARD_LONG",
                                           "NOTIFICATION_FREE_REWARD_SUPER_LONG"};
    // Some rows sit at a limit: a gift with 21600 - 21599 = 1 s to wait and a dog with a cooldown
    // of 1 s are too close to be worth a reminder. The row with the general switch drops the seven
    // kinds although their own switches are still on.
    const Case cases[] = {
        {"free gifts off", [](PlayerData& pd) { pd.disableNotificationFree = true; }, free},
        {"shop locked", [](PlayerData& pd) { pd.shopUnlocked = false; }, free},
        {"gift ready in a second",
         [](PlayerData& pd) { pd.freeOfferStart = GameManager::Now() - (21600 - 1) * kSecond; }, free},
        {"dog off", [](PlayerData& pd) { pd.disableNotificationDog = true; }, {"NOTIFICATION_DOG_READY"}},
        {"dog owned", [](PlayerData& pd) { pd.familyDogUnlocked = true; }, {"NOTIFICATION_DOG_READY"}},
        {"dog rested", [](PlayerData& pd) { pd.dogCooldownTime = 1; }, {"NOTIFICATION_DOG_READY"}},
        {"drone off", [](PlayerData& pd) { pd.disableNotificationDrone = true; }, {"NOTIFICATION_DRONE"}},
        {"arena off", [](PlayerData& pd) { pd.disableNotificationArena = true; }, {"NOTIFICATION_ARENA"}},
        {"arena locked", [](PlayerData& pd) { pd.arenaModeUnlocked = false; }, {"NOTIFICATION_ARENA"}},
        {"production off",
         [](PlayerData& pd) { pd.disableNotificationProduction = true; },
         {"NOTIFICATION_PRODUCTION"}},
        {"all off",
         [](PlayerData& pd) { pd.disableNotifications = true; },
         {"NOTIFICATION_FREE_REWARD", "NOTIFICATION_FREE_REWARD_LONG", "NOTIFICATION_FREE_REWARD_SUPER_LONG",
          "NOTIFICATION_DOG_READY", "NOTIFICATION_DRONE", "NOTIFICATION_ARENA", "NOTIFICATION_PRODUCTION"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a new game, since its change to the player data would otherwise carry
        // over. Tearing down first keeps the calls in pairs with the SetUp before the test and the
        // TearDown after it.
        TearDown();
        SetUp();
        GameManager* gm = StartWithEverythingDue();
        ASSERT_NE(gm, nullptr);
        c.change(*gm->playerData);
        // Schedules directly instead of through a pause, so that the conditions are tested on
        // their own.
        gm->notificationManager->SetNotificationsActive(true);
        std::vector<std::string> titles;
        for (const auto& [title, seconds] : Scheduled()) titles.push_back(title);
        EXPECT_EQ(titles.size(), 7 - c.missing.size());
        for (const char* key : c.missing)
            EXPECT_EQ(std::count(titles.begin(), titles.end(), Title(key)), 0) << key;
    }
}

TEST_F(NotificationManagerTest, AKindScheduledTwiceIsScheduledOnce) {
    GameManager* gm = StartWithEverythingDue();
    ASSERT_NE(gm, nullptr);
    NotificationManager* nm = gm->notificationManager.Get();
    nm->FireNotification(N::DOG_READY, 100);
    // The later call replaces the first, so 200 remains and there are not two reminders for one
    // dog.
    nm->FireNotification(N::DOG_READY, 200);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].second, 200);
    nm->FireNotification(N::DOG_READY, 0);
    EXPECT_TRUE(Scheduled().empty()) << "a delay of 0 only cancels";
    // Cancelling also clears the stored id, so it does not go on naming a reminder that is gone.
    EXPECT_EQ(gm->playerData->notificationIDdog, 0);
}

// The second kitchen counts only when it is unlocked and has more than 60 s left; then the shorter
// time wins. A running boost stretches the work that is left once it ends: with 300 s of work, 100
// s of boost and a multiplier of 2, the result is 100 + (300 - 100) * 2 = 500. When the boost
// lasts longer than the work, as with 50 s against 100, the time stays as it is.
TEST(NotificationRules, ProductionReminderTakesTheShorterLineAndTheBoost) {
    struct Case {
        float t0, t1;
        bool unlocked;
        float boost, multiplier, seconds;
    };
    const Case cases[] = {
        {300, 200, true, 0, 1, 200},   // both kitchens busy: the one done first
        {300, 60, true, 0, 1, 300},    // a minute exactly does not count
        {300, 200, false, 0, 1, 300},  // no second kitchen
        {300, 0, false, 100, 2, 500},  // 100 s of double speed left
        {50, 0, false, 100, 2, 50},    // the boost outlasts the work
        {300, 0, false, 100, 1, 300},  // a multiplier of 1 changes nothing
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NotificationManager::ProductionSeconds(c.t0, c.t1, c.unlocked, c.boost, c.multiplier),
                        c.seconds)
            << c.t0 << " " << c.t1 << " " << c.boost;
}

}  // namespace
