// The text widgets and the price row, measured with the real LATIN face (DejaVu Sans): their
// heights, the shrinking of a line to a width, the block layout beside a picture, the value row's
// number format and the price row's entries.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "tests/ui/WidgetTestSupport.h"
#include "ui/ComponentInventoryHeader.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentPrice.h"
#include "ui/ComponentSpacer.h"
#include "ui/ComponentText.h"
#include "ui/ComponentTextPlusButton.h"
#include "ui/ComponentValueText.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using widgettest::WidgetTest;

class TextWidgetsTest : public WidgetTest {
protected:
    static engine::TextMesh* Mesh(const engine::ObjectHandle& h) { return MenuText::Mesh(h); }
    static float LineHeight(const engine::ObjectHandle& h, float scale) {
        return MenuText::Measure(h, scale).y;
    }
};

TEST_F(TextWidgetsTest, ScaleDownTextWidthDividesTheFontSizeByTheOverflowOnce) {
    struct Case {
        float fontSize;
        float widthShare;  // maxWidth as a share of the measured width
        float expected;
    };
    // 48 measured twice the line becomes 24 (the design's 400 wide in 200); 2.5 times gives 19.2,
    // whose whole part is 19; a line that fits keeps its size.
    const std::vector<Case> cases{
        {48, 0.5f, 24}, {48, 0.4f, 19}, {37.8f, 1 / 1.5f, 25}, {48, 1, 48}, {48, 2, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthShare);
        auto* text = Make<ComponentText>(PrefabFactory::COMPONENT_TEXT);
        text->Create("A rather long line of text", c.fontSize, 0);
        const float measured = MenuText::Measure(text->headerText, ComponentText::TEXT_DEFAULT_SCALE).x;
        ASSERT_GT(measured, 100);
        text->ScaleDownTextWidth(measured * c.widthShare);
        EXPECT_FLOAT_EQ(text->fontSize, c.expected);
        EXPECT_FLOAT_EQ(Mesh(text->headerText)->fontSize, c.expected);
    }
    EXPECT_FLOAT_EQ(MenuText::ScaledDownFontSize(48, 400, 200), 24);
    EXPECT_FLOAT_EQ(MenuText::ScaledDownFontSize(48, 200, 200), 48);
    EXPECT_FLOAT_EQ(MenuText::ScaledDownFontSize(48, 400, 0), 48);
}

