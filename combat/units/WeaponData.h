#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "combat/units/HeroData.h"
#include "combat/units/ProjectileType.h"
#include "engine/data/Json.h"

class HeroUpgradeData;

// One weapon: its fixed definition (who wields it, damage, range, energy costs, timings, the
// projectiles it fires, its special effect and ultimate power, tier and shop availability) and
// the player's state of it (owned, upgrade level, "new" badges). The numbers a weapon gives at a
// level (damage, costs, crit, range, prices, refunds) and its info texts are rules of their own
// below; they read nothing but the record, except where a comment names what else they ask.
class WeaponData {
public:
    // Tier of effects: derived from the special effect and the ultimate power.
    enum class Rarity : int { NONE = 0, NORMAL = 1, EXPERT = 2, LEGENDARY = 3 };
    // Special effect of the weapon's hits. 9 to 12 are never given to a weapon: they choose the
    // impact effect of a hit on an alien.
    enum class Special : int {
        NONE = 0,
        LIGHTNING = 1,
        FIRE = 2,
        ACID = 3,
        AXE_GRENADE = 4,
        BULLET_EXPLOSIVE = 5,
        SHRINK = 6,
        DOUBLE_HAMMER = 7,
        LIFE_LEECH = 8,
        WOOD_HIT = 9,
        METAL_HIT = 10,
        FLESH_HIT = 11,
        FLESH_HIT_SPECIAL = 12,
    };
    // Ultimate power.
    enum class Ulti : int {
        NONE = 0,
        ENERGY_LEECH = 1,
        TIME_FREEZE = 2,
        NUKE = 3,
        SUPER_BURST = 4,
        MASS_PANIC = 5,
        HEAL = 6,
        RING_OF_FIRE = 7,
    };
    using ProjectileType = ProjectileTypes::ProjectileType;

    // --- constants ---
    // Level cap of tier 1 to 5 weapons (levels 0 to 19).
    static constexpr int MAX_LEVEL = 20;
    // Price of a level beyond the cap: not available.
    static constexpr int MAX_PRICE = 99'999'999;
    // Damage factors of projectile kinds, also used by the info texts.
    static constexpr float POWER_AXE_MULTIPLIER = 2;
    static constexpr float POWER_LEECH_AOE_MULTIPLIER = 0.5f;
    static constexpr float POWER_BULLET_EXPLOSIVE_MULTIPLIER = 0.7f;
    static constexpr float POWER_BULLET_SMALL_EXPLOSIVE_MULTIPLIER = 1.5f;
    static constexpr float POWER_GRANADE_MULTIPLIER = 1;
    static constexpr float POWER_NUKE_MULTIPLIER = 3;
    static constexpr float POWER_ROLLING_PIN_MULTIPLIER = 2.5f;
    // Life healed by a leech hit, percent of the wielder's maximum life; energy the energy-leech
    // shock wave gives every hero per alien hit, percent.
    static constexpr float LEECH_AXE_PERCENTAGE = 4;
    static constexpr float LEECH_ROLLING_PIN_PERCENTAGE = 8;
    static constexpr float LEECH_ENERGY_PERCENTAGE = 4;
    // Heal of the heal ultimate, percent of each hero's maximum life.
    static constexpr float ULTI_HEAL_AMOUNT = 80;
    // Shares of a hit's base damage dealt per second by burning, electrifying and corroding.
    static constexpr float FIRE_DAMAGE_MULTIPLIER = 0.45f;
    static constexpr float LIGHTNING_DAMAGE_MULTIPLIER = 0.6f;
    static constexpr float ACID_DAMAGE_MULTIPLIER = 0.35f;
    // Extra factor of element effects dealt by the daughter.
    static constexpr float AXE_ELEMENTAL_MULTIPLIER = 1.5f;
    // Factor of the doctor-damage bonus.
    static constexpr float POWER_DOCTOR_DAMAGE_MULTIPLIER = 2;
    // Damage factor by level 0 to 19.
    static constexpr std::array<float, 20> DAMAGE_LEVEL_LOOKUP{1,     1.1f,  1.2f, 1.31f, 1.42f, 1.53f, 1.64f,
                                                               1.76f, 1.88f, 2,    2.14f, 2.28f, 2.44f, 2.6f,
                                                               2.78f, 2.98f, 3.2f, 3.44f, 3.7f,  4};
    // Crystal cost of reaching level 0 to 19, per tier.
    static constexpr std::array<int, 20> WEAPON_DIAMOND_UPGRADE_BASE_PRICE{
        0, 0, 0, 0, 0, 1, 2, 3, 4, 6, 8, 10, 12, 15, 18, 22, 26, 30, 35, 40};
    // Cash cost of reaching level 0 to 19, in units of basePrice.
    static constexpr std::array<int, 20> WEAPON_UPGRADE_BASE_PRICE_MULTIPLIER{
        0, 1, 2, 3, 5, 7, 10, 13, 16, 20, 24, 28, 33, 38, 44, 50, 56, 62, 68, 75};
    // basePrice by tier 0 to 6.
    static constexpr std::array<int, 7> WEAPON_TIER_BASE_PRICE{0, 200, 1000, 6000, 30000, 200000, 1000000};

