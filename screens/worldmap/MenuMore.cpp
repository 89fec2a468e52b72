/*
 * Adds the further-options panel through the shared AddPanel helper; the callback is empty because
 * this panel needs no setup.
 */
#include "screens/worldmap/MenuMore.h"

#include "screens/worldmap/MenuComponentMore.h"
#include "screens/worldmap/OptionScreens.h"

void MenuMore::InitComponents() {
    StaticOverlayMenu::InitComponents();
    morePanel = optionscreens::AddPanel<MenuComponentMore>(*this, PrefabFactory::MENU_COMPONENT_MORE,
                                                           [](MenuComponentMore&) {});
}
