#pragma once

#include <cstdint>
#include <string>

#include "state/IAPStore.h"

// Stands in for the store on a desktop, which has none: it answers every purchase at once, without
// payment. By default it approves, with a fresh transaction id ("desktop-1", "desktop-2", ...), so
// on this machine the shop's products are free; with the setting
// engine::SystemInfo::StorePurchasesComplete off (QUORBEL_STORE_PURCHASES=fail) it declines, as a
// store does when the player cancels or the payment fails.
class DesktopStoreStandIn : public IAPStore {
public:
    void Purchase(const std::string& productId, AnswerCallback done) override;

    // Transactions approved so far, and purchases declined.
    int64_t approvedCount = 0;
    int64_t declinedCount = 0;
};
