#pragma once

class HeroData;

// What the heroes and the squad hand to the playfield's floating numbers, effects and loot: the
// one place where those calls are made. Outside a mission (no effect or loot manager) each of
// these shows or collects nothing.
struct HeroFeedback {
    // A number over the hero: damage taken, or a gain when amount is negative (life, or energy
    // when `energy` is set); crit is the hit's crit factor.
    static void DamageNumber(const HeroData& hd, float amount, float crit, bool energy);
    // The "out of energy" and "level up" notices over the hero.
    static void OutOfEnergyNotice(const HeroData& hd);
    static void LevelUpNotice(const HeroData& hd);
    // The healing shock wave and the multishot shock wave at the hero's position.
    static void ShockwaveHeal(const HeroData& hd);
    static void ShockwaveMultishot(const HeroData& hd);
    // `count` rising heal (or energy) particles on the hero, 0.25 s apart, 110 units up.
    static void HealParticles(const HeroData& hd, int count, bool energy);
    // How many particles a gain of `amount` shows: ceil(amount x 20 / maxLife), at most 100;
    // 0 without life.
    static int HealParticleCount(float amount, float maxLife);
    // Picks up the loot items within the hero's reach.
    static void CollectLoot(HeroData& hd);
};
