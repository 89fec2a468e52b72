#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/Component.h"

// The rewarded-video adapter: production speed-ups and free gifts for watching a video. It takes
// a request from the event bus, waits up to REQUEST_TIMEOUT seconds for the ad service to have a
// video, shows it with the sound muted and turns the service's answers into game events. The
// service's answers arrive on the main thread (the desktop service reports inside its frame step).
class AdManager : public engine::Behaviour, public GameEventReceiver {
public:
    enum class AdGroup : int { FREE_GIFT_AD = 0, PRODUCTION_SPEED_AD = 1 };

    // Seconds a request waits for a video.
    static constexpr float REQUEST_TIMEOUT = 5;
    // Seconds a shown video may stay without an answer before the adapter gives it up.
    static constexpr float WATCHDOG_SECONDS = 120;
    // The service's application keys of the two editions (settings of the build).
    static constexpr const char* APP_KEY_MAIN = "8f3c2a1d5";
    static constexpr const char* APP_KEY_REGIONAL = "b47e09c6a";
    static constexpr const char* AD_UNIT = "REWARDED_VIDEO";

    ~AdManager() override;

    // Chooses the key, takes the player's answer on personalised advertising (an absent answer
    // does not allow it), starts the service, subscribes its answers and registers on the bus.
    void Init();
    // Tells the ad service whether it may use the player's data ("do_not_sell").
    void SetPersonalAds(bool allowed);
    // Starts the wait for a video without touching the rest of the request.
    void LoadRewardBasedAd();
    bool HasAdInProgress() const { return adInProgress && progressTick > 0; }

    // Takes the two requests; a request while one is under way is answered with its fail event.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
    // Counts the request's frames, shows the video once available, times the wait and the video.
    void Update(float dt) override;
    // The resume notice gives up a video the service never answered.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // --- the service's answers ---
    void OnVideoClosed();
    void OnVideoRewarded();
    void OnVideoShowFailed();

    // A request or a video is under way.
    bool adInProgress = false;
    // Frames since the request began.
    int progressTick = 0;
    // Waiting for the service to have a video.
    bool hasRequestTimeout = false;
    // Seconds left to wait.
    float requestTimeout = REQUEST_TIMEOUT;
    AdGroup adGroup = AdGroup::FREE_GIFT_AD;
    // The gift card a gift request is for; returned with every gift result.
    int shopOffer = 0;
    std::string ironsrcAppKey;
    // A video was asked for and has not been answered; seconds since it was shown.
    bool videoShown = false;
    float videoSeconds = 0;
    // Personalised advertising is allowed.
    bool personalAds = false;

private:
    // Sends the fail event of a group (with the card's id for a gift).
    static void SendFail(AdGroup group, int offer);
    // Unmutes, ends the request and lets the production list refresh.
    void Finish();
    void Unsubscribe();
};
