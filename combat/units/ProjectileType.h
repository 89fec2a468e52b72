#pragma once

// The kinds of projectile, grouped by owner. They live apart from the projectile record so that
// the weapon table can name them; ProjectileData derives from this class, so they are reached
// as ProjectileData::ProjectileType. The ..._START and ..._END members only bound the ranges.
class ProjectileTypes {
public:
    enum class ProjectileType : int {
        PROJECTILE_DAD_START = 0,
        BULLET = 1,
        BULLET_EXPLOSIVE = 50,
        BULLET_SHRINK = 51,
        BULLET_PANIC = 52,
        BULLET_SMALL_EXPLOSIVE = 54,
        PROJECTILE_DAD_END = 99,
        PROJECTILE_DAUGHTER_START = 100,
        AXE = 101,
        AXE_POWER = 102,
        AXE_LEECH_POWER = 103,
        AXE_BIG = 109,
        AXE_BIG_POWER = 110,
        AXE_GRENADE = 120,
        AXE_LEECH_AOE = 121,
        PROJECTILE_DAUGHTER_END = 199,
        PROJECTILE_MOM_START = 200,
        ROLLING_PIN = 201,
        ROLLING_PIN_POWER = 202,
        ROLLING_PIN_DOUBLE = 203,
        ROLLING_PIN_DOUBLE_POWER = 204,
        ROLLING_PIN_LEECH_POWER = 205,
        PROJECTILE_MOM_END = 299,
        ALIEN_START = 300,
        ALIEN_MELEE_CLAW = 310,
        ALIEN_RANGED_SPIT = 320,
        ALIEN_RANGED_PLASMA = 330,
        ALIEN_UFO_RANGED_GRENADE = 340,
        ALIEN_RANGED_EGG = 350,
        ALIEN_FISH_EXPLOSION = 400,
        ALIEN_FISH_PRE_EXPLOSION = 410,
        ALIEN_COMMANDER_RAGE_AOE = 420,
        ALIEN_END = 499,
        ULTI_DAMAGE_START = 500,
        ROLLING_PIN_MASS_PANIC = 510,
        BULLET_NUKE = 515,
        RING_OF_FIRE = 520,
        DRONE_NUKE = 580,
        HELPER_BULLET = 590,
        HELPER_EXPLOSION = 591,
        HELPER_STROKE = 592,
        ULTI_DAMAGE_END = 599,
        SWAMP_GAS = 600,
        NONE = 999,
    };
};
