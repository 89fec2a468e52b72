#include "core/AnalyticsManager.h"

void AnalyticsManager::Init() {}

void AnalyticsManager::SendCustomEvent(const std::string& item) {}

void AnalyticsManager::TrackAppsFlyerReEngage() {}
