#pragma once

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"

// The level-up animation of a basic slot: a flash falls onto the slot's picture, stretching and
// shrinking, a second flash bursts out of it while the picture brightens and returns to normal.
// Halfway through the flash (t = 0.4) the owner's card takes the new level's numbers.
class LevelUpFlash {
public:
    static constexpr float LEVEL_UP_START_HEIGHT = 700;
    // Seconds.
    static constexpr float LEVEL_UP_ANIMATION_TIME = 1.5f;
    static inline const char* FLASH_SPRITE = "GFX/Dummy/FX_flash";

    // The two flash sprites, children of the picture, inactive.
    void Create(engine::SceneObject* picture);
    // Asks for the animation; it starts (or restarts) on the next Update.
    void OnLevelUp();
    // Runs a frame of dt seconds; returns true in the one frame in which the card must refresh.
    bool Update(float dt);

    engine::ObjectHandle picture;
    engine::ObjectHandle levelUpSpriteA;
    engine::ObjectHandle levelUpSpriteB;
    // Seconds since the animation started.
    float levelUpAnimationTimer = 0;
    bool levelUpAnimation = false;
    // Requested; starts next frame.
    bool tmpLevelupFlag = false;
    // The card was refreshed during this run.
    bool levelBonusTriggered = false;
};
