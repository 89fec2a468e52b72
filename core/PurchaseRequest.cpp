/*
 * Reads and marks the purchase descriptors a game event can carry in its two object slots, where
 * either slot may hold none.
 */
#include "core/PurchaseRequest.h"

namespace {

using Descriptor = PurchaseRequest::Descriptor;

Descriptor* First(const PurchaseRequest::GameEvent& ge) { return ge.eventObject.As<Descriptor>(); }
Descriptor* Answer(const PurchaseRequest::GameEvent& ge) { return ge.eventObjectOpt.As<Descriptor>(); }

}  // namespace

bool PurchaseRequest::IsNamed(const GameEvent& ge) { return First(ge) || Answer(ge); }

bool PurchaseRequest::IsBooked(const GameEvent& ge) {
    const Descriptor* first = First(ge);
    const Descriptor* answer = Answer(ge);
    return (first && first->purchaseBooked) || (answer && answer->purchaseBooked);
}

// Marks both descriptors, though IsBooked needs just one, so code that kept either of them sees
// the booking.
void PurchaseRequest::Book(const GameEvent& ge) {
    if (Descriptor* first = First(ge)) first->purchaseBooked = true;
    if (Descriptor* answer = Answer(ge)) answer->purchaseBooked = true;
}

std::shared_ptr<Descriptor> PurchaseRequest::NewAnswer(GameEventManager::EventType et) {
    auto answer = std::make_shared<Descriptor>();
    // The other fields keep the descriptor's defaults.
    answer->purchaseEventType = et;
    return answer;
}
