#pragma once

#include <cstdint>
#include <string>

#include "state/IAPStore.h"

// Stands in for the store on a desktop, which has none: it answers every purchase without payment.
// By default it approves, with a fresh transaction id ("desktop-1", "desktop-2", ...), so on this
// machine the shop's products are free; with the setting engine::SystemInfo::StorePurchasesComplete
// off (QUORBEL_STORE_PURCHASES=fail) it declines, as a store does when the player cancels or the
// payment fails. It answers at once, or, with engine::SystemInfo::StoreAnswerDelay
// (QUORBEL_STORE_DELAY=S), once the game's clock has moved on by S seconds, as a slow store does;
// the answer then comes through the main-thread queue.
class DesktopStoreStandIn : public IAPStore {
public:
    void Purchase(const std::string& productId, AnswerCallback done) override;

    // Transactions approved so far (each one a payment on a real store), and purchases declined;
    // both counted when the purchase is asked, whenever the answer comes.
    int64_t approvedCount = 0;
    int64_t declinedCount = 0;
};
