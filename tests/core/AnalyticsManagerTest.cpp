// The analytics adapter against the recording stand-in: the event names, the first-start rules
// and their marks, events dropped until the service is ready, and the attribution service
// following the player's consent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "core/AnalyticsManager.h"
#include "engine/services/AnalyticsService.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tests/core/GameTestSupport.h"

namespace {

using engine::AnalyticsService;

// Keeps the order of sending, so comparing whole lists also catches extra, missing and swapped
// events.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsService::Get().Events()) names.push_back(e.name);
    return names;
}

// Runs the adapter against a service that records what it is sent, and compares that record with
// the expected names. Ready() supplies the game's own adapter for tests that need player data and
// level marks; the consent test builds adapters of its own without starting a game.
class AnalyticsManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AnalyticsService::Get().Reset();
    }
    // The world map with an empty event record.
    AnalyticsManager* Ready() {
        GameManager* gm = StartToWorldMap();
        if (!gm) return nullptr;
        // Drops what the startup itself logged. The adapter stays ready afterwards, because
        // readiness is kept in the adapter and not in the record. A failed start returns null
        // above.
        AnalyticsService::Get().Reset();
        return gm->GetAnalyticsManager();
    }
};

TEST_F(AnalyticsManagerTest, EventNamesAreBuiltFromTheirParts) {
    AnalyticsManager* am = Ready();
    ASSERT_NE(am, nullptr);
    ASSERT_TRUE(am->CheckCondition());
    PlayerData* pd = GameManager::instance->playerData.get();
    am->SendMissionFirstStart(0, 4);
    // Same stage again: its started mark is set, so nothing is sent. With the repeated arena
    // below, thirteen calls leave eleven names.
    am->SendMissionFirstStart(0, 4);
    // Indices count from zero and names from one, padded to two digits: 9 and 0 become 10_01. The
    // result event is not padded, so 2 and 7 become 3_8, and its last number is passed on
    // unchanged.
    am->SendMissionFirstStart(9, 0);
    pd->currentLevelArena = 0;
    // For an arena the number comes from currentLevelArena, not from the arguments: 0 becomes 001
    // and 11 becomes 012. The arena last reported is kept in arenaStarted.
    am->SendMissionFirstStart(0, LevelDataManager::ARENA_STAGE);
    pd->currentLevelArena = 11;
    am->SendMissionFirstStart(0, LevelDataManager::ARENA_STAGE);
    am->SendMissionFirstStart(0, LevelDataManager::ARENA_STAGE);
    am->SendMissionFirstResult(2, 7, 3);
    am->SendEventSpendCrystals("weapon_upgrade_03", 40);
    am->SendEventAdRewardReceived("shop");
    am->SendRateMeOffered(2);
    am->SendRateMeConfirmed(2);
    am->SendEventAllowPersonalAds(false);
    am->SendCustomEvent("reset_game");
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"mission_first_start_01_05", "mission_first_start_10_01",
                                        "mission_first_start_arena_001", "mission_first_start_arena_012",
                                        "mission_first_result_3_8_3", "spend_for_weapon_upgrade_03",
                                        "receive_ad_reward_shop", "rate_me_2_offered", "rate_me_2_confirmed",
                                        "personal_ads_denied", "reset_game"}));
    // Index 5 is the crystal spending, sixth in the list above; the amount travels as the event's
    // value and not in its name.
    EXPECT_EQ(AnalyticsService::Get().Events()[5].value, 40);
    EXPECT_TRUE(GameManager::instance->GetLevelProgressManager()->GetLevelStage(0, 4)->started);
    EXPECT_EQ(pd->arenaStarted, 11);
}

