#pragma once

#include <vector>

#include "combat/units/HeroData.h"
#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "state/HeroUpgradeData.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;
class CraftingData;
class ItemCraftingEquip;

// The equip dialog's panel: a headline, four portrait cards (daughter, dad, mom, nobody) of which
// one is selected, and the "EQUIP" button that gives the item to the selected hero and closes this
// dialog and the crafting dialog below it.
class MenuComponentEquip : public MenuBaseComponent, public GameEventReceiver {
public:
    static constexpr float BUTTON_HEIGHT = 112;
    static constexpr float SPACER = 4;

    // The card to start with: the item's carrier, else the first hero whose slot of the item's
    // category is empty, else nobody (index 3).
    static int InitialSelection(const CraftingData& cd, const std::vector<HeroUpgradeData>& heroes);

    void AddComponents() override;
    // Selects the tapped card.
    void OnObjectClicked(engine::SceneObject* o) override;
    // GAME_EVENT_EQUIP_ITEM: assigns the item to the selected hero and closes both dialogs.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
    void Dispose() override;

    engine::ObjectHandle confirmComponent, itemList, headerText;
    engine::Ref<ComponentBaseItemList> itemListComponent;
    float itemWidth = 0;
    float itemHeight = 0;
    std::vector<engine::Ref<ItemCraftingEquip>> itemCraftingEquipList;
    float spacer = 32;
    CraftingData* craftingData = nullptr;
    HeroData::HeroID initiallySelected = HeroData::HeroID::NONE;
    HeroData::HeroID currentlySelected = HeroData::HeroID::NONE;
};
