// The notification settings: which switches a player sees and how they start, and a tap on each
// inverting its flag of the live player record.

#include "screens/worldmap/MenuNotifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/InputControlManager.h"
#include "screens/worldmap/MenuComponentNotifications.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentText.h"

namespace {

using screentest::EventType;

// Checks the reminder switches against the player record: which of them exist for a given dog and
// arena state, how they start, and that a tap inverts the matching flag. Open builds the screen
// and returns its panel, or null after a recorded failure, and Boxes reduces the panel to pairs of
// label and state for comparison. The record stores disable flags while the boxes show what is
// enabled, so a box and its flag are opposites.
class NotificationScreenTest : public screentest::ScreenTest {
protected:
    MenuComponentNotifications* Open() {
        gm.CreateMenuNotifications();
        OpenFully(gm.menuNotifications);
        auto* screen = ScreenOf<MenuNotifications>(gm.menuNotifications);
        EXPECT_NE(screen, nullptr);
        return screen ? screen->notificationsPanel->GetComponent<MenuComponentNotifications>() : nullptr;
    }
    // The checkboxes from the top down, as (label, checked).
    static std::vector<std::pair<std::string, bool>> Boxes(const MenuComponentNotifications& p) {
        std::vector<std::pair<std::string, bool>> out;
        // Read from the end, since the list starts at the bottom of the panel. Entries without a
        // checkbox, such as the title and the explanation, are passed over.
        for (auto it = p.componentList.rbegin(); it != p.componentList.rend(); ++it)
            if (const auto* box = it->component->Object().GetComponent<ComponentCheckbox>())
                out.emplace_back(TextOf(box->textObject), box->status);
        return out;
    }
};

TEST_F(NotificationScreenTest, TheSwitchesShownFollowTheDogAndTheArena) {
    struct Case {
        const char* name;
        bool dogSelectable, dogOwned, arena;
        std::vector<std::pair<std::string, bool>> boxes;
    };
    // Gifts, drone and dishes are there in all four rows. The dog switch needs a dog that can be
    // selected but isn't owned yet, the arena switch an open arena. Dishes and dog start
    // unchecked, the others checked.
    const std::vector<Case> cases{
        {"new player",
         false,
         false,
         false,
         {{"Free gifts", true}, {"Drone ready", true}, {"Dishes ready", false}}},
        {"dog selectable, not owned",
         true,
         false,
         false,
         {{"Free gifts", true}, {"Drone ready", true}, {"Dishes ready", false}, {"Dog ready", false}}},
        {"dog owned",
         true,
         true,
         false,
         {{"Free gifts", true}, {"Drone ready", true}, {"Dishes ready", false}}},
        {"arena open",
         false,
         false,
         true,
         {{"Free gifts", true}, {"Drone ready", true}, {"Dishes ready", false}, {"Arena commander", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three flags are written in every row, as the record outlives the screen and would
        // carry over the values of the row before.
        pd->familyDogSelectionAvailable = c.dogSelectable;
        pd->familyDogUnlocked = c.dogOwned;
        pd->arenaModeUnlocked = c.arena;
        MenuComponentNotifications* p = Open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Boxes(*p), c.boxes);
        // Title, then the explanation, above the switches.
        ASSERT_GE(p->componentList.size(), 2u);
        EXPECT_EQ(p->componentList.back().component->Object().Handle(), p->headerText);
        // size() is unsigned, so the ASSERT_GE above keeps size() - 2 from wrapping round on a
        // shorter list.
        EXPECT_EQ(p->componentList[p->componentList.size() - 2].component->Object().Handle(), p->descText);
        EXPECT_EQ(TextOf(p->headerText->GetComponent<ComponentText>()->headerText), "Notifications");
        EXPECT_EQ(p->notificationCheckboxDog.IsValid(), c.dogSelectable && !c.dogOwned);
        EXPECT_EQ(p->notificationCheckboxArena.IsValid(), c.arena);
        gm.menuNotifications->Destroy();
        gm.showMenuNotifications = false;
        Step();
    }
}

TEST_F(NotificationScreenTest, EachTapInvertsItsFlagOfTheLiveRecordAndClicks) {
    pd->familyDogSelectionAvailable = true;
    pd->arenaModeUnlocked = true;
    MenuComponentNotifications* p = Open();
    ASSERT_NE(p, nullptr);
    // A loaded save replaces the record while the screen is open; the taps act on the new one.
    gm.playerData = std::make_unique<PlayerData>();
    gm.playerData->Create(false);
    // The assignment to gm.playerData freed the old record, so pd has to point to the new one
    // before a flag is read through it.
    pd = gm.playerData.get();
    struct Case {
        engine::ObjectHandle handle;
        bool PlayerData::*flag;
        EventType event;
    };
    const std::vector<Case> cases{
        {p->notificationCheckboxFree, &PlayerData::disableNotificationFree,
         EventType::GAME_EVENT_TOGGLE_NOTIFICATIONS_FREE},
        {p->notificationCheckboxDrone, &PlayerData::disableNotificationDrone,
         EventType::GAME_EVENT_TOGGLE_NOTIFICATIONS_DRONE},
        {p->notificationCheckboxProduction, &PlayerData::disableNotificationProduction,
         EventType::GAME_EVENT_TOGGLE_NOTIFICATIONS_PRODUCTION},
        {p->notificationCheckboxDog, &PlayerData::disableNotificationDog,
         EventType::GAME_EVENT_TOGGLE_NOTIFICATIONS_DOG},
        {p->notificationCheckboxArena, &PlayerData::disableNotificationArena,
         EventType::GAME_EVENT_TOGGLE_NOTIFICATIONS_ARENA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        auto* box = c.handle->GetComponent<ComponentCheckbox>();
        const bool before = pd->*c.flag;
        // The flag says disabled and the box says enabled. With a flag of false the box starts
        // checked; the first tap makes the flag true and the box unchecked, the second brings the
        // flag back.
        EXPECT_EQ(box->status, !before) << "checked while the reminder is on";
        recorder.events.clear();
        sound->lastSFX = SoundManager::SFX::LOW_PRIO;
        TapButton(box);
        ASSERT_EQ(recorder.Count(c.event), 1);
        EXPECT_EQ(pd->*c.flag, !before);
        EXPECT_EQ(box->status, !(pd->*c.flag)) << "box and flag in step";
        EXPECT_EQ(sound->lastSFX, SoundManager::SFX::KLICK);
        TapButton(box);
        EXPECT_EQ(pd->*c.flag, before);
    }
    // Other events leave the flags alone; the general switch is not on this screen.
    const bool all = pd->disableNotifications;
    // An event without a switch of its own must change nothing here: SwitchOf gives null for it
    // instead of falling back to a flag.
    Send(EventType::GAME_EVENT_TOGGLE_INTRO);
    Step();
    EXPECT_EQ(pd->disableNotifications, all);
    EXPECT_EQ(MenuComponentNotifications::SwitchOf(EventType::GAME_EVENT_TOGGLE_INTRO), nullptr);
}

TEST_F(NotificationScreenTest, AClosedScreenNoLongerHearsTheToggles) {
    MenuComponentNotifications* p = Open();
    ASSERT_NE(p, nullptr);
    Listen();
    // The closing event carries this screen's own z level. The frames after it let the screen
    // finish closing, until its handle is invalid and its flag cleared.
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, InputControlManager::CONFIG_NOTIFICATIONS_Z);
    Steps(20);
    ASSERT_FALSE(gm.menuNotifications.IsValid());
    EXPECT_FALSE(gm.showMenuNotifications);
    // The record outlives the screen, so a listener left behind would still flip this flag.
    const bool drone = pd->disableNotificationDrone;
    Send(EventType::GAME_EVENT_TOGGLE_NOTIFICATIONS_DRONE);
    Steps(2);
    EXPECT_EQ(pd->disableNotificationDrone, drone);
}

}  // namespace
