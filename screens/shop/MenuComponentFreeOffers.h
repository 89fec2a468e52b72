#pragma once

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;

// The shop's box of free gifts: the three gift cards of the player record's current set under a
// header that counts down to the next set. The cards do the collecting; a tapped card names its
// gift.
class MenuComponentFreeOffers : public MenuBaseComponent, public GameEventReceiver {
public:
    static constexpr float BUTTON_HEIGHT = 112;
    static constexpr float SPACER = 4;

    // The grid of the gifts and the header.
    void AddComponents() override;
    // A tapped card's tooltip.
    void OnObjectClicked(engine::SceneObject* o) override;
    // The base disposal, then off the bus.
    void Dispose() override;
    // The cards answer the events themselves; a new set the box has no card for yet (the first one
    // of a game, made while the shop was open) gets its cards.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    ComponentBaseItemList* Grid() const;

    engine::ObjectHandle itemList, headerText;
    // Not made by the box.
    engine::ObjectHandle bottomText;
    // Card size, reference pixels.
    float itemWidth = 0;
    float itemHeight = 0;

private:
    // A card for every gift of the record's set beyond the cards there are.
    void AddMissingCards();
};
