#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;
class ItemCashCase;

// The shop's box of cash cases: 1, 5 or 25 cases, each worth the cash-case value, for 50, 225 or
// 1000 crystals. A card's button opens the cash-case confirm; on its accept the box pays, grants,
// shows the cash flying from the card and closes the confirm. A tapped card names what it holds.
class MenuComponentCashCase : public MenuBaseComponent, public GameEventReceiver {
public:
    static constexpr float BUTTON_HEIGHT = 112;
    static constexpr float SPACER = 4;
    // The packages in slot order.
    static constexpr std::array<int, 3> AMOUNTS{1, 5, 25};

    // Crystals for a cases; 0 for an amount that is no package.
    static int GetPriceForAmount(int a);

    // The grid of the three cards, the cash-case value line and the header.
    void AddComponents() override;
    // A tapped card's tooltip.
    void OnObjectClicked(engine::SceneObject* o) override;
    // The base disposal, then off the bus.
    void Dispose() override;
    // The accept of the cash-case confirm.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    ComponentBaseItemList* Grid() const;

    engine::ObjectHandle itemList, headerText, descriptionText;
    // Not made by the box.
    engine::ObjectHandle descriptionNumberText, descriptionIcon;
    // Card size, reference pixels.
    float itemWidth = 0;
    float itemHeight = 0;
    // The cards in slot order.
    std::vector<engine::Ref<ItemCashCase>> cashCaseList;
    // Not set.
    std::string locationText;

private:
    // Pays with crystals at the package's price and grants the cash; false when nothing was bought.
    bool Buy(int amount);
};
