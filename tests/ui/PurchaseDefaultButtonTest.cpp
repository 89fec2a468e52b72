// The purchase button: its greyed look per currency, balance and price, and what a tap does when
// the player can or cannot pay, driven through the input router.

#include "ui/PurchaseDefaultButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/ui/WidgetTestSupport.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/TiledBar.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using menutest::EventType;
using Currency = PlayerData::Currency;
using SFX = SoundManager::SFX;

// Builds a real purchase button in the scene, sets the player's balances by hand and checks the
// button's look and its answer to a tap as two separate matters. The look is read from gfxSetUsed
// and from the parts handed over as switchable; the answer is either the purchase event in the
// recorder or a tooltip with the refusal sound. Taps go through the input router and need one more
// frame before the bus delivers. The tests that loop over cases dispose of each button and destroy
// its tooltips where taps made any, so that one pass cannot answer for the next.
class PurchaseDefaultButtonTest : public widgettest::WidgetTest {
protected:
    // Plain pointers to components of scene objects; the struct owns none of them. The tests read
    // them only before they dispose of the button.
    struct Parts {
        PurchaseDefaultButton* button = nullptr;
        TiledBar* bar = nullptr;
        ToggleSpritePrefab* icon = nullptr;
        engine::SpriteRenderer* sprite = nullptr;
        engine::TextMesh* label = nullptr;
    };
    // A 200 x 100 button at (400, 300), depth 10, with a bar, a label, an icon with two looks and a
    // plain sprite as its switchable parts (none with switchable false).
    Parts MakeButton(bool switchable = true) {
        Parts parts;
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::PURCHASE_DEFAULT_BUTTON);
        object->transform.localPosition = {400, 300, 0};
        parts.button = object->GetComponent<PurchaseDefaultButton>();
        engine::SceneObject* barObject = PrefabFactory::Create(PrefabFactory::TILED_BAR);
        barObject->SetParent(object);
        parts.bar = barObject->GetComponent<TiledBar>();
        // The order of the sprites matters: index 0 is the normal look and index 1 the greyed one,
        // the same numbering as gfxSetUsed, so the tests can compare both with one value.
        parts.bar->Create({"HUD/default_blue_bar_128x88", "HUD/default_blue_bar_inactive_128x88"}, 200, 100,
                          0);
        const engine::ObjectHandle label =
            MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, barObject, "100", {}, {100, 50, -0.1f}, 12);
        parts.label = MenuText::Mesh(label);
        engine::SceneObject* iconObject = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB);
        iconObject->SetParent(barObject);
        parts.icon = iconObject->GetComponent<ToggleSpritePrefab>();
        parts.icon->Create("GFX/HUD/button_x_blue_active_156");
        // Added second, so it becomes sprites[1], the look expected while the button is greyed.
        parts.icon->AddVariation("GFX/HUD/button_x_blue_inactive_156");
        engine::SceneObject* spriteObject =
            MenuSprites::MakeSprite("GFX/HUD/gold_64", barObject, {150, 50, -0.1f}, {1, 1, 1});
        parts.sprite = spriteObject->GetComponent<engine::SpriteRenderer>();
        parts.button->CreateDynamic(barObject, 200, 100, 1, 10);
        // The 42 is a recognisable payload; the tap test reads it back from the delivered event.
        parts.button->SetClickEvent(EventType::GAME_EVENT_START_PURCHASE_ITEM, 42);
        if (switchable) {
            // The children are handed over one by one beside their parent because each kind greys
            // in its own way: bar and icon change to variation 1, while label and sprite lose
            // alpha.
            for (engine::SceneObject* part : {barObject, label.Get(), iconObject, spriteObject})
                parts.button->AddSwitchableComponent(part);
        }
        return parts;
    }
    // Writes the fields directly and tells nobody, so a button that already exists has to notice
    // the change by itself in a later frame.
    void SetBalance(int64_t cash, int crystals, int tech) {
        pd->cash = cash;
        pd->crystals = crystals;
        pd->droneUpgradeData.alienTechAvailable = tech;
    }
};

