// The legal consent screen: its widgets top to bottom, no exit button and no close by a tap
// outside, the events of its links and answers, and its disposal releasing the first load.

#include "screens/worldmap/MenuLegal.h"

#include <gtest/gtest.h>

#include "core/InputControlManager.h"
#include "screens/worldmap/MenuComponentLegal.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentMultilineText.h"
#include "ui/DefaultButton.h"

namespace {

using screentest::EventType;

// Opens the consent screen once per test, then checks its layout, the events its buttons send and
// what its closing releases. SetUp marks the consent as pending, requests the screen and looks up
// the screen and panel components that the tests read. Taps go through ButtonOf to a button in the
// link or answer row, and the result is read from the recorder. Closing is requested over the bus
// by depth, and needsAcceptLegal must stay set until the panel is disposed.
class LegalScreenTest : public screentest::ScreenTest {
protected:
    // The flag is raised before the screen exists, so that the closing test can watch it fall. A
    // failed ASSERT here makes gtest skip the test body, so the tests can use both pointers
    // without checking them again.
    void SetUp() override {
        ScreenTest::SetUp();
        gm.needsAcceptLegal = true;
        gm.CreateMenuLegal();
        OpenFully(gm.menuLegal);
        legal = ScreenOf<MenuLegal>(gm.menuLegal);
        ASSERT_NE(legal, nullptr);
        panel = legal->legalPanel->GetComponent<MenuComponentLegal>();
        ASSERT_NE(panel, nullptr);
    }
    // A row is one component holding several buttons. An index out of range, negative ones
    // included after the cast, makes at() throw.
    DefaultButton* ButtonOf(const engine::ObjectHandle& row, int i) const {
        return row->GetComponent<ComponentFullButton>()
            ->button.at(static_cast<size_t>(i))
            ->GetComponent<DefaultButton>();
    }

    // Both pointers are borrowed from the open screen and must not be used once it has closed; the
    // closing test looks at gm instead.
    MenuLegal* legal = nullptr;
    MenuComponentLegal* panel = nullptr;
};

TEST_F(LegalScreenTest, LinksOnTopTheRequestAndTheAdsTextThenTheAnswers) {
    ASSERT_EQ(panel->componentList.size(), 4u);
    // Entries run from the bottom up: answers, ads text, request, and the links on top.
    EXPECT_EQ(panel->componentList[0].component->Object().Handle(), panel->confirmComponent);
    EXPECT_EQ(panel->componentList[1].component->Object().Handle(), panel->adsText);
    EXPECT_EQ(panel->componentList[2].component->Object().Handle(), panel->detailText);
    EXPECT_EQ(panel->componentList[3].component->Object().Handle(), panel->agbButtonComponent);
    const auto* request = panel->detailText->GetComponent<ComponentMultilineText>();
    // The picture belongs to the request text itself, which is why the list has four entries and
    // no separate picture.
    EXPECT_TRUE(request->hasImage);
    EXPECT_EQ(request->imageString, "Dummy/legal");
    const auto* answers = panel->confirmComponent->GetComponent<ComponentFullButton>();
    // Index 0 declines personalised ads and index 1 accepts them; the event table below relies on
    // the same order.
    EXPECT_EQ(WidgetTest::TextOf(answers->buttonText[0]), lm->GetText("NO_PERSONALIZED_ADS"));
    EXPECT_EQ(WidgetTest::TextOf(answers->buttonText[1]), lm->GetText("PERSONALIZED_ADS"));
    const auto* links = panel->agbButtonComponent->GetComponent<ComponentFullButton>();
    EXPECT_FLOAT_EQ(links->buttonHeight, 60);
    EXPECT_FALSE(legal->exitButton.IsValid());
    // Centred, 0.65 of a 16:9 screen wide.
    EXPECT_NEAR(legal->offsetX[0], 0.175f * 1920, 0.01);
    EXPECT_FLOAT_EQ(legal->touchBaseZ, InputControlManager::CONFIG_LEGAL_Z);
}

TEST_F(LegalScreenTest, TheButtonsSendTheirEventsAndATapOutsideDoesNothing) {
    struct Case {
        const char* name;
        bool answers;  // the answer row, else the link row
        int index;
        EventType event;
        // The links carry a plain 0, the answers a bool that is true for personalised ads.
        GameEventManager::EventObject payload;
    };
    const std::vector<Case> cases{
        {"privacy", false, 0, EventType::GAME_EVENT_SHOW_PRIVACY, 0},
        {"terms", false, 1, EventType::GAME_EVENT_SHOW_TERMS, 0},
        {"no personalised ads", true, 0, EventType::GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY, false},
        {"personalised ads", true, 1, EventType::GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY, true},
    };
    // All four taps go to the same open screen, so no case may close it; the checks after the loop
    // confirm that it is still there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        TapButton(ButtonOf(c.answers ? panel->confirmComponent : panel->agbButtonComponent, c.index));
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].eventType, c.event);
        EXPECT_TRUE(recorder.events[0].eventObject == c.payload);
    }
    recorder.events.clear();
    // Waiting 70 frames first shows that the tap is refused for good, not just for coming too
    // early as in the hint dialog.
    Steps(70);
    Tap(30, 30);
    Steps(20);
    EXPECT_TRUE(gm.menuLegal.IsValid()) << "no close by a tap outside";
    EXPECT_TRUE(gm.showMenuLegal);
}

TEST_F(LegalScreenTest, ClosingDisposesThePanelWhichReleasesTheFirstLoad) {
    bus->SendEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
                   InputControlManager::CONFIG_LEGAL_Z);
    // After 3 frames the screen is still fading and the flag must hold; after 18 in all the screen
    // is gone and the flag cleared.
    Steps(3);
    EXPECT_TRUE(gm.needsAcceptLegal) << "held while the screen fades out";
    Steps(15);
    EXPECT_FALSE(gm.menuLegal.IsValid());
    EXPECT_FALSE(gm.needsAcceptLegal);
    EXPECT_FALSE(gm.showMenuLegal);
    // Comparing the whole list also demands exactly one finish event; a second one would fail.
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH),
              std::vector<float>{InputControlManager::CONFIG_LEGAL_Z});
}

}  // namespace