TEST_F(AnalyticsManagerTest, AfterAResetOnlyArenaFirstStartsAreSent) {
    AnalyticsManager* am = Ready();
    ASSERT_NE(am, nullptr);
    PlayerData* pd = GameManager::instance->playerData.get();
    // A restart count above zero is what holds the events back here. The marks below are cleared
    // so that they cannot be the reason.
    pd->restarts = 1;
    pd->tutorialBegin = pd->tutorialComplete = false;
    pd->arenaStarted = -1;
    pd->currentLevelArena = 0;
    am->SendTutorialBegin();
    am->SendTutorialComplete();
    am->SendMissionFirstStart(1, 1);
    am->SendMissionFirstStart(1, LevelDataManager::ARENA_STAGE);
    EXPECT_EQ(Names(), std::vector<std::string>{"mission_first_start_arena_001"});

    // The tutorial can now be reported, which shows that the calls held back above did not set its
    // mark. The second call is then stopped by the mark, leaving two names in all.
    pd->restarts = 0;
    am->SendTutorialBegin();
    am->SendTutorialBegin();
    EXPECT_EQ(Names().back(), "tutorial_begin");
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_TRUE(pd->tutorialBegin);
}

TEST_F(AnalyticsManagerTest, EventsBeforeTheServiceIsReadyAreDroppedAndNothingIsMarked) {
    AnalyticsManager* am = Ready();
    ASSERT_NE(am, nullptr);
    // Stands for a service that is not ready yet. The stage must stay unmarked, or the same call
    // further down would be taken for a repeat and its first start lost.
    am->logWithFirebase = false;
    am->SendMissionFirstStart(0, 3);
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(GameManager::instance->GetLevelProgressManager()->GetLevelStage(0, 3)->started);
    am->logWithFirebase = true;
    am->SendMissionFirstStart(0, 3);
    EXPECT_EQ(Names(), std::vector<std::string>{"mission_first_start_01_04"});

    // A failed dependency check leaves the adapter silent, with one error line.
    AnalyticsService::Get().SetDependenciesAvailable(false);
    // Opened before Init so that the error line is caught.
    engine::Log::Capture capture;
    AnalyticsManager other;
    other.Init();
    // The result of the dependency check arrives through the main thread's queue. This test runs
    // no frame here, so the queue is emptied by hand.
    engine::MainThreadQueue::Instance().RunPending();
    EXPECT_FALSE(other.CheckCondition());
    bool error = false;
    for (const auto& line : capture.Lines()) error |= line.level == engine::Log::Level::ERROR;
    EXPECT_TRUE(error);
}

TEST_F(AnalyticsManagerTest, AttributionRunsOnlyWithConsentAndWithoutItsDebugLog) {
    struct Case {
        int answer;  // -1: absent
        bool running;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.answer);
        // Reset comes before the adapter is built, so a run started by the previous pass cannot be
        // mistaken for this one's. A missing answer counts as a refusal.
        AnalyticsService::Get().Reset();
        engine::PreferenceStore::Instance().DeleteKey("personal_ads");
        if (c.answer >= 0) engine::PreferenceStore::Instance().SetInt("personal_ads", c.answer);
        AnalyticsManager am;
        am.Init();
        EXPECT_EQ(AnalyticsService::Get().AttributionRunning(), c.running);
        EXPECT_EQ(am.sdkStarted, c.running);
        EXPECT_FALSE(AnalyticsService::Get().AttributionDebugLog());
    }
    AnalyticsService::Get().Reset();
    AnalyticsManager am;
    am.SetPersonalAds(true);
    // Consent given twice must start the service once, hence the count of one below.
    am.SetPersonalAds(true);
    EXPECT_EQ(AnalyticsService::Get().AttributionStarts(), 1);
    am.SetPersonalAds(false);
    EXPECT_FALSE(AnalyticsService::Get().AttributionRunning());
    am.TrackAppsFlyerReEngage();
    // A size of one also shows that starting and stopping add no attribution event of their own.
    ASSERT_EQ(AnalyticsService::Get().AttributionEvents().size(), 1u);
    EXPECT_EQ(AnalyticsService::Get().AttributionEvents()[0].values.at("af_param_1"), "login_d2");
}

}  // namespace
