#include "state/ServerConfig.h"

#include "core/GameManager.h"
#include "engine/platform/PreferenceStore.h"
#include "state/PlayerData.h"

void ServerConfig::Init() {}

void ServerConfig::LoginForCloudSave(bool silent) {}

void ServerConfig::GetFirebaseUserData() {}

void ServerConfig::SetAuthStatus(int s, bool store) {
    authStatus = s;
    if (!store) return;
    engine::PreferenceStore::Instance().SetInt("use_auth", s);
    engine::PreferenceStore::Instance().Save();
}

void ServerConfig::UploadSavegameIfDue(const PlayerData& pd, bool forcePushSavegame,
                                       const std::string& fileName) {
    if (IsUploadDue(pd, firebaseUserData, forcePushSavegame, GameManager::Now())) UploadSavegame(fileName);
}

bool ServerConfig::IsUploadDue(const PlayerData& pd, const FirebaseUserData& backup, bool forcePushSavegame,
                               int64_t now) {
    if (forcePushSavegame) return true;
    constexpr double MIN_SESSION_SECONDS = 30;
    constexpr int64_t BACKUP_AGE_TICKS = 86400 * PlayerData::TICKS_TO_SECOND;
    const bool notBehind =
        (pd.totalStarsCollected >= backup.sgs && pd.restarts == backup.sgr) || backup.sgr < pd.restarts;
    return pd.totalStarsCollected > 0 && pd.currentSessionPlayTimeHP > MIN_SESSION_SECONDS &&
           now > backup.sgd + BACKUP_AGE_TICKS && notBehind;
}
