#pragma once

#include <array>

#include "engine/scene/ObjectHandle.h"

class Alien;

// The state of one alien or playfield object (saucer, egg, dummy, mission target, prop) in a
// mission: its kind, its level and score, and who damaged it.
class AlienData {
public:
    // The kinds of alien and playfield object. The ..._START and ..._END members only bound
    // ranges.
    enum class AlienKind : int {
        NONE = 0,
        FLESHY_1 = 1,
        FLESHY_2 = 2,
        FLESHY_RANGED_1 = 25,
        FISHY_1 = 50,
        FISHY_RANGED_1 = 55,
        FISHY_EXPLODE_1 = 60,
        VEGGY_1 = 100,
        VEGGY_2 = 101,
        VEGGY_3 = 102,
        COMMANDER_1 = 150,
        SUB_COMMANDER_1 = 180,
        SUB_COMMANDER_UFO_1 = 190,
        UFO_START = 200,
        UFO_1 = 201,
        UFO_END = 249,
        EGG_START = 250,
        EGG_1 = 251,
        EGG_2 = 252,
        EGG_END = 299,
        DUMMY_START = 300,
        DUMMY_SMALL = 301,
        DUMMY_BIG = 302,
        DUMMY_END = 319,
        MISSION_START = 400,
        MISSION_RADIO_STATION = 401,
        MISSION_ALIEN_MONUMENT = 402,
        MISSION_FLIGHT_CONSOLE = 403,
        MISSION_ENERGY_CELL = 404,
        MISSION_TOXIC_CONTAINER = 405,
        MISSION_HUMAN_SLAVERY_POD = 406,
        MISSION_END = 419,
        DESTRUCTABLE_START = 450,
        DESTRUCTABLE_FULL_START = 451,
        DESTRUCTABLE_BARREL_1 = 452,
        DESTRUCTABLE_BARREL_2 = 453,
        DESTRUCTABLE_BOX_1 = 454,
        DESTRUCTABLE_BOX_2 = 455,
        DESTRUCTABLE_ALIEN_BOX_1 = 456,
        DESTRUCTABLE_ALIEN_BOX_2 = 457,
        DESTRUCTABLE_FULL_END = 470,
        DESTRUCTABLE_HALF_START = 471,
        DESTRUCTABLE_SCARECROW = 472,
        DESTRUCTABLE_TRACTOR = 473,
        DESTRUCTABLE_ALIEN_TRASH = 474,
        DESTRUCTABLE_MARKET_CART_1 = 475,
        DESTRUCTABLE_MARKET_CART_2 = 476,
        DESTRUCTABLE_MINECAR = 477,
        DESTRUCTABLE_UMBRELLA = 478,
        DESTRUCTABLE_RADIO_STATION = 479,
        DESTRUCTABLE_CART_1 = 480,
        DESTRUCTABLE_BOAT = 481,
        DESTRUCTABLE_RAIL_WAGON = 482,
        DESTRUCTABLE_GOODS_1 = 483,
        DESTRUCTABLE_HALF_END = 488,
        DESTRUCTABLE_END = 489,
        SPECIAL_MISSION_CONTAINER = 500,
    };

    // Axis of a detour around a decoration collider.
    enum class CollisionAvoidMode : int { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };

    // Cruise height of a UFO, map units.
    static constexpr float UFO_DEFAULT_HEIGHT = 200;

    // The view that shows this unit; set by Alien::Create.
    engine::Ref<Alien> unit;
    // What the alien or object is.
    AlienKind kind = AlienKind::NONE;
    // Experience the kill gives.
    float xp = 0;
    // Alien level.
    int level = 0;
    // Score of the kill.
    int levelScore = 0;
    // A veggy that is still growing.
    bool isGrowing = false;
    // A pack leader: stronger and bigger, and it drops more.
    bool isPackLeader = false;
    // Scale factor of the figure (1 = normal size).
    float currentSize = 1;
    // The alien manager removes the unit in this frame; effects that follow it stop there.
    bool removeMe = false;
    // Damage dealt by hero 0 daughter, 1 dad, 2 mom.
    std::array<float, 3> damageDealer{};
    // Ground position in map units.
    float x = 0;
    float y = 0;
    // Height above the ground: 0 on the ground, higher for a flying UFO.
    float h = 0;
    // Hit points left and at full health.
    float hp = 0;
    float maxHp = 0;
    // The unit is dead and only plays out its end.
    bool isDead = false;
    // Shielded units take no harm; a commander in its rage wind-up is invulnerable.
    bool isShielded = false;
    bool isCommanderRage = false;
    // Seconds left of a panic flight.
    float fleeingTime = 0;
    // Position at the start of the frame, before the unit moved; 0 until it first moves.
    float prevX = 0;
    float prevY = 0;
    // Facing: 0 down, 1 up, 2 left, 3 right.
    int direction = 0;
    // The unit is laying an egg (stands still).
    bool isBreeding = false;
    // Detour around a decoration collider: its axis, the playfield's counter, and the point it
    // heads for. Set by the collision push-out.
    CollisionAvoidMode collisionAvoidMode = CollisionAvoidMode::NONE;
    int collisionAvoidModeCounter = 0;
    float collisionAvoidX = 0;
    float collisionAvoidY = 0;

    // Kind 100 to 102.
    bool IsVeggy() const { return InRange(100, 102); }
    // Kind 301 to 318: training dummies.
    bool IsDummy() const { return InRange(301, 318); }
    // Kind 251 to 298.
    bool IsEgg() const { return InRange(251, 298); }
    // Kind 201 to 248.
    bool IsUfo() const { return InRange(201, 248); }
    // Kind 451 to 488.
    bool IsDestructable() const { return InRange(451, 488); }
    // Kind 401 to 418: the targets of destroy missions.
    bool IsMissionObject() const { return InRange(401, 418); }

private:
    bool InRange(int lo, int hi) const {
        const int k = static_cast<int>(kind);
        return k >= lo && k <= hi;
    }
};
