// The full-width button row and the full-width picture: the row's layout for one to three
// buttons, the styles, the red button's reminder and hold, purchase buttons with their icons, and
// the picture's size and tap band.

#include "ui/ComponentFullButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "tests/ui/WidgetTestSupport.h"
#include "ui/ComponentFullGFX.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/TiledBar.h"

namespace {

using menutest::EventType;
using Currency = PlayerData::Currency;

class ComponentFullButtonTest : public widgettest::WidgetTest {
protected:
    // A row of width 800 and gap 16 for bc buttons at (100, 200).
    ComponentFullButton* MakeRow(int bc, float spacer = 16) {
        auto* row = Make<ComponentFullButton>(PrefabFactory::COMPONENT_FULL_BUTTON, {100, 200, 0});
        row->Create(panel, bc, 42, 800, spacer, 1);
        return row;
    }
    static DefaultButton* ButtonOf(const ComponentFullButton& row, int i) {
        return row.button[i]->GetComponent<DefaultButton>();
    }
    static TiledBar* BarOf(const ComponentFullButton& row, int i) {
        return row.buttonBar[i]->GetComponent<TiledBar>();
    }
    static std::string BarSheet(const ComponentFullButton& row, int i) {
        const TiledBar* bar = BarOf(row, i);
        const engine::SpriteRenderer* left = bar->tileRenderer[0].Get();
        return left && left->sprite ? left->sprite->name : std::string();
    }
};

TEST_F(ComponentFullButtonTest, ARowDividesItsWidthAmongItsButtonsLeftToRight) {
    struct Case {
        int buttonCount;
        int added;
        float widthPerButton;
        float extraSize;
    };
    const std::vector<Case> cases{
        {1, 1, 800, 0.05f},
        {2, 2, (800 - 16) / 2.0f, 0.10f},
        {3, 3, (800 - 32) / 3.0f, 0.15f},
        // A row made for two and given one: the button takes the left half.
        {2, 1, (800 - 16) / 2.0f, 0.10f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonCount * 10 + c.added);
        ComponentFullButton* row = MakeRow(c.buttonCount);
        EXPECT_FLOAT_EQ(row->GetHeight(), 0);
        for (int i = 0; i < c.added; ++i)
            row->AddButton(EventType::GAME_EVENT_OPEN_MENU_MORE, i, "More", true, false);
        EXPECT_FLOAT_EQ(row->GetHeight(), 64 + 2 * 16);
        EXPECT_FLOAT_EQ(row->widthPerButton, c.widthPerButton);
        for (int i = 0; i < c.added; ++i) {
            EXPECT_FLOAT_EQ(row->button[i]->transform.localPosition.x, (16 + c.widthPerButton) * i);
            EXPECT_FLOAT_EQ(BarOf(*row, i)->GetWidth(), c.widthPerButton);
            EXPECT_FLOAT_EQ(BarOf(*row, i)->GetHeight(), 96);
            EXPECT_FLOAT_EQ(ButtonOf(*row, i)->contentHolderExtraSizeMultiplier, c.extraSize);
            EXPECT_EQ(row->buttonText[i]->transform.localPosition,
                      (engine::Vec3{c.widthPerButton / 2, 48, -0.1f}));
            // Touch areas: the bar's size at the panel's scale, in front of the screen by one.
            const auto& listeners = router->inputListener;
            const auto it = std::find_if(listeners.begin(), listeners.end(), [&](const auto& il) {
                return il.inputControlElement == ButtonOf(*row, i);
            });
            ASSERT_NE(it, listeners.end());
            EXPECT_FLOAT_EQ(it->width, c.widthPerButton);
            EXPECT_FLOAT_EQ(it->height, 96);
            EXPECT_FLOAT_EQ(it->z, kScreenZ + 1);
        }
        row->Dispose();
    }
}

TEST_F(ComponentFullButtonTest, EachStyleHasItsBar) {
    ComponentFullButton* row = MakeRow(3);
    row->AddButton(EventType::NONE, {}, "Primary", true, false);
    row->AddButton(EventType::NONE, {}, "Secondary", false, false);
    row->AddNegativeButton(EventType::NONE, {}, "Negative");
    EXPECT_EQ(BarSheet(*row, 0), "default_blue_bar_128x88_0");
    EXPECT_EQ(BarSheet(*row, 1), "default_orange_bar_120x88_0");
    EXPECT_EQ(BarSheet(*row, 2), "default_red_bar2_120x88_0");
    ComponentFullButton* other = MakeRow(3);
    other->AddNeutralButton(EventType::NONE, {}, "Neutral");
    other->AddButton(EventType::NONE, {}, "Primary", true, false);
    other->AddTransparentButton(EventType::NONE, {}, "Clear");
    other->AddButton(EventType::NONE, {}, "Also clear", true, false);
    EXPECT_EQ(BarSheet(*other, 0), "button_weapon_empty_120x88b_0");
    EXPECT_FLOAT_EQ(ButtonOf(*other, 0)->contentHolderExtraSizeMultiplier, 0.05f);
    // The style setters reset after each button, but a transparent row stays without bars.
    EXPECT_EQ(BarSheet(*other, 1), "default_blue_bar_128x88_0");
    EXPECT_EQ(BarOf(*other, 2), nullptr);
    EXPECT_EQ(BarOf(*other, 3), nullptr);
}

TEST_F(ComponentFullButtonTest, ARedButtonRemindsOnATapAndActsOnceOnAThreeSecondHold) {
    ComponentFullButton* row = MakeRow(2);
    row->AddButton(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, 10.0f, "Keep", true, false);
    row->AddNegativeButton(EventType::GAME_EVENT_CONFIRM_RESET_GAME, 7, "Reset");
    // The red button is the right half: x from 100 + 408 = 508.
    Tap(700, 250);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_LONGPRESS_REMINDER), 1);
    EXPECT_TRUE(recorder.events.back().eventObject.IsEmpty());
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 0);
    // Held: nothing before 3 seconds, the event once after, and nothing on the release.
    HoldDown(700, 250, 170);
    Step();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 0);
    Steps(15);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 1);
    EXPECT_EQ(recorder.events.back().eventObject.AsInt(), 7);
    Steps(60);
    Lift(700, 250);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 1);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_LONGPRESS_REMINDER), 1);
    // The primary one acts on a tap.
    Tap(300, 250);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 1);
}

