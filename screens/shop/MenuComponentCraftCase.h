#pragma once

#include <string>
#include <vector>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;
class ItemCraftCase;

// The shop's box of crafting materials: 100 normal, 50 rare or 25 legendary materials for 50, 125
// or 250 crystals. A card's button opens the craft-case confirm; on its accept the box pays, adds
// the materials, shows the amount rising from the card and closes the confirm.
class MenuComponentCraftCase : public MenuBaseComponent, public GameEventReceiver {
public:
    static constexpr float BUTTON_HEIGHT = 112;
    static constexpr float SPACER = 4;
    // Materials in a pack of each tier.
    static constexpr int PACKAGE_SIZE_NORMAL = 100;
    static constexpr int PACKAGE_SIZE_RARE = 50;
    static constexpr int PACKAGE_SIZE_LEGENDARY = 25;

    // Crystals for a pack of a materials; 0 for a size that is no pack.
    static int GetPriceForAmount(int a);

    // The grid of the three cards and the header.
    void AddComponents() override;
    // A tapped card's tooltip.
    void OnObjectClicked(engine::SceneObject* o) override;
    // The base disposal, then off the bus.
    void Dispose() override;
    // The accept of the craft-case confirm.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    ComponentBaseItemList* Grid() const;

    engine::ObjectHandle itemList, headerText;
    // Card size, reference pixels.
    float itemWidth = 0;
    float itemHeight = 0;
    // The cards in slot order (tier 0, 1, 2).
    std::vector<engine::Ref<ItemCraftCase>> craftCaseList;
    // Not set.
    std::string locationText;

private:
    // Pays with crystals at the pack's price and grants the materials; false when nothing was bought.
    bool Buy(int size);
};
