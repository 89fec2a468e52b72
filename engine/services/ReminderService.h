#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The platform's local notifications, as a desktop stand-in: it keeps what is scheduled, with the
// fire time, and writes each schedule and cancel to the log; nothing is ever shown. Main thread.
class ReminderService {
public:
    // What the platform reports about a notification id.
    enum class Status : int { UNKNOWN = 0, SCHEDULED = 1, DELIVERED = 2 };
    struct Reminder {
        int id = 0;
        std::string channel;
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        // Local wall-clock ticks at which it fires.
        int64_t fireTicks = 0;
    };

    static ReminderService& Get();

    // Registers a channel; registering it again changes nothing.
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                         int importance);
    bool HasChannel(const std::string& id) const;
    // Schedules a reminder and returns its id (counting up from 1).
    int Send(Reminder reminder);
    Status GetStatus(int id) const;
    void Cancel(int id);
    void CancelAll();
    // What is scheduled now, in the order it was sent.
    std::vector<Reminder> Scheduled() const;
    // Forgets everything, channels included (tests).
    void Reset();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> channels_;
    std::vector<Reminder> scheduled_;
    int nextId_ = 1;
};

}  // namespace engine
