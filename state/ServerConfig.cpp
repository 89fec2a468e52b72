#include "state/ServerConfig.h"

void ServerConfig::Init() {}

void ServerConfig::LoginForCloudSave(bool silent) {}

void ServerConfig::GetFirebaseUserData() {}
