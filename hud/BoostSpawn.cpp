/*
 * Shows a number and an icon side by side and animates the pair by hand. CreateBoosts makes both
 * as transparent children and resets the animation; each Update then raises the height, has Place
 * lay the pair out and moves the opacity through ApplyOpacity. When the opacity is back at 0,
 * removeMe is set and the object destroyed in the same frame.
 */
#include "hud/BoostSpawn.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "ui/MenuSprites.h"

namespace {

constexpr const char* kIcon = "GFX/HUD/icon_hud_boost_96";
// Half the icon's height at scale 1, and the text's font size.
constexpr float kHalfIcon = 48;
constexpr float kFontSize = 21;

}  // namespace

void BoostSpawn::CreateBoosts(int boostAmount) {
    boostTextScale = {GameManager::DEFAULT_TEXT_SIZE, GameManager::DEFAULT_TEXT_SIZE, 1};
    hudelements::TextStyle style;
    style.anchor = engine::TextAnchor::LOWER_CENTER;
    style.alignment = engine::TextAlignment::CENTER;
    style.fontSize = kFontSize;
    style.face = {1, 1, 1, 0};
    style.outline = {0, 0, 0, 0};
    if (engine::SceneObject* text = hudelements::MakeText(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(),
                                                          {0, 0, -0.4f}, GameManager::DEFAULT_TEXT_SIZE,
                                                          style, HUDManager::GetNumberText(boostAmount))) {
        boostText = text->Handle();
        // Measured while the text has its full scale: the measure includes the object's scale, and
        // Place shrinks it to a tenth.
        boostTextWidth = hudelements::MeasuredSize(boostText).x;
    }
    boostIconScale = 0.4f;
    if (engine::SceneObject* icon = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
        icon->SetParent(&Object());
        icon->transform.localScale = {boostIconScale, boostIconScale, 1};
        if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>()) {
            renderer->sprite = MenuSprites::LoadCached(kIcon);
            renderer->color = {1, 1, 1, 0};
        }
        boostIcon = icon->Handle();
    }
    boostShowStatus = 0;
    boostShowAlpha = 0;
    boostY = 40;
    boostScale = 0.1f;
    // Overwrites an earlier SetSpeedY, so that has to be called after CreateBoosts.
    speedY = 25;
    if (GameManager::instance)
        if (SoundManager* sm = GameManager::instance->soundManager.Get())
            sm->PlaySFX(SoundManager::SFX::ACTIVATE_BOOST);
    // With 0 the pair is laid out at its starting scale of 0.1 without growing yet.
    Place(0);
}

void BoostSpawn::Update(float dt) {
    if (removeMe) return;
    boostY += dt * speedY;
    Place(dt);
    boostShowStatus += dt;
    // At 4 per second full opacity takes 0.25 s, half of the window.
    if (boostShowStatus < FADE_IN_TIME && boostShowAlpha < 1) {
        boostShowAlpha = std::min(boostShowAlpha + FADE_IN_SPEED * dt, 1.0f);
        ApplyOpacity();
    }
    // At 2 per second the fade takes 0.5 s, so the pair is gone at about 3.5 s.
    if (boostShowStatus > FADE_OUT_START && boostShowAlpha > 0) {
        boostShowAlpha = std::max(boostShowAlpha - FADE_OUT_SPEED * dt, 0.0f);
        ApplyOpacity();
        if (boostShowAlpha <= 0) removeMe = true;
    }
    if (removeMe) Object().Destroy();
}

void BoostSpawn::Place(float dt) {
    // At icon scale 0.4 the pair swings 10 units to each side; a full swing takes about 63 units
    // of height, 2.5 s at speed 25.
    const float sway = 25 * boostIconScale * std::sin(0.1f * boostY);
    const float h = kHalfIcon * boostIconScale;
    // The offsets centre the pair as a whole. At full scale, without sway, a text 60 wide spans
    // -8.8 to 51.2 and an icon as wide as high -51.2 to -12.8, which leaves a gap of 4.
    hudelements::Place(boostText, {h * boostScale + 2 * boostScale + sway, 3 * boostScale + boostY, -0.4f});
    hudelements::SetScale(boostText, {boostTextScale.x * boostScale, boostTextScale.y * boostScale, 1});
    hudelements::Place(boostIcon,
                       {sway - boostScale * (0.5f * boostTextWidth + 2), h * boostScale + boostY, -0.3f});
    hudelements::SetScale(boostIcon, {boostIconScale * boostScale, boostIconScale * boostScale, 1});
    // Grows after the layout, by 1 per second: from 0.1 to full size in 0.9 s.
    boostScale = std::min(boostScale + dt, 1.0f);
}

void BoostSpawn::ApplyOpacity() {
    hudelements::SetTextColors(boostText, {1, 1, 1, boostShowAlpha}, {0, 0, 0, boostShowAlpha});
    hudelements::SetSpriteColor(boostIcon, {1, 1, 1, boostShowAlpha});
}
