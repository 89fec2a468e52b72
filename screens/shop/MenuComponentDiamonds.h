#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;

// The shop's box of crystal packs: six cards in two rows of three under a header. The cards hand
// their pack to the store and show its fly-in; a tapped card names its crystals.
class MenuComponentDiamonds : public MenuBaseComponent, public GameEventReceiver {
public:
    static constexpr float BUTTON_HEIGHT = 112;
    static constexpr float SPACER = 4;
    // Packs on sale.
    static constexpr int PACK_COUNT = 6;

    // The grid of the six packs and the header.
    void AddComponents() override;
    // A tapped card's tooltip.
    void OnObjectClicked(engine::SceneObject* o) override;
    // The base disposal, then off the bus.
    void Dispose() override;
    // The cards answer the grants themselves.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override {}

    ComponentBaseItemList* Grid() const;

    engine::ObjectHandle itemList, headerText;
    // Card size, reference pixels.
    float itemWidth = 0;
    float itemHeight = 0;
    // Not set.
    std::string locationText;
};
