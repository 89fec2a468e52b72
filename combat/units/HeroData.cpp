#include "combat/units/HeroData.h"

void HeroData::Create(HeroID id, float px, float py) {
    heroUnitID = id;
    x = px;
    y = py;
    prevX = px;
    prevY = py;
    h = 0;
    collisionAvoidTimer = 0;
    collisionAvoidMode = CollisionAvoidMode::NONE;
}
