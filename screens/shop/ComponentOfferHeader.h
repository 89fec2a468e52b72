#pragma once

#include <string>

#include "screens/shop/ComponentTimerHeader.h"

class SpecialOffer;

// The free gifts' header: the title and the time until the next set of gifts.
class ComponentOfferHeader : public ComponentTimerHeader {
public:
    // Title txt at font size fs for panel p, spacing s, width w (reference pixels).
    void Create(MenuBaseComponent* p, const std::string& txt, float fs, float s, float w);
    // Seconds until the current set is six hours old; 0 from then until the next set.
    int GetTimer() const override;
    // "New in ..." with the long countdown.
    std::string GetTimerText(int t) const override;

    // Not read by this header.
    SpecialOffer* specialOffer = nullptr;
};
