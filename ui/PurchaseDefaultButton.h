#pragma once

#include <cstdint>
#include <string>

#include "state/PlayerData.h"
#include "ui/DefaultButton.h"

// The button that asks a price: a DefaultButton that knows an amount and a currency, compares
// them every frame with the player's balance, greys its switchable parts while the player cannot
// pay, and on a tap it cannot pay shows a short tooltip naming the missing currency and plays the
// refusal sound instead of sending its click event. It takes no money: the receiver of the click
// event books the purchase (and tests the balance again before it takes it).
//
// Made from PrefabFactory::PURCHASE_DEFAULT_BUTTON and configured like a plain button: a
// CreateDynamic or CreateStatic form, SetClickEvent, AddSwitchableComponent for each part that
// greys (a bar, a text, a currency icon), SetCosts; SetCosts again whenever the price changes.
//
// The balance is read from the game manager's current player record at every test, so a button
// never holds on to a record that a loaded save game has replaced. A tap decides on a fresh test at
// that moment, so a purchase the player cannot pay is never sent, whatever the look shows.
class PurchaseDefaultButton : public DefaultButton {
public:
    using Currency = PlayerData::Currency;

    // How long the tooltip of a refused tap stays, seconds, by the missing currency.
    static constexpr float CASH_MISSING_TIME = 1.5f;
    static constexpr float ALIEN_TECH_MISSING_TIME = 2;
    static constexpr float CRYSTALS_MISSING_TIME = 2.5f;
    // The tooltip takes touches at this depth, in front of every screen.
    static constexpr float TOOLTIP_Z = -20;
    // Opacity of greyed sprites and texts.
    static constexpr float GREYED_ALPHA = 0.75f;

    // --- configuration ---
    // The price value in currency c; applies the look for it at once.
    void SetCosts(int64_t value, Currency c);
    // Text of the tooltip of a refused tap, in place of the missing-currency text; "" for none.
    void SetDisabledClickText(const std::string& dt) { disabledText = dt; }
    // The next UpdateVisibleAffordable applies the look again even if the state is unchanged.
    void ForceRefreshVisibleAffordable() { gfxSetUsed = -1; }
    // Applies the normal (0) or greyed (1) look to the switchable parts when it changed: bars and
    // sprites with variations show that variation, plain sprites and texts opacity 1 or 0.75. A
    // button without switchable parts keeps its look.
    void UpdateVisibleAffordable();

    // --- per frame ---
    // The press animation, then the look for the balance now.
    void Update(float dt) override;

    // --- input ---
    // Once per frame and not after a long press: sends the click event when the player can pay
    // now; otherwise shows the refusal tooltip (if it has a text) and plays DISABLED_KLICK.
    bool OnClick(float x, float y, int touchID) override;

    // --- rules ---
    // The player (null: no record, so no balance) can pay costs in c: cash, crystals and alien tech
    // are compared with the balance, CONDITIONAL_ALWAYS_DISABLED never can, every other currency
    // always.
    static bool CanPay(const PlayerData* pd, Currency c, int64_t costs);
    // The tooltip of a refused tap: the missing currency's text and time, or no text and 1.5 s.
    struct Refusal {
        std::string text;
        float time = CASH_MISSING_TIME;
    };
    static Refusal RefusalFor(const PlayerData* pd, Currency c, int64_t costs);

    // --- state ---
    // The price.
    int64_t costs = 0;
    Currency currency = Currency::NONE;
    // The look applied: 0 normal, 1 greyed, -1 to be applied again.
    int gfxSetUsed = 0;
    // Replaces the missing-currency text of a refused tap when not empty.
    std::string disabledText;

private:
    // The tooltip and the refusal sound of a tap the player cannot pay.
    void Refuse(const PlayerData* pd);
    static PlayerData* Record();
};
