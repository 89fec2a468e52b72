/*
 * Plays a one-second splash: Create builds the sprite, then Update derives size and opacity from
 * age.
 */
#include "combat/playfield/WaterSplashFX.h"

#include <algorithm>

#include "combat/playfield/SpriteFX.h"
#include "combat/units/RandomRange.h"

void WaterSplashFX::Create(float px, float py) {
    x = px;
    y = py;
    fxSprite = spritefx::MakeChild(*this, "GFX/FX/FX_watersplash", true);
    timer = 0;
    maxTimer = 1;
    maxSize = RandomRange::Real(0.75f, 1.0f);
    removeMe = false;
    fxOpacity = 0;
}

void WaterSplashFX::Update(float dt) {
    timer += dt;
    const float p = std::min(timer, maxTimer) / maxTimer;
    // At p = 0.9 this gives 0.4. Between the two quarters neither line runs, so the last opacity
    // stays.
    if (p > 0.75f) fxOpacity = 4 - 4 * p;
    if (p < 0.25f) fxOpacity = std::min(5 * p, 1.0f);
    spritefx::Show(fxSprite, {0, 0, 0}, p * maxSize, fxOpacity);
    if (timer >= maxTimer) removeMe = true;
}
