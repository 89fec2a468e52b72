// The further options: the widgets of the main edition and the language list of each edition,
// the two checkboxes' preferences and how they start, the language dropdown's starting text and
// choice, and the events of the reset button and the community links.

#include "screens/worldmap/MenuMore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/AdManager.h"
#include "core/AnalyticsManager.h"
#include "core/InputControlManager.h"
#include "screens/worldmap/ComponentExternalLinks.h"
#include "screens/worldmap/MenuComponentMore.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentDropdown.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentText.h"
#include "ui/DefaultButton.h"

namespace {

using screentest::EventType;

// Opens the further options, taps their widgets and checks that labels, stored preferences,
// managers and sent events agree. SetUp adds an advertising and an analytics manager, which the
// test of the ads box reads back after each tap. Open builds the screen and returns its panel;
// Close removes it again, so one test can open it several times with different preferences. The
// shared gm, sound and recorder come from the base fixture.
class MoreScreenTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ads = engine::Scene::Get().CreateObject("ads")->AddComponent<AdManager>();
        gm.adManager = engine::Ref<AdManager>(ads);
        analytics = engine::Scene::Get().CreateObject("analytics")->AddComponent<AnalyticsManager>();
        gm.analyticsManager = engine::Ref<AnalyticsManager>(analytics);
    }
    // A failed lookup is recorded here but can't end the test, because ASSERT macros need a void
    // function. The caller gets null instead and has to stop with its own ASSERT_NE before it uses
    // the panel.
    MenuComponentMore* Open() {
        gm.CreateMenuMore();
        OpenFully(gm.menuMore);
        auto* screen = ScreenOf<MenuMore>(gm.menuMore);
        EXPECT_NE(screen, nullptr);
        return screen ? screen->morePanel->GetComponent<MenuComponentMore>() : nullptr;
    }
    // The object is destroyed directly instead of through a closing event, so the flag is cleared
    // by hand. One frame then passes before the next Open.
    void Close() {
        gm.menuMore->Destroy();
        gm.showMenuMore = false;
        Step();
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    // Keeps a missing key apart from a stored 0, which GetInt with its default of 0 can't do. A
    // comparison with 0 therefore fails if a tap wrote nothing.
    static std::optional<int> Stored(const char* key) {
        if (!Prefs().HasKey(key)) return std::nullopt;
        return Prefs().GetInt(key, 0);
    }
    static ComponentCheckbox* Box(const engine::ObjectHandle& h) {
        return h->GetComponent<ComponentCheckbox>();
    }

    AdManager* ads = nullptr;
    AnalyticsManager* analytics = nullptr;
};

TEST_F(MoreScreenTest, TitleLanguageIntroAdsLinksAndReset) {
    MenuComponentMore* p = Open();
    ASSERT_NE(p, nullptr);
    std::vector<engine::ObjectHandle> topDown;
    // The list runs from the bottom of the panel to the top, so it is read backwards: the reset
    // button is the first entry and the title the last.
    for (auto it = p->componentList.rbegin(); it != p->componentList.rend(); ++it)
        topDown.push_back(it->component->Object().Handle());
    const std::vector<engine::ObjectHandle> want{p->headerText,    p->languageSelection,
                                                 p->introCheckbox, p->personalAdsCheckbox,
                                                 p->externalLinks, p->exitButtonComponent};
    EXPECT_EQ(topDown, want);
    EXPECT_EQ(TextOf(p->headerText->GetComponent<ComponentText>()->headerText), "More");
    const auto* dropdown = p->languageSelection->GetComponent<ComponentDropdown>();
    // The ids belong to the rows in their shown order, not in numeric order: -1 is automatic, then
    // 1 English, 0 German and 2 Russian.
    EXPECT_EQ(dropdown->itemOption, (std::vector<int>{-1, 1, 0, 2}));
    EXPECT_EQ(TextOf(dropdown->dropdownText), "Automatic") << "no stored choice";
    EXPECT_FLOAT_EQ(dropdown->height, 128);
    const auto* links = p->externalLinks->GetComponent<ComponentExternalLinks>();
    EXPECT_GE(links->height, ComponentExternalLinks::BUTTON_SIZE);
    EXPECT_FLOAT_EQ(ScreenOf<MenuMore>(gm.menuMore)->touchBaseZ, InputControlManager::CONFIG_MORE_Z);
}

TEST_F(MoreScreenTest, TheLanguageListAndTheLinksDependOnTheEdition) {
    struct Case {
        bool regional;
        std::vector<std::string> keys;
        std::vector<int> ids;
        bool linksAndAds;
    };
    const std::vector<Case> cases{
        {false, {"LANGUAGE_AUTOMATIC", "LANGUAGE_EN", "LANGUAGE_DE", "LANGUAGE_RU"}, {-1, 1, 0, 2}, true},
        {true,
         {"LANGUAGE_AUTOMATIC", "LANGUAGE_EN", "LANGUAGE_ZH_TRAD", "LANGUAGE_ZH_SIMP"},
         {-1, 1, 5, 4},
         false},
    };
    // The edition is passed as an argument to static functions, so one run covers both lists and
    // no screen has to be opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regional ? "regional" : "main");
        std::vector<std::string> keys;
        std::vector<int> ids;
        for (const MenuComponentMore::LanguageEntry& e : MenuComponentMore::LanguageEntries(c.regional)) {
            keys.emplace_back(e.textKey);
            ids.push_back(e.id);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(MenuComponentMore::ShowsLinksAndAds(c.regional), c.linksAndAds);
    }
}

