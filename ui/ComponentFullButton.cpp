/*
 * Lays out a row of buttons and keeps their parts in four lists that share one index per button.
 * Create fixes the measures and empties the lists; the short adding methods then store a price or
 * raise a style flag and hand over to the AddButton that takes a label text, which does the
 * building. That method reads the stored price, currency and flags from the members, so they must
 * be set before it runs. The changing methods find a button by index through ButtonAt or
 * PurchaseButtonAt and do nothing when it is not there. SetAnswersOnce, Dispose, Hide and Show go
 * over the whole row.
 */
#include "ui/ComponentFullButton.h"

#include <algorithm>
#include <utility>

#include "core/PrefabFactory.h"
#include "hud/HUDManager.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/TiledBar.h"

namespace {

// The drawn bars of a row are this much larger per button than their touch areas.
constexpr float kExtraSizePerButton = 0.05f;
// A knuddel icon keeps this scale whatever the bar's height.
constexpr float kKnuddelIconScale = 0.4f;
// The long-press time a negative button asks for; SetLongPressTime makes it 3 seconds.
constexpr float kNegativeLongPress = 2.5f;

}  // namespace

// An empty name tells AddButton to make no icon. The switch has no default, so a compiler can warn
// when a new currency is not listed.
std::string ComponentFullButton::CurrencyIcon(Currency c) {
    switch (c) {
        case Currency::GOLD:
            return "gold_64";
        case Currency::DIAMONDS:
            return "icon_crystal_96";
        case Currency::ALIEN_TECH:
            return "icon_alientech3_96";
        case Currency::KNUDDEL:
            return "knuddel128";
        case Currency::NONE:
        case Currency::CONDITIONAL_CITY_LEVEL:
        case Currency::CONDITIONAL_ALWAYS_DISABLED:
        case Currency::CONDITIONAL_ALWAYS_ENABLED:
        case Currency::SEASON_CURRENCY:
            return "";
    }
    return "";
}

// --- life cycle ---

void ComponentFullButton::Create(MenuBaseComponent* p, int bc, float fs, float w, float s, float sc) {
    menuComponentParent = engine::Ref<MenuBaseComponent>(p);
    // At least 1, because widthPerButton is divided by this count.
    buttonCount = std::max(1, bc);
    fontSize = fs;
    width = w;
    spacer = s;
    scale = sc;
    currencySpacer = CURRENCY_SPACER;
    // Back to the default here, so SetButtonHeight has to follow Create to have an effect.
    buttonHeight = DEFAULT_BUTTON_HEIGHT;
    height = 0;
    buttonText.clear();
    button.clear();
    buttonBar.clear();
    buttonIcons.clear();
}

// --- adding buttons ---

void ComponentFullButton::AddButton(EventType et, EventObject o, int p, bool primary, bool purchase,
                                    Currency c) {
    // Stored before the call, since the text form takes both from the members for the icon and the
    // costs.
    price = p;
    currency = c;
    AddButton(et, std::move(o), HUDManager::GetNumberText(p), primary, purchase);
}

void ComponentFullButton::AddButton(EventType et, EventObject o, int p, const std::string& t, bool primary,
                                    bool purchase, Currency c) {
    price = p;
    currency = c;
    AddButton(et, std::move(o), t, primary, purchase);
}

// Passes primary as true because a secondary button turns orange before the negative flag is
// looked at, and because the long press is set up for a primary button only.
void ComponentFullButton::AddNegativeButton(EventType et, EventObject o, const std::string& text) {
    useNegativeColor = true;
    AddButton(et, std::move(o), text, true, false);
}

void ComponentFullButton::AddNeutralButton(EventType et, EventObject o, const std::string& text) {
    useNeutralColor = true;
    AddButton(et, std::move(o), text, true, false);
}

// Unlike the other two style flags this one is not cleared after the button is built.
void ComponentFullButton::AddTransparentButton(EventType et, EventObject o, const std::string& text) {
    useTransparentColor = true;
    AddButton(et, std::move(o), text, true, false);
}

