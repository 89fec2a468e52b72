/*
 * Adds the notification panel through the shared AddPanel helper, with an empty callback because
 * nothing must be set beforehand.
 */
#include "screens/worldmap/MenuNotifications.h"

#include "screens/worldmap/MenuComponentNotifications.h"
#include "screens/worldmap/OptionScreens.h"

void MenuNotifications::InitComponents() {
    StaticOverlayMenu::InitComponents();
    notificationsPanel = optionscreens::AddPanel<MenuComponentNotifications>(
        *this, PrefabFactory::MENU_COMPONENT_NOTIFICATIONS, [](MenuComponentNotifications&) {});
}
