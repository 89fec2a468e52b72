/*
 * Builds a question dialog from stored settings and leads its accept button through its states.
 * The setters only store values, so they have to run before AddComponents, which reads them,
 * appends the widgets from the bottom up and registers on the bus. The accept button is index 0 of
 * the row throughout: OnEventReceived turns it into a waiting button when a restore starts, and
 * RestoreAcceptButton brings back the stored label and event. Dispose leaves the bus.
 */
#include "screens/worldmap/MenuComponentConfirm.h"

#include <utility>

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "hud/InfoTouchText.h"
#include "ui/BaseMenu.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentFullGFX.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentPrice.h"
#include "ui/ComponentText.h"

namespace {

// The price area's band height, reference pixels.
constexpr float kPriceHeight = 64;

}  // namespace

// --- configuration ---

void MenuComponentConfirm::SetAcceptButton(const std::string& a, EventType et, EventObject o, int p,
                                           Currency c) {
    // The price stored after this counts only while the button is not a negative one, as
    // AddComponents tests for that first.
    SetAcceptButton(a, et, std::move(o));
    purchasePrice = p;
    purchaseCurrency = c;
    acceptIsPurchase = true;
}

void MenuComponentConfirm::SetAcceptButton(const std::string& a, EventType et, EventObject o) {
    acceptTextString = a;
    acceptEvent = et;
    acceptObject = std::move(o);
}

void MenuComponentConfirm::SetNegativeAcceptButton(const std::string& a, EventType et, EventObject o) {
    SetAcceptButton(a, et, std::move(o));
    isNegativeAcceptButton = true;
}

void MenuComponentConfirm::SetDeclineButton(const std::string& d, EventType et, EventObject o) {
    declineTextString = d;
    declineEvent = et;
    declineObject = std::move(o);
    // This flag alone decides between one and two buttons; an empty text would still give a second
    // button.
    hasDeclineButton = true;
}

// --- life cycle ---

void MenuComponentConfirm::AddComponents() {
    // Font sizes keep their share of the screen height on squarer screens.
    const float c =
        static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width()) / 0.5625f;
    // The factor c is 1 at 1920 x 1080 and 0.75 / 0.5625 = 1.33 at 1024 x 768. The row leaves one
    // innerSpacer free on each side.
    const float rowWidth = width - 2 * innerSpacer;

    if (auto* row = PrefabFactory::CreateWith<ComponentFullButton>(PrefabFactory::COMPONENT_FULL_BUTTON)) {
        row->Create(this, hasDeclineButton ? 2 : 1, c * GameManager::GetDefaultH2Size(), rowWidth,
                    innerSpacer, scale);
        if (isNegativeAcceptButton)
            row->AddNegativeButton(acceptEvent, acceptObject, acceptTextString);
        else if (acceptIsPurchase)
            // The currency goes with the button, so that it carries the currency's icon.
            row->AddButton(acceptEvent, acceptObject, purchasePrice, acceptTextString, true, true,
                           purchaseCurrency);
        else
            row->AddButton(acceptEvent, acceptObject, acceptTextString, true, false);
        // Has to follow the accept button, since the calls with index 0 below mean that one.
        if (hasDeclineButton) row->AddButton(declineEvent, declineObject, declineTextString, false, false);
        if (acceptIsPurchase && !isNegativeAcceptButton) row->SetPrice(0, purchasePrice, purchaseCurrency);
        row->SetSecondObject(0, acceptObjectOpt);
        // The accept button takes a single answer, so a double tap cannot accept twice;
        // ReopenAnswer allows the next one.
        row->SetAnswersOnce(0);
        AppendComponent(row);
        buttonComponent = row->Object().Handle();
    }

    // This area shows purchaseCosts, while the button carries purchasePrice; either can be there
    // without the other.
    if (hasPurchaseComponent)
        if (auto* price = PrefabFactory::CreateWith<ComponentPrice>(PrefabFactory::COMPONENT_PRICE)) {
            if (positiveCashIncome) price->SetPositiveCashIncome();
            price->Create(purchaseCosts, c * GameManager::GetDefaultH2Size(), rowWidth, kPriceHeight,
                          innerSpacer, scale);
            AppendComponent(price);
            priceComponent = price->Object().Handle();
        }

    if (auto* text =
            PrefabFactory::CreateWith<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT)) {
        text->Create(detailTextString, c * GameManager::GetDefaultH3Size(), width, innerSpacer);
        text->SetColor(GameManager::GetSubFaceColor(), GameManager::GetSubOutlineColor());
        AppendComponent(text);
        detailText = text->Object().Handle();
    }

    if (!imageString.empty())
        if (auto* picture = PrefabFactory::CreateWith<ComponentFullGFX>(PrefabFactory::COMPONENT_FULL_GFX)) {
            picture->Create(this, imageString, rowWidth, scale, 1, 0, 1);
            AppendComponent(picture);
            image = picture->Object().Handle();
        }

    if (auto* header = PrefabFactory::CreateWith<ComponentText>(PrefabFactory::COMPONENT_TEXT)) {
        header->Create(headerTextString, c * GameManager::GetDefaultH1Size(), innerSpacer);
        AppendComponent(header);
        headerText = header->Object().Handle();
    }

    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentConfirm::Dispose() {
    MenuBaseComponent::Dispose();
    // Withdraws the pointer given to the bus at the end of AddComponents, which must not outlast
    // the object.
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// --- events ---

void MenuComponentConfirm::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType == EventType::NONE) {
        // The accept object came back on its own: the dialog has served its purpose.
        if (ge.eventObject == acceptObject && GameEventManager::instance)
            GameEventManager::instance->SendEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
                                                  DialogZ());
    } else if (ge.eventType == EventType::GAME_EVENT_LONGPRESS_REMINDER) {
        ShowLongPressReminder();
    } else if (ge.eventType == EventType::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME) {
        // The download runs: the button only waits, and a further tap closes the dialog (it asks
        // for no second restore, so it may take that tap).
        if (ComponentFullButton* row = Row()) {
            row->SetText(0, GameTexts::GetText("PLEASE_WAIT"));
            // With the event NONE a tap still brings acceptObject, which the first branch above
            // answers by closing the dialog. The answer has to be reopened for that, because the
            // tap that started the restore used it up.
            row->SetClickEvent(0, EventType::NONE);
            row->ReopenAnswer();
        }
    }
}

