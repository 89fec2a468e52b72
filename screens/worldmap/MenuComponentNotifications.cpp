/*
 * Builds one checkbox per reminder switch from a single table and flips the player record's flags
 * when the boxes' events come back. The table ties a label, an event and a flag together:
 * AddComponents gives each box its entry's event, and OnEventReceived looks that event up again to
 * find the flag. Events reach the panel from the end of AddComponents until Dispose.
 */
#include "screens/worldmap/MenuComponentNotifications.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "screens/worldmap/OptionScreens.h"
#include "state/PlayerData.h"
#include "ui/ComponentCheckbox.h"

namespace {

using ET = GameEventManager::EventType;

}  // namespace

const std::vector<MenuComponentNotifications::Switch>& MenuComponentNotifications::Switches() {
    static const std::vector<Switch> switches{
        {"MENU_NOTIFICATION_FREE_REWARD", ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_FREE,
         &PlayerData::disableNotificationFree},
        {"MENU_NOTIFICATION_DRONE", ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_DRONE,
         &PlayerData::disableNotificationDrone},
        {"MENU_NOTIFICATION_PRODUCTION", ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_PRODUCTION,
         &PlayerData::disableNotificationProduction},
        {"MENU_NOTIFICATION_DOG", ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_DOG,
         &PlayerData::disableNotificationDog},
        {"MENU_NOTIFICATION_ARENA", ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_ARENA,
         &PlayerData::disableNotificationArena},
    };
    return switches;
}

bool MenuComponentNotifications::IsShown(EventType et, const PlayerData& pd) {
    if (et == ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_DOG)
        return !pd.familyDogUnlocked && pd.familyDogSelectionAvailable;
    if (et == ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_ARENA) return pd.arenaModeUnlocked;
    return true;
}

const MenuComponentNotifications::Switch* MenuComponentNotifications::SwitchOf(EventType et) {
    // The returned pointer refers to an element of the static table, so it stays valid after the
    // call.
    for (const Switch& s : Switches())
        if (s.event == et) return &s;
    return nullptr;
}

void MenuComponentNotifications::AddComponents() {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    // Bottom up: the switches in reverse order of the list, then the explanation and the title.
    const std::vector<Switch>& switches = Switches();
    // Runs parallel to Switches(): handles[i] receives the box of switches[i]. A new switch needs
    // its handle at the same index, otherwise the loop reads past this array.
    engine::ObjectHandle* const handles[] = {&notificationCheckboxFree, &notificationCheckboxDrone,
                                             &notificationCheckboxProduction, &notificationCheckboxDog,
                                             &notificationCheckboxArena};
    // Without a record no checkbox is made, but the explanation and title still are. The unsigned
    // index is tested before it is decremented, so with five switches it runs from 4 to 0 and
    // stops without wrapping.
    if (pd)
        for (size_t i = switches.size(); i-- > 0;) {
            const Switch& s = switches[i];
            // Decided once, while the panel is built; the handle of a hidden switch is left
            // untouched.
            if (!IsShown(s.event, *pd)) continue;
            // The flag means "disabled", so it is negated: false gives a checked box. Both box
            // states send the same event because the receiver inverts the flag instead of setting
            // it.
            optionscreens::AddCheckbox(*this, GameTexts::GetText(s.label), !(pd->*s.flag), s.event, s.event,
                                       *handles[i]);
        }
    optionscreens::AddText(*this, GameTexts::GetText("MENU_NOTIFICATION_DESC"), descText);
    optionscreens::AddTitle(*this, GameTexts::GetText("NOTIFICATIONS"), headerText);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentNotifications::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void MenuComponentNotifications::OnEventReceived(const GameEventManager::GameEvent& ge) {
    const Switch* s = SwitchOf(ge.eventType);
    if (!s) return;
    // The live record: a loaded save replaces it while the screen is open.
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    if (!pd) return;
    pd->*(s->flag) = !(pd->*(s->flag));
    optionscreens::Click();
}
