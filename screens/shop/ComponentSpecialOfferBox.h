#pragma once

#include <string>

#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"

class MenuBaseComponent;
class SpecialOffer;

// The violet panel of a special offer: the bundle's picture, a text of what it holds and the buy
// button, which hands the offer to the store.
class ComponentSpecialOfferBox : public BaseComponent {
public:
    // Width of the bundle pictures (800 x 168) at panel scale 1, and the button's height then.
    static constexpr float PICTURE_WIDTH = 800;
    static constexpr float PICTURE_HEIGHT = 168;
    static constexpr float BUTTON_HEIGHT = 120;

    // For panel p and offer so, spacing s, width w (reference pixels).
    void Create(MenuBaseComponent* p, SpecialOffer* so, float s, float w);
    float GetHeight() override { return height; }
    // The button leaves the input router.
    void Dispose() override;
    // Bought: the pending purchase is cleared, the button reads "just bought" and fades to a quarter.
    // It keeps its event; the game manager ignores a bought offer.
    void DeactivateOffer();
    // The button's event carries the offer where the player record holds it now.
    void RefreshOffer();

    engine::ObjectHandle offerBox, offerGfx, offerTextLower, button, buttonBar, buttonText;
    // Place of the offer in PlayerData::specialOffers.
    int specialOffer = -1;
    std::string upperTextString, lowerTextString, gfxString;
    // Reference pixels.
    float height = 0;
    float width = 0;
    float spacer = 0;
    float buttonHeight = 0;
};
