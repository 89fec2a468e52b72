#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// The cloud services of the game's backup, as a desktop stand-in: the game-services sign-in,
// the cloud sign-in, a realtime database of JSON nodes and a file storage. Everything lives in
// the folder "cloud/" of the data folder: "cloud/users/<uid>.json" for a database node
// "users/<uid>", "cloud/savegames/<uid>/savegame.gd" for the storage object of that path.
//
// Every call is asynchronous: its work and its completion run on the service's own worker
// thread, one call after the other, as on a phone. Callers hand the completion's results to the
// main thread themselves.
//
// The signed-in account reaches only its own records: a path is "users/<uid>" or
// "savegames/<uid>/<file>" with the signed-in user's id, which is checked against
// [A-Za-z0-9_-]; anything else fails with PERMISSION_DENIED before the disk is touched.
class CloudService {
public:
    // How a call ended.
    enum class Status : int { OK = 0, FAILED = 1, CANCELLED = 2 };
    struct Result {
        Status status = Status::OK;
        // Why it failed; empty on success.
        std::string error;
        bool Ok() const { return status == Status::OK; }
    };
    // The signed-in account.
    struct User {
        std::string uid;
        std::string displayName;
        std::string email;
    };

    // The one account the stand-in signs in.
    static constexpr const char* TEST_USER_ID = "desktop-player";
    static constexpr const char* TEST_USER_NAME = "Desktop Player";
    static constexpr const char* TEST_USER_EMAIL = "player@quorbel.example";
    // The folder of the stand-in's data, in the data folder.
    static constexpr const char* ROOT = "cloud/";
    static constexpr const char* PERMISSION_DENIED = "permission denied";

    // The process-wide service. It is never destroyed, so that a call that never returns cannot
    // hold up the end of the process in a join.
    static CloudService& Get();

    CloudService();
    ~CloudService();
    CloudService(const CloudService&) = delete;
    CloudService& operator=(const CloudService&) = delete;

    // --- sign-in ---
    // The game-services sign-in of the local player; on success the completion gets a one-time
    // server auth code for the cloud sign-in.
    void AuthenticateLocalUser(std::function<void(bool ok, std::string serverAuthCode)> done);
    // The cloud sign-in with a server auth code from AuthenticateLocalUser; a code that was not
    // issued, or was used already, fails.
    void SignInWithServerAuthCode(std::string code, std::function<void(Result, std::optional<User>)> done);
    // The signed-in account, if any. Any thread.
    std::optional<User> CurrentUser() const;
    void SignOut();

    // --- database ---
    // The JSON text of a node; an absent node reads as OK with nothing.
    void ReadNode(std::string path, std::function<void(Result, std::optional<std::string>)> done);
    // Replaces the whole node with this JSON text.
    void WriteNode(std::string path, std::string json, std::function<void(Result)> done);

    // --- storage ---
    // Replaces the object with these bytes.
    void PutFile(std::string path, std::vector<std::uint8_t> bytes, std::function<void(Result)> done);
    // The object's bytes; a missing object, or one larger than maxBytes, fails.
    void GetFile(std::string path, std::size_t maxBytes,
                 std::function<void(Result, std::vector<std::uint8_t>)> done);

    // --- completion ---
    // Waits until every call made so far has completed; in tests.
    void WaitIdle();
    // The same for at most `limit`: false when a call is still running then (each frame of a run
    // with a fixed frame time, which must go on even if a call never returns).
    bool WaitIdleFor(std::chrono::milliseconds limit);

    // --- for tests ---
    // The next calls of any kind fail (true) or cancel (false) instead of running, this many times.
    void FailNext(int calls, bool failed = true);
    // Forgets the signed-in account and any failures asked for; the stored data stays.
    void ResetSession();
    // A user id the stand-in takes as a path part: 1 to 128 of [A-Za-z0-9_-].
    static bool IsValidUserId(std::string_view uid);

private:
    void Enqueue(std::function<void()> job);
    void Run();
    // The data-folder name of a node or object the signed-in user may reach, or nothing.
    std::optional<std::string> OwnPath(std::string_view path, bool node) const;
    // A failure asked for by FailNext, consumed; nothing when the call may run.
    std::optional<Result> TakeInjectedFailure();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::optional<User> user_;
    std::vector<std::string> issuedCodes_;
    int codeCounter_ = 0;
    int failNext_ = 0;
    bool failNextIsFailure_ = true;
    std::thread worker_;
};

}  // namespace engine
