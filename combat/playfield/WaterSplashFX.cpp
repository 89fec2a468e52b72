#include "combat/playfield/WaterSplashFX.h"

void WaterSplashFX::Create(float px, float py) {
    x = px;
    y = py;
    removeMe = false;
}

void WaterSplashFX::Update(float dt) { removeMe = true; }
