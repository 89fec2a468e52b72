// The rewarded-video adapter against the desktop ad service: each way a video ends mapped to its
// events and counters, the wait for a video, the watchdog, a second request, the reward booked by
// the game manager with no screen open, and the player's answer on personalised advertising.

#include <gtest/gtest.h>

#include "core/AdManager.h"
#include "core/SoundManager.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "state/FreeOffer.h"
#include "state/PlayerData.h"
#include "tests/core/GameTestSupport.h"

namespace {

using engine::AdService;
using ET = GameEventManager::EventType;

// Drives the adapter through game events and frames alone: a test starts the game, registers the
// recorder, sends a request, lets the video run and then reads the recorded events, the player's
// counters and the adapter's flags. The ad service and the analytics record are singletons that
// outlive a game, so both are reset around it. Some tests call TearDown and SetUp themselves to
// get a new game for each pass of a loop.
class AdManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AdService::Get().Reset();
        engine::AnalyticsService::Get().Reset();
        // The recorder belongs to the fixture, not to the game, so it would carry its events over
        // when a test runs SetUp a second time within its body.
        recorder.events.clear();
    }
    void TearDown() override {
        AdService::Get().Reset();
        GameTest::TearDown();
    }
    // Registers only once the world map is reached, so events sent during startup are not counted.
    // Returns null when the start failed; callers must check before using the adapter.
    GameManager* StartWithRecorder() {
        GameManager* gm = StartToWorldMap();
        if (gm) GameEventManager::instance->Register(&recorder);
        return gm;
    }
    // Sends the event and runs one frame, enough for a video that is available to be showing on
    // return. For gifts, the object is the card's number, which the answering event carries back.
    void Request(ET et, GameEventManager::EventObject o = {}) {
        GameEventManager::instance->SendEvent(et, o);
        Step();
    }
    AdManager* Ads(GameManager* gm) { return gm->GetAdManager(); }
    // Frames, with the ad service's own step as the program makes it, until the video has ended
    // and its events are delivered.
    void PlayToTheEnd() {
        // The predicate has a side effect: it is what moves the service's clock on, one kDt per
        // check. Tests that call only Step() do not advance the video through this helper.
        StepUntil([] {
            AdService::Get().Update(kDt);
            return !AdService::Get().Showing();
        });
        // Showing() turning false only says that the service is done. The adapter's events follow
        // in later frames, so counters and recorder are read after these two.
        Step();
        Step();
    }
    gametest::EventRecorder recorder;
};

