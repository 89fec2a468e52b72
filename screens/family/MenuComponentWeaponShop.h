#pragma once

#include "combat/units/HeroData.h"
#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;

// One hero's panel in the weapons building: a grid of the hero's portrait followed by a card for
// every weapon of that hero the player owns, in the weapon table's order, three to a row. The list
// is built once; the cards follow their weapons every frame.
class MenuComponentWeaponShop : public MenuBaseComponent, public GameEventReceiver {
public:
    // The grid; registers on the bus (it handles no event).
    void AddComponents() override;
    void UpdateComponents() override;
    void Dispose() override;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override {}

    engine::ObjectHandle itemList;
    engine::Ref<ComponentBaseItemList> itemListComponent;
    float itemWidth = 0;
    float itemHeight = 0;
    // Set by the screen before the panel is built.
    HeroData::HeroID heroID = HeroData::HeroID::DAUGHTER;
};