// Builds object, bar, label and icon in this order, each needing the one before, and appends them
// to the lists at the very end. The place in the row follows from the number of buttons already
// there, not from buttonCount, which only sets the width.
void ComponentFullButton::AddButton(EventType et, EventObject o, const std::string& text, bool primary,
                                    bool purchase) {
    const int n = static_cast<int>(button.size());
    buttonEvent = et;
    buttonEventObject = std::move(o);
    height = buttonHeight + 2 * spacer;
    textHeight = buttonHeight;
    // For width 632, spacer 16 and three buttons this is (632 - 32) / 3 = 200; they start at x =
    // 0, 216 and 432, and the last ends at 632.
    widthPerButton = (width - spacer * static_cast<float>(buttonCount - 1)) / static_cast<float>(buttonCount);

    engine::SceneObject* object = PrefabFactory::Create(purchase ? PrefabFactory::PURCHASE_DEFAULT_BUTTON
                                                                 : PrefabFactory::DEFAULT_BUTTON);
    DefaultButton* plain = object ? object->GetComponent<DefaultButton>() : nullptr;
    // Leaving here appends nothing, so the lists keep equal lengths and the next button takes this
    // place.
    if (!plain) {
        if (object) object->Destroy();
        return;
    }
    object->SetParent(&Object());
    object->transform.localPosition = {(spacer + widthPerButton) * static_cast<float>(n), 0, -0.1f};
    object->transform.localScale = {1, 1, 1};

    // The bar the player sees, or an empty holder for a transparent button.
    engine::SceneObject* holder = nullptr;
    // The order of the tests is the precedence: transparent, purchase, secondary, negative,
    // neutral, and blue if none applies.
    if (useTransparentColor) {
        holder = MenuSprites::MakeEmpty(object, {0, 0, 0});
    } else if ((holder = PrefabFactory::Create(PrefabFactory::TILED_BAR))) {
        std::vector<std::string> bars{BAR_BLUE};
        if (purchase)
            bars = {BAR_BLUE, BAR_BLUE_INACTIVE};
        else if (!primary)
            bars = {BAR_ORANGE};
        else if (useNegativeColor)
            bars = {BAR_RED};
        else if (useNeutralColor)
            bars = {BAR_NEUTRAL};
        if (TiledBar* bar = holder->GetComponent<TiledBar>()) bar->Create(bars, widthPerButton, height, 0);
        holder->SetParent(object);
        holder->transform.localPosition = {0, 0, 0};
        holder->transform.localScale = {1, 1, 1};
    }

    MenuText::Style style;
    style.anchor = engine::TextAnchor::MIDDLE_CENTER;
    style.alignment = engine::TextAlignment::CENTER;
    style.outline = MenuText::OUTLINE_BLACK;
    style.fontSize = fontSize;
    const engine::ObjectHandle label =
        MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, holder, text, style,
                       {widthPerButton / 2, height / 2, -0.1f}, TEXT_DEFAULT_SCALE);
    // Measured now because PlaceWithIcon reads textWidth further down.
    textWidth = MenuText::Measure(label, TEXT_DEFAULT_SCALE).x;

    const MenuBaseComponent* panel = menuComponentParent.Get();
    const float touchZ = (panel ? panel->ScreenTouchBaseZ() : 0) + 1;
    engine::ObjectHandle icon;
    // Both conditions count: a button without the purchase component is set up as a plain one even
    // if purchase was asked for.
    if (auto* paid = dynamic_cast<PurchaseDefaultButton*>(plain); paid && purchase) {
        paid->CreateDynamic(holder, widthPerButton, height, scale, touchZ);
        paid->SetContentHolderExtraSizeMultiplier(static_cast<float>(buttonCount) * kExtraSizePerButton);
        paid->SetClickEvent(buttonEvent, buttonEventObject);
        paid->AddSwitchableComponent(holder);
        paid->AddSwitchableComponent(label.Get());
        const std::string iconName = CurrencyIcon(currency);
        if (!iconName.empty()) {
            if (engine::SceneObject* picture =
                    MenuSprites::MakeSprite("GFX/HUD/" + iconName, holder, {0, 0, -0.1f}, {1, 1, 1})) {
                // A knuddel icon has a fixed scale; the others are as high as the bar's label area.
                const float h = MenuSprites::SizeOf(picture).y;
                // With textHeight 64 an icon 128 high gets scale 0.5. A sprite without height
                // keeps scale 1, which avoids dividing by zero.
                const float u = currency == Currency::KNUDDEL ? kKnuddelIconScale
                                : h > 0                       ? textHeight / h
                                                              : 1.0f;
                picture->transform.localScale = {u, u, 1};
                icon = picture->Handle();
                paid->AddSwitchableComponent(picture);
            }
        }
        paid->SetCosts(price, currency);
    } else {
        plain->CreateDynamic(holder, widthPerButton, height, scale, touchZ);
        // The real event goes to the long press and the tap gets the reminder. SetSecondObject and
        // SetAnswersOnce later recognise a negative button by its longPressEvent being set.
        if (useNegativeColor && primary) {
            plain->SetClickEvent(EventType::GAME_EVENT_LONGPRESS_REMINDER);
            plain->SetLongPressEvent(buttonEvent, buttonEventObject);
            plain->SetLongPressTime(kNegativeLongPress);
        } else {
            plain->SetClickEvent(buttonEvent, buttonEventObject);
        }
        plain->SetContentHolderExtraSizeMultiplier(
            useNeutralColor ? kExtraSizePerButton : static_cast<float>(buttonCount) * kExtraSizePerButton);
        plain->AddSwitchableComponent(holder);
        plain->AddSwitchableComponent(label.Get());
    }

    // These styles hold for one button, so they are cleared for the next.
    useNegativeColor = false;
    useNeutralColor = false;
    button.push_back(object->Handle());
    buttonBar.push_back(holder ? holder->Handle() : engine::ObjectHandle());
    buttonText.push_back(label);
    buttonIcons.push_back(icon);
    // The icon was made at the holder's origin; it can be placed only now, since PlaceWithIcon
    // looks up icon and label in the lists.
    if (icon) PlaceWithIcon(n);
}

