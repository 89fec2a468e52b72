#pragma once

#include <array>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class DogData;
class Squad;

namespace engine {
class SpriteRenderer;
}

// The dog's picture: walk and run frames by facing (rows down, up, side; facing right mirrors the
// side row), and the riding picture while the drone carries it. The squad places the object and
// runs Update through DogData once per frame (the engine's own call does nothing).
class Dog : public engine::Behaviour {
public:
    Dog() { enabled = false; }

    void Create(DogData* dd, Squad* p);
    void Update(float dt) override;
    // The last movement over dt seconds; above speed 10 the facing follows its larger component.
    void SetMovementVector(float difX, float difY, float dt);

    int GetDirection() const { return direction; }
    void SetDirection(int d) { direction = d; }
    float GetMovementSpeed() const { return movementSpeed; }
    engine::Vec2 GetMovementVector() const { return movementVector; }
    void SetMovementSpeed(float ms) { movementSpeed = ms; }

    // The frame index shown for a speed, facing and animation time (sheet index from 0).
    static int FrameFor(float speed, int direction, float timer, bool& run);

    std::vector<engine::SpritePtr> tilesDogSpriteWalk, tilesDogSpriteRun;
    engine::SpritePtr tilesDogSpriteTransport;
    engine::ObjectHandle dogSprite;
    engine::Ref<Squad> parent;
    DogData* dogData = nullptr;
    float visualOffsetY = 48;
    // 0 down, 1 up, 2 left, 3 right.
    int direction = 0;
    float movementSpeed = 0;
    engine::Vec2 movementVector{0, 0};
    bool invertSpriteStatus = false;
    float animationTimer = 0;
};
