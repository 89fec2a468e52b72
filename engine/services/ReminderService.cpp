/*
 * Keeps channel ids and pending reminders in two lists behind one mutex, which each method holds
 * for its whole body. Nothing here acts on a fire time, so a reminder counts as scheduled until a
 * cancel or Reset removes it. Its channel is not checked against the registered ones.
 */
#include "engine/services/ReminderService.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

ReminderService& ReminderService::Get() {
    static ReminderService service;
    return service;
}

void ReminderService::RegisterChannel(const std::string& id, const std::string&, const std::string&, int) {
    std::lock_guard lock(mutex_);
    if (std::find(channels_.begin(), channels_.end(), id) == channels_.end()) channels_.push_back(id);
}

bool ReminderService::HasChannel(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return std::find(channels_.begin(), channels_.end(), id) != channels_.end();
}

int ReminderService::Send(Reminder reminder) {
    std::lock_guard lock(mutex_);
    // Overwrites whatever id the caller set. A cancelled id is not reused: after 1 and 2 are sent
    // and 2 is cancelled, the next is 3.
    reminder.id = nextId_++;
    Log::Info("Reminder " + std::to_string(reminder.id) + " at " + std::to_string(reminder.fireTicks) +
              " : " + reminder.title);
    scheduled_.push_back(std::move(reminder));
    // Read from the stored entry while the lock is still held, since the parameter has been moved
    // from.
    return scheduled_.back().id;
}

ReminderService::Status ReminderService::GetStatus(int id) const {
    std::lock_guard lock(mutex_);
    const bool known =
        std::any_of(scheduled_.begin(), scheduled_.end(), [id](const Reminder& r) { return r.id == id; });
    return known ? Status::SCHEDULED : Status::UNKNOWN;
}

void ReminderService::Cancel(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(scheduled_, [id](const Reminder& r) { return r.id == id; });
}

void ReminderService::CancelAll() {
    std::lock_guard lock(mutex_);
    scheduled_.clear();
}

std::vector<ReminderService::Reminder> ReminderService::Scheduled() const {
    std::lock_guard lock(mutex_);
    return scheduled_;
}

void ReminderService::Reset() {
    std::lock_guard lock(mutex_);
    channels_.clear();
    scheduled_.clear();
    // Ids restart, so one kept from before a reset can match a new reminder.
    nextId_ = 1;
}

}  // namespace engine
