/*
 * Lays out the warehouse screen from up to two loot grids and a picture. MakeGrid builds both
 * grids, which differ in their column and main-storage flag. The overflow grid is made only if the
 * warehouse holds too many stacks when the screen is built.
 */
#include "screens/worldmap/MenuStorage.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/MenuComponentInventoryLoot.h"
#include "state/WarehouseManager.h"
#include "ui/MenuComponentMenuImage.h"

namespace {

using SelectableType = WorldMapSelectable::SelectableType;

// Sets the grid's role before CreateWithBox and adds it to the column; returns null, with nothing
// added, if the prefab fails.
MenuComponentInventoryLoot* MakeGrid(MenuStorage& screen, bool mainStorage, int column) {
    auto* panel =
        PrefabFactory::CreateWith<MenuComponentInventoryLoot>(PrefabFactory::MENU_COMPONENT_INVENTORY_LOOT);
    if (!panel) return nullptr;
    panel->SetWorldMapSelectable(SelectableType::STORAGE);
    panel->SetIsMainStorage(mainStorage);
    panel->CreateWithBox(&screen, column, MenuBaseComponent::MENU_BOX_EMPTY_WITH_SPACING,
                         MenuStorage::PANEL_START_HEIGHT);
    screen.AddComponent(&panel->Object(), column);
    return panel;
}

}  // namespace

void MenuStorage::InitComponents() {
    ScrollableMenu::InitComponents();
    const WarehouseManager* wm =
        GameManager::instance ? GameManager::instance->GetWarehouseManager() : nullptr;
    // With 10 slots, 12 stacks give an overflow grid and exactly 10 give none. Without a warehouse
    // manager the grid is left out too.
    if (wm && static_cast<int>(wm->warehouseStorage.size()) > wm->warehouseStorageSlots)
        if (MenuComponentInventoryLoot* overflow = MakeGrid(*this, false, 0))
            overflowPanel = overflow->Object().Handle();
    MenuComponentMenuImage* picture = nullptr;
    if ((picture =
             PrefabFactory::CreateWith<MenuComponentMenuImage>(PrefabFactory::MENU_COMPONENT_MENU_IMAGE))) {
        picture->SetImageName(PICTURE);
        picture->CreateWithoutBox(this, 0, PANEL_START_HEIGHT);
        AddComponent(&picture->Object(), 0);
        picturePanel = picture->Object().Handle();
    }
    if (MenuComponentInventoryLoot* storage = MakeGrid(*this, true, 1))
        storagePanel = storage->Object().Handle();
    // The picture lies in column 0, so its height is brought up to date before the column's.
    if (picture) picture->UpdateHeight();
    UpdateHeight(0);
}

void MenuStorage::ResetScrollPosition() {
    for (float& s : scrollSpeed) s = 0;
}
