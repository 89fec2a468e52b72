/*
 * Plays one ingredient's stock running down: Create builds the icon and number fully transparent,
 * and Update then carries the item through fade-in, counting, pause and fade-out, one stage per
 * frame. The flags fadeIn, fadeOut and removeMe pick the stage and are tested in that order, while
 * status is the opacity value both fades share. Create has to run before the first Update, because
 * an item without it has equal counts and would go straight to its pause.
 */
#include "hud/LootConsumptionItem.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "hud/HUDRules.h"
#include "state/LootStorage.h"
#include "ui/MenuSprites.h"

namespace {

// The loot icons are 112 reference pixels wide; the number starts 6 to the right of the icon.
constexpr float kIconWidth = 112;
constexpr float kTextGap = 6;
constexpr float kWidthMargin = 12;
constexpr float kFontSize = 38;

}  // namespace

void LootConsumptionItem::Create(LootData::LootType lt, int start, int target) {
    startValue = start;
    targetValue = target;
    lootType = lt;
    consumptionIconScale = 0.45f;
    currentValue = start;

    // 0.45 * 112 = 50.4, so the icon's centre sits at 25.2 and the number starts at 56.4.
    const float iconWidth = consumptionIconScale * kIconWidth;
    if (engine::SceneObject* icon = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
        icon->SetParent(&Object());
        icon->transform.localPosition = {iconWidth / 2, 0, -0.1f};
        icon->transform.localScale = {consumptionIconScale, consumptionIconScale, 1};
        if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>()) {
            const std::string file = LootStorage::GetGFXFile(lt);
            renderer->sprite = file.empty() ? nullptr : MenuSprites::LoadCached("GFX/" + file);
            renderer->color = {1, 1, 1, 0};
        }
        consumptionIcon = icon->Handle();
    }

    hudelements::TextStyle style;
    style.fontSize = kFontSize;
    style.face = {1, 1, 1, 0};
    style.outline = {0, 0, 0, 0};
    if (engine::SceneObject* text = hudelements::MakeText(
            PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(), {iconWidth + kTextGap, 0, -0.1f},
            GameManager::DEFAULT_TEXT_SIZE, style, HUDManager::GetNumberText(currentValue))) {
        consumptionCount = text->Handle();
        consumptionTextWidth = hudelements::MeasuredSize(consumptionCount).x;
    }

    fadeIn = true;
    fadeOut = false;
    width = iconWidth + consumptionTextWidth + kWidthMargin;
    status = 0;
}

// status and the shown count are kept, so the item goes on from where it is. During the pause
// status is above 1; the next Update clamps it to 1 and ends the fade-in at once, and counting
// resumes in the frame after.
void LootConsumptionItem::SetTarget(int target) {
    if (removeMe) return;
    targetValue = target;
    fadeIn = true;
    fadeOut = false;
}

void LootConsumptionItem::SetOpacity(float alpha) {
    hudelements::SetSpriteColor(consumptionIcon, {1, 1, 1, alpha});
    const float a = std::nearbyint(255 * std::clamp(alpha, 0.0f, 1.0f)) / 255;
    hudelements::SetTextColors(consumptionCount, {1, 1, 1, a}, {0, 0, 0, a});
}

void LootConsumptionItem::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    const float f = (gm && gm->showMenuFoodProduction) ? dt : dt * CLOSED_SCREEN_SPEED;
    if (fadeIn) {
        status += FADE_IN_SPEED_MULTIPLIER * f;
        if (status > 1) fadeIn = false;
        status = std::min(status, 1.0f);
        SetOpacity(status);
        return;
    }
    if (fadeOut) {
        status -= FADE_OUT_SPEED_MULTIPLIER * f;
        if (status < 1) {
            status = std::max(status, 0.0f);
            SetOpacity(status);
        }
        if (status <= 0) {
            removeMe = true;
            fadeOut = false;
        }
        return;
    }
    // Without this return a finished item would reach the last branch and start its pause again.
    if (removeMe) return;
    if (currentValue > targetValue) {
        // The timer starts at 0, so the first step follows right after the fade-in. It is reset to
        // the full interval, so a long frame still makes a single step.
        countAnimationTimer -= f;
        if (countAnimationTimer < 0) {
            currentValue = hudrules::LootCountStep(currentValue, targetValue);
            hudelements::SetText(consumptionCount, HUDManager::GetNumberText(currentValue));
            countAnimationTimer = COUNT_INTERVAL;
        }
    } else {
        // The count is done: 2.5 s fully visible, then 0.5 s of fading (in scaled time).
        fadeOut = true;
        status = PAUSE_ON_COUNT_REACHED * FADE_OUT_SPEED_MULTIPLIER + 1;
    }
}
