#pragma once

#include <vector>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "state/DroneUpgradeData.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;
class CraftingData;

// The workshop's panel in the weapons building: a grid of the drone's attribute cards (collector
// and battery, and from the second star on the sensor), a card for every crafting item the stars
// unlock, and, while any item is still locked, a teaser card of the next one. The set of cards is
// fixed when the screen is built; the cards follow their records every frame.
class MenuComponentDroneUpgrade : public MenuBaseComponent, public GameEventReceiver {
public:
    // What the grid holds, in slot order: the attribute cards, then the items by list order, then
    // the teaser (or null).
    struct Cards {
        std::vector<DroneUpgradeData::Attributes> attributes;
        std::vector<CraftingData*> items;
        CraftingData* teaser = nullptr;
        int Count() const { return static_cast<int>(attributes.size() + items.size()) + (teaser ? 1 : 0); }
    };
    // Picks the cards for this many stars from the crafting list: an item shows once the stars
    // reach its first requirement; of the others the one with the lowest requirement below
    // 99999 is the teaser, the first in list order among equals. Saved items without a definition
    // are left out.
    static Cards ChooseCards(int stars, std::vector<CraftingData>& craftingList);

    void AddComponents() override;
    void Update(float dt) override;
    void Dispose() override;
    void OnObjectClicked(engine::SceneObject*) override {}
    void OnEventReceived(const GameEventManager::GameEvent&) override {}

    engine::ObjectHandle itemList;
    engine::Ref<ComponentBaseItemList> itemListComponent;
    float itemWidth = 0;
    float itemHeight = 0;

private:
    bool registered_ = false;
};
