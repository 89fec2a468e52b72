/*
 * Animates one dust or smoke puff: Create picks sprite, speed and life time from the style, and
 * Update derives scale and opacity from the age, so Create has to come first.
 */
#include "combat/playfield/DustFX.h"

#include <algorithm>

#include "combat/playfield/SpriteFX.h"
#include "combat/units/RandomRange.h"

void DustFX::Create(DustStyle ds, float px, float py, float ph) {
    dustStyle = ds;
    x = px;
    y = py;
    h = ph;
    const bool drone = ds == DustStyle::DRONE;
    speed = drone ? SPEED_DRONE : SPEED_BUILDING;
    fxSprite =
        spritefx::MakeChild(*this, drone ? "GFX/FX/fx_dust1" : "Gfx/Worldmap/worldmap_fx_smoke_01", true);
    maxTimer = drone ? 1.0f : 1.5f;
    timer = 0;
    maxSize = RandomRange::Real(0.75f, 1.0f);
    fxScale = 0;
    fxOpacity = 1;
    removeMe = false;
}

void DustFX::Update(float dt) {
    timer += dt;
    h += speed * dt;
    // Capped at 1, so a long last frame ends at full size and opacity 0. A 1 s puff aged 0.1 s has
    // opacity 0.4.
    const float p = std::min(timer, maxTimer) / maxTimer;
    fxScale = p * maxSize;
    // Between a quarter and half of its life the puff keeps the opacity it had.
    if (p > 0.5f) fxOpacity = 2 - 2 * p;
    if (p < 0.25f) fxOpacity = std::min(4 * p, 1.0f);
    spritefx::Show(fxSprite, {x, y + h, 0}, fxScale, fxOpacity);
    if (timer >= maxTimer) removeMe = true;
}
