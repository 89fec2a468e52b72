// The hint dialog: the picture and text of each hint, its two widgets with doubled gaps, a second
// request while it is open, and how it closes (exit button, a tap outside after its first second).

#include "screens/worldmap/MenuHint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InputControlManager.h"
#include "screens/worldmap/MenuComponentHint.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ComponentFullGFX.h"
#include "ui/ComponentMultilineText.h"
#include "ui/DefaultButton.h"

namespace {

using screentest::EventType;
using GH = HintManager::GraphicalHint;

// Requests a hint through the game manager, then checks the dialog's contents and the ways it
// closes. Open() is the common path: it asks for a hint, lets the screen open fully and hands back
// the content component, whose widget list and handles the tests read directly. The table of
// pictures and texts is checked without a screen, through the static ContentOf. Since a request
// made during an open dialog is ignored, a test that opens several must see each one gone first.
class HintDialogTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
    // function with a result. A missing screen is recorded as a failure and gives null, so callers
    // assert on the returned pointer before using it.
    MenuComponentHint* Open(GH hint) {
        gm.CreateMenuHint(hint);
        OpenFully(gm.menuHint);
        auto* screen = ScreenOf<MenuHint>(gm.menuHint);
        EXPECT_NE(screen, nullptr);
        return screen ? screen->hintPanel->GetComponent<MenuComponentHint>() : nullptr;
    }
};

TEST_F(HintDialogTest, EachHintHasItsPictureAndText) {
    struct Case {
        GH hint;
        const char* image;
        const char* key;
    };
    // Picture and key are spelled out in pairs because neither follows from the hint's name:
    // COPPER shows the dog picture. NONE and 99, a value cast in from outside the named hints,
    // must both give empty strings.
    const std::vector<Case> cases{
        {GH::SPECIAL_ATTACK, "Hints/hint_special_attack2", "HINT_SPECIAL_ATTACK"},
        {GH::VEGGIES, "Hints/hint_veggy2", "HINT_VEGGY"},
        {GH::EGGS, "Hints/hint_eggs2", "HINT_EGGS"},
        {GH::XP_BOOST, "Hints/hint_boost2", "HINT_BOOST"},
        {GH::COPPER, "Hints/hint_dog2", "HINT_COPPER"},
        {GH::WEAPONS, "Hints/hint_weapon2", "HINT_WEAPON"},
        {GH::COMMANDER, "Hints/hint_commander", "HINT_COMMANDER"},
        {GH::NONE, "", ""},
        {static_cast<GH>(99), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.hint));
        const MenuComponentHint::HintContent content = MenuComponentHint::ContentOf(c.hint);
        EXPECT_EQ(content.image, c.image);
        EXPECT_EQ(content.textKey, c.key);
    }
}

TEST_F(HintDialogTest, TheTextLiesBelowThePictureWithDoubledGaps) {
    MenuComponentHint* p = Open(GH::EGGS);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->hintID, GH::EGGS);
    EXPECT_FLOAT_EQ(p->innerSpacer, 48);
    ASSERT_EQ(p->componentList.size(), 2u);
    // The list runs from the bottom up, so the text at index 0 lies below the picture at index 1.
    EXPECT_EQ(p->componentList[0].component->Object().Handle(), p->detailText);
    EXPECT_EQ(p->componentList[1].component->Object().Handle(), p->image);
    EXPECT_EQ(p->detailTextString, lm->GetText("HINT_EGGS"));
    EXPECT_EQ(TextOf(p->detailText->GetComponent<ComponentMultilineText>()->headerText),
              lm->GetText("HINT_EGGS"));
    const auto* picture = p->image->GetComponent<ComponentFullGFX>();
    EXPECT_EQ(picture->gfxString, "Hints/hint_eggs2");
    // One gap of 48 on the left and one on the right make the 96.
    EXPECT_FLOAT_EQ(picture->width, p->width - 96);
    // Gaps of 48 below, between and above the two widgets.
    EXPECT_FLOAT_EQ(p->targetHeight, 48 + p->detailText->GetComponent<ComponentMultilineText>()->height + 48 +
                                         picture->height + 48);
    auto* screen = ScreenOf<MenuHint>(gm.menuHint);
    EXPECT_FLOAT_EQ(screen->touchBaseZ, InputControlManager::HINT_Z);
    // The left edge lies at 0.2 * 1920 = 384 pixels.
    EXPECT_NEAR(screen->offsetX[0], 0.2f * 1920, 0.01);
}

TEST_F(HintDialogTest, ASecondRequestWhileOpenChangesNothing) {
    MenuComponentHint* p = Open(GH::VEGGIES);
    ASSERT_NE(p, nullptr);
    const engine::ObjectHandle first = gm.menuHint;
    gm.CreateMenuHint(GH::COMMANDER);
    // A few frames pass so that a replacement dialog, had one been created, would show up in the
    // handle.
    Steps(3);
    EXPECT_EQ(gm.menuHint, first);
    EXPECT_EQ(p->hintID, GH::VEGGIES);
    EXPECT_EQ(p->imageString, "Hints/hint_veggy2");
}

TEST_F(HintDialogTest, ItClosesOnItsExitButtonAndLateTapsOutsideOnly) {
    struct Case {
        const char* name;
        bool exitButton;
        int waitFrames;
        bool closes;
    };
    // Outside taps are refused during the first second; 70 frames carry the last case past it,
    // while 0 frames tap as soon as the dialog is open.
    const std::vector<Case> cases{{"exit button", true, 0, true},
                                  {"tap outside at once", false, 0, false},
                                  {"tap outside after a second", false, 70, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(GH::WEAPONS), nullptr);
        auto* screen = ScreenOf<MenuHint>(gm.menuHint);
        Steps(c.waitFrames);
        // Drops what opening the dialog and the previous case recorded, so the count below covers
        // this closing alone.
        recorder.events.clear();
        // The point (30, 30) is left of the dialog's edge at 384 and therefore outside it.
        if (c.exitButton)
            TapButton(screen->exitButton->GetComponent<DefaultButton>());
        else
            Tap(30, 30);
        Steps(20);
        EXPECT_EQ(gm.menuHint.IsValid(), !c.closes);
        EXPECT_EQ(gm.showMenuHint, !c.closes);
        EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH), c.closes ? 1 : 0);
        // The refused tap leaves the dialog open, so it is removed by its depth; otherwise the
        // next Open() would be ignored and return the old hint.
        if (!c.closes) {
            Send(EventType::GAME_EVENT_STATIC_OVERLAY_MENU_KILL, InputControlManager::HINT_Z);
            Steps(3);
        }
        ASSERT_FALSE(gm.showMenuHint);
    }
}

TEST_F(HintDialogTest, AHintWithoutPictureShowsItsEmptyTextAlone) {
    MenuComponentHint* p = Open(GH::NONE);
    ASSERT_NE(p, nullptr);
    // With no image name the picture widget is not created at all: its handle stays invalid and
    // the text is the single entry.
    ASSERT_EQ(p->componentList.size(), 1u);
    EXPECT_FALSE(p->image.IsValid());
    EXPECT_EQ(p->detailTextString, "");
}

}  // namespace
