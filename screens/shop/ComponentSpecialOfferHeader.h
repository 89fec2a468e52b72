#pragma once

#include <string>

#include "screens/shop/ComponentTimerHeader.h"

class SpecialOffer;

// A special offer's header: its title and the time it is still on sale; blank once bought.
class ComponentSpecialOfferHeader : public ComponentTimerHeader {
public:
    // For panel p and offer so: title at font size fs, spacing s, width w (reference pixels).
    void Create(MenuBaseComponent* p, SpecialOffer* so, float fs, float s, float w);
    int GetTimer() const override;
    // "Still available for ..." with the long countdown; empty once the offer is bought.
    std::string GetTimerText(int t) const override;

    // The shown offer, looked up by its place in the player record's list; null once gone.
    SpecialOffer* Offer() const;

    // Place of the shown offer in PlayerData::specialOffers.
    int specialOffer = -1;
};
