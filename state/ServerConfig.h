#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/CloudService.h"
#include "state/FirebaseUserData.h"

class PlayerData;

// The cloud backup's sign-in state and user record, and the calls to the cloud: the sign-in
// chain, the user record, the upload after an autosave and the download of the backup.
//
// The cloud's completions run on its worker thread; each one only hands its results to the main
// thread (engine::MainThreadQueue), where the fields here and the game manager's flags change.
// A completion that arrives after this object is gone is dropped.
class ServerConfig {
public:
    // Sign in through the platform's game-services account; the other provider is not used.
    static constexpr bool USE_GOOGLE_PLAY_SERVICE = true;
    static constexpr bool USE_GOOGLE = false;
    // The user id of internal test builds.
    static constexpr const char* DEBUG_USER_ID = "testuser1";
    // A downloaded backup larger than this is refused; the save files stay far below.
    static constexpr std::size_t MAX_BACKUP_BYTES = 102400;

    ServerConfig();
    ~ServerConfig();
    ServerConfig(const ServerConfig&) = delete;
    ServerConfig& operator=(const ServerConfig&) = delete;

    // --- life cycle ---
    // "local" and the localised "ME" until sign-in, the stored sign-in status, a record of zeros.
    void Init();

    // --- sign-in ---
    // Starts the sign-in chain: the game-services account, then the cloud sign-in with its
    // server code. silent is not used.
    void LoginForCloudSave(bool silent);
    // The cloud sign-in with a server auth code (the chain's second link).
    void LoginWithCredential(const std::string& serverAuthCode);
    // Sets the status to not signed in.
    void LoginFaulty() { authStatus = 0; }
    // Signs the cloud client out; nothing calls it.
    void Logout();
    // The sign-in status s (0 or 1); with store it is also kept in the preference "use_auth".
    void SetAuthStatus(int s, bool store);

    // --- user record ---
    // Reads the user record once; a record arrives as firebaseUserData and firebaseDataReceived.
    void GetFirebaseUserData();
    // Writes firebaseUserData whole to the user's node.
    void CreateFirebaseUserData();
    // Takes stars, restarts and the last autosave time from the player record, then writes it.
    void UpdateFirebaseUserData();
    // Takes a user record read from the cloud: name, sgs and sgd (sgr may be missing, as 0)
    // replace the record; without "name" the record is new. Nothing when the text is not such
    // a record (a wrong type, a record with "name" but no "sgs" or "sgd").
    enum class RecordRead : int { TAKEN = 0, NEW = 1, REFUSED = 2 };
    RecordRead TakeUserRecord(const std::string& json);

    // --- backup upload ---
    // After an autosave was written while the user record is known: uploads the file when
    // IsUploadDue.
    void UploadSavegameIfDue(const PlayerData& pd, bool forcePushSavegame, const std::string& fileName);
    // The upload rule: always when forced; otherwise the player has stars, has played more than
    // 30 s since this start, the backup is more than 24 hours old (now in ticks of the game
    // clock) and the player is not behind it.
    static bool IsUploadDue(const PlayerData& pd, const FirebaseUserData& backup, bool forcePushSavegame,
                            int64_t now);
    // Reads the file back from the data folder and puts its bytes at the user's storage object.
    void UploadSavegame(const std::string& fileName);

    // --- backup download ---
    // Fetches the user's backup (at most MAX_BACKUP_BYTES); the caller has paused the game.
    void DownloadSavegame();
    // The download's result on the main thread: the bytes go to the slot-5 file (a temporary
    // file renamed over it) and the main loop is asked to load it; a failure releases the pause
    // and tells the player. True when the slot waits to be loaded.
    bool OnSavegameDownloaded(const engine::CloudService::Result& result,
                              const std::vector<std::uint8_t>& bytes);

    // --- paths ---
    // "users/<uid>" and "savegames/<uid>/savegame.gd"; the bucket address leads the latter.
    std::string UserNodePath() const { return "users/" + userID; }
    std::string SavegamePath() const { return "savegames/" + userID + "/savegame.gd"; }
    // Settings of the cloud project; the desktop stand-in does not use them.
    static std::string GetDatabaseURL();
    static std::string GetWebClientId();

    // "local" until sign-in; then the cloud user id, only ever taken from the sign-in result.
    std::string userID = "local";
    // The account's display name once signed in.
    std::string userName;
    // The cloud client; set by Init.
    engine::CloudService* auth = nullptr;
    // The user record as last read or written.
    FirebaseUserData firebaseUserData;
    // 0 not signed in, 1 signed in or sign-in requested.
    int authStatus = 0;
    // The cloud sign-in has completed.
    bool firebaseLogin = false;
    // The restore question was shown and not answered by restoring or uploading.
    bool restoreBackupDeclined = false;

private:
    // Runs task on the main thread if the object behind self still exists then. Completions call
    // it from the cloud's worker thread, so it touches nothing of the object itself: the main
    // thread may destroy it meanwhile, and only the main thread looks whether it is still there.
    static void OnMainThread(std::weak_ptr<ServerConfig*> self, std::function<void(ServerConfig&)> task);
    void OnGameServicesSignIn(bool ok, const std::string& serverAuthCode);
    void OnCloudSignIn(const engine::CloudService::Result& result,
                       const std::optional<engine::CloudService::User>& user);

    // Lives as long as this object; completions hold it weakly to know whether it is still there.
    std::shared_ptr<ServerConfig*> self_;
};
