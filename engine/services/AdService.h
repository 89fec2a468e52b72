#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// The rewarded-video ad service, as a desktop stand-in: a video is always available once the
// service is initialised; a shown video "plays" for a short delay of game time and then ends as
// the chosen outcome says (rewarded by default). Nothing is drawn or heard. Main thread: the
// callbacks run inside Update, which the application calls once per frame.
class AdService {
public:
    // How a shown video ends.
    enum class Outcome : int { REWARDED = 0, CLOSED = 1, FAILED = 2 };
    // Seconds a shown video plays before it reports.
    static constexpr double DEFAULT_DELAY = 2.0;

    // The service's answers. Each may be left empty.
    struct Listener {
        std::function<void()> opened;
        std::function<void()> started;
        std::function<void()> ended;
        std::function<void()> closed;
        std::function<void(bool available)> availabilityChanged;
        std::function<void(const std::string& placement)> rewarded;
        std::function<void(const std::string& error)> showFailed;
    };

    static AdService& Get();

    // Starts the service with the application key and the ad unit.
    void Init(const std::string& appKey, const std::string& adUnit);
    bool Initialised() const { return initialised_; }
    void SetMetaData(const std::string& key, const std::string& value) { metaData_[key] = value; }
    // A metadata value; empty when it was never set.
    std::string MetaData(const std::string& key) const;
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    bool IsRewardedVideoAvailable() const { return initialised_ && !showing_; }
    // Plays a video; without one available it reports showFailed at once.
    void ShowRewardedVideo();
    bool Showing() const { return showing_; }

    // The outcome of the next videos and how long they play (a setting of the desktop run).
    void SetOutcome(Outcome outcome) { outcome_ = outcome; }
    Outcome GetOutcome() const { return outcome_; }
    void SetDelay(double seconds) { delay_ = seconds; }
    // Parses "rewarded", "closed" or "failed".
    static bool ParseOutcome(const std::string& text, Outcome& outcome);

    // Advances a playing video by dt seconds and reports its end.
    void Update(double dt);
    // Back to a fresh, uninitialised service (tests).
    void Reset();

private:
    Listener listener_;
    std::map<std::string, std::string> metaData_;
    Outcome outcome_ = Outcome::REWARDED;
    double delay_ = DEFAULT_DELAY;
    double played_ = 0;
    bool initialised_ = false;
    bool showing_ = false;
};

}  // namespace engine
