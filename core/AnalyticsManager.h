#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

// Sends the game's analytics events (a name and the value 1, or a price) and the attribution
// service's re-engagement event. Analytics events are dropped until the service has reported its
// dependencies available. The attribution service runs only while the player allows personalised
// advertising (an absent answer does not allow it).
class AnalyticsManager : public engine::Behaviour {
public:
    // Both services are used in this build.
    static constexpr bool USE_FIREBASE = true;
    static constexpr bool USE_APPSFLYER = true;
    // The editions' attribution keys and identifiers (settings of the build).
    static constexpr const char* APPSFLYER_KEY_MAIN = "qB7tK2mN9xR4vL8pW3sD6h";
    static constexpr const char* APPSFLYER_KEY_REGIONAL = "Zc5yH1jF8gT3nM6bV9kQ2w";
    static constexpr const char* PACKAGE_MAIN = "example.quorbel.game";
    static constexpr const char* PACKAGE_REGIONAL = "example.quorbel.game.cn";
    static constexpr const char* IOS_APP_ID_MAIN = "1000000001";

    AnalyticsManager();
    ~AnalyticsManager() override;

    // Starts attribution if the player allows it and asks the analytics service whether it is
    // ready; the answer reaches the game through the main-thread queue.
    void Init();
    // Analytics events may be sent.
    bool CheckCondition() const { return logWithFirebase; }
    // Starts or stops the attribution service with the player's answer.
    void SetPersonalAds(bool allowed);

    // --- events ---
    void SendCustomEvent(const std::string& item);
    // "spend_for_" + key with the crystals spent as the value.
    void SendEventSpendCrystals(const std::string& productKey, int price);
    // "receive_ad_reward_" + "production" or "shop".
    void SendEventAdRewardReceived(const std::string& ad);
    // "personal_ads_permission" or "personal_ads_denied".
    void SendEventAllowPersonalAds(bool allowed);
    // "rate_me_<n>_offered" / "rate_me_<n>_confirmed".
    void SendRateMeOffered(int showed);
    void SendRateMeConfirmed(int showed);
    // Once per game and only before the first reset.
    void SendTutorialBegin();
    void SendTutorialComplete();
    // The first start of a stage (area and stage from 0): "mission_first_start_AA_MM", or for the
    // arena "mission_first_start_arena_NNN"; marked in the records once sent.
    void SendMissionFirstStart(int area, int stage);
    // "mission_first_result_<area+1>_<stage+1>_<stars>".
    void SendMissionFirstResult(int area, int stage, int stars);
    // The return on the day after the first start, to the attribution service.
    void TrackAppsFlyerReEngage();

    // The analytics service is ready.
    bool logWithFirebase = false;
    // The attribution service runs.
    bool sdkStarted = false;
    std::string appsFlyerKey;
    std::string androidPackageKey;
    std::string iosAppID;

private:
    void Send(const std::string& name, long long value);
    // Lets a continuation know whether the adapter still exists.
    std::shared_ptr<AnalyticsManager*> self_;
};