TEST_F(TextWidgetsTest, OnlyTheMultilineBlockMeasuresItsHeightAgainOnSetText) {
    struct Case {
        const char* name;
        std::function<BaseComponent*(const std::string&)> make;
        std::function<void(BaseComponent*, const std::string&)> setText;
        bool grows;
    };
    const std::vector<Case> cases{
        {"text",
         [this](const std::string& t) {
             auto* w = Make<ComponentText>(PrefabFactory::COMPONENT_TEXT);
             w->Create(t, 40, 8);
             return w;
         },
         [](BaseComponent* w, const std::string& t) { static_cast<ComponentText*>(w)->SetText(t); }, false},
        {"header",
         [this](const std::string& t) {
             auto* w = Make<ComponentInventoryHeader>(PrefabFactory::COMPONENT_INVENTORY_HEADER);
             w->Create(panel, t, 40, 8, 700, WorldMapSelectable::SelectableType::NONE);
             return w;
         },
         [](BaseComponent* w, const std::string& t) {
             static_cast<ComponentInventoryHeader*>(w)->SetText(t);
         },
         false},
        {"value row",
         [this](const std::string& t) {
             auto* w = Make<ComponentValueText>(PrefabFactory::COMPONENT_VALUE_TEXT);
             w->Create(t, "HUD/icon_crystal_96", 1, 5, 40, 8);
             return w;
         },
         [](BaseComponent* w, const std::string& t) { static_cast<ComponentValueText*>(w)->SetText(t); },
         false},
        {"block",
         [this](const std::string& t) {
             auto* w = Make<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT);
             w->Create(t, 40, 700, 16);
             return w;
         },
         [](BaseComponent* w, const std::string& t) { static_cast<ComponentMultilineText*>(w)->SetText(t); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseComponent* w = c.make("One line");
        const float before = w->GetHeight();
        EXPECT_GT(before, 30);
        c.setText(w, "Two\nlines");
        if (c.grows)
            EXPECT_GT(w->GetHeight(), before * 1.8f);
        else
            EXPECT_FLOAT_EQ(w->GetHeight(), before);
    }
}

TEST_F(TextWidgetsTest, LinesAreAsHighAsTheyMeasureAtTheirTextScale) {
    auto* text = Make<ComponentText>(PrefabFactory::COMPONENT_TEXT);
    text->Create("Storage", 40, 8);
    // Size 40 is 4 text units a line: 48 at the widget scale of 12.
    EXPECT_NEAR(text->GetHeight(), 48, 2);
    EXPECT_FLOAT_EQ(text->GetHeight(), LineHeight(text->headerText, 12));
    EXPECT_EQ(text->headerText->transform.localPosition, (engine::Vec3{0, text->GetHeight() / 2, -0.1f}));
    EXPECT_EQ(Mesh(text->headerText)->anchor, engine::TextAnchor::MIDDLE_LEFT);
    EXPECT_EQ(Mesh(text->headerText)->outlineColor, MenuText::OUTLINE_DARK_GREY);

    auto* header = Make<ComponentInventoryHeader>(PrefabFactory::COMPONENT_INVENTORY_HEADER);
    header->Create(panel, "Storage", 40, 8, 700, WorldMapSelectable::SelectableType::NONE);
    EXPECT_NEAR(header->GetHeight(), 49, 2);
    EXPECT_FLOAT_EQ(header->baseHeight, header->height);
    EXPECT_EQ(Mesh(header->headerText)->outlineColor, MenuText::OUTLINE_BLACK);
    EXPECT_EQ(header->menuComponentParent.Get(), panel);

    auto* spacer = Make<ComponentSpacer>(PrefabFactory::COMPONENT_SPACER);
    spacer->Create(0);
    EXPECT_FLOAT_EQ(spacer->GetHeight(), 0);
}

TEST_F(TextWidgetsTest, SetColorMakesFloatColoursWholeBytes) {
    auto* text = Make<ComponentText>(PrefabFactory::COMPONENT_TEXT);
    text->Create("Storage", 40, 8);
    // 0.5 x 255 = 127.5 rounds to the even 128; channels outside 0..1 are clamped.
    text->SetColor({0.5f, 1.5f, -1, 0.75f}, {0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(Mesh(text->headerText)->color, engine::Color::FromBytes(128, 255, 0, 191));
    EXPECT_EQ(Mesh(text->headerText)->outlineColor, engine::Color::FromBytes(26, 26, 26, 255));
}

TEST_F(TextWidgetsTest, ABlockBesideATallerPictureIsAsHighAsThePictureAndItsTextFollowsTheOrientation) {
    // The crystal icon is 96 x 96; at scale 2 it is 192 high, taller than one line.
    struct Case {
        float orientation;
        bool textAtTop;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.orientation);
        auto* block = Make<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT);
        block->CreateWithImage("Short", 40, 700, 16, "HUD/icon_crystal_96", 2, {1, 0.5f, 0, 1},
                               c.orientation);
        EXPECT_FLOAT_EQ(block->GetHeight(), 192);
        EXPECT_FLOAT_EQ(block->totalImageWidth, 96 * 2 + 32);
        const float a = LineHeight(block->headerText, GameManager::DEFAULT_TEXT_SIZE);
        const engine::Vec3 textAt = block->headerText->transform.localPosition;
        EXPECT_FLOAT_EQ(textAt.x, 224);
        EXPECT_FLOAT_EQ(textAt.y, c.textAtTop ? 192 : a);
        // The picture's left edge at 0, its top at the widget's top.
        EXPECT_EQ(block->image->transform.localPosition, (engine::Vec3{96, 96, -0.1f}));
        // The plain block takes its face colour and the wrap width beside the picture.
        EXPECT_EQ(Mesh(block->headerText)->color, engine::Color::FromBytes(255, 128, 0, 255));
        EXPECT_FLOAT_EQ(Mesh(block->headerText)->wrapWidth,
                        (700 - 32 - 224) / GameManager::DEFAULT_TEXT_SIZE);
    }
    // Text taller than the picture: the widget is the text's height whatever the orientation.
    auto* tall = Make<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT);
    tall->CreateWithImage("One\nTwo\nThree\nFour\nFive", 40, 700, 16, "HUD/icon_crystal_96", 1);
    EXPECT_FLOAT_EQ(tall->GetHeight(), LineHeight(tall->headerText, GameManager::DEFAULT_TEXT_SIZE));
    EXPECT_GT(tall->GetHeight(), 96);
}

