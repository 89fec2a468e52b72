/*
 * Answers purchases without a real store. The outcome, the counters and the transaction id are
 * settled when Purchase is called; only the delivery can wait, with AnswerWhenDue putting itself
 * back on the main-thread queue until the clock is due.
 */
#include "state/DesktopStoreStandIn.h"

#include <cmath>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/SystemInfo.h"

namespace {

// Hands the answer on once the clock has reached `due`, looking once a frame.
void AnswerWhenDue(int64_t due, IAPStore::Answer answer, IAPStore::AnswerCallback done) {
    engine::MainThreadQueue::Instance().Post(
        [due, answer = std::move(answer), done = std::move(done)]() mutable {
            // The lambda is mutable so that the answer and callback can be moved into the next
            // post instead of copied on every look.
            if (engine::Clock::NowTicks() < due) {
                AnswerWhenDue(due, std::move(answer), std::move(done));
                return;
            }
            if (done) done(answer);
        });
}

}  // namespace

void DesktopStoreStandIn::Purchase(const std::string& productId, AnswerCallback done) {
    Answer answer{productId, "", false};
    if (engine::SystemInfo::StorePurchasesComplete()) {
        approvedCount += 1;
        answer = {productId, "desktop-" + std::to_string(approvedCount), true};
    } else {
        declinedCount += 1;
    }
    const double delay = engine::SystemInfo::StoreAnswerDelay();
    if (delay <= 0) {
        // Without a delay, the callback runs before Purchase returns.
        if (done) done(answer);
        return;
    }
    const auto ticks =
        static_cast<int64_t>(std::llround(delay * static_cast<double>(engine::Clock::TICKS_PER_SECOND)));
    AnswerWhenDue(engine::Clock::NowTicks() + ticks, std::move(answer), std::move(done));
}