// Undoes the waiting state: label, event and second object come back from the stored values, and
// the button may answer again.
void MenuComponentConfirm::RestoreAcceptButton() {
    if (ComponentFullButton* row = Row()) {
        row->SetText(0, acceptTextString);
        row->SetClickEvent(0, acceptEvent);
        row->SetSecondObject(0, acceptObjectOpt);
    }
    ReopenAnswer();
}

// Allows another answer but leaves the label and the event as they are, unlike
// RestoreAcceptButton.
void MenuComponentConfirm::ReopenAnswer() {
    if (ComponentFullButton* row = Row()) row->ReopenAnswer();
}

// Looked up afresh at each call, so a row that is gone or not yet built gives null and not a stale
// pointer.
ComponentFullButton* MenuComponentConfirm::Row() const {
    engine::SceneObject* object = buttonComponent.Get();
    return object ? object->GetComponent<ComponentFullButton>() : nullptr;
}

float MenuComponentConfirm::DialogZ() const {
    const BaseMenu* screen = menuParent.Get();
    return screen ? screen->touchBaseZ : 0;
}

void MenuComponentConfirm::ShowLongPressReminder() {
    const engine::SceneObject* row = buttonComponent.Get();
    if (!row) return;
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::INFO_TOUCH_TEXT);
    if (!object) return;
    auto* tip = object->GetComponent<InfoTouchText>();
    if (!tip) {
        // The object has already been created here; without its component nothing would set its
        // text or its timeout, so it is removed again.
        object->Destroy();
        return;
    }
    const engine::Vec3 at = row->WorldPosition();
    tip->Create(GameTexts::GetText("RESET_LONGPRESS"), "", at.x + width * 0.25f, at.y + REMINDER_OFFSET_Y,
                REMINDER_Z);
    tip->SetAutoTimeout(REMINDER_SECONDS);
    // Set after Create, which took the place as arguments; the root itself ends at the origin with
    // unit scale.
    object->transform.localPosition = {0, 0, 0};
    object->transform.localScale = {1, 1, 1};
}
