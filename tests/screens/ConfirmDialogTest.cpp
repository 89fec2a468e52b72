// The confirm dialog: its widgets from the configuration, the accept button's kinds (plain, priced,
// negative), the decline button, the "please wait" of a restore and the close by the accept object,
// and that it answers once, whatever the kind of its accept.

#include "screens/worldmap/MenuConfirm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InputControlManager.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentFullGFX.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentPrice.h"
#include "ui/ComponentText.h"
#include "ui/DefaultButton.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using screentest::EventType;
using Currency = PlayerData::Currency;

// The helpers form a chain: Open yields the dialog, Panel its panel, Row the button row and Button
// one button of it. Open and Panel can return null, while Row and Button dereference what they get
// at once, so a test checks the dialog before it goes further down.
class ConfirmDialogTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
    }
    // A dialog configured by `configure`, opened as the game manager's builders open it.
    MenuConfirm* Open(const std::function<void(MenuConfirm&)>& configure, bool noTouchClose = false) {
        auto* d = PrefabFactory::CreateWith<MenuConfirm>(PrefabFactory::MENU_CONFIRM);
        EXPECT_NE(d, nullptr);
        // EXPECT_NE records the failure but lets the function run on, and ASSERT_NE cannot be used
        // in a function that returns a value, so the null case needs its own return.
        if (!d) return nullptr;
        // The setters run before PostInitConfirmMenu, which is handed the finished configuration;
        // OpenFully then works on the handle in the game manager.
        configure(*d);
        gm.PostInitConfirmMenu(d, noTouchClose);
        OpenFully(gm.menuConfirm);
        return d;
    }
    // Null both when the panel's handle is empty and when the object lacks the component.
    static MenuComponentConfirm* Panel(MenuConfirm& d) {
        return d.confirmPanel.Get() ? d.confirmPanel->GetComponent<MenuComponentConfirm>() : nullptr;
    }
    static ComponentFullButton* Row(MenuComponentConfirm& p) {
        return p.buttonComponent->GetComponent<ComponentFullButton>();
    }
    // Index 0 is the accept and 1 the decline. After SetNoDeclineButton the row holds one button,
    // and at() then throws for index 1 instead of reading past the end.
    static DefaultButton* Button(MenuComponentConfirm& p, int i) {
        return Row(p)->button.at(static_cast<size_t>(i))->GetComponent<DefaultButton>();
    }
};

TEST_F(ConfirmDialogTest, TheWidgetsStackFromTheButtonsUpToTheHeader) {
    MenuConfirm* d = Open([](MenuConfirm& m) {
        m.SetHeadline("Head");
        m.SetImage("Hints/5star_commander");
        m.SetQuestion("Question?");
        // The 2 is the value that travels with the event; 40 and DIAMONDS are the price, which the
        // purchase button must show in costs and currency below.
        m.SetAcceptButton("Buy", EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE, 2, 40, Currency::DIAMONDS);
        m.SetOptionalPriceArea(CostObject(0, 40));
    });
    ASSERT_NE(d, nullptr);
    MenuComponentConfirm* p = Panel(*d);
    ASSERT_NE(p, nullptr);
    // An assertion that stops the test, since the lines below index up to 4. The picture and the
    // price area account for two of the five widgets; a dialog without them has three.
    ASSERT_EQ(p->componentList.size(), 5u);
    EXPECT_NE(dynamic_cast<ComponentFullButton*>(p->componentList[0].component.Get()), nullptr);
    EXPECT_NE(dynamic_cast<ComponentPrice*>(p->componentList[1].component.Get()), nullptr);
    EXPECT_NE(dynamic_cast<ComponentMultilineText*>(p->componentList[2].component.Get()), nullptr);
    EXPECT_NE(dynamic_cast<ComponentFullGFX*>(p->componentList[3].component.Get()), nullptr);
    EXPECT_NE(dynamic_cast<ComponentText*>(p->componentList[4].component.Get()), nullptr);
    // Starts at 1 because each widget is compared with the one before it. The comparison is
    // strict, so two widgets at the same height fail as well.
    for (size_t i = 1; i < p->componentList.size(); ++i)
        EXPECT_GT(p->componentList[i].basePosition.y, p->componentList[i - 1].basePosition.y);
    // Accept left as a priced purchase button, decline right with the dialog's own depth.
    ComponentFullButton* row = Row(*p);
    ASSERT_EQ(row->button.size(), 2u);
    // The purchase component is what tells a priced accept from a plain one; for an accept without
    // a price the same lookup yields null.
    auto* accept = row->button[0]->GetComponent<PurchaseDefaultButton>();
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->costs, 40);
    EXPECT_EQ(accept->currency, Currency::DIAMONDS);
    EXPECT_EQ(WidgetTest::TextOf(row->buttonText[1]), lm->GetText("ABORT"));
    EXPECT_EQ(Button(*p, 1)->clickEvent, EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START);
    // The close event carries a depth as its object, which names the layer that is to close. A
    // decline with another depth would be aimed at a different overlay.
    EXPECT_FLOAT_EQ(Button(*p, 1)->clickEventObject.AsFloat(), InputControlManager::CONFIRM_SELECTION_Z);
    EXPECT_FLOAT_EQ(RectOf(Button(*p, 0)).w, RectOf(Button(*p, 1)).w);
}

