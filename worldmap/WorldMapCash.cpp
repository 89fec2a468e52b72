/*
 * Builds a number with a currency icon, then moves and fades the pair until it destroys its own
 * object. CreateCash makes both parts fully transparent and resets all animation state. Each
 * Update raises the height, lets Layout place and grow the parts, and changes the opacity through
 * ApplyAlpha. The currency has to be set before CreateCash, which reads it for the icon, and the
 * speed after it, because CreateCash puts the speed back to 25.
 */
#include "worldmap/WorldMapCash.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "ui/MenuSprites.h"
#include "worldmap/WorldMapSprites.h"
#include "ui/MenuText.h"

std::string WorldMapCash::IconOf(Currency c) {
    switch (c) {
        case Currency::CASH:
            return "HUD/icon_money_96";
        case Currency::MATS_NORMAL:
            return "HUD/icon_alientech_yellow_96";
        case Currency::MATS_RARE:
            return "HUD/icon_alientech_blue_96";
        case Currency::MATS_LEGENDARY:
            return "HUD/icon_alientech_purple_96";
    }
    return "";
}

void WorldMapCash::CreateCash(int64_t amount) {
    hudelements::TextStyle style;
    style.anchor = engine::TextAnchor::LOWER_CENTER;
    style.alignment = engine::TextAlignment::CENTER;
    style.fontSize = FONT_SIZE;
    style.face = {1, 1, 1, 0};
    style.outline = {0, 0, 0, 0};
    const float textSize = GameManager::DEFAULT_TEXT_SIZE;
    // Removes the parts of an earlier call, so that a second CreateCash does not leave two labels
    // on the object.
    hudelements::DestroyObject(cashText);
    hudelements::DestroyObject(cashIcon);
    if (engine::SceneObject* text =
            hudelements::MakeText(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(), {0, 40, -0.4f},
                                  textSize, style, HUDManager::GetNumberText(amount)))
        cashText = text->Handle();
    cashIconScale = ICON_SCALE;
    // Measured before the first Layout, which needs the width to put the icon to the left of the
    // number.
    cashTextWidth = hudelements::MeasuredSize(cashText).x;
    cashTextScale = {textSize, textSize, 1};
    const std::string icon = IconOf(currency);
    if (engine::SceneObject* o =
            worldmapsprites::MakeCachedSprite(icon.empty() ? "" : "GFX/" + icon, &Object(), {0, 0, 0},
                                              {cashIconScale, cashIconScale, 1}, {1, 1, 1, 0}))
        cashIcon = o->Handle();
    cashShowStatus = 0;
    cashShowAlpha = 0;
    cashY = 40;
    cashScale = 0.1f;
    speedY = 25;
    showCash = true;
    removeMe = false;
    Layout(0);
}

void WorldMapCash::Layout(float dt) {
    const float c = cashScale;
    // With an icon scale of 0.4 the swing is 10 units to either side. It depends on the height and
    // not on time, so a faster label also sways faster.
    const float sway = 25 * cashIconScale * std::sin(0.1f * cashY);
    hudelements::Place(cashText, {19.2f * c + 2 * c + sway, cashY + 3 * c, -0.4f});
    hudelements::SetScale(cashText, {cashTextScale.x * c, cashTextScale.y * c, 1});
    hudelements::Place(cashIcon, {sway - 0.5f * cashTextWidth * c - 2 * c, cashY + 19.2f * c, -0.3f});
    hudelements::SetScale(cashIcon, {cashIconScale * c, cashIconScale * c, 1});
    // Grows after placing, so the first layout uses 0.1. Full size comes after 0.9 s.
    cashScale = std::min(c + dt, 1.0f);
}

void WorldMapCash::ApplyAlpha() {
    const float a = cashShowAlpha;
    hudelements::SetTextColors(cashText, MenuText::ToBytes({1, 1, 1, a}), MenuText::ToBytes({0, 0, 0, a}));
    hudelements::SetSpriteColor(cashIcon, MenuText::ToBytes({1, 1, 1, a}));
}

void WorldMapCash::Update(float dt) {
    if (removeMe || !showCash) return;
    cashY += dt * speedY;
    Layout(dt);
    cashShowStatus += dt;
    // At 4 units of opacity per second the label is opaque after 0.25 s, well inside this half
    // second.
    if (cashShowStatus < 0.5f && cashShowAlpha < 1) {
        cashShowAlpha = std::min(cashShowAlpha + FADE_IN_SPEED * dt, 1.0f);
        ApplyAlpha();
    }
    // Fading from 1 at 2 per second takes 0.5 s, which ends the label at about 3.5 s.
    if (cashShowStatus > SHOW_TIME && cashShowAlpha > 0) {
        cashShowAlpha = std::max(cashShowAlpha - FADE_OUT_SPEED * dt, 0.0f);
        ApplyAlpha();
        if (cashShowAlpha <= 0) removeMe = true;
    }
    if (removeMe) Object().Destroy();
}
