/*
 * Collects what the opener wants to ask and turns it into one panel. The accept setters all end in
 * the five-argument one, which merely stores its values. InitComponents then hands the stored
 * fields to the panel component and builds its box last, so a setter called afterwards no longer
 * reaches the panel.
 */
#include "screens/worldmap/MenuConfirm.h"

#include <utility>

#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "core/PurchaseRequest.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "ui/MenuBaseComponent.h"

namespace {

// The box's height before the panel fits it to its widgets.
constexpr float kStartHeight = 256;

}  // namespace

void MenuConfirm::SetAcceptButton(const std::string& t, EventType et, EventObject o) {
    SetAcceptButton(t, et, std::move(o), 0, Currency::NONE);
}

void MenuConfirm::SetAcceptButton(const std::string& t, EventType et, EventObject o, int p, Currency c) {
    acceptText = t;
    acceptEvent = et;
    acceptObject = std::move(o);
    acceptPrice = p;
    acceptCurrency = c;
}

void MenuConfirm::SetAcceptButtonNegative(const std::string& t, EventType et, EventObject o) {
    // The shared setter also resets the price to 0 and the currency to NONE, so nothing remains of
    // a priced button set before.
    SetAcceptButton(t, et, std::move(o), 0, Currency::NONE);
    isNegativeAccept = true;
}

MenuComponentConfirm* MenuConfirm::Panel() const {
    // Null in two cases: the handle yields no object, or the object lacks the component.
    engine::SceneObject* object = confirmPanel.Get();
    return object ? object->GetComponent<MenuComponentConfirm>() : nullptr;
}

void MenuConfirm::InitComponents() {
    StaticOverlayMenu::InitComponents();
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::MENU_COMPONENT_CONFIRM);
    MenuComponentConfirm* panel = object ? object->GetComponent<MenuComponentConfirm>() : nullptr;
    if (!panel) {
        // The object is not in a column yet, so it is destroyed here. confirmPanel then stays
        // empty and Panel() returns null.
        if (object) object->Destroy();
        return;
    }
    panel->headerTextString = headline;
    // With no picture set, the panel keeps its own imageString.
    if (!image.empty()) panel->imageString = image;
    panel->detailTextString = question;

    if (!acceptText.empty()) {
        // Every labelled accept that is not negative is a purchase button, an unpriced one too.
        if (isNegativeAccept)
            panel->SetNegativeAcceptButton(acceptText, acceptEvent, acceptObject);
        else
            panel->SetAcceptButton(acceptText, acceptEvent, acceptObject, acceptPrice, acceptCurrency);
    } else if (acceptPrice <= 0) {
        // Needs an empty label and a price of 0 or less. With an empty label and a price of 5,
        // neither branch runs and no accept button is set here.
        panel->SetAcceptButton(GameTexts::GetText("FREE_UPPER_CASE"), acceptEvent, acceptObject);
    }
    // The dialog keeps the same answer object that it gives to the panel.
    acceptAnswer = PurchaseRequest::NewAnswer(acceptEvent);
    panel->SetAcceptAnswer(acceptAnswer);
    if (hasPurchaseComponent) {
        panel->SetOptionalPriceArea(purchaseCosts);
        if (positiveCashIncome) panel->SetPositiveCashIncome();
    }
    if (!hasNoDeclineButton)
        panel->SetDeclineButton(GameTexts::GetText("ABORT"),
                                EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, touchBaseZ);

    panel->CreateWithBox(this, 0, MenuBaseComponent::MENU_BOX_BLUE, kStartHeight);
    AddComponent(object, 0);
    confirmPanel = object->Handle();
}
