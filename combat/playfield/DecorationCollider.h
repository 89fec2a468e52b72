#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class AlienManager;
class Squad;

// A circle or box on the ground that pushes heroes and aliens out and sends them walking around
// it. Colliders come from props, mothership walls, deep water, destructible props and mission
// objects.
//
// The playfield drives Update; the engine skips it (enabled is off).
class DecorationCollider : public engine::Behaviour {
public:
    enum class ColliderStyle : int { NONE = 0, CIRCLE = 1, BOX = 2 };

    // Which axis a box push moved a unit along: VERTICAL_EDGE puts it on the box's left or right
    // edge, HORIZONTAL_EDGE on its bottom or top edge.
    enum class BoxPush : int { NONE = 0, VERTICAL_EDGE = 1, HORIZONTAL_EDGE = 2 };

    // Development switch: each collider shows a half-transparent marker of its shape.
    static inline bool SHOW_DEBUG_SPRITE = false;
    // Margins of the way around a box: heroes keep 80 map units from it, aliens 40.
    static constexpr float HERO_AVOID_MARGIN = 80;
    static constexpr float ALIEN_AVOID_MARGIN = 40;
    // Seconds a hero follows its way around a box.
    static constexpr float HERO_AVOID_TIME = 0.25f;

    DecorationCollider() { enabled = false; }

    // Stores the shape, centred at (x, y); range is half the width. With SHOW_DEBUG_SPRITE, also
    // its marker on the playfield's map holder.
    void Create(ColliderStyle c, float px, float py, float w, float h);
    // The push-out step against the playfield's squad and the mission's aliens; dt is not used.
    void Update(float dt) override;
    // The same against a squad and an alien manager (either may be null).
    void PushOut(Squad* squad, AlienManager* aliens);

    // --- the push rules ---
    // A unit at (ux, uy) inside the circle (strictly) is put on its rim, turned about the centre
    // by half the distance it moved since (px, py), in the direction of its own turn; true if it
    // was moved.
    static bool PushOutOfCircle(float cx, float cy, float r, float px, float py, float& ux, float& uy);
    // A unit strictly inside the box is moved to the edge it is nearest to, relative to the box's
    // half sizes; a unit exactly at the centre stays.
    static BoxPush PushOutOfBox(float cx, float cy, float hw, float hh, float& ux, float& uy);

    ColliderStyle colliderStyle = ColliderStyle::NONE;
    // Centre in map units.
    float x = 0;
    float y = 0;
    // Box size; for a circle the width is the diameter.
    float width = 0;
    float height = 0;
    // Half the width: the circle's radius.
    float range = 0;
    // The marker object, only with SHOW_DEBUG_SPRITE.
    engine::ObjectHandle debugSprite;
};
