#include "combat/units/HeroFeedback.h"

#include <algorithm>
#include <cmath>

#include "combat/units/HeroData.h"

void HeroFeedback::DamageNumber(const HeroData&, float, float, bool) {}

void HeroFeedback::OutOfEnergyNotice(const HeroData&) {}

void HeroFeedback::LevelUpNotice(const HeroData&) {}

void HeroFeedback::ShockwaveHeal(const HeroData&) {}

void HeroFeedback::ShockwaveMultishot(const HeroData&) {}

void HeroFeedback::HealParticles(const HeroData&, int, bool) {}

int HeroFeedback::HealParticleCount(float amount, float maxLife) {
    if (!(maxLife > 0) || !(amount > 0)) return 0;
    // A gain far above the hero's life (energy can be) would ask for endless particles.
    return static_cast<int>(std::min(std::ceil(amount * 20 / maxLife), 100.0f));
}

void HeroFeedback::CollectLoot(HeroData&) {}