TEST_F(ConfirmDialogTest, WithoutDeclineTheAcceptTakesTheRowAndAnEmptyLabelIsFree) {
    MenuConfirm* d = Open([](MenuConfirm& m) {
        // The empty label is deliberate: with no text and no price the button has to fall back to
        // the "free" text.
        m.SetAcceptButton("", EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, 10.0f);
        m.SetNoDeclineButton();
    });
    ASSERT_NE(d, nullptr);
    MenuComponentConfirm* p = Panel(*d);
    ComponentFullButton* row = Row(*p);
    ASSERT_EQ(row->button.size(), 1u);
    EXPECT_EQ(WidgetTest::TextOf(row->buttonText[0]), lm->GetText("FREE_UPPER_CASE"));
    EXPECT_EQ(row->button[0]->GetComponent<PurchaseDefaultButton>(), nullptr) << "a plain button";
    // The button's rectangle is in screen units and the row's width is not, hence the default
    // scale; a difference of up to one unit is allowed.
    EXPECT_NEAR(RectOf(Button(*p, 0)).w, row->width * gm.GetDefaultScale(), 1);
    // Without a price area and picture: buttons, question, header.
    EXPECT_EQ(p->componentList.size(), 3u);
}

TEST_F(ConfirmDialogTest, ThePricedAcceptSendsOnlyWhenThePlayerCanPay) {
    MenuConfirm* d = Open([](MenuConfirm& m) {
        m.SetAcceptButton("Buy", EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE, 3, 500, Currency::DIAMONDS);
    });
    ASSERT_NE(d, nullptr);
    // One crystal short of the price of 500, so the pair 499 and 500 pins the limit: holding
    // exactly the price is enough.
    pd->crystals = 499;
    Steps(2);
    TapButton(Button(*Panel(*d), 0));
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE), 0);
    EXPECT_TRUE(gm.showMenuConfirm) << "the dialog stays open";
    pd->crystals = 500;
    Steps(2);
    TapButton(Button(*Panel(*d), 0));
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE), 1);
    EXPECT_EQ(recorder.events.back().eventObject.AsInt(), 3);
    // Twenty frames are what the decline test allows a close to finish in, so a dialog still open
    // after them has not begun to close.
    Steps(20);
    EXPECT_TRUE(gm.showMenuConfirm) << "the accept never closes the dialog itself";
}

