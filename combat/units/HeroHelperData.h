#pragma once

#include "engine/scene/ObjectHandle.h"
#include "state/CraftingData.h"

class HeroHelper;

// A helper gadget placed on the playfield (time bomb, turret, boss isolator, decoy): its item,
// its clock and its position. The gadgets do not work yet: a placed one only stands there.
class HeroHelperData {
public:
    // Seconds of the fade-out after the working time.
    static constexpr float LIFETIME_FADEOUT_TIME = 0.25f;

    // Takes the item and the ground position.
    void Create(const CraftingData& cd, float px, float py);
    // The gadget's per-frame work; dt in seconds. Does nothing until the gadgets work.
    void Update(float dt);

    // The helper item; its type selects the behaviour, its level the values.
    CraftingData craftingData;
    // The view.
    engine::Ref<HeroHelper> unit;
    // Seconds since placement, and the working time.
    float lifeTime = 0;
    float maxLifeTime = 0;
    // Position on the ground and height (always 0), map units.
    float x = 0;
    float y = 0;
    float h = 0;
    // The turret's shot or the decoy's strike is running, its time left, and the turret's wait.
    bool isShooting = false;
    float shootingAnimation = 0;
    float shootingCooldown = 0;
    // Damage base of the gadget's projectiles and its working radius.
    float baseDamage = 0;
    float baseRange = 0;
    // Finished: the playfield destroys the view and drops the gadget.
    bool removeMe = false;
    // The bomb has gone off, or the decoy has released its aliens.
    bool triggered = false;
};
