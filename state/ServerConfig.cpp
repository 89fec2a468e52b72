/*
 * Connects the game to its cloud backup: it signs the player in, keeps a small record describing
 * the backup, and moves the save file up and down. Sign-in passes from LoginForCloudSave through
 * OnGameServicesSignIn and LoginWithCredential to OnCloudSignIn, each link started by the success
 * of the one before. Init has to run first, because it supplies the client pointer that the cloud
 * calls test. The user id from sign-in then forms the paths of the record and the backup. A
 * finished upload rewrites the record, and its counters and time decide when the next upload is
 * due.
 */
#include "state/ServerConfig.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PreferenceStore.h"
#include "state/PlayerData.h"
#include "state/SaveGame.h"

using engine::CloudService;

// The shared cell holds only this object's address and does not own the object. When self_ is
// destroyed with the object, the weak handles held by completions can no longer be locked.
ServerConfig::ServerConfig() : self_(std::make_shared<ServerConfig*>(this)) {}

ServerConfig::~ServerConfig() = default;

void ServerConfig::OnMainThread(std::weak_ptr<ServerConfig*> self, std::function<void(ServerConfig&)> task) {
    engine::MainThreadQueue::Instance().Post([self, task = std::move(task)] {
        // The lock is taken inside the posted task, not before posting, because the object may be
        // destroyed while the task waits in the queue. The cell holds a pointer, hence the two
        // dereferences.
        if (std::shared_ptr<ServerConfig*> alive = self.lock()) task(**alive);
    });
}

void ServerConfig::Init() {
    userID = "local";
    userName =
        LocalizationManager::instance ? LocalizationManager::instance->GetText("ME") : std::string("ME");
    // This is only the remembered status. firebaseLogin is not restored from it, so uploads still
    // wait for a sign-in in this run.
    authStatus = engine::PreferenceStore::Instance().GetInt("use_auth", 0);
    firebaseUserData = FirebaseUserData(userName, "none", 0, 0, 0);
    // A client that is already set is kept when Init runs again.
    if ((USE_GOOGLE_PLAY_SERVICE || USE_GOOGLE) && GameManager::CLOUD_SAVE_FIREBASE && !auth)
        auth = &CloudService::Get();
}

std::string ServerConfig::GetDatabaseURL() {
    return GameManager::CHINESE_VERSION ? "https://quorbel-cn.cloud.example"
                                        : "https://quorbel.cloud.example";
}

std::string ServerConfig::GetWebClientId() {
    return GameManager::CHINESE_VERSION ? "quorbel-cn-web-client" : "quorbel-web-client";
}

void ServerConfig::SetAuthStatus(int s, bool store) {
    authStatus = s;
    // Without store the preference keeps its old value, which the next Init reads back.
    if (!store) return;
    engine::PreferenceStore::Instance().SetInt("use_auth", s);
    engine::PreferenceStore::Instance().Save();
}

// --- sign-in ---

void ServerConfig::LoginForCloudSave(bool silent) {
    // A test build gets its fixed id at once, ahead of the feature check, so it has one even with
    // cloud saving switched off. If the chain below still runs and succeeds, the account's id
    // replaces it.
    if (GameManager::DEBUG_INTERNAL_VERSION) {
        firebaseLogin = true;
        userID = DEBUG_USER_ID;
        engine::Log::Info(std::string("Test user : ") + DEBUG_USER_ID);
    }
    if (!GameManager::CLOUD_SAVE_FIREBASE || !(USE_GOOGLE_PLAY_SERVICE || USE_GOOGLE)) return;
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(
            GameEventManager::EventType::GAME_EVENT_FIREBASE_START_CONNECTING);
    if (!USE_GOOGLE_PLAY_SERVICE || !auth) return;
    // The client's own debug log stays off: it would write the account's codes and tokens.
    auth->AuthenticateLocalUser([weak = std::weak_ptr<ServerConfig*>(self_)](bool ok, std::string code) {
        // The completion captures the weak handle rather than this, and moves the code into the
        // task because its own argument is gone by the time the task runs.
        OnMainThread(weak,
                     [ok, code = std::move(code)](ServerConfig& sc) { sc.OnGameServicesSignIn(ok, code); });
    });
}

void ServerConfig::OnGameServicesSignIn(bool ok, const std::string& serverAuthCode) {
    if (!ok) {
        engine::Log::Info("Authentificate failed");
        // Only the field is reset. The stored "use_auth" stays as it was.
        authStatus = 0;
        return;
    }
    engine::Log::Info("Authentificate success");
    LoginWithCredential(serverAuthCode);
}

void ServerConfig::LoginWithCredential(const std::string& serverAuthCode) {
    if (!auth) return;
    auth->SignInWithServerAuthCode(
        serverAuthCode, [weak = std::weak_ptr<ServerConfig*>(self_)](CloudService::Result result,
                                                                     std::optional<CloudService::User> user) {
            OnMainThread(weak, [result = std::move(result), user = std::move(user)](ServerConfig& sc) {
                sc.OnCloudSignIn(result, user);
            });
        });
}

