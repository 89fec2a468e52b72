#include "state/DesktopStoreStandIn.h"

#include "engine/platform/SystemInfo.h"

void DesktopStoreStandIn::Purchase(const std::string& productId, AnswerCallback done) {
    if (!engine::SystemInfo::StorePurchasesComplete()) {
        declinedCount += 1;
        if (done) done(Answer{productId, "", false});
        return;
    }
    approvedCount += 1;
    if (done) done(Answer{productId, "desktop-" + std::to_string(approvedCount), true});
}
