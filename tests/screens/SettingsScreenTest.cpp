// The settings screen: its widgets on the world map and in a mission, the cloud section's rules
// (which button row, which explanation), the masked user id, the events its controls send, and
// what the panel itself does on a language change, the long-press reminder and a restore start.

#include "screens/worldmap/MenuConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "hud/InfoTouchText.h"
#include "screens/worldmap/MenuComponentConfig.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentSlider.h"
#include "ui/ComponentText.h"
#include "ui/DefaultButton.h"

namespace {

using screentest::EventType;
using Cloud = MenuComponentConfig::CloudSnapshot;
using Row = MenuComponentConfig::CloudRow;

// Backup ages are differences of GameManager::Now(), so the cases below count them in ticks. kHour
// / 2 is 1800 seconds' worth.
constexpr int64_t kHour = 3600 * MenuComponentConfig::TICKS_PER_SECOND;

// Opens the real screen through the game manager and reads its widgets through the panel's
// handles. The game manager is not on the bus unless a test calls Listen(), so a test that closes
// the screen any other way has to clear the manager's own state as well.
class SettingsScreenTest : public screentest::ScreenTest {
protected:
    // Builds the screen, lets its zoom run out and returns the panel component. A missing screen
    // or panel is recorded with EXPECT, because ASSERT cannot be used in a function that returns a
    // value. The result may therefore be null, and each caller asserts on it. The panel belongs to
    // the scene, so the pointer ends with the screen.
    MenuComponentConfig* Open(bool playfield) {
        gm.CreateMenuConfig(playfield);
        OpenFully(gm.menuConfig);
        auto* screen = ScreenOf<MenuConfig>(gm.menuConfig);
        EXPECT_NE(screen, nullptr);
        auto* p = screen ? screen->configPanel->GetComponent<MenuComponentConfig>() : nullptr;
        EXPECT_NE(p, nullptr);
        return p;
    }
    // The panel's widgets from the top down.
    static std::vector<engine::ObjectHandle> TopDown(const MenuComponentConfig& p) {
        // componentList runs from the bottom widget to the top one, so it is walked backwards. The
        // header, expected first here, is the last entry of the list.
        std::vector<engine::ObjectHandle> out;
        for (auto it = p.componentList.rbegin(); it != p.componentList.rend(); ++it)
            out.push_back(it->component->Object().Handle());
        return out;
    }
    // Gives null for a handle that no longer holds an object. ButtonOf and LabelOf use the result
    // unchecked, so a test must know that the row exists before it asks for a button or label.
    static ComponentFullButton* RowOf(const engine::ObjectHandle& h) {
        return h.Get() ? h->GetComponent<ComponentFullButton>() : nullptr;
    }
    static DefaultButton* ButtonOf(const engine::ObjectHandle& row, int i) {
        // at() throws on an index the row does not have, so a row with too few buttons fails the
        // test instead of reading past the vector.
        return RowOf(row)->button.at(static_cast<size_t>(i))->GetComponent<DefaultButton>();
    }
    static std::string LabelOf(const engine::ObjectHandle& row, int i) {
        return TextOf(RowOf(row)->buttonText.at(static_cast<size_t>(i)));
    }
    static std::string TitleOf(const MenuComponentConfig& p) {
        return TextOf(p.headerText->GetComponent<ComponentText>()->headerText);
    }
    static std::string MultilineOf(const engine::ObjectHandle& h) {
        return TextOf(h->GetComponent<ComponentMultilineText>()->headerText);
    }
    // Looks the key up at the time of the call, so the expected text is in whatever language the
    // manager holds at that moment.
    std::string T(const char* key) const { return lm->GetText(key); }
    // Signed in with the user record received and stars collected, the last backup `age` ago.
    void SignedIn(int64_t age) {
        // Must run before Open(), because the panel takes the cloud state when it is built. The
        // test clock stands still, so the age the panel works out later is exactly the one given
        // here.
        gm.serverConfig->authStatus = 1;
        gm.firebaseDataReceived = true;
        gm.serverConfig->firebaseUserData.sgd = GameManager::Now() - age;
        // Without any stars the cloud text would be the "not enabled yet" one, whatever the age of
        // the backup.
        pd->AddTotalStarsCollected(3);
    }
};

TEST_F(SettingsScreenTest, OnTheWorldMapTitleVolumesCloudSubScreensVersionAndQuit) {
    MenuComponentConfig* p = Open(false);
    ASSERT_NE(p, nullptr);
    // Comparing whole lists catches a missing widget, an additional one and a wrong order in a
    // single check.
    const std::vector<engine::ObjectHandle> want{p->headerText,    p->volumeSliderMusic,  p->volumeSliderSFX,
                                                 p->cloudSaveText, p->cloudSaveButton,    p->subMenuButton,
                                                 p->detailText,    p->exitButtonComponent};
    EXPECT_EQ(TopDown(*p), want);
    EXPECT_EQ(TitleOf(*p), "Options");
    // No user id is set here, so the part after the version is the bare mask. The version number
    // is spelled out in three expectations of these tests, which have to change together with it.
    EXPECT_EQ(MultilineOf(p->detailText), T("LEGAL_NOTICE") + " [1.2.10-xxx]\n" + T("CREDITS"));
    EXPECT_EQ(LabelOf(p->subMenuButton, 0), T("NOTIFICATIONS"));
    EXPECT_EQ(LabelOf(p->subMenuButton, 1), T("MORE"));
    EXPECT_EQ(LabelOf(p->exitButtonComponent, 0), T("STOP_GAME"));
    // Not signed in: the sign-in button alone, and its explanation.
    EXPECT_EQ(RowOf(p->cloudSaveButton)->button.size(), 1u);
    EXPECT_EQ(LabelOf(p->cloudSaveButton, 0), T("CONNECT_WITH_GOOGLE"));
    EXPECT_EQ(MultilineOf(p->cloudSaveText), T("ENABLE_CLOUD_SAVE_DESC"));
    // Widgets at 32 in the panel, rows 64 narrower than it; the overlay 0.6 of a 16:9 screen.
    EXPECT_FLOAT_EQ(p->componentList[0].basePosition.x, 32);
    EXPECT_FLOAT_EQ(RowOf(p->exitButtonComponent)->width, p->width - 64);
    auto* screen = ScreenOf<MenuConfig>(gm.menuConfig);
    EXPECT_FLOAT_EQ(screen->touchBaseZ, InputControlManager::CONFIG_SELECTION_Z);
    // A width of 0.6 leaves 0.4 of the screen, half of it on either side: 0.2 * 1920 = 384.
    EXPECT_NEAR(screen->offsetX[0], 0.2f * 1920, 0.01);
    EXPECT_FALSE(p->isPlayfield);
}

TEST_F(SettingsScreenTest, InAMissionTheControlsOfTheFightAndNoCloudOrVersion) {
    // Both values are set before Open(), since the sliders take their start from the record when
    // they are built. The position is stored around zero. The shake value is NaN, which compares
    // false with everything and so would slip through a plain range check.
    pd->actionButtonsPosition = 0.2f;
    pd->screenShake = std::numeric_limits<float>::quiet_NaN();
    MenuComponentConfig* p = Open(true);
    ASSERT_NE(p, nullptr);
    const std::vector<engine::ObjectHandle> want{
        p->headerText,        p->volumeSliderMusic,  p->volumeSliderSFX, p->screenShakeSlider,
        p->callDroneCheckbox, p->positionSpacer,     p->positionText,    p->positionSlider,
        p->positionCheckbox,  p->exitButtonComponent};
    EXPECT_EQ(TopDown(*p), want);
    // Widgets that a mission does not build leave their handles empty. Code that handles events
    // for both kinds of panel must check them first.
    EXPECT_FALSE(p->detailText.IsValid());
    EXPECT_FALSE(p->cloudSaveButton.IsValid());
    EXPECT_FALSE(p->subMenuButton.IsValid());
    EXPECT_EQ(TitleOf(*p), "Mission paused");
    EXPECT_EQ(LabelOf(p->exitButtonComponent, 0), T("CANCEL_MISSION_CONFIRM"));
    // A new player has the drone called, so the box is empty; the sliders start at the record's
    // values moved into 0..1, a broken one in the middle.
    EXPECT_FALSE(p->callDroneCheckbox->GetComponent<ComponentCheckbox>()->status);
    EXPECT_FALSE(p->positionCheckbox->GetComponent<ComponentCheckbox>()->status);
    // The stored 0.2 is moved by 0.5, giving 0.7 on the slider. The NaN below cannot be moved into
    // the range and is replaced by 0.5.
    EXPECT_FLOAT_EQ(p->positionSlider->GetComponent<ComponentSlider>()->sliderPosition, 0.7f);
    EXPECT_FLOAT_EQ(p->screenShakeSlider->GetComponent<ComponentSlider>()->sliderPosition, 0.5f);
}

// Checks the two rules as static functions on made-up snapshots, so no screen is opened. Row and
// text are chosen separately: with no stars the row is still UPLOAD while the text changes.
TEST_F(SettingsScreenTest, TheCloudRowAndTextFollowSignInBackupAgeAndStars) {
    struct Case {
        const char* name;
        Cloud cloud;  // provider, sign-in, backup time, its age, record received
        bool declined;
        int stars;
        Row row;
        std::string text;
    };
    const std::string prefix = T("ENABLE_CLOUD_SAVE_DISABLED") + " ";
    // The number in the text is the full hours passed plus one: 5 hours read as 6 and 40 hours as
    // 41.
    const auto hours = [this](int n) {
        return GameTexts::Replace(T("CLOUD_SAVE_LAST_MORE"), "$NUMBER", std::to_string(n));
    };
    // The cases also fix which condition wins. A declined restore beats the backup's age, a backup
    // time of 0 means no backup even with an age of 40 hours, and a record not received removes
    // the row. One hour is an inclusive limit: at exactly kHour the upload is offered, at half of
    // it there is no row. The "disabled" prefix is there at 5 hours and gone at 40.
    const std::vector<Case> cases{
        {"not signed in", {true, 0, 0, 0, false}, false, 5, Row::CONNECT, T("ENABLE_CLOUD_SAVE_DESC")},
        {"not signed in, other provider",
         {false, 0, 0, 0, false},
         false,
         5,
         Row::CONNECT,
         T("ENABLE_CLOUD_SAVE_IOS_DESC")},
        {"restore declined",
         {true, 1, 1, 40 * kHour, true},
         true,
         5,
         Row::LOAD_OR_OVERWRITE,
         T("ENABLE_CLOUD_SAVE_BACKUP_AVAILABLE")},
        {"30 minutes ago",
         {true, 1, 1, kHour / 2, true},
         false,
         5,
         Row::NONE,
         prefix + T("CLOUD_SAVE_LAST_ONE")},
        {"exactly an hour ago",
         {true, 1, 1, kHour, true},
         false,
         5,
         Row::UPLOAD,
         prefix + T("CLOUD_SAVE_LAST_ONE")},
        {"5 hours ago", {true, 1, 1, 5 * kHour, true}, false, 5, Row::UPLOAD, prefix + hours(6)},
        {"40 hours ago", {true, 1, 1, 40 * kHour, true}, false, 5, Row::UPLOAD, hours(41)},
        {"no stars yet",
         {true, 1, 1, 40 * kHour, true},
         false,
         0,
         Row::UPLOAD,
         T("ENABLE_CLOUD_SAVE_NOT_ENABLED_YET")},
        {"no backup yet", {true, 1, 0, 40 * kHour, true}, false, 5, Row::UPLOAD, T("CLOUD_SAVE_LAST_NONE")},
        {"record not received",
         {true, 1, 1, 40 * kHour, false},
         false,
         5,
         Row::NONE,
         T("ENABLE_CLOUD_SAVE_OFFLINE")},
        {"record not received, other provider",
         {false, 1, 1, 40 * kHour, false},
         false,
         5,
         Row::NONE,
         T("ENABLE_CLOUD_SAVE_IOS_OFFLINE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuComponentConfig::CloudRowFor(c.cloud, c.declined), c.row);
        EXPECT_EQ(MenuComponentConfig::CloudSaveTextFor(c.cloud, c.declined, c.stars), c.text);
    }
}

TEST_F(SettingsScreenTest, TheUserIdShowsItsFirstEightCharactersOrNothing) {
    EXPECT_EQ(MenuComponentConfig::MaskedUserID("local"), "xxx");
    // An id of exactly eight characters is hidden completely, since showing eight would reveal all
    // of it. Only from the ninth character on do the first eight appear.
    EXPECT_EQ(MenuComponentConfig::MaskedUserID("abcdefgh"), "xxx");
    EXPECT_EQ(MenuComponentConfig::MaskedUserID("abcdefghi"), "abcdefghxxx");
    EXPECT_EQ(MenuComponentConfig::MaskedUserID(""), "xxx");
}

TEST_F(SettingsScreenTest, TheBuiltPanelReadsTheLiveCloudState) {
    struct Case {
        const char* name;
        int64_t age;
        bool hasRow;
        std::string label;
    };
    const std::vector<Case> cases{{"30 minutes", kHour / 2, false, ""},
                                  {"5 hours", 5 * kHour, true, T("UPLOAD_SAVEGAME")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignedIn(c.age);
        // The first eight characters are "user-123", which is what the detail text below shows in
        // front of the mask.
        gm.serverConfig->userID = "user-1234567890";
        MenuComponentConfig* p = Open(false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->cloudSaveButton.IsValid(), c.hasRow);
        // LabelOf would follow a null row, so the label is read only where a row is expected.
        if (c.hasRow) {
            EXPECT_EQ(LabelOf(p->cloudSaveButton, 0), c.label);
        }
        EXPECT_EQ(p->timeDifSinceLastCloudSave, c.age);
        EXPECT_EQ(MultilineOf(p->detailText), T("LEGAL_NOTICE") + " [1.2.10-user-123xxx]\n" + T("CREDITS"));
        // Closing is addressed by the overlay's z layer, the same constant the first test finds in
        // touchBaseZ. The game manager joins the bus just for the closing and leaves it
        // afterwards, so the next round opens under the same conditions as the first.
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, InputControlManager::CONFIG_SELECTION_Z);
        Listen();
        Steps(20);
        bus->Unregister(&gm);
        // These are ASSERTs because the next round opens a new screen and its results would mean
        // nothing if the old one were still there.
        ASSERT_FALSE(gm.menuConfig.IsValid());
        ASSERT_FALSE(gm.showMenuConfig);
    }
}

TEST_F(SettingsScreenTest, TheControlsSendTheirEvents) {
    struct Case {
        const char* name;
        bool playfield;
        // Each case opens a new panel, so the row is named by a pointer to member and looked up on
        // that panel. A stored handle would belong to a screen already destroyed.
        engine::ObjectHandle MenuComponentConfig::*row;
        int index;
        EventType event;
    };
    const std::vector<Case> cases{
        {"quit", false, &MenuComponentConfig::exitButtonComponent, 0, EventType::GAME_EVENT_EXIT_GAME},
        {"notifications", false, &MenuComponentConfig::subMenuButton, 0,
         EventType::GAME_EVENT_OPEN_MENU_NOTIFICATION},
        {"more", false, &MenuComponentConfig::subMenuButton, 1, EventType::GAME_EVENT_OPEN_MENU_MORE},
        {"sign in", false, &MenuComponentConfig::cloudSaveButton, 0,
         EventType::GAME_EVENT_ACCEPT_CONNECT_TO_FIREBASE},
        {"abandon", true, &MenuComponentConfig::exitButtonComponent, 0, EventType::GAME_EVENT_CANCEL_MISSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuComponentConfig* p = Open(c.playfield);
        ASSERT_NE(p, nullptr);
        // Drops what opening the screen has sent, so the count of one covers the tap alone.
        recorder.events.clear();
        TapButton(ButtonOf(p->*c.row, c.index));
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].eventType, c.event);
        EXPECT_TRUE(recorder.events[0].eventObject == GameEventManager::EventObject(0));
        // The game manager does not hear the bus in this test, so the screen is destroyed directly
        // and its flag cleared by hand before the next case opens another.
        gm.menuConfig->Destroy();
        gm.showMenuConfig = false;
        Step();
    }

    // The mission's checkboxes send one event when checked and another when unchecked.
    MenuComponentConfig* p = Open(true);
    ASSERT_NE(p, nullptr);
    struct Box {
        const char* name;
        engine::ObjectHandle handle;
        EventType on, off;
    };
    // Both boxes start empty, so the first tap checks and the second unchecks. The drone's box is
    // worded the other way round: checking it sends the OFF event.
    for (const Box& b :
         {Box{"swap", p->positionCheckbox, EventType::GAME_EVENT_ACTION_BUTTON_INVERTED,
              EventType::GAME_EVENT_ACTION_BUTTON_NORMAL},
          Box{"drone", p->callDroneCheckbox, EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF,
              EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON}}) {
        SCOPED_TRACE(b.name);
        recorder.events.clear();
        TapButton(b.handle->GetComponent<ComponentCheckbox>());
        TapButton(b.handle->GetComponent<ComponentCheckbox>());
        ASSERT_EQ(recorder.events.size(), 2u);
        EXPECT_EQ(recorder.events[0].eventType, b.on);
        EXPECT_EQ(recorder.events[1].eventType, b.off);
    }
}

TEST_F(SettingsScreenTest, ALanguageChangeSetsEveryTextAgainWithTheHardModeSuffix) {
    pd->hardMode = true;
    // A declined restore while signed in gives the row with two buttons, so both labels can be
    // checked after the switch.
    gm.serverConfig->restoreBackupDeclined = true;
    gm.serverConfig->authStatus = 1;
    MenuComponentConfig* p = Open(false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(TitleOf(*p), "Options (hard)");
    // The manager is switched before the event goes out, because the panel fetches its texts again
    // while handling it and would otherwise get the English ones once more.
    lm->SetLanguageID(LocalizationManager::GERMAN);
    Send(EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED, LocalizationManager::GERMAN);
    Step();
    EXPECT_EQ(TitleOf(*p), "Optionen (schwer)");
    EXPECT_EQ(LabelOf(p->subMenuButton, 0), "Benachrichtigungen");
    EXPECT_EQ(LabelOf(p->subMenuButton, 1), "Mehr");
    EXPECT_EQ(LabelOf(p->exitButtonComponent, 0), "Spiel beenden");
    EXPECT_EQ(LabelOf(p->cloudSaveButton, 0), "Sicherung laden");
    EXPECT_EQ(LabelOf(p->cloudSaveButton, 1), "Sicherung überschreiben");
    EXPECT_EQ(MultilineOf(p->cloudSaveText), lm->GetText("ENABLE_CLOUD_SAVE_BACKUP_AVAILABLE"));
    EXPECT_EQ(p->volumeSliderMusic->GetComponent<ComponentSlider>()->text, "Musik");
    EXPECT_EQ(MultilineOf(p->detailText),
              lm->GetText("LEGAL_NOTICE") + " [1.2.10-xxx]\n" + lm->GetText("CREDITS"));
}

TEST_F(SettingsScreenTest, TheNegativeUploadRemindsOnATapUnlessTheFurtherOptionsAreOpen) {
    gm.serverConfig->restoreBackupDeclined = true;
    gm.serverConfig->authStatus = 1;
    MenuComponentConfig* p = Open(false);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(RowOf(p->cloudSaveButton)->button.size(), 2u);
    EXPECT_EQ(LabelOf(p->cloudSaveButton, 0), T("UPLOAD_SAVEGAME_LOAD_BACKUP"));

    // A tap on the red button: the reminder tooltip for 3.5 seconds.
    recorder.events.clear();
    // A short tap on the second button must not overwrite the backup. It brings up the reminder,
    // and the count below proves that no upload was sent.
    TapButton(ButtonOf(p->cloudSaveButton, 1));
    Step();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_PUSH_UPLOAD_SAVEGAME), 0);
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(Tooltips()[0]->headline, T("OVERWRITE_CONFIRM"));
    // 3.3 seconds are 198 frames at 60 a second, just short of the 210 that 3.5 seconds take. The
    // 60 frames after that carry it well past the end.
    Steps(static_cast<int>(3.3f * 60));
    EXPECT_EQ(Tooltips().size(), 1u);
    Steps(60);
    EXPECT_TRUE(Tooltips().empty());

    // With the further options over the screen the reminder is theirs, not this panel's.
    gm.showMenuMore = true;
    // The event is sent directly and only the flag is set, so no second menu has to be built to
    // show that this panel stays silent.
    Send(EventType::GAME_EVENT_LONGPRESS_REMINDER);
    Steps(2);
    EXPECT_TRUE(Tooltips().empty());
    gm.showMenuMore = false;

    // A 3-second hold uploads.
    const engine::Rect r = RectOf(ButtonOf(p->cloudSaveButton, 1));
    // 200 frames are about 3.33 seconds, enough to pass the 3-second mark. The count of exactly
    // one shows that neither holding on nor lifting sends a second upload.
    HoldDown(r.x + r.w / 2, r.y + r.h / 2, 200);
    Lift(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_PUSH_UPLOAD_SAVEGAME), 1);
}

