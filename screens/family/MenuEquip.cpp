/*
 * Creates the equip panel and adds it to the dialog. The item is passed on before CreateWithBox,
 * so it is in place when the panel builds its cards.
 */
#include "screens/family/MenuEquip.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/MenuComponentEquip.h"

void MenuEquip::InitComponents() {
    StaticOverlayMenu::InitComponents();
    auto* panel = PrefabFactory::CreateWith<MenuComponentEquip>(PrefabFactory::MENU_COMPONENT_EQUIP);
    if (!panel) return;
    panel->craftingData = craftingData;
    panel->CreateWithBox(this, 0, MenuBaseComponent::MENU_BOX_BLUE, 256, false);
    AddComponent(&panel->Object(), 0);
    UpdateHeight(0);
}
