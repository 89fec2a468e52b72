/*
 * Plays an imaginary rewarded video by counting time. ShowRewardedVideo starts it and calls opened
 * and started at once; Update adds up dt and, when the delay has passed, ends it with the
 * callbacks of the chosen outcome. One video runs at a time, since showing_ makes the service
 * unavailable until the end.
 */
#include "engine/services/AdService.h"

#include "engine/platform/Log.h"

namespace engine {

AdService& AdService::Get() {
    static AdService service;
    return service;
}

void AdService::Init(const std::string& appKey, const std::string& adUnit) {
    (void)appKey;
    initialised_ = true;
    Log::Info("Ad service started for " + adUnit);
    // Heard only by a listener set before Init; SetListener does not repeat it.
    if (listener_.availabilityChanged) listener_.availabilityChanged(true);
}

std::string AdService::MetaData(const std::string& key) const {
    const auto it = metaData_.find(key);
    return it == metaData_.end() ? std::string() : it->second;
}

void AdService::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        if (listener_.showFailed) listener_.showFailed("no video available");
        return;
    }
    showing_ = true;
    played_ = 0;
    if (listener_.opened) listener_.opened();
    if (listener_.started) listener_.started();
}

bool AdService::ParseOutcome(const std::string& text, Outcome& outcome) {
    if (text == "rewarded") {
        outcome = Outcome::REWARDED;
    } else if (text == "closed") {
        outcome = Outcome::CLOSED;
    } else if (text == "failed") {
        outcome = Outcome::FAILED;
    } else {
        // An unknown word leaves outcome as it was.
        return false;
    }
    return true;
}

void AdService::Update(double dt) {
    if (!showing_) return;
    played_ += dt;
    if (played_ < delay_) return;
    // Cleared before the callbacks, as ShowRewardedVideo refuses while it is set. With a delay of
    // 2 and dt 0.5 this is reached on the fourth call.
    showing_ = false;
    // A callback may show the next video; the listener is copied so that it stays whole.
    const Listener listener = listener_;
    switch (outcome_) {
        case Outcome::REWARDED:
            if (listener.ended) listener.ended();
            if (listener.rewarded) listener.rewarded("DefaultRewardedVideo");
            break;
        case Outcome::CLOSED:
            if (listener.closed) listener.closed();
            break;
        case Outcome::FAILED:
            if (listener.showFailed) listener.showFailed("the video could not be shown");
            break;
    }
}

// Drops the listener and the metadata as well, without a callback.
void AdService::Reset() { *this = AdService(); }

}  // namespace engine
