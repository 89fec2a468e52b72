/*
 * Builds the row of material counters at the panel's width less a spacer on both sides, then
 * appends it; if the row can't be created, the panel stays empty.
 */
#include "screens/family/MenuComponentCraftingMats.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ComponentCraftingMats.h"

void MenuComponentCraftingMats::AddComponents() {
    auto* row = PrefabFactory::CreateWith<ComponentCraftingMats>(PrefabFactory::COMPONENT_CRAFTING_MATS);
    if (!row) return;
    row->Create(this, GameManager::GetDefaultH1Size(), innerSpacer, scale, width - 2 * innerSpacer);
    craftingMats = row->Object().Handle();
    AppendComponent(row, innerSpacer);
}
