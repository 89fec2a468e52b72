/*
 * Creates the hero sheet's panel and adds it to the dialog. The hero is set before CreateWithBox,
 * so the panel knows it when building its widget.
 */
#include "screens/family/MenuHeroSheet.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/MenuComponentHeroSheet.h"

void MenuHeroSheet::InitComponents() {
    StaticOverlayMenu::InitComponents();
    auto* panel = PrefabFactory::CreateWith<MenuComponentHeroSheet>(PrefabFactory::MENU_COMPONENT_HERO_SHEET);
    if (!panel) return;
    panel->SetHeroID(heroID);
    panel->CreateWithBox(this, 0, MenuBaseComponent::MENU_BOX_BLUE_GRADIENT, 256);
    AddComponent(&panel->Object(), 0);
    UpdateHeight(0);
}
