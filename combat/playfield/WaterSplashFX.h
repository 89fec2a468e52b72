#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// A splash that grows and fades on water, where a unit walks through it or loot lands in it.
//
// The playfield drives Update; the engine skips it (enabled is off).
class WaterSplashFX : public engine::Behaviour {
public:
    WaterSplashFX() { enabled = false; }

    // Sets the splash up at map point (x, y): 1 s at a random size from 0.75 to 1. The sprite
    // starts at size 0.
    void Create(float px, float py);
    // Ages the splash by dt seconds: it grows, fades in over the first quarter and out over the
    // last, and sets removeMe at 1 s.
    void Update(float dt) override;
    // Nothing to release.
    void Dispose() {}

    float x = 0;
    float y = 0;
    // The child sprite object.
    engine::ObjectHandle fxSprite;
    // Age and life time, seconds; the final scale.
    float timer = 0;
    float maxTimer = 1;
    float maxSize = 1;
    // The playfield destroys the splash once this is set.
    bool removeMe = false;
    // Opacity (0 to 1) the sprite shows.
    float fxOpacity = 0;
};
