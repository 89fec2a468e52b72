#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// A reward fly-in: the number of mission boosts granted, with the boost icon, grows in, rises,
// sways and fades out after 3 s; then it destroys its own object. It books nothing: the granting
// code has added the boosts already. The caller makes the object from PrefabFactory::BOOST_SPAWN,
// calls CreateBoosts, makes it a child of its panel and places it (depth -5 in front of the panel).
class BoostSpawn : public engine::Behaviour {
public:
    // Seconds of fading in, the age at which it starts to fade out, and the fade speeds per second.
    static constexpr float FADE_IN_TIME = 0.5f;
    static constexpr float FADE_OUT_START = 3;
    static constexpr float FADE_IN_SPEED = 4;
    static constexpr float FADE_OUT_SPEED = 2;

    // --- life cycle ---
    // Builds the label of boostAmount boosts and plays the boost sound.
    void CreateBoosts(int boostAmount);
    void SetSpeedY(float sy) { speedY = sy; }

    // --- per frame ---
    // Rises, fades and destroys the object once faded out; dt in seconds of engine time.
    void Update(float dt) override;

    // --- state ---
    engine::ObjectHandle boostIcon;
    engine::ObjectHandle boostText;
    // Age, seconds.
    float boostShowStatus = 0;
    // Opacity of text and icon, 0 to 1.
    float boostShowAlpha = 0;
    // Height of the label above the object's origin; starts at 40.
    float boostY = 40;
    // Width of the amount text at full size, local units.
    float boostTextWidth = 0;
    // The icon's scale: 0.4.
    float boostIconScale = 0.4f;
    // Grow-in factor, 0.1 up to 1.
    float boostScale = 0.1f;
    // Rise speed, units per second.
    float speedY = 25;
    // The text's base scale.
    engine::Vec3 boostTextScale{12.25f, 12.25f, 1};
    bool removeMe = false;

private:
    // Lays text and icon out for the current height and sway, then grows by dt.
    void Place(float dt);
    void ApplyOpacity();
};
