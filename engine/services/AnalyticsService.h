#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The analytics and install-attribution services, as a desktop stand-in: they record what they
// are sent and write it to the log, and send nothing anywhere. Any thread.
class AnalyticsService {
public:
    // One analytics event: a name and the standard numeric value.
    struct Event {
        std::string name;
        long long value = 0;
    };
    // One attribution event with its entries.
    struct AttributionEvent {
        std::string name;
        std::map<std::string, std::string> values;
    };

    static AnalyticsService& Get();

    // --- analytics ---
    // Checks the analytics dependencies; the answer (available or not) arrives on a worker thread.
    void CheckDependencies(std::function<void(bool available, const std::string& status)> done);
    void LogEvent(const std::string& name, long long value);
    std::vector<Event> Events() const;

    // --- attribution ---
    void SetAttributionDebugLog(bool on);
    bool AttributionDebugLog() const;
    void InitAttribution(const std::string& devKey, const std::string& appId);
    void StartAttribution();
    void StopAttribution();
    bool AttributionRunning() const;
    // How often the attribution service was started.
    int AttributionStarts() const;
    void TrackAttributionEvent(const std::string& name, std::map<std::string, std::string> values);
    std::vector<AttributionEvent> AttributionEvents() const;

    // Whether the dependency check reports the services available (tests).
    void SetDependenciesAvailable(bool available);
    // Forgets everything (tests).
    void Reset();

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::vector<AttributionEvent> attributionEvents_;
    bool dependenciesAvailable_ = true;
    bool attributionDebugLog_ = false;
    bool attributionRunning_ = false;
    int attributionStarts_ = 0;
};

}  // namespace engine
