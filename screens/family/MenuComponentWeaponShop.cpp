/*
 * Builds a grid with the hero's portrait in slot 0 and the collected weapons after it, then brings
 * the panel's height and positions up to date. The grid's size is fixed from the unlock count
 * before the weapon list is walked, so the two have to be kept in step.
 */
#include "screens/family/MenuComponentWeaponShop.h"

#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "screens/family/ItemInventoryPortrait.h"
#include "screens/family/ItemInventoryWeapon.h"
#include "ui/ComponentBaseItemList.h"

void MenuComponentWeaponShop::AddComponents() {
    // Three cards share the width left after six spacers: 960 with spacers of 16 gives cards 288
    // wide and 192 high.
    itemWidth = (width - 6 * innerSpacer) / 3;
    itemHeight = itemWidth * 2 / 3;
    WeaponManager* wm = GameManager::instance ? GameManager::instance->GetWeaponManager() : nullptr;
    const int n = wm ? wm->GetWeaponUnlockCount(heroID) : 0;
    auto* grid = PrefabFactory::CreateWith<ComponentBaseItemList>(PrefabFactory::COMPONENT_BASE_ITEM_LIST);
    if (grid) {
        // One slot more than the weapon count, for the portrait; two weapons make a grid of three.
        grid->Create(this, width - 2 * innerSpacer, itemWidth, itemHeight, innerSpacer, n + 1, scale,
                     std::vector<std::string>{""}, 0);
        itemList = grid->Object().Handle();
        itemListComponent = engine::Ref<ComponentBaseItemList>(grid);
        const float tz = ScreenTouchBaseZ();
        const float cardScale = scale * grid->GetItemScale();
        if (auto* portrait =
                PrefabFactory::CreateWith<ItemInventoryPortrait>(PrefabFactory::ITEM_INVENTORY_PORTRAIT)) {
            portrait->Create(heroID, itemWidth, itemHeight, tz, cardScale);
            grid->AddItem(&portrait->Object(), 0);
        }
        int slot = 1;
        if (wm)
            for (WeaponData& wd : wm->weaponList) {
                if (!wd.collected || wd.user != heroID) continue;
                // The last slot is n, so the walk ends there even if more weapons match than were
                // counted.
                if (slot > n) break;
                auto* card =
                    PrefabFactory::CreateWith<ItemInventoryWeapon>(PrefabFactory::ITEM_INVENTORY_WEAPON);
                if (!card) break;
                card->Create(&wd, itemWidth, itemHeight, tz, cardScale);
                grid->AddItem(&card->Object(), slot++);
            }
        AppendComponent(grid);
    }
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
    // Runs after the grid is appended, so that the height correction takes it into account.
    UpdateComponents();
}

void MenuComponentWeaponShop::UpdateComponents() {
    MenuBaseComponent::UpdateComponents();
    // The height is corrected first, and the base positions are updated after it.
    ForceHeightCorrection();
    UpdateBasePositions();
}

void MenuComponentWeaponShop::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}
