#include "combat/units/HeroHelperData.h"

void HeroHelperData::Create(const CraftingData& cd, float px, float py) {
    craftingData = cd;
    x = px;
    y = py;
    h = 0;
    lifeTime = 0;
}

void HeroHelperData::Update(float dt) {}