TEST_F(ComponentFullButtonTest, APurchaseButtonGreysItsBarLabelAndIconAndRefusesATapItCannotPay) {
    pd->crystals = 100;
    ComponentFullButton* row = MakeRow(1);
    row->AddButton(EventType::GAME_EVENT_START_PURCHASE_ITEM, 3, 250, true, true, Currency::DIAMONDS);
    EXPECT_EQ(TextOf(row->buttonText[0]), "250");
    auto* paid = row->button[0]->GetComponent<PurchaseDefaultButton>();
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->gfxSetUsed, 1);
    EXPECT_EQ(BarSheet(*row, 0), "default_blue_bar_inactive_128x88_0");
    EXPECT_FLOAT_EQ(MenuText::Mesh(row->buttonText[0])->color.a, 191 / 255.0f);
    engine::SceneObject* icon = row->buttonIcons[0].Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->GetComponent<engine::SpriteRenderer>()->color.a, 0.75f);
    // The crystal icon is as high as the bar's label area (64 of its 96 pixels).
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 64 / 96.0f);
    Tap(500, 250);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_START_PURCHASE_ITEM), 0);
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(Tooltips()[0]->headline, "Not enough crystals");
    // Paid for: normal look, and a tap sends.
    pd->crystals = 250;
    Step();
    EXPECT_EQ(BarSheet(*row, 0), "default_blue_bar_128x88_0");
    Tap(500, 250);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_START_PURCHASE_ITEM), 1);
    // A new price in cash.
    row->SetPrice(0, 1000, Currency::GOLD);
    EXPECT_EQ(paid->gfxSetUsed, 1);
}

TEST_F(ComponentFullButtonTest, LabelAndCurrencyIconStayCentredTogether) {
    ComponentFullButton* row = MakeRow(1);
    row->AddButton(EventType::NONE, {}, 500, "Buy", true, true, Currency::GOLD);
    ComponentFullButton* plain = MakeRow(1);
    plain->AddButton(EventType::NONE, {}, "Buy", true, false);
    const auto groupCentre = [&](const ComponentFullButton& r) {
        const engine::SceneObject* icon = r.buttonIcons[0].Get();
        const float labelWidth = MenuText::Measure(r.buttonText[0], 12).x;
        const float iconWidth = MenuSprites::SizeOf(icon).x * icon->transform.localScale.x;
        const float left = r.buttonText[0]->transform.localPosition.x - labelWidth / 2;
        const float right = icon->transform.localPosition.x + iconWidth / 2;
        // Label, 8 units, icon.
        EXPECT_NEAR(icon->transform.localPosition.x - iconWidth / 2 - (left + labelWidth), 8, 1e-3);
        return (left + right) / 2;
    };
    // The group's centre is half the 8-unit gap right of the bar's middle.
    EXPECT_NEAR(groupCentre(*row), 400 + 4, 1e-3);
    row->SetText(0, "Buy all the things");
    EXPECT_NEAR(groupCentre(*row), 400 + 4, 1e-3);
    // Hidden, the label is centred alone; shown again, the pair.
    row->SetIconVisiblity(0, false);
    EXPECT_FLOAT_EQ(row->buttonText[0]->transform.localPosition.x, 400);
    row->SetIconVisiblity(0, true);
    EXPECT_NEAR(groupCentre(*row), 400 + 4, 1e-3);
    // A button without an icon only changes its label.
    plain->SetText(0, "Buy all the things");
    EXPECT_EQ(TextOf(plain->buttonText[0]), "Buy all the things");
    EXPECT_FLOAT_EQ(plain->buttonText[0]->transform.localPosition.x, 400);
    EXPECT_FALSE(plain->buttonIcons[0]);
}

