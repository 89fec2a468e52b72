#pragma once

#include "engine/scene/Component.h"

// A bubble rising from the swamp; some are toxic. The bubble's look is not
// made yet: it shows nothing and asks to be removed at its first update.
//
// The playfield drives Update; the engine skips it (enabled is off).
class BubbleFX : public engine::Behaviour {
public:
    BubbleFX() { enabled = false; }

    // Sets the bubble up at map point (x, y).
    void Create(float px, float py, bool isToxic);
    // Ages the bubble by dt seconds.
    void Update(float dt) override;
    // Nothing to release.
    void Dispose() {}

    float x = 0;
    float y = 0;
    bool toxic = false;
    // The playfield destroys the bubble once this is set.
    bool removeMe = false;
};
