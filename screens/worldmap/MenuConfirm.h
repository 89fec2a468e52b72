#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "state/CostObject.h"
#include "state/PlayerData.h"
#include "ui/StaticOverlayMenu.h"

class MenuComponentConfirm;

// The game's one modal question: a headline, an optional picture, the question, an optional price
// area and a row of an accept button and, normally, a decline button ("ABORT"). It changes no game
// state: its accept button sends the opener's event with the opener's object, and the receiver of
// that event does the work and closes the dialog (GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START with
// InputControlManager::CONFIRM_SELECTION_Z).
//
// Only the game manager's confirm builders open it: they make the object from
// PrefabFactory::MENU_CONFIRM, fill the fields below (directly or by the setters, which only
// store) and create the overlay, which builds the dialog's one panel (MenuComponentConfirm) from
// them once.
class MenuConfirm : public StaticOverlayMenu {
public:
    using EventType = GameEventManager::EventType;
    using EventObject = GameEventManager::EventObject;
    using Currency = PlayerData::Currency;

    // --- configuration, written by the opener before Create ---
    // Header text, localised.
    std::string headline;
    // A picture below "GFX/"; empty for none.
    std::string image;
    // The question, localised, placeholders filled.
    std::string question;
    // Label of the accept button; empty with acceptPrice 0 gives the text of "FREE_UPPER_CASE".
    std::string acceptText;
    // What the accept button sends.
    EventType acceptEvent = EventType::NONE;
    EventObject acceptObject;
    // The dialog's answer, which the accept sends as its second object so that the receiver pays
    // once for this dialog (PurchaseRequest); made by InitComponents.
    EventObject acceptAnswer;
    // Price of the accept button (0: unpriced) and its currency (NONE when unpriced).
    int acceptPrice = 0;
    Currency acceptCurrency = Currency::NONE;
    // The accept button is a negative one: a tap only reminds, a long press accepts.
    bool isNegativeAccept = false;
    // Amounts of the price area, shown when hasPurchaseComponent.
    CostObject purchaseCosts;
    bool hasPurchaseComponent = false;
    // No decline button.
    bool hasNoDeclineButton = false;
    // The price area shows an income instead of a cost.
    bool positiveCashIncome = false;

    // --- setters (store only) ---
    void SetHeadline(const std::string& h) { headline = h; }
    void SetQuestion(const std::string& q) { question = q; }
    void SetImage(const std::string& h) { image = h; }
    // Label t, event et, object o, unpriced.
    void SetAcceptButton(const std::string& t, EventType et, EventObject o);
    // The same, priced p in currency c.
    void SetAcceptButton(const std::string& t, EventType et, EventObject o, int p, Currency c);
    // Label, event, object, unpriced, negative.
    void SetAcceptButtonNegative(const std::string& t, EventType et, EventObject o);
    void SetNoDeclineButton() { hasNoDeclineButton = true; }
    void SetOptionalPriceArea(const CostObject& co) {
        hasPurchaseComponent = true;
        purchaseCosts = co;
    }
    void SetPositiveCashIncome() { positiveCashIncome = true; }

    // --- building ---
    // The panel from the configuration: accept button with the dialog's answer, price area,
    // decline button with the dialog's own depth, a blue box in column 0.
    void InitComponents() override;

    // The panel, a child of the dialog's column; empty until Create.
    engine::ObjectHandle confirmPanel;
    // Its component, or null.
    MenuComponentConfirm* Panel() const;
};
