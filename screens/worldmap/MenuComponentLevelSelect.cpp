/*
 * Creates the level select widget, ties it to this panel and hands it the area and the usable
 * width.
 */
#include "screens/worldmap/MenuComponentLevelSelect.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/ComponentLevelSelect.h"

// If the widget cannot be created, the panel stays empty and levelSelectComponent unset.
void MenuComponentLevelSelect::AddComponents() {
    auto* widget = PrefabFactory::CreateWith<ComponentLevelSelect>(PrefabFactory::COMPONENT_LEVEL_SELECT);
    if (!widget) return;
    widget->Object().SetParent(&Object());
    widget->Object().transform.localScale = {1, 1, 1};
    widget->Object().transform.localPosition = {0, 0, -0.1f};
    // Parent, transform and this back reference are all set before Create runs.
    widget->menuComponentParent = engine::Ref<MenuBaseComponent>(this);
    widget->Create(levelZone, width - 2 * innerSpacer, innerSpacer, scale);
    AppendComponent(widget);
    levelSelectComponent = engine::Ref<ComponentLevelSelect>(widget);
}
