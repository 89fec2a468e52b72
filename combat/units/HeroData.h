#pragma once

#include "engine/scene/ObjectHandle.h"

class Hero;

// A hero of the squad in combat: which family member, where it stands, and the state the
// playfield's collisions read and write. Life, energy, attacks and charges come with the hero's
// combat state; until then a hero only stands and walks.
class HeroData {
public:
    // Which family member; also the index of the hero records in the player record.
    enum class HeroID : int { DAUGHTER = 0, DAD = 1, MOM = 2, NONE = 99 };
    // Axis along which a follower walks around a decoration collider.
    enum class CollisionAvoidMode : int { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };

    // Sets the hero and its position; no detour, nothing selected.
    void Create(HeroID id, float px, float py);

    // The hero's view.
    engine::Ref<Hero> unit;
    // Position on the map (the figure's feet), map units.
    float x = 0;
    float y = 0;
    // Height above the ground; 0 on foot.
    float h = 0;
    // Position before this frame's movement; written by the playfield, read by the colliders.
    float prevX = 0;
    float prevY = 0;
    // Heading as a bearing in radians (0 = +y, pi/2 = +x).
    float angle = 0;
    // Which hero.
    HeroID heroUnitID = HeroID::NONE;
    // This hero is under player control.
    bool isSelected = false;
    // Seconds left of a detour around a decoration collider, the point it heads for, its axis.
    float collisionAvoidTimer = 0;
    float collisionTargetX = 0;
    float collisionTargetY = 0;
    CollisionAvoidMode collisionAvoidMode = CollisionAvoidMode::NONE;
    // Seconds to the next tick of a running heal over time, and whether that heal also raises
    // the squad's damage.
    float healOverTimeTimer = 0;
    bool healOverTimeDamageBonus = false;
};