void ServerConfig::OnCloudSignIn(const CloudService::Result& result,
                                 const std::optional<CloudService::User>& user) {
    // Cancelled and failed sign-ins return before any field is touched, so the id, names and
    // status from before remain in force.
    if (result.status == CloudService::Status::CANCELLED) {
        engine::Log::Error("Cloud sign-in was cancelled");
        return;
    }
    if (result.status == CloudService::Status::FAILED) {
        engine::Log::Error("Cloud sign-in failed: " + result.error);
        return;
    }
    engine::Log::Info("User signed in successfully: " + (user ? user->displayName : std::string()) + " ");
    if (!auth) {
        engine::Log::Error("-->> auth is NULL");
        return;
    }
    SetAuthStatus(1, true);
    if (!user) {
        engine::Log::Error("Cloud sign-in without a current user");
        return;
    }
    // The id becomes part of the database and storage paths.
    if (!CloudService::IsValidUserId(user->uid)) {
        engine::Log::Error("Cloud sign-in with an unusable user id");
        return;
    }
    userName = user->displayName;
    userID = user->uid;
    firebaseUserData.name = user->displayName;
    firebaseUserData.email = user->email;
    // Set after the id and names are in place, because UploadSavegame takes this flag as leave to
    // build a storage path from userID.
    firebaseLogin = true;
    engine::Log::Info("Cloud sign-in complete");
}

void ServerConfig::Logout() {
    if (GameManager::CLOUD_SAVE_FIREBASE && (USE_GOOGLE_PLAY_SERVICE || USE_GOOGLE) && auth) auth->SignOut();
}

// --- user record ---

void ServerConfig::GetFirebaseUserData() {
    if (!auth) return;
    auth->ReadNode(UserNodePath(), [weak = std::weak_ptr<ServerConfig*>(self_)](
                                       CloudService::Result result, std::optional<std::string> json) {
        OnMainThread(weak, [result = std::move(result), json = std::move(json)](ServerConfig& sc) {
            if (!result.Ok()) {
                // Without the record there is no upload and no restore offer in this run.
                engine::Log::Error("Cloud user record cannot be read: " + result.error);
                return;
            }
            // A successful read without any text means the node does not exist yet, which counts
            // as a new user just like a node without "name".
            const RecordRead read = json ? sc.TakeUserRecord(*json) : RecordRead::NEW;
            // A refused record is neither overwritten nor announced: returning here keeps the
            // local values from replacing what the cloud holds.
            if (read == RecordRead::REFUSED) {
                engine::Log::Error("Cloud user record is incomplete");
                return;
            }
            // A new user's node is created from the local record, which carries the name and email
            // taken at sign-in. The flag below does not wait for that write to finish.
            if (read == RecordRead::NEW) sc.CreateFirebaseUserData();
            if (GameManager::instance) GameManager::instance->firebaseDataReceived = true;
        });
    });
}

ServerConfig::RecordRead ServerConfig::TakeUserRecord(const std::string& json) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is refused on the next line.
    const nlohmann::json node = nlohmann::json::parse(json, nullptr, false);
    if (node.is_discarded() || !node.is_object()) return RecordRead::REFUSED;
    const auto name = node.find("name");
    if (name == node.end()) return RecordRead::NEW;
    const auto whole = [&](const char* key) -> std::optional<int64_t> {
        const auto it = node.find(key);
        // Only whole numbers pass: 3 is accepted, while 3.0, "3" and null give no value, the same
        // as a missing key.
        if (it == node.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int64_t>();
    };
    const std::optional<int64_t> sgs = whole("sgs"), sgd = whole("sgd");
    // All checks come before the first assignment, so a refused record leaves firebaseUserData
    // unchanged instead of half replaced.
    if (!name->is_string() || !sgs || !sgd) return RecordRead::REFUSED;
    const auto sgr = node.find("sgr");
    if (sgr != node.end() && !sgr->is_number_integer()) return RecordRead::REFUSED;
    firebaseUserData.name = name->get<std::string>();
    firebaseUserData.sgs = *sgs;
    firebaseUserData.sgd = *sgd;
    firebaseUserData.sgr = sgr != node.end() ? sgr->get<int64_t>() : 0;
    return RecordRead::TAKEN;
}

void ServerConfig::CreateFirebaseUserData() {
    if (!auth) return;
    // The ordered variant writes the keys in the order they are set here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json node;
    node["name"] = firebaseUserData.name;
    node["email"] = firebaseUserData.email;
    node["sgs"] = firebaseUserData.sgs;
    node["sgd"] = firebaseUserData.sgd;
    node["sgr"] = firebaseUserData.sgr;
    auth->WriteNode(UserNodePath(), node.dump(),
                    [weak = std::weak_ptr<ServerConfig*>(self_)](CloudService::Result r) {
                        // Success needs nothing from the main thread, so only a failure is queued,
                        // and then just to be logged.
                        if (r.Ok()) return;
                        OnMainThread(weak, [error = r.error](ServerConfig&) {
                            engine::Log::Error("Cloud user record cannot be written: " + error);
                        });
                    });
}