TEST_F(PurchaseDefaultButtonTest, TheButtonIsGreyedWhileTheBalanceOfItsCurrencyIsBelowThePrice) {
    struct Case {
        Currency currency;
        int64_t price;
        int64_t cash;
        int crystals;
        int tech;
        bool greyed;
    };
    // Most rows give plenty of the other currencies, or none, to show that just the button's own
    // balance counts. Being equal to the price is enough: 99 of 100 is greyed, 100 of 100 is not,
    // and at price 0 a balance of 0 passes but -1 does not. The last five rows stay lit at price
    // 1000 with all three balances at zero.
    const std::vector<Case> cases{
        {Currency::GOLD, 100, 99, 1000, 1000, true},
        {Currency::GOLD, 100, 100, 0, 0, false},
        {Currency::GOLD, 0, 0, 0, 0, false},
        {Currency::GOLD, 0, -1, 0, 0, true},
        {Currency::DIAMONDS, 250, 1000000, 100, 1000, true},
        {Currency::DIAMONDS, 250, 0, 250, 0, false},
        {Currency::ALIEN_TECH, 30, 1000, 1000, 29, true},
        {Currency::ALIEN_TECH, 30, 0, 0, 30, false},
        {Currency::CONDITIONAL_ALWAYS_DISABLED, 0, 1000, 1000, 1000, true},
        {Currency::KNUDDEL, 1000, 0, 0, 0, false},
        {Currency::SEASON_CURRENCY, 1000, 0, 0, 0, false},
        {Currency::NONE, 1000, 0, 0, 0, false},
        {Currency::CONDITIONAL_CITY_LEVEL, 1000, 0, 0, 0, false},
        {Currency::CONDITIONAL_ALWAYS_ENABLED, 1000, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        SCOPED_TRACE(c.price);
        SetBalance(c.cash, c.crystals, c.tech);
        Parts parts = MakeButton();
        // No frame runs between this call and the checks, so setting the costs has to apply the
        // look at once.
        parts.button->SetCosts(c.price, c.currency);
        EXPECT_EQ(parts.button->gfxSetUsed, c.greyed ? 1 : 0);
        EXPECT_EQ(parts.bar->selected, c.greyed ? 1 : 0);
        EXPECT_EQ(parts.icon->spriteRenderer->sprite, parts.icon->sprites[c.greyed ? 1 : 0]);
        EXPECT_FLOAT_EQ(parts.sprite->color.a, c.greyed ? 0.75f : 1);
        // The label's alpha is expected in steps of 1/255: 0.75 * 255 = 191.25, which is cut to
        // 191, or about 0.749. The float comparison is too strict to accept 0.75 here.
        EXPECT_FLOAT_EQ(parts.label->color.a, c.greyed ? 191 / 255.0f : 1);
        parts.button->Dispose();
    }
}

TEST_F(PurchaseDefaultButtonTest, TheLookFollowsTheBalanceWithinAFrameAndAForcedRefreshAppliesItAgain) {
    SetBalance(99, 0, 0);
    Parts parts = MakeButton();
    parts.button->SetCosts(100, Currency::GOLD);
    // The button must start out greyed, or the change checked below would prove nothing.
    ASSERT_EQ(parts.button->gfxSetUsed, 1);
    pd->cash = 100;
    Step();
    EXPECT_EQ(parts.button->gfxSetUsed, 0);
    EXPECT_EQ(parts.bar->selected, 0);
    // While the state holds nothing is written: a look changed by hand stays until forced.
    parts.bar->SetVariation(1);
    Step();
    EXPECT_EQ(parts.bar->selected, 1);
    // The balance still covers the price, so without the forced refresh the bar would keep
    // variation 1. The result is read after one more frame.
    parts.button->ForceRefreshVisibleAffordable();
    Step();
    EXPECT_EQ(parts.bar->selected, 0);
}

TEST_F(PurchaseDefaultButtonTest, ATapThePlayerCannotPayShowsTheMissingCurrencyAndPlaysTheRefusal) {
    struct Case {
        Currency currency;
        std::string disabledText;
        std::string headline;
        float time;
    };
    // The always disabled currency has no text of its own: without a disabled text there is no
    // tooltip, though the refusal sound is still expected, and the time of 0 in that row is not
    // read. With a text it is shown for 1.5 seconds.
    const std::vector<Case> cases{
        {Currency::GOLD, "", "Not enough cash", 1.5f},
        {Currency::ALIEN_TECH, "", "Not enough alien tech", 2},
        {Currency::DIAMONDS, "", "Not enough crystals", 2.5f},
        // A disabled text replaces the text and keeps the currency's time.
        {Currency::DIAMONDS, "Finish the tutorial first", "Finish the tutorial first", 2.5f},
        {Currency::CONDITIONAL_ALWAYS_DISABLED, "", "", 0},
        {Currency::CONDITIONAL_ALWAYS_DISABLED, "Sold out", "Sold out", 1.5f},
    };
    // Ten of each against a price of 100 leaves the player short in all three currencies.
    SetBalance(10, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        Parts parts = MakeButton();
        parts.button->SetCosts(100, c.currency);
        parts.button->SetDisabledClickText(c.disabledText);
        recorder.events.clear();
        // Reset to another sound, or the refusal played in the previous pass would satisfy the
        // check below.
        sound->lastSFX = SFX::LOW_PRIO;
        Steps(4);
        // The middle of the button: 400 + 200 / 2 and 300 + 100 / 2.
        Tap(500, 350);
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_START_PURCHASE_ITEM), 0);
        EXPECT_EQ(sound->lastSFX, SFX::DISABLED_KLICK);
        const std::vector<InfoTouchText*> tips = Tooltips();
        ASSERT_EQ(tips.size(), c.headline.empty() ? 0u : 1u);
        if (!tips.empty()) {
            EXPECT_EQ(tips[0]->headline, c.headline);
            EXPECT_EQ(tips[0]->description, "");
            EXPECT_TRUE(tips[0]->autoTimeOut);
            EXPECT_FLOAT_EQ(tips[0]->touchLayer, PurchaseDefaultButton::TOOLTIP_Z);
            // Counted down from the time since the tap's frame.
            EXPECT_NEAR(tips[0]->autoTimeOutDelay, c.time - kDt, 1e-4);
        }
        parts.button->Dispose();
        // Disposing of the button is not relied on to remove its tooltip. One left over would be
        // counted in the next pass, which expects exactly one or none.
        for (InfoTouchText* tip : tips) tip->Object().Destroy();
        Step();
    }
}

