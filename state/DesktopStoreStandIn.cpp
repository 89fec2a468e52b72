#include "state/DesktopStoreStandIn.h"

void DesktopStoreStandIn::Purchase(const std::string& productId, AnswerCallback done) {
    approvedCount += 1;
    if (done) done(Answer{productId, "desktop-" + std::to_string(approvedCount), true});
}
