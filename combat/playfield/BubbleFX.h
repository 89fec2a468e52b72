#pragma once

#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// A bubble that swells on swamp ground and bursts. A toxic bubble lives twice as long, bursts
// over one more frame and releases swamp gas 0.4 s before it vanishes.
//
// The playfield drives Update; the engine skips it (enabled is off).
class BubbleFX : public engine::Behaviour {
public:
    BubbleFX() { enabled = false; }

    // Sets the bubble up at map point (x, y): toxic 5 s at full size, otherwise 2.5 s at a
    // random size from 0.5 to 0.75. The sprite starts at size 0.
    void Create(float px, float py, bool t);
    // Ages the bubble by dt seconds: it swells, fades in, shows its bursting frames at the end,
    // releases the gas once when toxic, and sets removeMe at the end of its life.
    void Update(float dt) override;
    // Nothing to release.
    void Dispose() {}

    // The swamp gas's damage at a base difficulty: a line from 10 at 0 through 122.5 at 150 and
    // 147.5 at 200, flatter at each of the two bends.
    static float GetSwampGasDamage(int baseDifficulty);

    // Map position.
    float x = 0;
    float y = 0;
    // The child sprite object.
    engine::ObjectHandle fxSprite;
    // The bubble sheet's four sprites: whole, then three bursting frames (an ordinary bubble uses
    // the first three).
    std::vector<engine::SpritePtr> bubbleAnimation;
    // Age and life time, seconds; the final scale.
    float timer = 0;
    float maxTimer = 2.5f;
    float maxSize = 1;
    bool isToxic = false;
    // The gas has been released.
    bool explosionTriggered = false;
    // The damage of the gas released (0 before).
    float gasDamage = 0;
    // The playfield destroys the bubble once this is set.
    bool removeMe = false;
    // Opacity (0 to 1) the sprite shows.
    float fxOpacity = 0;

private:
    void ShowFrame(size_t i);
    void ReleaseGas();
};