TEST_F(ConfirmDialogTest, ANegativeAcceptRemindsOnATapAndAcceptsOnALongPress) {
    MenuConfirm* d = Open([](MenuConfirm& m) {
        m.SetAcceptButtonNegative("Reset", EventType::GAME_EVENT_CONFIRM_RESET_GAME, {});
    });
    ASSERT_NE(d, nullptr);
    // Measured once and used for both the tap and the hold, which therefore hit the same point and
    // differ just in how long the press lasts.
    const engine::Rect r = RectOf(Button(*Panel(*d), 0));
    Tap(r.x + r.w / 2, r.y + r.h / 2);
    Step();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_LONGPRESS_REMINDER), 1);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 0);
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(Tooltips()[0]->headline, lm->GetText("RESET_LONGPRESS"));
    EXPECT_TRUE(Tooltips()[0]->autoTimeOut);
    // The Step above has already taken one frame off the delay, so an exact comparison with 3.5
    // would fail.
    EXPECT_NEAR(Tooltips()[0]->autoTimeOutDelay, 3.5f, 0.05f) << "3.5 s, a frame of which has run";
    HoldDown(r.x + r.w / 2, r.y + r.h / 2, 200);
    Lift(r.x + r.w / 2, r.y + r.h / 2);
    // The count is read after the hold and the lift together, so the test does not fix which of
    // the two sends the accept. It was 0 after the short tap, so this one comes from the long
    // press.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 1);
}

TEST_F(ConfirmDialogTest, DecliningClosesTheDialogAndClearsItsFlag) {
    MenuConfirm* d =
        Open([](MenuConfirm& m) { m.SetAcceptButton("OK", EventType::GAME_EVENT_ACCEPT_RATE_ME, {}); });
    ASSERT_NE(d, nullptr);
    TapButton(Button(*Panel(*d), 1));
    Steps(20);
    // The handle and the flag are separate state: the object must be gone and the flag must be
    // down, or the game would go on believing that a dialog is open.
    EXPECT_FALSE(gm.menuConfirm.IsValid());
    EXPECT_FALSE(gm.showMenuConfirm);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_ACCEPT_RATE_ME), 0);
}

TEST_F(ConfirmDialogTest, ARestoreWaitsAndASecondTapOnlyCloses) {
    gm.CreateMenuRestoreBackupSavegame();
    OpenFully(gm.menuConfirm);
    MenuConfirm* d = ScreenOf<MenuConfirm>(gm.menuConfirm);
    ASSERT_NE(d, nullptr);
    TapButton(Button(*Panel(*d), 0));
    Step();
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME), 1);
    EXPECT_FALSE(gm.serverConfig->restoreBackupDeclined);
    EXPECT_EQ(WidgetTest::TextOf(Row(*Panel(*d))->buttonText[0]), lm->GetText("PLEASE_WAIT"));
    // The same button as before, now labelled as waiting. Its tap must close the dialog and send
    // no second request, so the count stays at 1.
    TapButton(Button(*Panel(*d), 0));
    Steps(20);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME), 1) << "no second request";
    EXPECT_FALSE(gm.showMenuConfirm) << "the tap on the waiting button closed the dialog";
}

