#pragma once

#include <cstdint>
#include <string>

#include "state/IAPStore.h"

// Stands in for the store on a desktop, which has none: it approves every purchase at once,
// without payment, and hands back a fresh transaction id ("desktop-1", "desktop-2", ...). So on
// this machine the shop's products are free.
class DesktopStoreStandIn : public IAPStore {
public:
    void Purchase(const std::string& productId, AnswerCallback done) override;

    // Transactions approved so far.
    int64_t approvedCount = 0;
};
