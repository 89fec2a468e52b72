/*
 * Plays a level-up effect on a picture from one timer. OnLevelUp only leaves a request; Update,
 * called each frame, turns it into a run, derives positions, scales and colours from the elapsed
 * share t, and reports once when the card should refresh.
 */
#include "screens/family/LevelUpFlash.h"

#include <algorithm>

#include "screens/family/UpgradeParts.h"

void LevelUpFlash::Create(engine::SceneObject* p) {
    picture = p ? p->Handle() : engine::ObjectHandle();
    levelUpSpriteA = UpgradeParts::Sprite(FLASH_SPRITE, p, {0, 0, 0.1f}, 1);
    levelUpSpriteB = UpgradeParts::Sprite(FLASH_SPRITE, p, {0, 0, 0.1f}, 1);
    UpgradeParts::SetActive(levelUpSpriteA, false);
    UpgradeParts::SetActive(levelUpSpriteB, false);
}

void LevelUpFlash::OnLevelUp() {
    tmpLevelupFlag = true;
    // Cleared so that a restarted run reports its refresh again, even if the interrupted one
    // already had.
    levelBonusTriggered = false;
    levelUpAnimationTimer = 0;
}

bool LevelUpFlash::Update(float dt) {
    engine::SceneObject* a = levelUpSpriteA.Get();
    engine::SceneObject* b = levelUpSpriteB.Get();
    if (tmpLevelupFlag) {
        levelUpAnimation = true;
        tmpLevelupFlag = false;
        levelUpAnimationTimer = 0;
        if (a) {
            a->SetActive(true);
            a->transform.localPosition = {0, LEVEL_UP_START_HEIGHT, 0.1f};
            UpgradeParts::SetSpriteColor(levelUpSpriteA, {1, 1, 1, 1});
        }
        if (b) {
            b->SetActive(true);
            b->transform.localPosition = {0, 0, 0.1f};
            b->transform.localScale = {0, 0, 1};
        }
    }
    if (!levelUpAnimation) return false;

    levelUpAnimationTimer += dt;
    const float t = levelUpAnimationTimer / LEVEL_UP_ANIMATION_TIME;
    const float h = LEVEL_UP_START_HEIGHT;
    // k falls from 2 at the start to 0 at t = 0.5, bringing the flash from 700 through 350 to 0.
    // Both stretch formulas give about 11.9 at t = 0.25, so the height does not jump there.
    const float k = (0.5f - t) * 4;
    if (a && t < 0.25f) {
        a->transform.localPosition = {0, k * h / 2, 0.1f};
        a->transform.localScale = {1, 1 + 4 * t * h / 64, 1};
    } else if (a && t < 0.5f) {
        a->transform.localPosition = {0, k * h / 2, 0.1f};
        a->transform.localScale = {1, 1 + k * h / 64, 1};
    }
    if (b && t >= 0.4f && t < 1) {
        const float c = 1 + 25 * (t - 0.4f);
        b->transform.localPosition = {0, 0, 0.1f};
        b->transform.localScale = {c, c, 1};
        UpgradeParts::SetSpriteColor(levelUpSpriteB, {1, 1, 1, 2 - 2 * t});
    }
    if (t >= 0.4f && t < 0.5f) {
        const float c = 1 + 5 * (t - 0.4f);
        UpgradeParts::SetSpriteColor(picture, {c, c, c, 1});
        UpgradeParts::SetSpriteColor(levelUpSpriteA, {1, 1, 1, std::max(0.0f, 1 - 10 * (t - 0.4f))});
    } else if (t >= 0.5f) {
        // Carries on from the 1.5 reached at t = 0.5 and is back to 1 at t = 0.75, so the end
        // needs no colour reset.
        const float c = std::max(1.0f, 1.5f - 2 * (t - 0.5f));
        UpgradeParts::SetSpriteColor(picture, {c, c, c, 1});
    }
    bool refresh = false;
    // Tested with >= and a flag, so a long frame that skips past 0.4, or even past 1, still
    // reports exactly once.
    if (t >= 0.4f && !levelBonusTriggered) {
        levelBonusTriggered = true;
        refresh = true;
    }
    if (t >= 1) {
        levelUpAnimation = false;
        if (a) a->SetActive(false);
        if (b) b->SetActive(false);
    }
    return refresh;
}
