#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "state/PlayerData.h"
#include "ui/BaseComponent.h"
#include "ui/DefaultButton.h"

class PurchaseDefaultButton;

// A row of equal buttons across the panel's width, each a coloured bar with a centred label:
// primary (blue), secondary (orange), negative (red), neutral, transparent (no bar), or a purchase
// button with a currency icon beside its label that greys while the player cannot pay. A negative
// button guards a destructive action: a tap only sends GAME_EVENT_LONGPRESS_REMINDER, the action's
// own event needs a 3-second hold.
//
// Made from PrefabFactory::COMPONENT_FULL_BUTTON; the panel calls Create with itself, then adds the
// buttons left to right (the style setters apply to the next button added).
class ComponentFullButton : public BaseComponent {
public:
    using EventType = GameEventManager::EventType;
    using EventObject = GameEventManager::EventObject;
    using Currency = PlayerData::Currency;

    static constexpr float TEXT_DEFAULT_SCALE = 12;
    // Bar height of the buttons after Create, reference pixels.
    static constexpr float DEFAULT_BUTTON_HEIGHT = 64;
    // Gap between a label and its currency icon, reference pixels.
    static constexpr float CURRENCY_SPACER = 8;
    // Bars of the styles, below "GFX/"; a purchase bar's second variation is its greyed look.
    static inline const std::string BAR_BLUE = "HUD/default_blue_bar_128x88";
    static inline const std::string BAR_BLUE_INACTIVE = "HUD/default_blue_bar_inactive_128x88";
    static inline const std::string BAR_ORANGE = "HUD/default_orange_bar_120x88";
    static inline const std::string BAR_RED = "HUD/default_red_bar2_120x88";
    static inline const std::string BAR_NEUTRAL = "HUD/button_weapon_empty_120x88b";

    // --- life cycle ---
    // A row in panel p for bc buttons (at least 1), label font size fs, width w, gap s between the
    // buttons (and above and below them), panel scale sc; no button yet.
    void Create(MenuBaseComponent* p, int bc, float fs, float w, float s, float sc);
    // Bar height of the buttons added afterwards.
    void SetButtonHeight(float h) { buttonHeight = h; }

    // --- adding buttons ---
    // The next button: event et with object o, label text; primary false gives the orange style;
    // purchase makes it a purchase button of the price and currency set before (SetPrice-like
    // forms below set them).
    void AddButton(EventType et, EventObject o, const std::string& text, bool primary, bool purchase);
    // A purchase-style button labelled with the price p as the HUD formats numbers.
    void AddButton(EventType et, EventObject o, int p, bool primary, bool purchase, Currency c);
    // The same with its own label t.
    void AddButton(EventType et, EventObject o, int p, const std::string& t, bool primary, bool purchase,
                   Currency c);
    // A red button: a tap sends GAME_EVENT_LONGPRESS_REMINDER, a 3-second hold sends et with o.
    void AddNegativeButton(EventType et, EventObject o, const std::string& text);
    void AddNeutralButton(EventType et, EventObject o, const std::string& text);
    // A button without a bar; every later button of the row has none either.
    void AddTransparentButton(EventType et, EventObject o, const std::string& text);

    // --- changing buttons (index from 0, left to right; an index outside the row does nothing) ---
    // New label; a button with a currency icon places label and icon again, centred together.
    void SetText(int index, const std::string& text);
    // The refusal text of a purchase button (PurchaseDefaultButton::disabledText).
    void SetDisabledText(int index, const std::string& text);
    // New click event without objects (NONE keeps the button tappable, sending NONE).
    void SetClickEvent(int index, EventType et);
    // The label white at opacity a (0..1).
    void SetAlpha(int index, float a);
    // The price of a purchase button.
    void SetPrice(int index, int64_t p, Currency c);
    // Shows or hides the currency icon; hidden, the label is centred alone.
    void SetIconVisiblity(int index, bool active);
    // The second object of the event button index answers with: its long press for a negative
    // button, else its click.
    void SetSecondObject(int index, EventObject o2);

    // --- answering once ---
    // The row asks one question: the first answer of any of its buttons closes it. Button
    // answerIndex then takes no further tap or long press; the others stay live, for they only
    // close (a decline). A negative button's reminder tap is no answer.
    void SetAnswersOnce(int answerIndex);
    // The question is open again (the answer came to nothing and may be given once more).
    void ReopenAnswer();
    // The question's state; null unless SetAnswersOnce was called.
    std::shared_ptr<DefaultButton::AnswerLatch> answerLatch;

    float GetHeight() override { return height; }
    // Dispose, Hide or Show of every button of the row.
    void Dispose() override;
    void Hide() override;
    void Show() override;

    // The icon of a currency below "GFX/HUD/"; "" for a currency without one.
    static std::string CurrencyIcon(Currency c);

    // --- state ---
    std::vector<engine::ObjectHandle> buttonText;
    std::vector<engine::ObjectHandle> button;
    std::vector<engine::ObjectHandle> buttonBar;
    // The currency icon of each button, or an empty handle.
    std::vector<engine::ObjectHandle> buttonIcons;
    // buttonHeight at the last button added; the icons' height.
    float textHeight = 0;
    // Measured width of the last measured label, reference pixels.
    float textWidth = 0;
    // buttonHeight + 2 x spacer once a button is added; 0 before.
    float height = 0;
    float spacer = 0;
    float width = 0;
    float scale = 1;
    float currencySpacer = CURRENCY_SPACER;
    // Style of the next button.
    bool useNegativeColor = false;
    bool useNeutralColor = false;
    bool useTransparentColor = false;
    int buttonCount = 1;
    float widthPerButton = 0;
    // Price of the next purchase button.
    Currency currency = Currency::NONE;
    int price = 0;
    EventType buttonEvent = EventType::NONE;
    EventObject buttonEventObject;
    float fontSize = 0;
    float buttonHeight = DEFAULT_BUTTON_HEIGHT;

private:
    DefaultButton* ButtonAt(int index) const;
    PurchaseDefaultButton* PurchaseButtonAt(int index) const;
    bool IsIndex(int index) const { return index >= 0 && index < static_cast<int>(button.size()); }
    // Places label and currency icon of button index centred together, from the label's width now.
    void PlaceWithIcon(int index);
};
