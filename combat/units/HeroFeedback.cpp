/*
 * Turns hero events into calls on the mission's floating numbers, effects and loot. Numbers and
 * notices come from NumberFX::Make, while effects and loot go through managers looked up from
 * GameManager on each call, so no pointer is kept from one mission to the next. The functions hold
 * no state of their own.
 */
#include "combat/units/HeroFeedback.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/NumberFX.h"
#include "combat/units/HeroData.h"
#include "core/GameManager.h"

namespace {

// Null when there is no game manager or no effect manager, so callers must test the result.
FXManager* Effects() {
    const GameManager* gm = GameManager::instance;
    return gm ? gm->fxManager.Get() : nullptr;
}

// Rising heal and energy particles start this far apart, this high over the hero's feet.
constexpr float kParticleGap = 0.25f;
constexpr float kParticleHeight = 110;

}  // namespace

void HeroFeedback::DamageNumber(const HeroData& hd, float amount, float crit, bool energy) {
    NumberFX* number = NumberFX::Make();
    if (!number) return;
    if (energy) number->SetIsEnergy();
    number->CreateDamageNumber(hd, amount, crit);
}

void HeroFeedback::OutOfEnergyNotice(const HeroData& hd) {
    if (NumberFX* number = NumberFX::Make()) number->CreateOutOfEnergy(hd);
}

void HeroFeedback::LevelUpNotice(const HeroData& hd) {
    if (NumberFX* number = NumberFX::Make()) number->CreateLevelUp(hd);
}

void HeroFeedback::ShockwaveHeal(const HeroData& hd) {
    if (FXManager* fx = Effects()) fx->AddFX(PlayfieldFX::FXType::SHOCKWAVE_HEAL, hd.x, hd.y, hd.h, 0);
}

void HeroFeedback::ShockwaveMultishot(const HeroData& hd) {
    if (FXManager* fx = Effects()) fx->AddFX(PlayfieldFX::FXType::SHOCKWAVE_MULTISHOT, hd.x, hd.y, hd.h, 0);
}

void HeroFeedback::HealParticles(const HeroData& hd, int count, bool energy) {
    FXManager* fx = Effects();
    if (!fx) return;
    const PlayfieldFX::FXType type =
        energy ? PlayfieldFX::FXType::ENERGY_HEAL : PlayfieldFX::FXType::LIFE_HEAL;
    // The third argument staggers the particles: four of them get 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < count; ++i)
        fx->AddFX(type, hd, static_cast<float>(i) * kParticleGap, kParticleHeight);
}

int HeroFeedback::HealParticleCount(float amount, float maxLife) {
    // Written as negated comparisons so that NaN also gives 0, and the division below never sees a
    // zero maxLife. One particle stands for 5% of maxLife: a gain of 30 at maxLife 200 gives 3.
    if (!(maxLife > 0) || !(amount > 0)) return 0;
    // A gain far above the hero's life (energy can be) would ask for endless particles.
    return static_cast<int>(std::min(std::ceil(amount * 20 / maxLife), 100.0f));
}

void HeroFeedback::CollectLoot(HeroData& hd) {
    const GameManager* gm = GameManager::instance;
    if (LootManager* lm = gm ? gm->lootManager.Get() : nullptr) lm->CheckCollectLoot(hd);
}