void ServerConfig::UpdateFirebaseUserData() {
    if (GameManager* gm = GameManager::instance; gm && gm->playerData) {
        // sgs holds the stars, sgr the restarts and sgd the last autosave time, the values
        // IsUploadDue compares against. Without a player record the previous values are written
        // again.
        firebaseUserData.sgs = gm->playerData->totalStarsCollected;
        firebaseUserData.sgr = gm->playerData->restarts;
        firebaseUserData.sgd = gm->playerData->lastSavegameTime;
    }
    CreateFirebaseUserData();
}

// --- upload ---

void ServerConfig::UploadSavegameIfDue(const PlayerData& pd, bool forcePushSavegame,
                                       const std::string& fileName) {
    if (IsUploadDue(pd, firebaseUserData, forcePushSavegame, GameManager::Now())) UploadSavegame(fileName);
}

bool ServerConfig::IsUploadDue(const PlayerData& pd, const FirebaseUserData& backup, bool forcePushSavegame,
                               int64_t now) {
    if (forcePushSavegame) return true;
    constexpr double MIN_SESSION_SECONDS = 30;
    constexpr int64_t BACKUP_AGE_TICKS = 86400 * PlayerData::TICKS_TO_SECOND;
    // A restart may lower the stars, so they are compared only within the same restart count.
    // Against a backup with 100 stars and 2 restarts, a player with 120 stars and 2 restarts
    // passes, and so does one with 5 stars and 3 restarts. A player with 80 stars and 2 restarts
    // fails, as does one with 1 restart whatever the stars.
    const bool notBehind =
        (pd.totalStarsCollected >= backup.sgs && pd.restarts == backup.sgr) || backup.sgr < pd.restarts;
    // Both time tests are strict: exactly 30 seconds played, or a backup exactly one day old, is
    // not enough yet.
    return pd.totalStarsCollected > 0 && pd.currentSessionPlayTimeHP > MIN_SESSION_SECONDS &&
           now > backup.sgd + BACKUP_AGE_TICKS && notBehind;
}

void ServerConfig::UploadSavegame(const std::string& fileName) {
    // Before sign-in userID is still "local", which must not become part of a storage path.
    if (!auth || !firebaseLogin) return;
    std::optional<std::vector<std::uint8_t>> bytes = engine::DataFolder::ReadBytes(fileName);
    if (!bytes) return;
    auth->PutFile(SavegamePath(), std::move(*bytes),
                  [weak = std::weak_ptr<ServerConfig*>(self_)](CloudService::Result r) {
                      OnMainThread(weak, [r = std::move(r)](ServerConfig& sc) {
                          if (!r.Ok()) {
                              engine::Log::Error("Cloud backup upload failed: " + r.error);
                              return;
                          }
                          // The record is renewed only once the file is stored. After a failed
                          // upload sgd keeps the older time, so the next check can find an upload
                          // due again.
                          sc.UpdateFirebaseUserData();
                          if (GameManager::instance) GameManager::instance->alertSavegameOnline = true;
                      });
                  });
}

// --- download ---

void ServerConfig::DownloadSavegame() {
    if (!auth) {
        // Having no client is reported through the same handler as a failed transfer, so the
        // paused game is released in this case too. Here the handler runs before the call returns.
        OnSavegameDownloaded({CloudService::Status::FAILED, "no cloud client"}, {});
        return;
    }
    auth->GetFile(SavegamePath(), MAX_BACKUP_BYTES,
                  [weak = std::weak_ptr<ServerConfig*>(self_)](CloudService::Result r,
                                                               std::vector<std::uint8_t> bytes) {
                      OnMainThread(weak, [r = std::move(r), bytes = std::move(bytes)](ServerConfig& sc) {
                          sc.OnSavegameDownloaded(r, bytes);
                      });
                  });
}

bool ServerConfig::OnSavegameDownloaded(const CloudService::Result& result,
                                        const std::vector<std::uint8_t>& bytes) {
    GameManager* gm = GameManager::instance;
    // Nothing is written on a failed download, so an earlier slot-5 file survives.
    if (!result.Ok()) {
        engine::Log::Error("Cloud backup download failed: " + result.error);
        if (gm) gm->OnCloudBackupFailed();
        return false;
    }
    // Written as a temporary file and renamed over slot 5, as the autosaves are.
    if (!engine::DataFolder::WriteBytes(SaveGame::FileName(SaveGame::AUTOSAVE_BACKUP_FIREBASE), bytes)) {
        if (gm) gm->OnCloudBackupFailed();
        return false;
    }
    // The file has been written by now, but without a game manager there is nobody to ask for the
    // load, so the answer is false.
    if (!gm) return false;
    // The load does not happen here. The slot number is stored first and the request raised after
    // it, so the request does not stand with an old slot.
    gm->triggerLoadSaveGameSlot = SaveGame::AUTOSAVE_BACKUP_FIREBASE;
    gm->triggerLoadSaveGame = true;
    return true;
}
