#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseItem.h"

// A card of the crystal packs: the pack's picture, its crystals and a buy button that hands the
// pack to the store. When the store's grant of this pack is announced, the card sends the crystals
// flying from itself to the HUD's counter.
class ItemDiamondsSale : public BaseItem, public GameEventReceiver {
public:
    static constexpr float TEXT_DEFAULT_SCALE = 12;
    static constexpr float SCALE_SPEED_UP = 7;
    static constexpr float SCALE_SPEED_DOWN = 7;
    static constexpr float SCALE_ICON_MAX_TIMER = 0.3f;
    // Button bar height at the background's width of 304, reference pixels.
    static constexpr float BUTTON_BAR_HEIGHT = 112;

    // Button label ps, price value p (passed on with the purchase), a crystals, picture number gfx
    // (1..6), card size w x h (reference pixels), box scale s, input depth tz.
    void Create(const std::string& ps, float p, int a, int gfx, float w, float h, float s, float tz);
    // The button leaves the input router and the card leaves the bus.
    void Dispose() override;
    // The grant of a pack of this card's size: the fly-in.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // The picture's sprite path of picture number n.
    static std::string PictureOf(int n);

    engine::ObjectHandle diamondBackgroundBox, diamondGFX, descriptionText, button, buttonBar, buttonText;
    // Not set by the card.
    float textHeight = 0;
    float spacer = 4;
    // The box's scale.
    float scale = 1;
    // 112 x card width / 304, reference pixels.
    float buttonHeight = 0;
    // Crystals in the pack.
    int ammount = 0;
    std::string priceString;
    // The pack's price value.
    float price = 0;
    // Not set by the card.
    engine::Vec3 rootElementPosition;
};
