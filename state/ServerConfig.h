#pragma once

#include <cstdint>
#include <string>

#include "state/FirebaseUserData.h"

class PlayerData;

// The cloud backup's sign-in state and user record. No cloud service is reached yet: sign-in
// never completes, so firebaseLogin stays false.
class ServerConfig {
public:
    // --- life cycle ---
    // Does nothing: no sign-in status is stored.
    void Init();

    // --- cloud ---
    // Does nothing: sign-in never starts, so firebaseLogin stays false. silent is not used.
    void LoginForCloudSave(bool silent);
    // Does nothing: no user record is requested, so none arrives.
    void GetFirebaseUserData();
    // The sign-in status s (0 or 1); with store it is also kept in the preference "use_auth".
    void SetAuthStatus(int s, bool store);

    // --- backup upload ---
    // After an autosave was written while the user record is known: uploads the file when
    // IsUploadDue. There is no cloud storage on this machine, so nothing is sent.
    void UploadSavegameIfDue(const PlayerData& pd, bool forcePushSavegame, const std::string& fileName);
    // The upload rule: always when forced; otherwise the player has stars, has played more than
    // 30 s since this start, the backup is more than 24 hours old (now in ticks of the game
    // clock) and the player is not behind it.
    static bool IsUploadDue(const PlayerData& pd, const FirebaseUserData& backup, bool forcePushSavegame,
                            int64_t now);
    // Does nothing: there is no cloud storage to put the file in.
    void UploadSavegame(const std::string& fileName) {}

    // "local" until sign-in; then the cloud user id.
    std::string userID = "local";
    // The account's display name once signed in.
    std::string userName;
    // The user record as last read or written.
    FirebaseUserData firebaseUserData;
    // 0 not signed in, 1 signed in or sign-in requested.
    int authStatus = 0;
    // The cloud sign-in has completed.
    bool firebaseLogin = false;
    // The restore question was shown and not answered by restoring or uploading.
    bool restoreBackupDeclined = false;
};