TEST_F(ConfirmDialogTest, EveryKindOfAcceptAnswersOnceWithTheDialogsAnswerAndAFadingDialogTakesNoTap) {
    // Covers the price of 50 in the priced kind, so that no accept below is held back for want of
    // crystals.
    pd->crystals = 1000;
    struct Kind {
        const char* name;
        std::function<void(MenuConfirm&)> configure;
        EventType accept;
        bool longPress;
    };
    // No receiver of these events listens here, so the dialog stays open until the test closes it.
    const std::vector<Kind> kinds{
        {"plain",
         [](MenuConfirm& m) { m.SetAcceptButton("", EventType::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE, 50); },
         EventType::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE, false},
        {"priced",
         [](MenuConfirm& m) {
             m.SetAcceptButton("Buy", EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE, 1, 50, Currency::DIAMONDS);
         },
         EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE, false},
        {"unpriced purchase",
         [](MenuConfirm& m) {
             m.SetAcceptButton("Improve", EventType::GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE, 0);
         },
         EventType::GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE, false},
        {"negative",
         [](MenuConfirm& m) {
             // This kind takes a long press, so its longPress is true and answer() holds the
             // button; a short tap would bring just the reminder.
             m.SetAcceptButtonNegative("Reset", EventType::GAME_EVENT_CONFIRM_RESET_WEAPON, {});
         },
         EventType::GAME_EVENT_CONFIRM_RESET_WEAPON, true},
    };
    const EventType close = EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // The recorder lives through the whole loop. Without the clear, the events of one kind
        // would be counted for the next.
        recorder.events.clear();
        MenuConfirm* d = Open(k.configure);
        ASSERT_NE(d, nullptr);
        MenuComponentConfirm* p = Panel(*d);
        // Captures by reference, so once p points to the panel of a newly opened dialog the same
        // lambda presses that dialog's button. The rectangle is measured anew at each call for the
        // same reason.
        auto answer = [&] {
            const engine::Rect r = RectOf(Button(*p, 0));
            if (k.longPress) {
                HoldDown(r.x + r.w / 2, r.y + r.h / 2, 200);
                Lift(r.x + r.w / 2, r.y + r.h / 2);
            } else {
                Tap(r.x + r.w / 2, r.y + r.h / 2);
            }
        };
        // Two answers a few frames apart: one accept, which carries the dialog's own answer.
        answer();
        Steps(3);
        answer();
        ASSERT_EQ(recorder.Count(k.accept), 1);
        for (const auto& e : recorder.events)
            if (e.eventType == k.accept) {
                // Asserted first, so that an accept which carries no purchase answer stops here;
                // the next line then ties the answer to this very dialog.
                ASSERT_NE(e.eventObjectOpt.AsPurchase(), nullptr);
                EXPECT_EQ(e.eventObjectOpt, d->acceptAnswer);
            }
        // The decline stays live, for a receiver may refuse and leave the dialog open.
        TapButton(Button(*p, 1));
        ASSERT_EQ(recorder.Count(close), 1);
        // From the start of the close nothing takes a tap: the accept, the decline, the exit button.
        TapButton(Button(*p, 0));
        TapButton(Button(*p, 1));
        // The exit button is no part of the button row, so it has to be shown separately that the
        // close shuts it off too. All three taps come before the twenty frames that let the close
        // finish.
        TapButton(d->exitButton->GetComponent<DefaultButton>());
        EXPECT_EQ(recorder.Count(close), 1);
        EXPECT_EQ(recorder.Count(k.accept), 1);
        Steps(20);
        EXPECT_FALSE(gm.showMenuConfirm);

        // Declined first: an accept in the same frame is no answer.
        recorder.events.clear();
        d = Open(k.configure);
        ASSERT_NE(d, nullptr);
        p = Panel(*d);
        // OnClick is called directly, with no Step between the two calls, so both clicks fall into
        // one frame and the order of the calls decides: the decline wins.
        Button(*p, 1)->OnClick(0, 0, 1);
        Button(*p, 0)->OnClick(0, 0, 1);
        Steps(20);
        EXPECT_EQ(recorder.Count(k.accept), 0);
        EXPECT_FALSE(gm.showMenuConfirm);

        // Closed by its exit button: an accept during the fade is no answer either.
        d = Open(k.configure);
        // The recorder is not cleared for this round; the accept count was just checked to be 0,
        // so an accept during the fade would still show.
        ASSERT_NE(d, nullptr);
        p = Panel(*d);
        TapButton(d->exitButton->GetComponent<DefaultButton>());
        answer();
        Steps(20);
        EXPECT_EQ(recorder.Count(k.accept), 0);
        EXPECT_FALSE(gm.showMenuConfirm);
    }
}

TEST_F(ConfirmDialogTest, ATapOutsideClosesUnlessTheDialogForbidsIt) {
    // The flag doubles as the expected result: with false the tap closes the dialog and
    // showMenuConfirm is false, with true the dialog stays and it is true.
    for (const bool noTouchClose : {false, true}) {
        SCOPED_TRACE(noTouchClose);
        Open([](MenuConfirm& m) { m.SetAcceptButton("OK", EventType::GAME_EVENT_ACCEPT_RATE_ME, {}); },
             noTouchClose);
        // Long enough for the dialog to start heeding outer taps. A tap sent too early would be
        // ignored in both cases and prove nothing about the flag.
        Steps(70);
        Tap(40, 40);
        Steps(20);
        EXPECT_EQ(gm.showMenuConfirm, noTouchClose);
        // Reached with the dialog that refused the tap. It is taken down by hand, without a close
        // event, so the flag has to be cleared by hand too.
        if (engine::SceneObject* o = gm.menuConfirm.Get()) {
            o->GetComponent<MenuConfirm>()->Dispose();
            o->Destroy();
            gm.showMenuConfirm = false;
            Step();
        }
    }
}

}  // namespace
