/*
 * Builds event names from game data and passes them to the analytics service through Send, which
 * drops them until logWithFirebase is set. Init sets up attribution first and then asks for the
 * analytics dependencies, whose answer comes back later through the main-thread queue. One-time
 * events keep their marks in the player's records, so they stay tied to the saved game and not to
 * this object. Attribution has its own switch, sdkStarted, which is independent of the analytics
 * flag.
 */
#include "core/AnalyticsManager.h"

#include <cstdio>

#include "combat/playfield/LevelDataManager.h"
#include "core/GameManager.h"
#include "core/PersonalAds.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/services/AnalyticsService.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"

namespace {

PlayerData* Player() { return GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr; }

// Fills with zeros on the left and never shortens: Padded(3, 2) gives "03", Padded(12, 3) gives
// "012" and Padded(100, 2) stays "100".
std::string Padded(int value, int digits) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < digits) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

AnalyticsManager::AnalyticsManager() : self_(std::make_shared<AnalyticsManager*>(this)) {}

AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Init() {
    engine::AnalyticsService& service = engine::AnalyticsService::Get();
    if (USE_APPSFLYER) {
        appsFlyerKey = GameManager::CHINESE_VERSION ? APPSFLYER_KEY_REGIONAL : APPSFLYER_KEY_MAIN;
        androidPackageKey = GameManager::CHINESE_VERSION ? PACKAGE_REGIONAL : PACKAGE_MAIN;
        iosAppID = GameManager::CHINESE_VERSION ? "" : IOS_APP_ID_MAIN;
        // The service's own debug logging would write the player's identifiers to the log.
        service.SetAttributionDebugLog(false);
        // Has to precede SetPersonalAds, which may start attribution at once and needs the key and
        // id in place.
        service.InitAttribution(appsFlyerKey, iosAppID);
        // Attribution starts only with the player's consent.
        SetPersonalAds(PersonalAds::Allowed());
    }
    if (!USE_FIREBASE) {
        logWithFirebase = false;
        return;
    }
    // The answer may come after this object is gone. Destroying self_ expires the weak pointer,
    // and the posted step then returns without touching the manager.
    std::weak_ptr<AnalyticsManager*> self = self_;
    service.CheckDependencies([self](bool available, const std::string& status) {
        // Both values are captured by copy, since status is a reference that need not outlive the
        // callback. The lock is taken inside the posted step, where the flag is written.
        engine::MainThreadQueue::Instance().Post([self, available, status] {
            const std::shared_ptr<AnalyticsManager*> alive = self.lock();
            if (!alive) return;
            if (!available) engine::Log::Error("Could not resolve all analytics dependencies: " + status);
            (*alive)->logWithFirebase = available;
        });
    });
}

// Acts on a change only: repeating the same answer neither starts nor stops the service a second
// time.
void AnalyticsManager::SetPersonalAds(bool allowed) {
    engine::AnalyticsService& service = engine::AnalyticsService::Get();
    if (allowed && !sdkStarted) {
        service.StartAttribution();
        engine::Log::Info("start sdk");
        sdkStarted = true;
    } else if (!allowed && sdkStarted) {
        service.StopAttribution();
        engine::Log::Info("stop sdk");
        sdkStarted = false;
    }
}

void AnalyticsManager::Send(const std::string& name, long long value) {
    if (!CheckCondition()) return;
    engine::AnalyticsService::Get().LogEvent(name, value);
}

void AnalyticsManager::SendCustomEvent(const std::string& item) { Send(item, 1); }

void AnalyticsManager::SendEventSpendCrystals(const std::string& productKey, int price) {
    Send("spend_for_" + productKey, price);
}

void AnalyticsManager::SendEventAdRewardReceived(const std::string& ad) {
    Send("receive_ad_reward_" + ad, 1);
}

void AnalyticsManager::SendEventAllowPersonalAds(bool allowed) {
    Send(allowed ? "personal_ads_permission" : "personal_ads_denied", 1);
}

void AnalyticsManager::SendRateMeOffered(int showed) {
    Send("rate_me_" + std::to_string(showed) + "_offered", 1);
}

void AnalyticsManager::SendRateMeConfirmed(int showed) {
    Send("rate_me_" + std::to_string(showed) + "_confirmed", 1);
}

void AnalyticsManager::SendTutorialBegin() {
    PlayerData* pd = Player();
    // CheckCondition is tested here as well as in Send; otherwise a dropped event would still set
    // the mark and could never be sent later.
    if (!CheckCondition() || !pd || pd->tutorialBegin || pd->restarts != 0) return;
    Send("tutorial_begin", 1);
    pd->tutorialBegin = true;
}

void AnalyticsManager::SendTutorialComplete() {
    PlayerData* pd = Player();
    if (!CheckCondition() || !pd || pd->tutorialComplete || pd->restarts != 0) return;
    Send("tutorial_complete", 1);
    pd->tutorialComplete = true;
}

void AnalyticsManager::SendMissionFirstStart(int area, int stage) {
    PlayerData* pd = Player();
    if (!CheckCondition() || !pd) return;
    if (stage < LevelDataManager::ARENA_STAGE) {
        // GameManager::instance needs no test of its own, because Player() returned a record and
        // does so only when the instance exists.
        LevelProgressManager* lpm = GameManager::instance->GetLevelProgressManager();
        LevelProgressManager::LevelStage* ls = lpm ? lpm->GetLevelStage(area, stage) : nullptr;
        if (!ls || ls->started || pd->restarts != 0) return;
        ls->started = true;
        // Area 2 and stage 4 give the ending "03_05".
        Send("mission_first_start_" + Padded(area + 1, 2) + "_" + Padded(stage + 1, 2), 1);
        return;
    }
    const int arena = pd->currentLevelArena;
    // arenaStarted is a high-water mark: with 3 stored, arena 4 sends "005" and stores 4, while
    // arenas up to 3 send nothing. The area argument and restarts play no part here.
    if (pd->arenaStarted >= arena) return;
    pd->arenaStarted = arena;
    Send("mission_first_start_arena_" + Padded(arena + 1, 3), 1);
}

// Keeps no mark, so the caller decides what counts as first. Numbers are not padded: area 0, stage
// 4 and 3 stars end in "1_5_3".
void AnalyticsManager::SendMissionFirstResult(int area, int stage, int stars) {
    Send("mission_first_result_" + std::to_string(area + 1) + "_" + std::to_string(stage + 1) + "_" +
             std::to_string(stars),
         1);
}

// Goes straight to the attribution service, so it does not depend on logWithFirebase.
void AnalyticsManager::TrackAppsFlyerReEngage() {
    if (!USE_APPSFLYER) return;
    engine::AnalyticsService::Get().TrackAttributionEvent("af_re_engage", {{"af_param_1", "login_d2"}});
}
