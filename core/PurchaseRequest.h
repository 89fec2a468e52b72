#pragma once

#include <memory>

#include "core/GameEventManager.h"

// A purchase is paid once per request. The request an accept names is the answer of the confirm
// dialog that asked (its second object: a descriptor each dialog makes for itself) and, where the
// asking card made one, the purchase descriptor of its first object (the buy-slot cards, the
// upgrade card). A receiver that has paid books the request; an accept that arrives again (a
// second tap, the same event once more) finds it booked and pays nothing.
//
// Receivers that can tell a repetition by the game's state alone (a slot count, an item owned, a
// stack gone) accept a request that names nothing, as one of its own; those that cannot (a case
// of cash, a level of the drone) pay only a named, open request.
class PurchaseRequest {
public:
    using GameEvent = GameEventManager::GameEvent;
    using Descriptor = GameEventManager::ExtendedPurchaseObject;

    // The event names a request: an answer or a purchase descriptor.
    static bool IsNamed(const GameEvent& ge);
    // A request the event names was paid for already.
    static bool IsBooked(const GameEvent& ge);
    // Named and not paid for yet.
    static bool IsOpen(const GameEvent& ge) { return IsNamed(ge) && !IsBooked(ge); }
    // Marks every request the event names as paid.
    static void Book(const GameEvent& ge);
    // A new answer for a confirm dialog whose accept sends et.
    static std::shared_ptr<Descriptor> NewAnswer(GameEventManager::EventType et);
};
