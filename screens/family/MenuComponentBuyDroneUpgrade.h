#pragma once

#include "combat/units/HeroData.h"
#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "state/DroneUpgradeData.h"
#include "ui/MenuBaseComponent.h"

class ComponentBuyDroneUpgrade;
class CraftingData;

// The drone and crafting dialog's one panel: it holds the card (ComponentBuyDroneUpgrade), pays
// and raises a level on the confirm's accept, equips the item on the hero it was opened for, steps
// through the items of the category, and starts the card's flash when the level in the record
// moves.
class MenuComponentBuyDroneUpgrade : public MenuBaseComponent, public GameEventReceiver {
public:
    void SetAttribute(DroneUpgradeData::Attributes a) { dAttribute = a; }
    void SetCraftingData(CraftingData* cd) { craftingData = cd; }
    void SetSelectedFromUser(HeroData::HeroID id) { selectedFromUser = id; }

    void Update(float dt) override;
    void AddComponents() override;
    void UpdateComponents() override {}
    void Dispose() override;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // The level of the record that the card shows: the attribute's in drone mode, the item's in
    // crafting mode.
    int DataLevel() const;

    engine::ObjectHandle upgradeInformation;
    engine::Ref<ComponentBuyDroneUpgrade> card;
    int visualAttributePoints = 0;
    DroneUpgradeData::Attributes dAttribute = DroneUpgradeData::Attributes::NONE;
    CraftingData* craftingData = nullptr;
    HeroData::HeroID selectedFromUser = HeroData::HeroID::NONE;

private:
    bool registered_ = false;
};
