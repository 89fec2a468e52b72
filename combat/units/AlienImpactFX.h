#pragma once

#include <vector>

#include "combat/units/WeaponData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class Alien;

// A small animated effect on an alien: a short flash of a hit (flesh or wood), or a looping
// element effect (electricity, fire, acid) that grows in, holds and pops out. It runs on the
// engine's own frame time and destroys itself when its time is up; an element effect first clears
// its slot in the alien, so that the next hit of that element starts a new one.
class AlienImpactFX : public engine::Behaviour {
public:
    enum class ImpactFXStyle : int { NONE = 0, SINGLE = 1, REPEAT = 2 };

    // --- life cycle ---
    // The effect s on alien p for dt seconds (hit flashes have their own fixed times); a strong
    // hit (dMultiplier above 1.25) makes a bigger flesh flash.
    void Create(Alien* p, WeaponData::Special s, float dt, float dMultiplier);
    // Lengthens the effect so that at least t seconds remain; a shorter t changes nothing.
    void ResetAnimationTimer(float t);
    void Dispose() {}

    // --- per frame ---
    void Update(float dt) override;

    // The sprite's local position, height (0) and the effect's vertical base.
    float x = 0;
    float y = 0;
    float h = 0;
    float offsetY = 0;
    engine::ObjectHandle fxSprite;
    engine::Ref<engine::SpriteRenderer> fxSpriteRenderer;
    std::vector<engine::SpritePtr> fxAnimation;
    engine::Ref<Alien> parent;
    // Which effect, and how it plays.
    WeaponData::Special special = WeaponData::Special::NONE;
    ImpactFXStyle impactStyle = ImpactFXStyle::NONE;
    // Age (capped at maxTimer) and lifetime, seconds.
    float timer = 0;
    float maxTimer = 0;
    float scaleMultiplier = 1;
    int maxAnimationFrames = 1;
    // Frame clock, seconds.
    float animationTimer = 0;
};
