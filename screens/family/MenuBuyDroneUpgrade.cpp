/*
 * Fills the dialog with its single panel, passing on the chosen attribute, item and hero before
 * CreateWithBox builds it; if the panel cannot be made, only the base menu's components remain.
 */
#include "screens/family/MenuBuyDroneUpgrade.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/MenuComponentBuyDroneUpgrade.h"

void MenuBuyDroneUpgrade::InitComponents() {
    StaticOverlayMenu::InitComponents();
    auto* panel = PrefabFactory::CreateWith<MenuComponentBuyDroneUpgrade>(
        PrefabFactory::MENU_COMPONENT_BUY_DRONE_UPGRADE);
    if (!panel) return;
    panel->SetAttribute(dAttribute);
    panel->SetCraftingData(craftingData);
    panel->SetSelectedFromUser(selectedFromUser);
    panel->CreateWithBox(this, 0, MenuBaseComponent::MENU_BOX_BLUE_GRADIENT, 256);
    AddComponent(&panel->Object(), 0);
    UpdateHeight(0);
}