TEST_F(ComponentFullButtonTest, RowSettersActOnTheirButtonOnly) {
    ComponentFullButton* row = MakeRow(2);
    row->AddButton(EventType::GAME_EVENT_OPEN_MENU_MORE, 1, "One", true, false);
    row->AddButton(EventType::GAME_EVENT_START_PURCHASE_ITEM, 2, 10, true, true,
                   Currency::CONDITIONAL_ALWAYS_DISABLED);
    // NONE keeps the button tappable: each tap sends NONE.
    row->SetClickEvent(0, EventType::NONE);
    Tap(200, 250);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].eventType, EventType::NONE);
    EXPECT_TRUE(recorder.events[0].eventObject.IsEmpty());
    row->SetDisabledText(1, "Sold out");
    row->SetDisabledText(0, "ignored");
    EXPECT_EQ(row->button[1]->GetComponent<PurchaseDefaultButton>()->disabledText, "Sold out");
    row->SetAlpha(0, 0.5f);
    EXPECT_EQ(MenuText::Mesh(row->buttonText[0])->color, engine::Color::FromBytes(255, 255, 255, 128));
    // Indices outside the row do nothing.
    row->SetText(5, "x");
    row->SetAlpha(-1, 0);
    row->SetPrice(7, 1, Currency::GOLD);
    // Hidden, the row takes no taps; shown, it does again.
    row->Hide();
    Tap(200, 250);
    EXPECT_EQ(recorder.events.size(), 1u);
    row->Show();
    Tap(200, 250);
    EXPECT_EQ(recorder.events.size(), 2u);
}

// --- the full-width picture ---

TEST_F(ComponentFullButtonTest, APictureFillsItsShareOfTheWidthWithAShineBehindIt) {
    // The crystal icon: 96 x 96.
    auto* gfx = Make<ComponentFullGFX>(PrefabFactory::COMPONENT_FULL_GFX, {100, 100, 0});
    gfx->Create(panel, "HUD/icon_crystal_96", 600, 1, 0.5f, 0.6f, 1.5f);
    EXPECT_FLOAT_EQ(gfx->GetHeight(), 300);
    EXPECT_EQ(gfx->fullGfx->transform.localPosition, (engine::Vec3{300, 150, -0.1f}));
    EXPECT_FLOAT_EQ(gfx->fullGfx->transform.localScale.x, 300 / 96.0f);
    // The shine (256 x 256) spans the picture's width and 1.5 of its height, a quarter up.
    ASSERT_TRUE(gfx->spotlightGfx);
    EXPECT_EQ(gfx->spotlightGfx->transform.localPosition, (engine::Vec3{300, 75, -0.05f}));
    EXPECT_FLOAT_EQ(gfx->spotlightGfx->transform.localScale.x, 300 / 256.0f);
    EXPECT_FLOAT_EQ(gfx->spotlightGfx->transform.localScale.y, 450 / 256.0f);
    EXPECT_FLOAT_EQ(gfx->spotlightGfx->GetComponent<engine::SpriteRenderer>()->color.a, 0.6f);
    auto* plain = Make<ComponentFullGFX>(PrefabFactory::COMPONENT_FULL_GFX);
    plain->Create(panel, "HUD/gold_64", 640, 1, 1, 0, 1);
    EXPECT_FLOAT_EQ(plain->GetHeight(), 640);
    EXPECT_FALSE(plain->spotlightGfx);
}

TEST_F(ComponentFullButtonTest, APictureTakesTapsOnlyInItsBandOnceOneIsSet) {
    auto* gfx = Make<ComponentFullGFX>(PrefabFactory::COMPONENT_FULL_GFX, {100, 100, 0});
    gfx->Create(panel, "HUD/icon_crystal_96", 600, 1, 0.5f, 0, 1);
    Tap(250, 200);
    EXPECT_TRUE(recorder.events.empty());
    // The band is 0.25..0.75 of the width, from the widget's left edge: x 250 to 550.
    gfx->SetTouchEffect(EventType::GAME_EVENT_OPEN_MENU_MORE, 5, 0.25f, 0.5f);
    struct Case {
        float x;
        bool sends;
    };
    for (const Case& c : {Case{240, false}, Case{250, true}, Case{549, true}, Case{560, false}}) {
        SCOPED_TRACE(c.x);
        recorder.events.clear();
        Tap(c.x, 200);
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MENU_MORE), c.sends ? 1 : 0);
    }
    gfx->Hide();
    Tap(300, 200);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MENU_MORE), 0);
}

}  // namespace
