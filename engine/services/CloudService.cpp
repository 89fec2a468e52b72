/*
 * Plays a cloud backend with sign-in, a small database and file storage on the local data folder.
 * Each request becomes a job in one queue; a single worker thread runs the jobs in order and calls
 * done from that thread with the mutex free. A job first asks TakeInjectedFailure, then does its
 * work; database and storage jobs map their path through OwnPath, which needs a signed-in user. So
 * a normal run goes AuthenticateLocalUser, SignInWithServerAuthCode, then reads and writes. An
 * untouched Result stands for success.
 */
#include "engine/services/CloudService.h"

#include <algorithm>
#include <utility>

#include "engine/platform/DataFolder.h"

namespace engine {

CloudService& CloudService::Get() {
    // Not deleted here, so the end of the program does not run the destructor and wait for the
    // queue.
    static CloudService* const service = new CloudService();
    return *service;
}

CloudService::CloudService() = default;

CloudService::~CloudService() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock; otherwise the worker could test the condition, miss the notify and
        // sleep on.
        stop_ = true;
    }
    wake_.notify_all();
    // The mutex is free by now, as the worker needs it to finish. Jobs still queued are run first:
    // Run leaves only on an empty queue.
    if (worker_.joinable()) worker_.join();
}

bool CloudService::IsValidUserId(std::string_view uid) {
    if (uid.empty() || uid.size() > 128) return false;
    // Letters, digits, '_' and '-' only, so an id put into a path by OwnPath can add neither a
    // slash nor a dot.
    return std::all_of(uid.begin(), uid.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

void CloudService::Enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // The thread starts with the first job and waits in Run for the mutex until this method lets
    // go.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    wake_.notify_one();
}

void CloudService::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set in the same locked stretch as the pop; else WaitIdle could see an empty queue while
        // the last job is still running.
        busy_ = true;
        // Jobs lock the mutex themselves, and their callbacks may enqueue more work.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

// Also covers jobs that callbacks add meanwhile. Must not be called from a callback: busy_ is true
// there, so the worker would wait for itself.
void CloudService::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool CloudService::WaitIdleFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return jobs_.empty() && !busy_; });
}

void CloudService::FailNext(int calls, bool failed) {
    std::lock_guard lock(mutex_);
    // Replaces what was left rather than adding to it; a negative count means 0. Calls are counted
    // when they run, so after FailNext(2, true) the next two jobs to start report FAILED, even if
    // they were queued earlier.
    failNext_ = std::max(calls, 0);
    failNextIsFailure_ = failed;
}

void CloudService::ResetSession() {
    // Lets queued sign-ins finish first; one running later would set user_ again. The code counter
    // goes on, so a code from before the reset is not issued anew.
    WaitIdle();
    std::lock_guard lock(mutex_);
    user_.reset();
    issuedCodes_.clear();
    failNext_ = 0;
}

std::optional<CloudService::Result> CloudService::TakeInjectedFailure() {
    std::lock_guard lock(mutex_);
    if (failNext_ <= 0) return std::nullopt;
    --failNext_;
    if (failNextIsFailure_) return Result{Status::FAILED, "the service is not reachable"};
    return Result{Status::CANCELLED, "the call was cancelled"};
}

std::optional<CloudService::User> CloudService::CurrentUser() const {
    std::lock_guard lock(mutex_);
    return user_;
}

void CloudService::SignOut() {
    std::lock_guard lock(mutex_);
    // Acts at once, ahead of queued jobs: those reaching OwnPath afterwards are refused.
    user_.reset();
}

// --- sign-in ---

void CloudService::AuthenticateLocalUser(std::function<void(bool, std::string)> done) {
    Enqueue([this, done = std::move(done)] {
        if (TakeInjectedFailure()) {
            done(false, {});
            return;
        }
        std::string code;
        {
            std::lock_guard lock(mutex_);
            code = "code-" + std::to_string(++codeCounter_);
            issuedCodes_.push_back(code);
        }
        done(true, std::move(code));
    });
}

void CloudService::SignInWithServerAuthCode(std::string code,
                                            std::function<void(Result, std::optional<User>)> done) {
    Enqueue([this, code = std::move(code), done = std::move(done)] {
        if (std::optional<Result> failure = TakeInjectedFailure()) {
            done(*failure, std::nullopt);
            return;
        }
        std::optional<User> user;
        {
            std::lock_guard lock(mutex_);
            auto it = std::find(issuedCodes_.begin(), issuedCodes_.end(), code);
            if (it != issuedCodes_.end()) {
                // A code signs in once.
                issuedCodes_.erase(it);
                user_ = User{TEST_USER_ID, TEST_USER_NAME, TEST_USER_EMAIL};
                user = user_;
            }
        }
        if (!user) {
            done({Status::FAILED, "the sign-in code is not valid"}, std::nullopt);
            return;
        }
        done({}, user);
    });
}

