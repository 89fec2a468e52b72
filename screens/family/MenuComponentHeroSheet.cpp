/*
 * Builds the hero sheet's widget, parents and places it, and only then calls Create with the hero
 * and the inner width. SetHeroID has to come before this, since the widget is given heroID once,
 * here.
 */
#include "screens/family/MenuComponentHeroSheet.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ComponentHeroSheet.h"

void MenuComponentHeroSheet::AddComponents() {
    auto* widget = PrefabFactory::CreateWith<ComponentHeroSheet>(PrefabFactory::COMPONENT_HERO_SHEET);
    if (!widget) return;
    widget->Object().SetParent(&Object());
    widget->Object().transform.localScale = {1, 1, 1};
    widget->Object().transform.localPosition = {0, 0, -0.1f};
    widget->menuComponentParent = engine::Ref<MenuBaseComponent>(this);
    widget->Create(heroID, width - 2 * innerSpacer, innerSpacer, scale);
    AppendComponent(widget);
    heroSheetComponent = engine::Ref<ComponentHeroSheet>(widget);
}