    // --- definition and state, in save order ---
    // Weapon id: 1 to 30 for the ten weapons of each hero, 105 to 124 for tier-6 editions; -1
    // for a record the table left without a definition.
    int uniqueID = -1;
    // The hero who wields it. A loaded record keeps the saved value, so readers check it.
    HeroData::HeroID user = HeroData::HeroID::NONE;
    // Seconds of a normal and a special attack, and the pauses before the next one.
    float baseAttackTime = 0;
    float baseSpecialAttackTime = 0;
    float baseReloadTime = 0;
    float baseSpecialReloadTime = 0;
    // Name of the icon in the sprite atlas "weapons".
    std::string gfxFileIcon;
    // Name of the hero's weapon sprite sheets below "GFX/Heroes/" while carrying it.
    std::string gfxFileLevel;
    // Localisation keys of the name and the description.
    std::string name;
    std::string description;
    // Energy costs of a normal and a special attack at level 0.
    float attackEnergyCost = 0;
    float specialAttackEnergyCost = 0;
    // Factor on the ultimate meter per credited hit; 0 without an ultimate power.
    float ultiDamageGain = 0;
    // Damage at level 0.
    float baseDamage = 0;
    // Attack range before range-extending equipment, map units.
    float baseRange = 0;
    // Critical-hit chance at level 0, percent.
    float baseCritChance = 0;
    // Base of the cash upgrade cost: WEAPON_TIER_BASE_PRICE of the tier.
    int basePrice = 0;
    // Tier 1 to 6; tier 6 has no level cap of 20.
    int weaponTier = 1;
    // Upgrade level, from 0 to GetMaxLevel() - 1.
    int level = 0;
    // The player owns it.
    bool collected = false;
    // The shop offers it (while not owned) from this highest beaten difficulty on; 99999 never,
    // 9999 a tier-6 edition offered by dependency.
    int storeAvailabilty = 99999;
    // A tier-6 edition: the id of its base weapon, and that it is offered by dependency.
    int storeDependency = 0;
    bool hasStoreDependency = false;
    Rarity rarity = Rarity::NONE;
    Special special = Special::NONE;
    Ulti ulti = Ulti::NONE;
    // Projectiles of a normal and a special attack.
    ProjectileType projectile = ProjectileType::NONE;
    ProjectileType specialProjectile = ProjectileType::NONE;
    // Shows the "new" badge; isNewSpecialAnimation: its one-time shine has not played yet.
    bool isNew = false;
    bool isNewSpecialAnimation = false;
    // level + 1 once the upgrade screen showed the next upgrade as affordable; 0 after a reset.
    int clickLevelUpgradeBadge = 0;

    QUORBEL_JSON_FIELDS(uniqueID, user, baseAttackTime, baseSpecialAttackTime, baseReloadTime,
                        baseSpecialReloadTime, gfxFileIcon, gfxFileLevel, name, description, attackEnergyCost,
                        specialAttackEnergyCost, ultiDamageGain, baseDamage, baseRange, baseCritChance,
                        basePrice, weaponTier, level, collected, storeAvailabilty, storeDependency,
                        hasStoreDependency, rarity, special, ulti, projectile, specialProjectile, isNew,
                        isNewSpecialAnimation, clickLevelUpgradeBadge)

