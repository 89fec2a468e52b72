#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentSpecialOfferBox;
class SpecialOffer;

// The shop's box of one running special offer: a header with its title and remaining time, a text
// saying why it came, and the violet panel with the bundle and its buy button. When the store's
// grant of this offer is announced, the box sends the bundle's crystals, cash and boosts flying and
// marks the offer bought.
//
// The shop sets the offer (SetSpecialOffer) before CreateWithBox.
class MenuComponentSpecialOffer : public MenuBaseComponent, public GameEventReceiver {
public:
    void SetSpecialOffer(SpecialOffer* so);
    // The shown offer, looked up by its place in the player record's list; null once gone.
    SpecialOffer* Offer() const;

    // The base easing; the buy button follows the offer's place in the record.
    void Update(float dt) override;
    // The panel, the reason text above it and the header on top.
    void AddComponents() override;
    // Height and positions corrected at once.
    void UpdateComponents() override;
    // The base disposal, then off the bus.
    void Dispose() override;
    // The grant of this offer: the fly-ins, and the button reads "just bought".
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    ComponentSpecialOfferBox* Panel() const;

    engine::ObjectHandle specialOfferBox, headerText, descriptionText;
    // Place of the offer in PlayerData::specialOffers; -1 for none.
    int specialOffer = -1;
    // Not set by the box.
    std::string description;
};