TEST_F(AdManagerTest, EachEndOfAVideoSendsItsEventsAndCountsWhatWasWatched) {
    // The outcome and the kind of request pick the row. Only a rewarded end raises a counter, and
    // the total is the sum of the other two: a watched gift gives 1, 1, 0.
    struct Case {
        AdService::Outcome outcome;
        bool gift;
        ET expected;
        int total, gifts, production;
    };
    const Case cases[] = {
        {AdService::Outcome::REWARDED, false, ET::GAME_EVENT_COLLECT_AD_PRODUCTION, 1, 0, 1},
        {AdService::Outcome::REWARDED, true, ET::GAME_EVENT_COLLECT_AD_FREE_GIFT, 1, 1, 0},
        {AdService::Outcome::CLOSED, false, ET::GAME_EVENT_CLOSE_AD_PRODUCTION, 0, 0, 0},
        {AdService::Outcome::CLOSED, true, ET::GAME_EVENT_CLOSE_AD_FREE_GIFT, 0, 0, 0},
        {AdService::Outcome::FAILED, false, ET::GAME_EVENT_FAIL_AD_PRODUCTION, 0, 0, 0},
        {AdService::Outcome::FAILED, true, ET::GAME_EVENT_FAIL_AD_FREE_GIFT, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.outcome)) + (c.gift ? " gift" : " production"));
        // gtest has already run SetUp once, so each pass first takes down the game before it; the
        // last one is left to gtest. Without a new game, the second rewarded row would find a
        // total of 2 instead of 1.
        TearDown();
        SetUp();
        GameManager* gm = StartWithRecorder();
        ASSERT_NE(gm, nullptr);
        // Chosen before the request, because the video is already showing when Request returns.
        AdService::Get().SetOutcome(c.outcome);
        if (c.gift) {
            Request(ET::GAME_EVENT_START_AD_FREE_GIFT, 2);
        } else {
            Request(ET::GAME_EVENT_START_AD_PRODUCTION);
        }
        // Shown in the request's frame, with the sound muted while it plays.
        EXPECT_TRUE(AdService::Get().Showing());
        EXPECT_TRUE(gm->GetSoundManager()->isMuted);
        PlayToTheEnd();
        EXPECT_FALSE(gm->GetSoundManager()->isMuted);
        EXPECT_FALSE(Ads(gm)->adInProgress);
        ASSERT_EQ(recorder.Count(c.expected), 1);
        // The count above is exactly one, so this checks a single event: card 2 was requested and
        // card 2 must be named in the answer.
        for (const auto& e : recorder.events) {
            if (e.eventType == c.expected && c.gift) {
                EXPECT_EQ(e.eventObject.AsInt(), 2);
            }
        }
        // Sent once for a reward, a close and a failure alike, since in each row a video had
        // begun.
        EXPECT_EQ(recorder.Count(ET::GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE), 1);
        EXPECT_EQ(gm->playerData->adsWatchedTotal, c.total);
        EXPECT_EQ(gm->playerData->adsWatchedGift, c.gifts);
        EXPECT_EQ(gm->playerData->adsWatchedProduction, c.production);
        // The time is marked by a watched gift alone; a watched production video leaves it unset,
        // as do closed and failed ones.
        EXPECT_EQ(gm->playerData->lastAdsTimeGift > 0, c.gifts == 1);
        const auto events = engine::AnalyticsService::Get().Events();
        const bool reported = std::any_of(events.begin(), events.end(), [&](const auto& e) {
            return e.name == (c.gift ? "receive_ad_reward_shop" : "receive_ad_reward_production");
        });
        EXPECT_EQ(reported, c.total == 1);
    }
}

TEST_F(AdManagerTest, NoVideoWithinFiveSecondsFailsTheRequestWithoutTheResumeEvent) {
    GameManager* gm = StartWithRecorder();
    ASSERT_NE(gm, nullptr);
    AdService::Get().Reset();  // not started: never has a video
    Request(ET::GAME_EVENT_START_AD_FREE_GIFT, 2);
    // At 60 frames a second this is 240 frames, short of the limit of five seconds; the 120 frames
    // further down bring it to six seconds and past it.
    for (int i = 0; i < 60 * 4; ++i) Step();
    EXPECT_TRUE(Ads(gm)->adInProgress) << "still waiting after four seconds";
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_FAIL_AD_FREE_GIFT), 0);
    for (int i = 0; i < 60 * 2; ++i) Step();
    EXPECT_FALSE(Ads(gm)->adInProgress);
    ASSERT_EQ(recorder.Count(ET::GAME_EVENT_FAIL_AD_FREE_GIFT), 1);
    EXPECT_EQ(recorder.events.back().eventObject.AsInt(), 2);
    // No video ever began, so there is no pause to end. A video that did start sends this event
    // even when it fails.
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE), 0);
}

