/*
 * Builds the upgrade pop-up from one panel, which receives the recipe or weapon and the building
 * type before it is boxed, joins column 0 and has its handle kept.
 */
#include "screens/family/MenuUpgrade.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/MenuComponentUpgrade.h"
#include "ui/MenuBaseComponent.h"

namespace {

// The box's height before the panel fits it to the card.
constexpr float kStartHeight = 256;

}  // namespace

void MenuUpgrade::InitComponents() {
    StaticOverlayMenu::InitComponents();
    auto* panel = PrefabFactory::CreateWith<MenuComponentUpgrade>(PrefabFactory::MENU_COMPONENT_UPGRADE);
    // Without a panel the hook ends here and upgradePanel stays empty.
    if (!panel) return;
    panel->SetData(recipeData, weaponData);
    panel->SetWorldMapSelectable(selectableType);
    panel->CreateWithBox(this, 0, MenuBaseComponent::MENU_BOX_BLUE_GRADIENT, kStartHeight);
    AddComponent(&panel->Object(), 0);
    UpdateHeight(0);
    upgradePanel = panel->Object().Handle();
}
