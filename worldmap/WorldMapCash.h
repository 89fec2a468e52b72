#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// The rising amount label of the world map: a number with a currency icon that fades in, rises,
// sways and fades out above the place where money or materials were earned. It shows an amount
// only: the amount is in the player record before the label appears.
//
// The component of objects made from PrefabFactory::WORLD_MAP_CASH: the creator may choose the
// currency, calls CreateCash, may set the speed, then parents and places the object. The label's
// per-frame work runs while its object is active; it destroys its own object when it has faded.
class WorldMapCash : public engine::Behaviour {
public:
    // What the label shows.
    enum class Currency : int { CASH = 0, MATS_NORMAL = 1, MATS_RARE = 2, MATS_LEGENDARY = 3 };

    // Seconds the label is shown before it fades, and seconds of fading in and out per unit of
    // opacity; the label is gone at 3.5 s.
    static constexpr float SHOW_TIME = 3;
    static constexpr float FADE_IN_SPEED = 4;
    static constexpr float FADE_OUT_SPEED = 2;
    static constexpr float ICON_SCALE = 0.4f;
    static constexpr float FONT_SIZE = 21;

    // The icon of a currency, after "GFX/"; empty outside the four.
    static std::string IconOf(Currency c);

    // --- life cycle ---
    // Builds the label for the amount, invisible and small; it grows and fades in by itself.
    void CreateCash(int64_t amount);
    void SetAlternativeCurrency(Currency c) { currency = c; }
    void SetSpeedY(float sy) { speedY = sy; }

    // --- per frame ---
    // Rises by speedY x dt, fades in over the first quarter second, out from 3 s on, and destroys
    // the object once it has faded out.
    void Update(float dt) override;

    engine::ObjectHandle cashIcon, cashText;
    // Chosen before CreateCash.
    Currency currency = Currency::CASH;
    // Seconds since creation, and the opacity 0 to 1.
    float cashShowStatus = 0;
    float cashShowAlpha = 0;
    bool showCash = false;
    // Height of the label inside its object, starts at 40.
    float cashY = 40;
    // Measured width of the number in the object's units.
    float cashTextWidth = 0;
    float cashIconScale = ICON_SCALE;
    // Growth, 0.1 to 1.
    float cashScale = 0.1f;
    // Rise speed, units per second.
    float speedY = 25;
    engine::Vec3 cashTextScale{12.25f, 12.25f, 1};
    bool removeMe = false;

private:
    // Places number and icon for the current height and growth, then grows by dt.
    void Layout(float dt);
    void ApplyAlpha();
};
