/*
 * Runs one rewarded-video request at a time as a small state machine driven by Update.
 * OnEventReceived records who asked and starts the wait, Update either shows a video or lets the
 * wait run out, and the service's answer passes through one of the OnVideo handlers to Finish,
 * which frees the adapter for the next request. The flags hasRequestTimeout and videoShown tell
 * the waiting phase from the showing phase. Init has to run first, as it connects both the
 * service's answers and the event bus.
 */
#include "core/AdManager.h"

#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/PersonalAds.h"
#include "core/SoundManager.h"
#include "engine/platform/Log.h"
#include "engine/services/AdService.h"
#include "state/PlayerData.h"

namespace {

using ET = GameEventManager::EventType;

void Send(ET et) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et);
}

void Send(ET et, int value) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et, value);
}

SoundManager* Sound() { return GameManager::instance ? GameManager::instance->GetSoundManager() : nullptr; }

void Mute() {
    if (SoundManager* sm = Sound()) sm->Mute();
}

void Unmute() {
    if (SoundManager* sm = Sound()) sm->Unmute();
}

}  // namespace

AdManager::~AdManager() { Unsubscribe(); }

void AdManager::OnDestroy() { Unsubscribe(); }

// The listener's lambdas hold a bare this, so an empty listener has to replace them before the
// object goes.
void AdManager::Unsubscribe() { engine::AdService::Get().SetListener({}); }

void AdManager::Init() {
    ironsrcAppKey = GameManager::CHINESE_VERSION ? APP_KEY_REGIONAL : APP_KEY_MAIN;
    engine::AdService& service = engine::AdService::Get();
    service.SetMetaData("AdMob_TFCD", "VIDEO");
    const int answer =
        engine::PreferenceStore::Instance().GetInt(PersonalAds::PREFERENCE, PersonalAds::DEFAULT);
    // A stored value other than 0 or 1 counts as no answer: personalAds is left as it was and no
    // do_not_sell value is sent from here.
    if (answer == 0) SetPersonalAds(false);
    if (answer == 1) SetPersonalAds(true);
    engine::AdService::Listener listener;
    listener.closed = [this] { OnVideoClosed(); };
    listener.rewarded = [this](const std::string&) { OnVideoRewarded(); };
    listener.showFailed = [this](const std::string&) { OnVideoShowFailed(); };
    service.SetListener(std::move(listener));
    service.Init(ironsrcAppKey, AD_UNIT);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void AdManager::SetPersonalAds(bool allowed) {
    personalAds = allowed;
    engine::AdService::Get().SetMetaData("do_not_sell", allowed ? "false" : "true");
    engine::Log::Info(allowed ? "personal ads activated" : "personal ads deactiavted");
}

void AdManager::LoadRewardBasedAd() {
    hasRequestTimeout = true;
    requestTimeout = REQUEST_TIMEOUT;
}

void AdManager::OnEventReceived(const GameEventManager::GameEvent& ge) {
    const bool gift = ge.eventType == ET::GAME_EVENT_START_AD_FREE_GIFT;
    if (!gift && ge.eventType != ET::GAME_EVENT_START_AD_PRODUCTION) return;
    const AdGroup group = gift ? AdGroup::FREE_GIFT_AD : AdGroup::PRODUCTION_SPEED_AD;
    const int offer = gift ? ge.eventObject.AsInt() : 0;
    // The refusal carries the new request's own group and offer, because the members still
    // describe the running one.
    if (adInProgress) {
        // Only one video at a time; the asking card gets its button back.
        SendFail(group, offer);
        return;
    }
    adGroup = group;
    shopOffer = offer;
    adInProgress = true;
    hasRequestTimeout = true;
    requestTimeout = REQUEST_TIMEOUT;
    videoShown = false;
    videoSeconds = 0;
}

void AdManager::Update(float dt) {
    // Becomes 1 on the first Update after a request, and HasAdInProgress turns true only then.
    progressTick = adInProgress ? progressTick + 1 : 0;
    if (videoShown) {
        videoSeconds += dt;
        if (videoSeconds >= WATCHDOG_SECONDS) OnVideoShowFailed();
    }
    if (!hasRequestTimeout) return;
    engine::AdService& service = engine::AdService::Get();
    // Availability is tested before the clock, so a video that turns up on the last frame is still
    // shown.
    if (service.IsRewardedVideoAvailable()) {
        hasRequestTimeout = false;
        Mute();
        // Set before the show call: an answer given inside that call clears videoShown through
        // Finish, and setting the flag afterwards would leave the watchdog timing a finished
        // video.
        videoShown = true;
        videoSeconds = 0;
        service.ShowRewardedVideo();
        return;
    }
    requestTimeout -= dt;
    // With a dt of 1 the 5 seconds reach 0 on the fifth update and the request fails on the sixth,
    // at -1. Nothing was muted yet, so there is no Unmute here.
    if (requestTimeout < 0) {
        SendFail(adGroup, shopOffer);
        adInProgress = false;
        hasRequestTimeout = false;
    }
}

void AdManager::OnApplicationPause(bool paused) {
    if (!paused && videoShown) OnVideoShowFailed();
}

void AdManager::SendFail(AdGroup group, int offer) {
    if (group == AdGroup::PRODUCTION_SPEED_AD) {
        Send(ET::GAME_EVENT_FAIL_AD_PRODUCTION);
    } else {
        Send(ET::GAME_EVENT_FAIL_AD_FREE_GIFT, offer);
    }
}

// Leaves adGroup and shopOffer as they are, so a further answer for the same video still goes out
// under its group. The handlers restore the sound before they call this.
void AdManager::Finish() {
    adInProgress = false;
    videoShown = false;
    Send(ET::GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE);
}

void AdManager::OnVideoClosed() {
    Unmute();
    if (adGroup == AdGroup::PRODUCTION_SPEED_AD) {
        Send(ET::GAME_EVENT_CLOSE_AD_PRODUCTION);
    } else {
        Send(ET::GAME_EVENT_CLOSE_AD_FREE_GIFT, shopOffer);
    }
    Finish();
}

// Watched videos are counted per group and in total: with 3 production videos out of 7, one more
// makes 4 and 8. Without a PlayerData the event still goes out and just the records are skipped.
void AdManager::OnVideoRewarded() {
    Unmute();
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    AnalyticsManager* am = gm ? gm->GetAnalyticsManager() : nullptr;
    if (adGroup == AdGroup::PRODUCTION_SPEED_AD) {
        Send(ET::GAME_EVENT_COLLECT_AD_PRODUCTION);
        if (am) am->SendEventAdRewardReceived("production");
        if (pd) {
            ++pd->adsWatchedProduction;
            ++pd->adsWatchedTotal;
            pd->lastAdsTimeProduction = GameManager::Now();
        }
    } else {
        Send(ET::GAME_EVENT_COLLECT_AD_FREE_GIFT, shopOffer);
        if (am) am->SendEventAdRewardReceived("shop");
        if (pd) {
            ++pd->adsWatchedTotal;
            ++pd->adsWatchedGift;
            pd->lastAdsTimeGift = GameManager::Now();
        }
    }
    Finish();
}

void AdManager::OnVideoShowFailed() {
    Unmute();
    SendFail(adGroup, shopOffer);
    Finish();
}