TEST_F(AdManagerTest, AVideoTheServiceNeverAnswersIsGivenUpAfterTwoMinutesOrAtTheResume) {
    for (const bool resume : {false, true}) {
        SCOPED_TRACE(resume ? "resume notice" : "two minutes");
        TearDown();
        SetUp();
        GameManager* gm = StartWithRecorder();
        ASSERT_NE(gm, nullptr);
        // A delay in seconds far beyond the test's length, so that only the adapter can end the
        // request.
        AdService::Get().SetDelay(1e9);
        Request(ET::GAME_EVENT_START_AD_FREE_GIFT, 1);
        ASSERT_TRUE(AdService::Get().Showing());
        if (resume) {
            Ads(gm)->OnApplicationPause(true);
            EXPECT_TRUE(Ads(gm)->adInProgress) << "the pause alone gives nothing up";
            Ads(gm)->OnApplicationPause(false);
        } else {
            // Brackets the limit: 119 seconds must still be waiting, and two more make 121.
            for (int i = 0; i < 60 * 119; ++i) Step();
            EXPECT_TRUE(Ads(gm)->adInProgress);
            for (int i = 0; i < 60 * 2; ++i) Step();
        }
        // The resume notice is given outside a frame, so one frame is needed before its events can
        // be counted.
        Step();
        EXPECT_FALSE(Ads(gm)->adInProgress);
        EXPECT_FALSE(gm->GetSoundManager()->isMuted);
        EXPECT_EQ(recorder.Count(ET::GAME_EVENT_FAIL_AD_FREE_GIFT), 1);
        EXPECT_EQ(recorder.Count(ET::GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE), 1);
        // The next request is taken again.
        AdService::Get().Reset();
        Request(ET::GAME_EVENT_START_AD_PRODUCTION);
        // The reset service has no video to offer, so the flag here means that the request was
        // accepted and is waiting for one.
        EXPECT_TRUE(Ads(gm)->adInProgress);
    }
}

TEST_F(AdManagerTest, ASecondRequestFailsAtOnceForItsOwnCardAndTheFirstGoesOn) {
    GameManager* gm = StartWithRecorder();
    ASSERT_NE(gm, nullptr);
    Request(ET::GAME_EVENT_START_AD_PRODUCTION);
    Request(ET::GAME_EVENT_START_AD_FREE_GIFT, 1);
    // The refusal is itself an event, sent while the request is being handled; this frame gets it
    // delivered.
    Step();
    ASSERT_EQ(recorder.Count(ET::GAME_EVENT_FAIL_AD_FREE_GIFT), 1);
    EXPECT_EQ(recorder.events.back().eventObject.AsInt(), 1);
    // The refused gift must not overwrite the running request's group, or the first video's reward
    // would be booked as a gift.
    EXPECT_EQ(Ads(gm)->adGroup, AdManager::AdGroup::PRODUCTION_SPEED_AD);
    // No outcome was set, so this relies on a rewarded end being the service's default.
    PlayToTheEnd();
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_COLLECT_AD_PRODUCTION), 1);
}

TEST_F(AdManagerTest, TheRewardIsBookedWithNoScreenOpen) {
    GameManager* gm = StartWithRecorder();
    ASSERT_NE(gm, nullptr);
    PlayerData* pd = gm->playerData.get();
    pd->freeOffers.clear();
    FreeOffer gift;
    // The last argument puts the offer behind a video, as the state check below confirms. The 1 is
    // the number that the gift request must name to find it.
    gift.Create(1, FreeOffer::FreeOfferReward::CRYSTALS, 5, true);
    pd->freeOffers.push_back(gift);
    ASSERT_EQ(pd->freeOffers[0].freeOfferState, FreeOffer::FreeOfferState::AD_BLOCKED);
    const float boost = pd->productionBoostTime;

    Request(ET::GAME_EVENT_START_AD_PRODUCTION);
    PlayToTheEnd();
    EXPECT_GT(pd->productionBoostTime, boost);

    Request(ET::GAME_EVENT_START_AD_FREE_GIFT, 1);
    PlayToTheEnd();
    // The video only unlocks the gift. The checks read the list's element because push_back stored
    // a copy of the local offer.
    EXPECT_EQ(pd->freeOffers[0].freeOfferState, FreeOffer::FreeOfferState::COLLECTABLE);
}

TEST_F(AdManagerTest, AnAbsentAnswerOnPersonalisedAdsTellsTheServiceNotToSell) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    // -1 stands for a missing key, which must give the same result as a stored 0; only 1 allows
    // selling. Reset and DeleteKey keep one pass's answer out of the next.
    for (const int answer : {-1, 0, 1}) {
        SCOPED_TRACE(answer);
        AdService::Get().Reset();
        engine::PreferenceStore::Instance().DeleteKey("personal_ads");
        if (answer >= 0) engine::PreferenceStore::Instance().SetInt("personal_ads", answer);
        Ads(gm)->Init();
        EXPECT_EQ(AdService::Get().MetaData("do_not_sell"), answer == 1 ? "false" : "true");
    }
}

}  // namespace