    // --- definition ---
    // Id, wielder, damage, range, energy costs, icon and sheet names, text keys and tier; level
    // 0, the tier's base price, no effect, never sold. A tier outside 0..6 gets base price 0.
    void Create(int id, HeroData::HeroID u, float bd, float br, float ac, float sac, const std::string& gf,
                const std::string& gfLevel, const std::string& n, const std::string& desc, int wt);
    // Attack, reload, special-attack and special-reload seconds.
    void SetReloadData(float ba, float br, float sa, float sr);
    void SetProjectiles(ProjectileType p, ProjectileType sp, float bcc);
    void SetSpecial(Special s) { special = s; }
    // The ultimate power, and the meter gain by wielder: daughter 1.4, mother 2.1, father 0.9
    // (0.75 for the super-burst). Call after Create.
    void SetUlti(Ulti u);
    // NORMAL without special effect, EXPERT with one but no ultimate, else LEGENDARY.
    void SetRarity();
    void SetStoreAvailability(int sa) { storeAvailabilty = sa; }
    // A tier-6 edition of weapon id: offered once that weapon is owned; starts with a new badge.
    void SetStoreDependency(int id);

    // --- state ---
    bool IsCollected() const { return collected; }
    // Sets owned; becoming owned tells the tutorials of a new weapon.
    void SetCollected(bool c);
    // Sets the "new" badge; a new badge also gets its shine.
    void SetIsNew(bool n);
    // Browsing order: basePrice + id + damage / 10 once, twice with a special effect, three times
    // with an ultimate too; doubled for a tier-6 edition.
    int GetSortValue() const;

    // --- levels, damage, energy ---
    // 20 below tier 6, else 999.
    int GetMaxLevel() const { return weaponTier < 6 ? MAX_LEVEL : 999; }
    // Damage at level l: base x the level factor (capped at level 19), and at tier 6 beyond level
    // 19 base x (4 + 0.3 per level). A level below 0 counts as 0.
    float GetDamage(int l) const;
    float GetDamage() const { return GetDamage(level); }
    // The damage span of a hit for the wielder's COMBAT attribute c: damage x (1 + (c -+ 100) x
    // 0.001); c is 100 without a record.
    float GetMinDamage(const HeroUpgradeData* hud) const;
    float GetMaxDamage(const HeroUpgradeData* hud) const;
    // A random damage from that span.
    float GetDamageRoll(const HeroUpgradeData* hud) const;
    // Range in the running mission: baseRange, widened by the wielder's range extender when the
    // playfield's squad has one on the hero with this weapon's user.
    float GetRange() const;
    // Energy costs at level l: 2 % less per level, at most 19 levels.
    float GetAttackEnergyCost(int l) const;
    float GetAttackEnergyCost() const { return GetAttackEnergyCost(level); }
    float GetSpecialAttackEnergyCost(int l) const;
    float GetSpecialAttackEnergyCost() const { return GetSpecialAttackEnergyCost(level); }
    int GetBasePrice() const { return basePrice; }
    float GetBaseCritChance() const { return baseCritChance; }
    // Crit chance at level l in percent: +0.1 per level, at most 19 levels (20 at tier 6).
    float GetCritChance(int l) const;
    float GetCritChance() const { return GetCritChance(level); }

    // --- prices ---
    // Crystal price in the shop by tier and rarity; 0 for a tier-6 edition.
    int GetPurchasePrice() const;
    // Cash and crystals of reaching `level`; MAX_PRICE beyond the cap, 0 for level 0 and below.
    int64_t GetWeaponUpgradeCashCost(int l) const;
    int GetWeaponUpgradeCrystalCost(int l) const;
    // The player's cash and crystals cover the next upgrade.
    bool CanAffordUpgrade() const;
    // What resetting the weapon to level 0 gives back: half of every upgrade bought, rounded up
    // per level; the cash sum is rounded down to a round number by its size.
    int64_t GetRefundCash() const;
    int GetRefundCrystals() const;

    // --- texts and icons ---
    std::string GetEnergyAsString(int l) const;
    std::string GetEnergyAsString() const { return GetEnergyAsString(level); }
    std::string GetSpecialEnergyAsString(int l) const;
    // Icon paths of the special attack (by wielder), the special effect and the ultimate power;
    // empty for none.
    std::string GetInfoIconSpecial() const;
    std::string GetInfoIconEffect() const;
    std::string GetInfoIconUlti() const;
    // Info texts of the special attack, the special effect and the ultimate power at level l.
    std::string GetInfoDescSpecial(int l) const;
    std::string GetInfoDescSpecial() const { return GetInfoDescSpecial(level); }
    std::string GetInfoDescEffect(int l) const;
    std::string GetInfoDescEffect() const { return GetInfoDescEffect(level); }
    std::string GetInfoDescUlti(int l) const;
    std::string GetInfoDescUlti() const { return GetInfoDescUlti(level); }
};
