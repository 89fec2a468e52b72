/*
 * Plays a swamp bubble from swelling to burst on a single timer. Create picks the sheet, life time
 * and final size and makes the child sprite, so it has to run before Update, which turns age into
 * size, opacity and frame. The end is only flagged through removeMe; the object is not destroyed
 * here.
 */
#include "combat/playfield/BubbleFX.h"

#include <algorithm>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/SpriteFX.h"
#include "combat/units/RandomRange.h"
#include "core/GameManager.h"
#include "state/PlayerData.h"
#include "engine/resources/SpriteLoader.h"

void BubbleFX::Create(float px, float py, bool t) {
    x = px;
    y = py;
    isToxic = t;
    // Each bubble takes the sheet from the loader itself rather than from the game's cache.
    bubbleAnimation = engine::SpriteLoader::Get().LoadSheet(isToxic ? "GFX/FX/FX_swampbubble_02"
                                                                    : "GFX/FX/FX_swampbubble_01");
    fxSprite = spritefx::MakeChild(*this, "", false);
    ShowFrame(0);
    maxTimer = isToxic ? 5.0f : 2.5f;
    timer = 0;
    maxSize = isToxic ? 1.0f : RandomRange::Real(0.5f, 0.75f);
    explosionTriggered = false;
    gasDamage = 0;
    removeMe = false;
    fxOpacity = 0;
}

void BubbleFX::Update(float dt) {
    timer += dt;
    const float p = std::min(timer, maxTimer) / maxTimer;
    // Opacity is full at a fifth of the life: after 1 s for a toxic bubble, 0.5 s for an ordinary
    // one.
    if (p < 0.25f) fxOpacity = std::min(5 * p, 1.0f);
    spritefx::Show(fxSprite, {0, 0, 0}, p * maxSize, fxOpacity);

    const float left = maxTimer - timer;
    if (isToxic) {
        // The shortest remaining time is tested first; in the opposite order the 0.3 s test would
        // hide the later frames.
        if (left < 0.1f)
            ShowFrame(3);
        else if (left < 0.2f)
            ShowFrame(2);
        else if (left < 0.3f)
            ShowFrame(1);
        // The flag keeps the release to one, since this condition holds on every update until the
        // end.
        if (left < 0.4f && !explosionTriggered) {
            explosionTriggered = true;
            ReleaseGas();
        }
    } else if (left < 0.1f) {
        ShowFrame(2);
    } else if (left < 0.2f) {
        ShowFrame(1);
    }
    if (timer >= maxTimer) removeMe = true;
}

float BubbleFX::GetSwampGasDamage(int baseDifficulty) {
    const float c = static_cast<float>(baseDifficulty);
    if (c < 150) return (0.075f * c + 1) * 10;
    if (c < 200) return (0.05f * (c - 150) + 12.25f) * 10;
    return (0.025f * (c - 200) + 14.75f) * 10;
}

// The gas's damage follows the running stage's difficulty. The gas cloud itself is a projectile
// of the projectile manager, which does not fly projectiles yet.
void BubbleFX::ReleaseGas() {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    const LevelDataManager* ldm = gm ? gm->levelDataManager.get() : nullptr;
    // Without a running game the difficulty counts as 0, which gives a damage of 10.
    const int c = pd && ldm ? ldm->GetBaseDifficulty(pd->currentLevelArea, pd->currentLevelStage) : 0;
    gasDamage = GetSwampGasDamage(c);
}

void BubbleFX::ShowFrame(size_t i) {
    // An index past the sheet's end, as with an empty sheet, keeps the current picture.
    if (i < bubbleAnimation.size()) spritefx::SetSprite(fxSprite, bubbleAnimation[i]);
}
