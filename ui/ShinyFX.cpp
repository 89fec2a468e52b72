/*
 * Animates a sprite that grows in, pulses, turns and can shrink away. Create sets a start and a
 * target size; each Update moves baseScale towards the target or towards 0, lays the pulse over it
 * and writes the result to the transform. The force setters just swap flags that Update reads.
 */
#include "ui/ShinyFX.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

void ShinyFX::Create(float size, float intensity) {
    scaleSpeed = 1;
    baseScale = size / 2;
    baseTargetScale = size;
    if (auto* renderer = Object().GetComponent<engine::SpriteRenderer>()) {
        mySprite = engine::Ref<engine::SpriteRenderer>(Object().Handle(), renderer);
        renderer->sprite = MenuSprites::Load(SPRITE);
        color = {1, 1, 1, intensity};
        renderer->color = color;
    }
    scale = {size / 2, size / 2, 1};
    Object().transform.localScale = scale;
}

void ShinyFX::SetLifeTime(float t) {
    lifeTime = t;
    hasLifeTime = true;
}

void ShinyFX::SetForceScaleUp() {
    forceScaleUp = true;
    forceScaleDown = false;
}

void ShinyFX::SetForceScaleDown() {
    forceScaleDown = true;
    forceScaleUp = false;
}

void ShinyFX::SetVisible(bool v) { Object().SetActive(v); }

void ShinyFX::Update(float dt) {
    animationT += dt;
    const bool lifeOver = hasLifeTime && animationT > lifeTime;
    // A lifetime that has run out wins over a forced growth.
    if (lifeOver || forceScaleDown)
        baseScale = std::max(baseScale - dt * scaleSpeed, 0.0f);
    else if (animationT < lifeTime || !hasLifeTime || forceScaleUp)
        baseScale = std::min(baseScale + dt * scaleSpeed, baseTargetScale);
    // The pulse never feeds back into baseScale: a base of 2 is drawn between 1.7 and 2.3, one
    // swing taking about 6.28 seconds.
    const float s = baseScale * (1 + PULSE * std::sin(animationT));
    scale = {s, s, 1};
    Object().transform.localScale = scale;
    Object().transform.localRotation += TURN_SPEED * dt;
    // A forced shrink alone stops at 0 and keeps the object, so it can grow again.
    if ((lifeOver && baseScale <= 0) || triggerDestroy) Object().Destroy();
}