// Moves the label left by half the icon's drawn width and puts the icon one currencySpacer after
// the label's end. For a button 200 wide, a label of 60, an icon of 40 and a gap of 8, the label
// is centred at 80 (50 to 110) and the icon at 138 (118 to 158). It reads textWidth instead of
// measuring, so the label must be measured first.
void ComponentFullButton::PlaceWithIcon(int index) {
    engine::SceneObject* icon = buttonIcons[index].Get();
    if (!icon) return;
    const float drawnWidth = MenuSprites::SizeOf(icon).x * icon->transform.localScale.x;
    icon->transform.localPosition = {widthPerButton / 2 + currencySpacer + textWidth / 2, height / 2, -0.1f};
    MenuText::Place(buttonText[index], {widthPerButton / 2 - drawnWidth / 2, height / 2, -0.1f});
}

// --- changing buttons ---

DefaultButton* ComponentFullButton::ButtonAt(int index) const {
    if (!IsIndex(index)) return nullptr;
    engine::SceneObject* object = button[index].Get();
    return object ? object->GetComponent<DefaultButton>() : nullptr;
}

// Null for a plain button too, so SetPrice and SetDisabledText leave such a button alone.
PurchaseDefaultButton* ComponentFullButton::PurchaseButtonAt(int index) const {
    return dynamic_cast<PurchaseDefaultButton*>(ButtonAt(index));
}

void ComponentFullButton::SetText(int index, const std::string& text) {
    if (!IsIndex(index)) return;
    MenuText::SetText(buttonText[index], text);
    // A label without an icon is anchored at its middle and stays centred whatever its length; one
    // with an icon needs the new width.
    if (!buttonIcons[index]) return;
    textWidth = MenuText::Measure(buttonText[index], TEXT_DEFAULT_SCALE).x;
    PlaceWithIcon(index);
}

void ComponentFullButton::SetDisabledText(int index, const std::string& text) {
    if (PurchaseDefaultButton* paid = PurchaseButtonAt(index)) paid->disabledText = text;
}

void ComponentFullButton::SetClickEvent(int index, EventType et) {
    if (DefaultButton* b = ButtonAt(index)) b->SetClickEvent(et);
}

void ComponentFullButton::SetAlpha(int index, float a) {
    if (!IsIndex(index)) return;
    if (engine::TextMesh* mesh = MenuText::Mesh(buttonText[index]))
        mesh->color = MenuText::ToBytes({1, 1, 1, a});
}

void ComponentFullButton::SetPrice(int index, int64_t p, Currency c) {
    if (PurchaseDefaultButton* paid = PurchaseButtonAt(index)) paid->SetCosts(p, c);
}

void ComponentFullButton::SetIconVisiblity(int index, bool active) {
    if (!IsIndex(index)) return;
    engine::SceneObject* icon = buttonIcons[index].Get();
    if (!icon) return;
    icon->SetActive(active);
    // Hiding the icon undoes the label's shift to the left by putting it back at the button's
    // centre.
    if (active)
        PlaceWithIcon(index);
    else
        MenuText::Place(buttonText[index], {widthPerButton / 2, height / 2, -0.1f});
}

void ComponentFullButton::SetSecondObject(int index, EventObject o2) {
    DefaultButton* b = ButtonAt(index);
    if (!b) return;
    if (b->longPressEvent != EventType::NONE)
        b->longPressEventObjectOpt = std::move(o2);
    else
        b->clickEventObjectOpt = std::move(o2);
}

// --- answering once ---

void ComponentFullButton::SetAnswersOnce(int answerIndex) {
    answerLatch = std::make_shared<DefaultButton::AnswerLatch>();
    for (int i = 0; i < static_cast<int>(button.size()); ++i)
        if (DefaultButton* b = ButtonAt(i))
            // A button with a long press is a negative one: its tap only reminds.
            b->SetAnswerLatch(answerLatch, i == answerIndex, b->longPressEvent == EventType::NONE);
}

void ComponentFullButton::ReopenAnswer() {
    // The flag is cleared inside the shared latch, because a new latch object would not reach the
    // buttons that were given the old one.
    if (answerLatch) answerLatch->answered = false;
}

// The lists keep their handles; ButtonAt passes over a button whose object is gone.
void ComponentFullButton::Dispose() {
    for (int i = 0; i < static_cast<int>(button.size()); ++i)
        if (DefaultButton* b = ButtonAt(i)) b->Dispose();
}

void ComponentFullButton::Hide() {
    for (int i = 0; i < static_cast<int>(button.size()); ++i)
        if (DefaultButton* b = ButtonAt(i)) b->Hide();
}

void ComponentFullButton::Show() {
    for (int i = 0; i < static_cast<int>(button.size()); ++i)
        if (DefaultButton* b = ButtonAt(i)) b->Show();
}
