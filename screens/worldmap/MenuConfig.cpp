/*
 * Builds the settings overlay's one panel, passing on isPlayfield in the callback that AddPanel
 * runs before it calls CreateWithBox.
 */
#include "screens/worldmap/MenuConfig.h"

#include "screens/worldmap/MenuComponentConfig.h"
#include "screens/worldmap/OptionScreens.h"

void MenuConfig::InitComponents() {
    StaticOverlayMenu::InitComponents();
    configPanel = optionscreens::AddPanel<MenuComponentConfig>(
        *this, PrefabFactory::MENU_COMPONENT_CONFIG,
        [this](MenuComponentConfig& p) { p.SetIsPlayfield(isPlayfield); });
}
