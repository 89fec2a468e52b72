#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "state/CostObject.h"
#include "state/PlayerData.h"
#include "ui/MenuBaseComponent.h"

class ComponentFullButton;

// The one panel of the confirm dialog (MenuConfirm): top to bottom the header, the picture, the
// question, the price area and the button row (accept left, decline right). It also takes the
// dialog's own events: the long-press reminder of a negative accept, the restore request that
// turns the accept into a "please wait" button, and the NONE event that closes the dialog when it
// carries the accept object.
//
// The dialog answers once: after the first accept or decline its accept takes no further tap or
// long press, whatever its kind, and the accept carries the dialog's answer as its second object so
// that its receiver pays once for it. The decline stays live, since it only closes (a receiver that
// refuses may leave the dialog open).
//
// MenuConfirm::InitComponents configures it by the setters, then CreateWithBox builds it.
class MenuComponentConfirm : public MenuBaseComponent, public GameEventReceiver {
public:
    using EventType = GameEventManager::EventType;
    using EventObject = GameEventManager::EventObject;
    using Currency = PlayerData::Currency;

    // The reminder tooltip stands this far above the button row and a quarter of the panel's width
    // right of its left edge, reference pixels; it stays this many seconds.
    static constexpr float REMINDER_OFFSET_Y = 108;
    static constexpr float REMINDER_SECONDS = 3.5f;
    static constexpr float REMINDER_Z = -20;

    // --- configuration (before CreateWithBox) ---
    // A purchase accept: label a, event et, object o, price p in currency c.
    void SetAcceptButton(const std::string& a, EventType et, EventObject o, int p, Currency c);
    // A plain accept.
    void SetAcceptButton(const std::string& a, EventType et, EventObject o);
    // A negative accept: a tap reminds, a long press sends et with o.
    void SetNegativeAcceptButton(const std::string& a, EventType et, EventObject o);
    void SetDeclineButton(const std::string& d, EventType et, EventObject o);
    // The dialog's answer, the accept's second object.
    void SetAcceptAnswer(EventObject a) { acceptObjectOpt = std::move(a); }
    void SetOptionalPriceArea(const CostObject& co) {
        hasPurchaseComponent = true;
        purchaseCosts = co;
    }
    void SetPositiveCashIncome() { positiveCashIncome = true; }

    // --- life cycle ---
    // Button row, price area, question, picture, header (bottom up); registers on the bus.
    void AddComponents() override;
    // The widgets' disposal, then off the bus.
    void Dispose() override;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
    // Gives the accept button back its label and event after a "please wait" that came to
    // nothing (the cloud backup could not be loaded), so that the player can answer again.
    void RestoreAcceptButton();
    // The accept takes an answer again, as it stands: its receiver refused the last one (the player
    // could not pay) and left the dialog open.
    void ReopenAnswer();

    // --- widgets ---
    engine::ObjectHandle headerText;
    engine::ObjectHandle detailText;
    engine::ObjectHandle image;
    engine::ObjectHandle buttonComponent;
    engine::ObjectHandle priceComponent;

    // --- configuration ---
    bool hasPurchaseComponent = false;
    CostObject purchaseCosts;
    bool hasDeclineButton = false;
    std::string headerTextString;
    std::string declineTextString;
    std::string acceptTextString;
    std::string detailTextString;
    // A picture below "GFX/"; empty for none.
    std::string imageString;
    bool acceptIsPurchase = false;
    int purchasePrice = 0;
    Currency purchaseCurrency = Currency::NONE;
    bool isNegativeAcceptButton = false;
    EventType acceptEvent = EventType::NONE;
    EventType declineEvent = EventType::NONE;
    EventObject acceptObject;
    // The dialog's answer (MenuConfirm::acceptAnswer), sent as the accept's second object.
    EventObject acceptObjectOpt;
    EventObject declineObject;
    bool positiveCashIncome = false;

private:
    // The dialog's input depth (its screen's touchBaseZ).
    float DialogZ() const;
    void ShowLongPressReminder();
    ComponentFullButton* Row() const;
};
