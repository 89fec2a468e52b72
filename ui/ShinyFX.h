#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// A shine behind something that deserves attention (a reward, a star, an unlocked area, a
// highlighted card or HUD icon): it grows in from half its size, pulses by 15 %, turns at 15 degrees
// per second, and can be told to shrink away, to grow back, or to end by itself after a lifetime.
//
// The component of objects made from PrefabFactory::SHINY_FX (one sprite renderer); the caller
// makes the object, calls Create at once, then parents and places it.
class ShinyFX : public engine::Behaviour {
public:
    static constexpr const char* SPRITE = "GFX/Dummy/FX_shine";
    // Turn of the shine, degrees per second.
    static constexpr float TURN_SPEED = 15;
    // Swing of the pulse about the base size.
    static constexpr float PULSE = 0.15f;

    // --- life cycle ---
    // A shine that grows from size / 2 to size (scale units) at 1 per second, at opacity intensity.
    void Create(float size, float intensity);
    // After t seconds of its life the shine shrinks to nothing and destroys its object.
    void SetLifeTime(float t);
    // Grow back to full size, or shrink to nothing, without being destroyed.
    void SetForceScaleUp();
    void SetForceScaleDown();
    void SetBaseScale(float s) { baseScale = baseTargetScale * s; }
    void SetScaleSpeed(float ss) { scaleSpeed = ss; }
    void SetVisible(bool v);

    // --- per frame ---
    // Grows or shrinks, pulses, turns, and ends itself when its life is over; dt in seconds.
    void Update(float dt) override;

    // --- state (declaration order of the design) ---
    engine::Ref<engine::SpriteRenderer> mySprite;
    // The drawn scale.
    engine::Vec3 scale{1, 1, 1};
    engine::Color color{1, 1, 1, 1};
    // Current size before the pulse, and full size.
    float baseScale = 0;
    float baseTargetScale = 0;
    // Seconds since creation, and the lifetime.
    float animationT = 0;
    float lifeTime = 0;
    bool hasLifeTime = false;
    // Change of baseScale per second.
    float scaleSpeed = 1;
    // Destroy at the next update.
    bool triggerDestroy = false;
    bool forceScaleUp = false;
    bool forceScaleDown = false;
};