// --- paths ---

std::optional<std::string> CloudService::OwnPath(std::string_view path, bool node) const {
    // Judged when the job runs, against the user signed in then. CurrentUser locks, so the caller
    // must not hold the mutex.
    std::optional<User> user = CurrentUser();
    if (!user || !IsValidUserId(user->uid)) return std::nullopt;
    if (node) {
        if (path != "users/" + user->uid) return std::nullopt;
        return std::string(ROOT) + "users/" + user->uid + ".json";
    }
    // The closing slash matters: for user "u1" it keeps out "savegames/u10/a". "savegames/u1/a"
    // passes and becomes ROOT plus that path, while "savegames/u1/a/b" is refused below.
    const std::string prefix = "savegames/" + user->uid + "/";
    if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view file = path.substr(prefix.size());
    // One plain file name below the user's folder.
    if (file.empty() || file == "." || file == ".." || file.find('/') != std::string_view::npos ||
        file.find('\\') != std::string_view::npos || file.find('\0') != std::string_view::npos)
        return std::nullopt;
    return std::string(ROOT) + std::string(path);
}

// --- database ---

void CloudService::ReadNode(std::string path, std::function<void(Result, std::optional<std::string>)> done) {
    Enqueue([this, path = std::move(path), done = std::move(done)] {
        if (std::optional<Result> failure = TakeInjectedFailure()) {
            done(*failure, std::nullopt);
            return;
        }
        const std::optional<std::string> file = OwnPath(path, true);
        if (!file) {
            done({Status::FAILED, PERMISSION_DENIED}, std::nullopt);
            return;
        }
        if (!DataFolder::Exists(*file)) {
            // A node that does not exist is a success without text, so the caller must look at the
            // Result to tell it from a failure.
            done({}, std::nullopt);
            return;
        }
        std::optional<std::string> text = DataFolder::ReadText(*file);
        if (!text) {
            done({Status::FAILED, "the node cannot be read"}, std::nullopt);
            return;
        }
        done({}, std::move(text));
    });
}

void CloudService::WriteNode(std::string path, std::string json, std::function<void(Result)> done) {
    Enqueue([this, path = std::move(path), json = std::move(json), done = std::move(done)] {
        if (std::optional<Result> failure = TakeInjectedFailure()) {
            if (done) done(*failure);
            return;
        }
        const std::optional<std::string> file = OwnPath(path, true);
        Result result;
        if (!file) {
            result = {Status::FAILED, PERMISSION_DENIED};
        } else if (!DataFolder::WriteText(*file, json)) {
            result = {Status::FAILED, "the node cannot be written"};
        }
        // Here done may be empty, unlike in the reading calls.
        if (done) done(result);
    });
}

// --- storage ---

void CloudService::PutFile(std::string path, std::vector<std::uint8_t> bytes,
                           std::function<void(Result)> done) {
    Enqueue([this, path = std::move(path), bytes = std::move(bytes), done = std::move(done)] {
        if (std::optional<Result> failure = TakeInjectedFailure()) {
            if (done) done(*failure);
            return;
        }
        const std::optional<std::string> file = OwnPath(path, false);
        Result result;
        if (!file) {
            result = {Status::FAILED, PERMISSION_DENIED};
        } else if (!DataFolder::WriteBytes(*file, bytes)) {
            result = {Status::FAILED, "the object cannot be written"};
        }
        if (done) done(result);
    });
}

void CloudService::GetFile(std::string path, std::size_t maxBytes,
                           std::function<void(Result, std::vector<std::uint8_t>)> done) {
    Enqueue([this, path = std::move(path), maxBytes, done = std::move(done)] {
        if (std::optional<Result> failure = TakeInjectedFailure()) {
            done(*failure, {});
            return;
        }
        const std::optional<std::string> file = OwnPath(path, false);
        if (!file) {
            done({Status::FAILED, PERMISSION_DENIED}, {});
            return;
        }
        std::string bytes, why;
        if (!DataFolder::Exists(*file) ||
            !ReadRegularFile(DataFolder::FullPath(*file), bytes, why, maxBytes)) {
            // Exists is asked again just to pick the message. Unlike a missing node, a missing
            // object is a failure.
            done({Status::FAILED,
                  DataFolder::Exists(*file)
                      ? "the object is larger than " + std::to_string(maxBytes) + " bytes or unreadable"
                      : "the object does not exist"},
                 {});
            return;
        }
        // char may be signed; the conversion keeps the bits, so -1 becomes 255.
        done({}, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    });
}

}  // namespace engine
