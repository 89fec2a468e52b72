#pragma once

#include "engine/scene/Component.h"

// A small splash where a unit walks through water. The splash's look is not made yet: it shows
// nothing and asks to be removed at its first update.
//
// The playfield drives Update; the engine skips it (enabled is off).
class WaterSplashFX : public engine::Behaviour {
public:
    WaterSplashFX() { enabled = false; }

    // Sets the splash up at map point (x, y).
    void Create(float px, float py);
    // Ages the splash by dt seconds.
    void Update(float dt) override;
    // Nothing to release.
    void Dispose() {}

    float x = 0;
    float y = 0;
    // The playfield destroys the splash once this is set.
    bool removeMe = false;
};
