#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseItem.h"

// A package card of the shop sold for crystals: the case background, the package's picture, its
// amount ("× 5") and a buy button priced in crystals. The button carries no price check: the
// confirm it opens refuses what the player cannot pay. The cash-case and craft-case cards differ
// only in their picture and their event.
class ItemCaseCard : public BaseItem {
public:
    // Reference size of the amount text mesh.
    static constexpr float TEXT_DEFAULT_SCALE = 12;
    static constexpr float SCALE_SPEED_UP = 7;
    static constexpr float SCALE_SPEED_DOWN = 7;
    static constexpr float SCALE_ICON_MAX_TIMER = 0.3f;
    // Button bar height at the background's width of 304, reference pixels.
    static constexpr float BUTTON_BAR_HEIGHT = 112;

    // Builds the card of w x h (reference pixels) at box scale s and input depth tz: `pictureGfx`
    // centred at `pictureY` (card units; NaN: raised by half its own height above the amount), the
    // amount a, and a button sending `et` with (a, p).
    void Build(int p, int a, float w, float h, float s, float tz, const std::string& pictureGfx,
               bool centredPicture, GameEventManager::EventType et);
    // The button leaves the input router.
    void Dispose() override;

    engine::ObjectHandle cashBackgroundBox, cashGFX, descriptionText, button, buttonBar, buttonIcon,
        buttonText;
    // Not set by the card.
    float textHeight = 0;
    float spacer = 4;
    // The box's scale.
    float scale = 1;
    // 112 x card width / 304, reference pixels.
    float buttonHeight = 0;
    // Cases or materials in the package, and its price in crystals.
    int amount = 0;
    int price = 0;
};