TEST_F(PurchaseDefaultButtonTest, ATapDecidesOnTheBalanceAtThatMomentWhateverTheLook) {
    struct Case {
        const char* name;
        bool switchable;
        int64_t cashAtTap;
        bool sent;
    };
    const std::vector<Case> cases{
        // Without switchable parts the look never changes, yet a short tap is refused.
        {"no parts, short", false, 50, false},
        {"no parts, enough", false, 100, true},
        // The balance drops below the price in the frame of the tap, before the look follows.
        {"parts, dropped", true, 50, false},
        {"parts, enough", true, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with exactly the price, so the button is lit before the finger goes
        // down; just the balance at the lift differs.
        SetBalance(100, 0, 0);
        Parts parts = MakeButton(c.switchable);
        parts.button->SetCosts(100, Currency::GOLD);
        Steps(2);
        EXPECT_EQ(parts.button->gfxSetUsed, 0);
        recorder.events.clear();
        Step([](engine::Input& in) { in.FingerDown(1, {500, 350}); });
        // Step calls this before the scene updates, so the new balance is in place before any
        // component runs in the frame of the lift.
        Step([&](engine::Input& in) {
            pd->cash = c.cashAtTap;
            in.FingerUp(1, {500, 350});
        });
        Step();
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_START_PURCHASE_ITEM), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(recorder.events.back().eventObject.AsInt(), 42);
        }
        // A refused tap must also tell the player why; a missing purchase event alone could mean
        // that the tap never reached the button.
        EXPECT_EQ(Tooltips().size(), c.sent ? 0u : 1u);
        parts.button->Dispose();
        for (InfoTouchText* tip : Tooltips()) tip->Object().Destroy();
        Step();
    }
}

TEST_F(PurchaseDefaultButtonTest, TwoFingersOnAGreyedButtonInOneFrameGiveOneTooltip) {
    SetBalance(0, 0, 0);
    Parts parts = MakeButton();
    parts.button->SetCosts(100, Currency::GOLD);
    // Both points lie within the button, which spans 400 to 600 in x. Both fingers also lift in
    // the same frame, so two refusals could arise before either tooltip has lived through a frame.
    Step([](engine::Input& in) {
        in.FingerDown(1, {450, 350});
        in.FingerDown(2, {550, 350});
    });
    Step([](engine::Input& in) {
        in.FingerUp(1, {450, 350});
        in.FingerUp(2, {550, 350});
    });
    Step();
    EXPECT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_START_PURCHASE_ITEM), 0);
}

}  // namespace
