/*
 * Creates the mission list panel for one area and adds it to the overlay, or leaves the overlay
 * without a panel if the prefab fails.
 */
#include "screens/worldmap/MenuLevelSelect.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/MenuComponentLevelSelect.h"
#include "ui/MenuBaseComponent.h"

namespace {

// The box's height before the panel fits it to its widget.
constexpr float kStartHeight = 256;

}  // namespace

void MenuLevelSelect::InitComponents() {
    StaticOverlayMenu::InitComponents();
    auto* panel =
        PrefabFactory::CreateWith<MenuComponentLevelSelect>(PrefabFactory::MENU_COMPONENT_LEVEL_SELECT);
    if (!panel) return;
    // The area is set before CreateWithBox, so it is known when the panel is built.
    panel->SetLevelZone(levelZone);
    panel->CreateWithBox(this, 0, MenuBaseComponent::MENU_HERO_LIST_BOX, kStartHeight);
    AddComponent(&panel->Object(), 0);
    levelSelectPanel = panel->Object().Handle();
}
