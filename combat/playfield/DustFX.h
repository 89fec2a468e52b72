#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// One rising, growing and fading puff: drone dust in a mission, chimney smoke on the world map.
// Its owner keeps it in a list, places it at its own position, calls Update every frame with the
// frame time it chooses and destroys it once removeMe is set.
//
// The owner drives Update; the engine skips it (enabled is off).
class DustFX : public engine::Behaviour {
public:
    enum class DustStyle : int { NONE = 0, DRONE = 1, BUILDING = 2 };

    // Rise speeds in units per second.
    static constexpr float SPEED_DRONE = 125;
    static constexpr float SPEED_BUILDING = 35;

    DustFX() { enabled = false; }

    // Sets up a puff at offset (x, y) and height h of its owner: DRONE lives 1 s, BUILDING (and
    // NONE) 1.5 s; the final size is a random real in [0.75, 1]. The sprite starts at size 0.
    void Create(DustStyle ds, float x, float y, float h);
    // Ages the puff by dt seconds: it rises, grows to maxSize over its life, fades in during the
    // first quarter and out after the half, and sets removeMe at the end of its life.
    void Update(float dt) override;
    // Nothing to release.
    void Dispose() {}

    // Offset of the puff from its owner, in the owner's coordinates.
    float x = 0;
    float y = 0;
    // Height above the offset; grows by speed per second.
    float h = 0;
    DustStyle dustStyle = DustStyle::NONE;
    // The child sprite object.
    engine::ObjectHandle fxSprite;
    // Age and life time, seconds.
    float timer = 0;
    float maxTimer = 1.5f;
    // Final scale of the sprite.
    float maxSize = 1;
    // The owner destroys the puff once this is set.
    bool removeMe = false;
    // Rise speed, units per second.
    float speed = SPEED_BUILDING;
    // Scale (x and y) and opacity (0 to 1) the sprite shows.
    float fxScale = 0;
    float fxOpacity = 1;
};
