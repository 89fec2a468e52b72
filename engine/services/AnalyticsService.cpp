/*
 * Records analytics and attribution events in memory and logs them. One mutex guards all the
 * fields, and the getters return copies, so a caller can go through a list while other threads add
 * to it. CheckDependencies alone runs a function of the caller's, and does so without the lock.
 */
#include "engine/services/AnalyticsService.h"

#include <thread>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

AnalyticsService& AnalyticsService::Get() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::CheckDependencies(std::function<void(bool, const std::string&)> done) {
    bool available = false;
    {
        // Only the flag is read under the lock. The mutex is not recursive, so holding it through
        // the callback would deadlock as soon as done called LogEvent.
        std::lock_guard lock(mutex_);
        available = dependenciesAvailable_;
    }
    // The answer comes from another thread, as the platform's does; joined before returning so
    // that no thread outlives the call's caller.
    std::thread worker([done = std::move(done), available] {
        if (done) done(available, available ? "Available" : "UnavailableOther");
    });
    // The caller waits here until done has returned, so it must not hold a lock that done needs.
    worker.join();
}

void AnalyticsService::LogEvent(const std::string& name, long long value) {
    std::lock_guard lock(mutex_);
    events_.push_back({name, value});
    // Logged under the lock, so the lines and the stored events keep the same order.
    Log::Info("Analytics event " + name + " = " + std::to_string(value));
}

std::vector<AnalyticsService::Event> AnalyticsService::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void AnalyticsService::SetAttributionDebugLog(bool on) {
    std::lock_guard lock(mutex_);
    attributionDebugLog_ = on;
}

bool AnalyticsService::AttributionDebugLog() const {
    std::lock_guard lock(mutex_);
    return attributionDebugLog_;
}

void AnalyticsService::InitAttribution(const std::string&, const std::string&) {}

void AnalyticsService::StartAttribution() {
    std::lock_guard lock(mutex_);
    attributionRunning_ = true;
    // Counts calls, not changes of state: two starts in a row add 2, and StopAttribution leaves
    // the count alone.
    ++attributionStarts_;
    Log::Info("Attribution started");
}

void AnalyticsService::StopAttribution() {
    std::lock_guard lock(mutex_);
    attributionRunning_ = false;
    Log::Info("Attribution stopped");
}

bool AnalyticsService::AttributionRunning() const {
    std::lock_guard lock(mutex_);
    return attributionRunning_;
}

int AnalyticsService::AttributionStarts() const {
    std::lock_guard lock(mutex_);
    return attributionStarts_;
}

void AnalyticsService::TrackAttributionEvent(const std::string& name,
                                             std::map<std::string, std::string> values) {
    std::lock_guard lock(mutex_);
    Log::Info("Attribution event " + name);
    attributionEvents_.push_back({name, std::move(values)});
}

std::vector<AnalyticsService::AttributionEvent> AnalyticsService::AttributionEvents() const {
    std::lock_guard lock(mutex_);
    return attributionEvents_;
}

void AnalyticsService::SetDependenciesAvailable(bool available) {
    std::lock_guard lock(mutex_);
    dependenciesAvailable_ = available;
}

void AnalyticsService::Reset() {
    // The mutex keeps this class from being assigned a fresh instance, so the fields are put back
    // one by one; the values must match the initialisers in the class.
    std::lock_guard lock(mutex_);
    events_.clear();
    attributionEvents_.clear();
    dependenciesAvailable_ = true;
    attributionDebugLog_ = false;
    attributionRunning_ = false;
    attributionStarts_ = 0;
}

}  // namespace engine