TEST_F(TextWidgetsTest, AValueRowShowsTheNumberAsTheLanguageGroupsItBesideItsIcon) {
    struct Case {
        int language;
        const char* number;
    };
    for (const Case& c :
         {Case{LocalizationManager::ENGLISH, "1,234,567"}, Case{LocalizationManager::GERMAN, "1.234.567"},
          Case{LocalizationManager::RUSSIAN, "1,234,567"}}) {
        SCOPED_TRACE(c.language);
        lm->SetLanguageID(c.language);
        auto* row = Make<ComponentValueText>(PrefabFactory::COMPONENT_VALUE_TEXT);
        row->Create("Cash", "HUD/icon_crystal_96", 0.5f, 1234567, 40, 8);
        EXPECT_EQ(TextOf(row->valueText), c.number);
        // The icon is half the label's height; the number starts 8 after it.
        const float h = row->GetHeight(), lw = MenuText::Measure(row->headerText, 12).x;
        const float i = 0.5f * h / 96;
        EXPECT_FLOAT_EQ(row->icon->transform.localScale.x, i);
        EXPECT_FLOAT_EQ(row->icon->transform.localPosition.x, lw + 96 * i / 2 + 8);
        EXPECT_FLOAT_EQ(row->valueText->transform.localPosition.x, lw + 96 * i + 16);
        // Only the label changes afterwards.
        row->SetText("Money");
        EXPECT_EQ(TextOf(row->headerText), "Money");
        EXPECT_EQ(TextOf(row->valueText), c.number);
    }
}

TEST_F(TextWidgetsTest, ALineWithAButtonSendsTheButtonsEventAndHidesBoth) {
    auto* row = Make<ComponentTextPlusButton>(PrefabFactory::COMPONENT_TEXT_PLUS_BUTTON, {100, 100, 0});
    row->SetButton("GFX/HUD/gold_64", 64, 64, menutest::EventType::GAME_EVENT_OPEN_MENU_MORE, 3);
    row->SetButttonOffsetCorrectionX(10);
    row->Create("Storage", 600, 40, 8, 1);
    const float h = row->GetHeight();
    EXPECT_FLOAT_EQ(h, LineHeight(row->headerText, 12));
    // The button at the row's upper right: 32 and the gap in from the right and top, less the
    // correction.
    EXPECT_EQ(row->extraButton->transform.localPosition,
              (engine::Vec3{600 - 32 - 10 - 8, h - 32 - 8, -0.1f}));
    Tap(100 + 550 + 20, 100 + h - 40 + 20);
    EXPECT_EQ(recorder.Count(menutest::EventType::GAME_EVENT_OPEN_MENU_MORE), 1);
    row->Hide();
    EXPECT_FALSE(row->headerText->ActiveSelf());
    EXPECT_FALSE(row->extraButton->ActiveSelf());
    Tap(100 + 550 + 20, 100 + h - 40 + 20);
    EXPECT_EQ(recorder.Count(menutest::EventType::GAME_EVENT_OPEN_MENU_MORE), 1);
    row->Show();
    EXPECT_TRUE(row->headerText->ActiveSelf());
    Tap(100 + 550 + 20, 100 + h - 40 + 20);
    EXPECT_EQ(recorder.Count(menutest::EventType::GAME_EVENT_OPEN_MENU_MORE), 2);
    row->Dispose();
    Tap(100 + 550 + 20, 100 + h - 40 + 20);
    EXPECT_EQ(recorder.Count(menutest::EventType::GAME_EVENT_OPEN_MENU_MORE), 2);
}

