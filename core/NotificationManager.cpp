#include "core/NotificationManager.h"

void NotificationManager::Init() { SetNotificationsActive(false); }

void NotificationManager::SetNotificationsActive(bool trigger) {}
