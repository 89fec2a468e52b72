#pragma once

#include <string>

#include "state/FirebaseUserData.h"

// The cloud backup's sign-in state and user record. No cloud service is reached yet: sign-in
// never completes, so firebaseLogin stays false.
class ServerConfig {
public:
    // --- life cycle ---
    // Reads the stored sign-in status.
    void Init();

    // --- cloud ---
    // Starts the sign-in chain; the argument is not used.
    void LoginForCloudSave(bool silent);
    // Requests the user record; its arrival sets the game manager's firebaseDataReceived.
    void GetFirebaseUserData();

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