// --- the price row ---

class ComponentPriceTest : public WidgetTest {};

TEST_F(ComponentPriceTest, ThePriceRowShowsTheAmountsAboveZeroJoinedByPlusAndCentredAsAGroup) {
    struct Case {
        const char* name;
        CostObject price;
        std::vector<const char*> texts;  // all six entries' texts
        std::vector<bool> shown;
    };
    const std::vector<Case> cases{
        {"cash and crystals",
         CostObject(500, 20),
         {"500 +", "20", "0", "0", "0", "0"},
         {true, true, false, false, false, false}},
        {"only legendary",
         CostObject(0, 0, 0, 0, 0, 3),
         {"0 +", "0 +", "0 +", "0 +", "0 +", "3"},
         {false, false, false, false, false, true}},
        {"nothing", CostObject(), {"0", "0", "0", "0", "0", "0"}, {false, false, false, false, false, false}},
        // A negative amount is hidden, but the " +" before it depends only on later positive ones.
        {"negative crystals",
         CostObject(1200, -5, 0, 0, 0, 0),
         {"1,200", "-5", "0", "0", "0", "0"},
         {true, false, false, false, false, false}},
        {"negative between",
         CostObject(7, -5, 2, 0, 0, 0),
         {"7 +", "-5 +", "2", "0", "0", "0"},
         {true, false, true, false, false, false}},
    };
    const float w = 600, h = 80, s = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* price = Make<ComponentPrice>(PrefabFactory::COMPONENT_PRICE);
        price->Create(c.price, 40, w, h, s, 1);
        EXPECT_FLOAT_EQ(price->GetHeight(), h);
        float total = 0;
        for (int i = 0; i < ComponentPrice::ENTRY_COUNT; ++i) {
            EXPECT_EQ(TextOf(price->costPriceText[i]), c.texts[i]) << i;
            EXPECT_EQ(price->costPriceText[i]->ActiveSelf(), c.shown[i]) << i;
            EXPECT_EQ(price->costIcon[i]->ActiveSelf(), c.shown[i]) << i;
            if (c.shown[i]) total += price->textWidthCosts[i] + 60 + s / 2;
        }
        // The shown entries, left to right from w/2 - total/2: icon 30 in, text 60 + s/4 in.
        float a = w / 2 - total / 2;
        for (int i = 0; i < ComponentPrice::ENTRY_COUNT; ++i) {
            if (!c.shown[i]) continue;
            EXPECT_FLOAT_EQ(price->costIcon[i]->transform.localPosition.x, a + 30) << i;
            EXPECT_FLOAT_EQ(price->costPriceText[i]->transform.localPosition.x, a + 60 + s / 4) << i;
            a += price->textWidthCosts[i] + 60 + s / 2;
        }
        EXPECT_NEAR(a - (w / 2 - total / 2), total, 1e-3);
    }
}

TEST_F(ComponentPriceTest, TheBandIsLightForAPriceAndGreenForAnIncome) {
    for (bool income : {false, true}) {
        auto* price = Make<ComponentPrice>(PrefabFactory::COMPONENT_PRICE);
        if (income) price->SetPositiveCashIncome();
        price->Create(CostObject(500, 0), 40, 640, 96, 24, 1);
        const auto* band = price->background->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->color, income ? engine::Color(0.5f, 1, 0.75f, 0.4f) : engine::Color(1, 1, 1, 0.25f));
        EXPECT_FLOAT_EQ(price->background->transform.localScale.x, 20);
        EXPECT_FLOAT_EQ(price->background->transform.localScale.y, 3);
        EXPECT_EQ(MenuSprites::SizeOf(price->background.Get()), (engine::Vec2{32, 32}));
    }
}

}  // namespace