TEST_F(MoreScreenTest, TheAdsBoxShowsTheStoredAnswerAndEachTapFlipsBoth) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool startsChecked;
    };
    // An absent answer counts as not allowed, as the advertising adapters read it.
    const std::vector<Case> cases{{"absent", std::nullopt, false}, {"0", 0, false}, {"1", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().DeleteAll();
        if (c.stored) Prefs().SetInt("personal_ads", *c.stored);
        MenuComponentMore* p = Open();
        ASSERT_NE(p, nullptr);
        ComponentCheckbox* box = Box(p->personalAdsCheckbox);
        EXPECT_EQ(box->status, c.startsChecked);
        for (int tap = 1; tap <= 2; ++tap) {
            // Overwritten before each tap, so that the click sound found below can only come from
            // this tap.
            sound->lastSFX = SoundManager::SFX::LOW_PRIO;
            TapButton(box);
            // The first tap inverts the start and the second restores it. For an absent answer
            // that means 1 and then 0: the key exists from the first tap on, and a refusal is
            // stored as 0 instead of being deleted.
            const bool allowed = tap == 1 ? !c.startsChecked : c.startsChecked;
            EXPECT_EQ(Stored("personal_ads"), allowed ? 1 : 0) << "tap " << tap;
            EXPECT_EQ(box->status, allowed) << "tap " << tap;
            EXPECT_EQ(ads->personalAds, allowed);
            EXPECT_EQ(analytics->sdkStarted, allowed);
            EXPECT_EQ(sound->lastSFX, SoundManager::SFX::KLICK);
        }
        Close();
    }
}

TEST_F(MoreScreenTest, TheIntroStartsOffForANewPlayerAndEachTapFlipsIt) {
    MenuComponentMore* p = Open();
    ASSERT_NE(p, nullptr);
    ComponentCheckbox* box = Box(p->introCheckbox);
    EXPECT_FALSE(box->status);
    TapButton(box);
    EXPECT_EQ(Stored("start_with_intro"), 1);
    EXPECT_TRUE(box->status);
    TapButton(box);
    EXPECT_EQ(Stored("start_with_intro"), 0);
    Close();
    // The last tap left the preference at 0, so a checked box after this write shows that the
    // screen reads the store when it opens.
    Prefs().SetInt("start_with_intro", 1);
    p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Box(p->introCheckbox)->status);
}

TEST_F(MoreScreenTest, AChosenLanguageShowsOnTheBarWhileTheOtherTextsStay) {
    Prefs().SetInt("language_selected", LocalizationManager::GERMAN);
    MenuComponentMore* p = Open();
    ASSERT_NE(p, nullptr);
    auto* dropdown = p->languageSelection->GetComponent<ComponentDropdown>();
    EXPECT_EQ(TextOf(dropdown->dropdownText), "Deutsch");
    // Open the list and choose English (the second row).
    const engine::Rect r = RectOf(dropdown);
    const float barX = r.x + r.w - 100;
    Tap(barX, r.y + r.h - 20);
    ASSERT_TRUE(dropdown->isOpen);
    const engine::Vec3 at = dropdown->Object().WorldPosition();
    // The distance from row to row is the row height less negativeSpacer. One and a half of these
    // steps down falls in the second row, whose id is 1, English.
    const float step = dropdown->height - dropdown->negativeSpacer;
    // Drops whatever opening the list sent, so the count and the last event belong to the choice
    // alone.
    recorder.events.clear();
    Tap(barX, at.y - 1.5f * step);
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED), 1);
    EXPECT_TRUE(recorder.events.back().eventObject ==
                GameEventManager::EventObject(LocalizationManager::ENGLISH));
    EXPECT_EQ(TextOf(dropdown->dropdownText), "English");
    EXPECT_EQ(TextOf(p->headerText->GetComponent<ComponentText>()->headerText), "More");
}

TEST_F(MoreScreenTest, TheResetButtonAndTheLinksSendTheirEvents) {
    MenuComponentMore* p = Open();
    ASSERT_NE(p, nullptr);
    const auto* links = p->externalLinks->GetComponent<ComponentExternalLinks>();
    struct Case {
        const char* name;
        const DefaultButton* button;
        EventType event;
        GameEventManager::EventObject payload;
    };
    // A full button holds its tappable buttons in a list, so the reset case reaches through to the
    // first of them. It sends 0 along, the two links an empty object.
    const std::vector<Case> cases{
        {"reset",
         p->exitButtonComponent->GetComponent<ComponentFullButton>()
             ->button.at(0)
             ->GetComponent<DefaultButton>(),
         EventType::GAME_EVENT_OPEN_RESET_CONFIRM, 0},
        {"social network",
         links->facebookButton->GetComponent<DefaultButton>(),
         EventType::GAME_EVENT_SHOW_EXTERNAL_FACEBOOK,
         {}},
        {"community chat",
         links->discordButton->GetComponent<DefaultButton>(),
         EventType::GAME_EVENT_SHOW_EXTERNAL_DISCORD,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        TapButton(c.button);
        // The total is checked, not only the wanted type, so a tap that sends a second event of
        // another kind fails too.
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].eventType, c.event);
        EXPECT_TRUE(recorder.events[0].eventObject == c.payload);
    }
    // The two link buttons stand side by side, 192 pixels square, the text to their right.
    const engine::Rect a = RectOf(cases[1].button), b = RectOf(cases[2].button);
    EXPECT_FLOAT_EQ(b.x - a.x, 32 + 192);
    EXPECT_FLOAT_EQ(a.y, b.y);
}

}  // namespace
