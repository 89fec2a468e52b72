#include "core/AnalyticsManager.h"

#include "core/PersonalAds.h"

void AnalyticsManager::Init() { SetPersonalAds(PersonalAds::Allowed()); }

void AnalyticsManager::SendCustomEvent(const std::string& item) {}

void AnalyticsManager::TrackAppsFlyerReEngage() {}

void AnalyticsManager::SendEventSpendCrystals(const std::string& productKey, int price) {
    (void)price;
    SendCustomEvent("spend_for_" + productKey);
}

void AnalyticsManager::SendEventAllowPersonalAds(bool allowed) {
    SendCustomEvent(allowed ? "personal_ads_permission" : "personal_ads_denied");
}