TEST_F(SettingsScreenTest, APanelWithoutCloudButtonsIgnoresTheReminderAndTheRestore) {
    // A mission panel has no cloud row, so either event would lead the panel to a button that does
    // not exist if it were not ignored.
    MenuComponentConfig* p = Open(true);
    ASSERT_NE(p, nullptr);
    Send(EventType::GAME_EVENT_LONGPRESS_REMINDER);
    Send(EventType::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME, 0);
    Steps(2);
    EXPECT_TRUE(Tooltips().empty());
    EXPECT_FALSE(p->restoreStarted);
}

TEST_F(SettingsScreenTest, ARestoreMakesItsButtonWaitAlsoAfterALanguageChange) {
    gm.serverConfig->restoreBackupDeclined = true;
    gm.serverConfig->authStatus = 1;
    MenuComponentConfig* p = Open(false);
    ASSERT_NE(p, nullptr);
    // The label changes as part of the tap itself, which is why it is checked without another
    // step.
    TapButton(ButtonOf(p->cloudSaveButton, 0));
    EXPECT_EQ(LabelOf(p->cloudSaveButton, 0), T("PLEASE_WAIT"));
    // The game manager forgets the declined offer when the restore starts; the button still waits.
    gm.serverConfig->restoreBackupDeclined = false;
    lm->SetLanguageID(LocalizationManager::GERMAN);
    Send(EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED, LocalizationManager::GERMAN);
    Step();
    // With the offer no longer declined, the cloud rule alone would not choose the load button.
    // The label shows that a started restore takes precedence when the texts are set again.
    EXPECT_EQ(LabelOf(p->cloudSaveButton, 0), "Bitte warten...");
    recorder.events.clear();
    TapButton(ButtonOf(p->cloudSaveButton, 0));
    // A waiting button sends nothing, so a second tap cannot start a second restore.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME), 0);
}

}  // namespace
