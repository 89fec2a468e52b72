#pragma once

#include <vector>

#include "combat/units/DroneData.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class DustFX;
class Squad;

namespace engine {
class SpriteRenderer;
}

// The drone's picture: body, mechanics, rotor and arms stacked on one object and lifted by the
// flight height, a ground shadow that shrinks as it climbs, dust puffs under it, a short blast
// picture, and a see-through look while aliens are close below it. The squad places the object at
// the drone's ground point and runs Update once per frame (the engine's own call does nothing).
class Drone : public engine::Behaviour {
public:
    // Local y of the shadow below the ground point.
    static constexpr float SHADOW_OFFSET_Y = -12;

    Drone() { enabled = false; }

    // Builds the five parts as children of this object.
    void Create(DroneData* dd, Squad* p);
    // Animation, dust, the blast picture and the transparency; dt in seconds.
    void Update(float dt) override;

    // Frames outside the blast; shown at once unless the blast picture shows.
    void SetArms(DroneData::DroneArms a);
    void SetBody(DroneData::DroneBody b);
    // Shows the blast frames for t seconds, then the stored arms and body again.
    void SetBlast(float t);
    // Shows or hides all five parts.
    void SetVisibility(bool t);

    void SetMovementVector(float difX, float difY);
    float GetMovementSpeed() const { return movementSpeed; }
    engine::Vec2 GetMovementVector() const { return movementVector; }
    void SetMovementSpeed(float ms) { movementSpeed = ms; }

    // Frames of the four sheets, in sheet order.
    std::vector<engine::SpritePtr> tilesDroneBody, tilesDroneBackground, tilesDroneRotor, tilesDroneArms;
    engine::ObjectHandle bodySprite, backgroundSprite, rotorSprite, armsSprite, shadowSprite;
    // Opacity of the four parts, 0.5 to 1; fades in from 0.
    float alpha = 0;
    engine::Ref<Squad> parent;
    DroneData* droneData = nullptr;
    // Live dust puffs; children of the playfield's map holder, so they go with the mission.
    std::vector<engine::Ref<DustFX>> fxList;
    float spawnNextFX = 0;
    float visualOffsetY = 0;
    float movementSpeed = 0;
    engine::Vec2 movementVector{0, 0};
    // Running time of the rotor and mechanics frames; time the blast frames still show.
    float animationTimer = 0;
    float blastTimer = 0;
    DroneData::DroneArms arms = DroneData::DroneArms::NORMAL;
    DroneData::DroneBody body = DroneData::DroneBody::NORMAL;

private:
    void ShowFrame(engine::ObjectHandle part, const std::vector<engine::SpritePtr>& sheet, int frame);
    void Tint(float a);
};
