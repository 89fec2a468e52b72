// The kinds of alien and playfield object: their base values, and how level, stage, area and
// hard mode scale them; the set-up of growth, hatching, rage, shield and pack leadership.

#include <algorithm>

#include "combat/playfield/LevelDataManager.h"
#include "combat/units/AlienData.h"
#include "combat/units/RandomRange.h"
#include "core/GameManager.h"
#include "state/PlayerData.h"

namespace {

using Kind = AlienData::AlienKind;
using PT = ProjectileTypes::ProjectileType;

// The base values of a kind; a field left at its default keeps the creation default.
struct KindRow {
    // The positional rows in RowOf fill these fields strictly in declaration order, so moving or
    // inserting a field here would silently shift their values; the rows with designators need the
    // same order to compile.
    float hp = 0;
    int score = 0;
    float xp = 1;
    PT projectile = PT::NONE;
    float damage = 0;
    float range = 0;
    float delay = 0;
    int maxBurst = 1;
    float postBurst = 0;
    bool ranged = false;
    bool attracted = false;
    bool isStatic = false;
    bool explosive = false;
    float checkTimer = 2;
};

// The single hit point is still scaled by level, stage and hard mode in Create, so at level 5 a
// prop has 2 before the stage factors.
constexpr KindRow kProp{.hp = 1, .score = 25, .xp = 1, .isStatic = true};

// The switch has no default label, so a compiler warning about unhandled enumerators can point at
// a kind that was added without a row.
KindRow RowOf(Kind k) {
    switch (k) {
        case Kind::FLESHY_1:
            return {200, 50, 10, PT::ALIEN_MELEE_CLAW, 6, 75, 1};
        case Kind::FLESHY_2:
            return {175, 50, 10, PT::ALIEN_MELEE_CLAW, 4, 75, 0.5f};
        case Kind::FLESHY_RANGED_1:
            // The trailing values are a burst of 2, a post-burst delay of 3 and the ranged flag;
            // attraction, static position, explosive and the check timer stay at their defaults.
            return {200, 50, 15, PT::ALIEN_RANGED_SPIT, 6, 400, 1, 2, 3, true};
        case Kind::FISHY_1:
            return {450, 80, 20, PT::ALIEN_MELEE_CLAW, 8, 75, 1};
        case Kind::FISHY_RANGED_1:
            return {350, 80, 20, PT::ALIEN_RANGED_EGG, 4, 300, 2, 2, 2, true};
        case Kind::FISHY_EXPLODE_1:
            return {.hp = 450,
                    .score = 80,
                    .xp = 15,
                    .projectile = PT::ALIEN_FISH_EXPLOSION,
                    .damage = 25,
                    .range = 75,
                    .delay = 1,
                    .explosive = true};
        case Kind::VEGGY_1:
            return {.hp = 600,
                    .score = 100,
                    .xp = 20,
                    .projectile = PT::ALIEN_MELEE_CLAW,
                    .damage = 7,
                    .range = 75,
                    .delay = 1,
                    .isStatic = true};
        case Kind::VEGGY_2:
            return {.hp = 500,
                    .score = 100,
                    .xp = 20,
                    .projectile = PT::ALIEN_MELEE_CLAW,
                    .damage = 9,
                    .range = 75,
                    .delay = 1,
                    .isStatic = true};
        case Kind::VEGGY_3:
            return {.hp = 550,
                    .score = 100,
                    .xp = 20,
                    .projectile = PT::ALIEN_MELEE_CLAW,
                    .damage = 8,
                    .range = 75,
                    .delay = 1,
                    .isStatic = true};
        case Kind::COMMANDER_1:
            // The last value replaces the default check timer of 2. Because the row is also
            // attracted, Create doubles the first wait, here from 15 to 30.
            return {5000,  2000,  125, PT::ALIEN_RANGED_PLASMA, 12.5f, 350, 1, 5, 2.5f, true, true,
                    false, false, 15};
        case Kind::SUB_COMMANDER_1:
            return {3000,  350,   50, PT::ALIEN_RANGED_PLASMA, 12.5f, 400, 1, 4, 3, true, true,
                    false, false, 10};
        case Kind::SUB_COMMANDER_UFO_1:
            return {2000,  250,   75, PT::ALIEN_RANGED_PLASMA, 12.5f, 400, 1, 4, 3, true, true,
                    false, false, 10};
        case Kind::UFO_1:
            return {2000,  250,   1, PT::ALIEN_UFO_RANGED_GRENADE, 15, 250, 1, 3, 1.5f, true, true,
                    false, false, 10};
        case Kind::EGG_1:
        case Kind::EGG_2:
            return {.hp = 450, .score = 70, .xp = 15, .isStatic = true};
        case Kind::DUMMY_SMALL:
            return {.hp = 175, .score = 0, .xp = 0, .isStatic = true};
        case Kind::DUMMY_BIG:
            return {.hp = 1400, .score = 0, .xp = 0, .isStatic = true};
        case Kind::MISSION_RADIO_STATION:
            return {.hp = 4000, .score = 500, .xp = 1, .isStatic = true};
        case Kind::MISSION_ALIEN_MONUMENT:
            return {.hp = 6000, .score = 600, .xp = 1, .isStatic = true};
        case Kind::MISSION_FLIGHT_CONSOLE:
            return {.hp = 5000, .score = 500, .xp = 1, .isStatic = true};
        case Kind::MISSION_ENERGY_CELL:
        case Kind::MISSION_TOXIC_CONTAINER:
            return {.hp = 3000, .score = 400, .xp = 1, .isStatic = true};
        case Kind::MISSION_HUMAN_SLAVERY_POD:
            return {.hp = 2500, .score = 300, .xp = 1, .isStatic = true};
        case Kind::DESTRUCTABLE_BARREL_1:
        case Kind::DESTRUCTABLE_BARREL_2:
        case Kind::DESTRUCTABLE_BOX_1:
        case Kind::DESTRUCTABLE_BOX_2:
        case Kind::DESTRUCTABLE_ALIEN_BOX_1:
        case Kind::DESTRUCTABLE_ALIEN_BOX_2:
        case Kind::DESTRUCTABLE_SCARECROW:
        case Kind::DESTRUCTABLE_TRACTOR:
        case Kind::DESTRUCTABLE_ALIEN_TRASH:
        case Kind::DESTRUCTABLE_MARKET_CART_1:
        case Kind::DESTRUCTABLE_MARKET_CART_2:
        case Kind::DESTRUCTABLE_MINECAR:
        case Kind::DESTRUCTABLE_UMBRELLA:
        case Kind::DESTRUCTABLE_RADIO_STATION:
        case Kind::DESTRUCTABLE_CART_1:
        case Kind::DESTRUCTABLE_BOAT:
        case Kind::DESTRUCTABLE_RAIL_WAGON:
        case Kind::DESTRUCTABLE_GOODS_1:
            return kProp;
        case Kind::SPECIAL_MISSION_CONTAINER:
            return {.hp = 950, .score = 50, .xp = 1, .isStatic = true};
        case Kind::NONE:
        case Kind::UFO_START:
        case Kind::UFO_END:
        case Kind::EGG_START:
        case Kind::EGG_END:
        case Kind::DUMMY_START:
        case Kind::DUMMY_END:
        case Kind::MISSION_START:
        case Kind::MISSION_END:
        case Kind::DESTRUCTABLE_START:
        case Kind::DESTRUCTABLE_FULL_START:
        case Kind::DESTRUCTABLE_FULL_END:
        case Kind::DESTRUCTABLE_HALF_START:
        case Kind::DESTRUCTABLE_HALF_END:
        case Kind::DESTRUCTABLE_END:
            break;
    }
    // Range markers and unlisted values end here with 0 hp. Later scaling only multiplies, so
    // their maxHp is 0 as well.
    return {.xp = 1};
}

}  // namespace

// --- rules ---

float AlienData::LifeFactor(int l) {
    const auto fl = static_cast<float>(l);
    // The two lines meet at level 5, where both give 2.0; from there the slope rises from 0.2 to
    // 0.26 per level, so level 6 gives 2.26. Changing one slope means adjusting the offset too, or
    // life jumps at the boundary.
    return l <= 5 ? 1 + 0.2f * fl : 0.7f + 0.26f * fl;
}

float AlienData::DamageFactor(int l) {
    const auto fl = static_cast<float>(l);
    // Growth per level falls from 0.075 to 0.05 and then 0.025. The offsets make the pieces join:
    // the first formula would give 12.45 at level 150 and the second 14.95 at level 200, exactly
    // where the next one starts.
    if (l <= 149) return 1.2f + 0.075f * fl;
    if (l <= 199) return 12.45f + 0.05f * (fl - 150);
    return 14.95f + 0.025f * (fl - 200);
}

// The result is a squared distance, as no root is taken, so it has to be compared with a squared
// range. Only the vertical part is weighted.
float AlienData::Weighted(float dx, float dy) { return dx * dx + GameManager::RANGE_MOD_Y * dy * dy; }

int AlienData::HitThreshold(int l, bool hardMode) {
    int t = hardMode ? 75 : 55;
    // Low levels get a reduction that shrinks by 5 per level: normal mode gives 35 at level 1, 50
    // at level 4 and the full 55 from level 5.
    if (l <= 4) t -= 5 * (5 - l);
    return t;
}

// --- life cycle ---

void AlienData::ApplyKind() {
    // Copies the unscaled row over the defaults set by Create. The special cases further down
    // touch only some kinds, so speed and similar fields rely on Create having reset them first.
    const KindRow row = RowOf(kind);
    hp = row.hp;
    levelScore = row.score;
    xp = row.xp;
    projectile = row.projectile;
    attackDamage = row.damage;
    attackRange = row.range;
    attackDelay = row.delay;
    maxBurst = row.maxBurst;
    postBurstAttackDelay = row.postBurst;
    isRanged = row.ranged;
    squadAttracted = row.attracted;
    isStaticPosition = row.isStatic;
    isExplosive = row.explosive;
    squadAttractionCheckTimer = row.checkTimer;
    // The few values that only some kinds change.
    if (kind == Kind::FLESHY_2) squadAttractedSpeedMultiplier = 1.4f;
    if (kind == Kind::FISHY_RANGED_1) maxSpeed = 0.85f * DEFAULT_SPEED;
    if (kind == Kind::FISHY_EXPLODE_1) {
        preExplosionProjectile = ProjectileType::ALIEN_FISH_PRE_EXPLOSION;
        // Hard mode halves this countdown later in Create, to 0.5.
        explosionMaxCountdown = 1;
        maxSpeed = 0.85f * DEFAULT_SPEED;
        squadAttractedSpeedMultiplier = 1.8f;
    }
    if (kind == Kind::SUB_COMMANDER_UFO_1) currentAttackDelay = 1;
    if (kind == Kind::UFO_1) h = UFO_DEFAULT_HEIGHT;
}

void AlienData::Create(AlienKind k, int l, float px, float py) {
    x = px;
    y = py;
    kind = k;
    level = l;

    maxBurst = 1;
    currentSize = 1;
    maxSize = 1;
    isGrowing = false;
    squadAttractionRange = 500;
    squadAttractionCheckTimer = 2;
    squadAttractionImmunityTimer = 2;
    // Alert range and chance are drawn per unit, so two aliens of one kind can react differently;
    // the factor 0.01 turns a percentage into a fraction.
    alertRange = static_cast<float>(RandomRange::Below(75, 125));
    alertChance = static_cast<float>(RandomRange::Below(50, 100)) * 0.01f;
    idleModeStartPositionStickiness = 500;
    idleModeNewPositionMinRange = 100;
    idleModeNewPositionMaxRange = 200;
    deathTime = 0;
    squadAttractedSpeedMultiplier = 1;
    xp = 1;
    isDead = false;
    maxSpeed = DEFAULT_SPEED;
    damageDealer = {0, 0, 0};
    preExplosionProjectile = ProjectileType::NONE;

    // Has to follow the defaults above, since it overwrites several of them, and precede all
    // scaling, which multiplies the kind's base values.
    ApplyKind();
    // Runs before the scaling so that the bar's size reflects the kind's base life, not its level
    // or the difficulty. FLESHY_1 with 200 hp gets width 1.2 and height 1.6 at any level.
    UpdateHealthBarDimensions();

    hp *= LifeFactor(level);
    attackDamage *= DamageFactor(level);
    squadAttractionCheckTimerCurrent = squadAttractionCheckTimer * (squadAttracted ? 2.0f : 1.0f);

    const GameManager* gm = GameManager::instance;
    // Without a game manager or player data both the stage and the hard mode scaling are skipped;
    // without level data only the stage scaling is.
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    if (pd && pd->currentLevelData) {
        const LevelDataManager::LevelData& ld = *pd->currentLevelData;
        // The clamp keeps the table index within 0 to 9; a negative area would otherwise become a
        // huge unsigned index.
        const auto area = static_cast<size_t>(std::clamp(pd->currentLevelArea, 0, 9));
        const bool arena = pd->currentLevelStage >= LevelDataManager::ARENA_STAGE;
        hp *= ld.hpScale * (arena ? LevelDataManager::stageHPMultiplierArena[area]
                                  : LevelDataManager::stageHPMultiplier[area]);
        attackDamage *= ld.damageScale * (arena ? LevelDataManager::stageDamageMultiplierArena[area]
                                                : LevelDataManager::stageDamageMultiplier[area]);
    }
    if (pd && pd->hardMode) {
        hp *= 2;
        attackDamage *= 1.5f;
        // Only units that already fire bursts gain a shot: FLESHY_RANGED_1 goes from 2 to 3 shots
        // and its post-burst delay from 3 to 2.25.
        if (maxBurst >= 2) {
            maxBurst += 1;
            postBurstAttackDelay *= 0.75f;
        }
        // Short ranges grow less: 75 becomes 82.5, while 400 becomes 520.
        attackRange *= attackRange < 200 ? 1.1f : 1.3f;
        attackDelay *= 0.75f;
        if (kind == Kind::FISHY_EXPLODE_1) {
            // Replaces the 0.75 just computed for this kind with a fixed delay.
            attackDelay = 0.25f;
            explosionMaxCountdown *= 0.5f;
        }
    }
    // Taken after the last factor, so a new unit starts at full life.
    maxHp = hp;
}

void AlienData::UpdateHealthBarDimensions() {
    healthBarHeight = 1.5f + 0.0005f * hp;
    healthBarWidth = 1 + 0.001f * hp;
    // Beyond 2 only a tenth of the excess counts: 5000 hp gives 6, which is reduced to 2.4. The
    // height for the same hp goes from 4 to 1.9.
    if (healthBarWidth > 2) healthBarWidth = 2 + 0.1f * (healthBarWidth - 2);
    // Above 2 the bar gets thinner as life grows.
    if (healthBarHeight > 2) healthBarHeight = 2 - 0.05f * (healthBarHeight - 2);
}

void AlienData::SetIsPackLeader() {
    // Current and maximum life grow together, so the life fraction is unchanged. Call this once
    // and after Create, which would reset life and size; a second call would multiply everything
    // again.
    hp *= 4;
    maxHp *= 4;
    xp *= 3;
    healthBarHeight *= 1.2f;
    healthBarWidth *= 1.4f;
    levelScore *= 3;
    isPackLeader = true;
    currentSize *= PACK_LEADER_SIZE;
    maxSize *= PACK_LEADER_SIZE;
}

void AlienData::SetGrowth(float cz, float mz, float g) {
    // Sizes are assigned, not multiplied, so a call after SetIsPackLeader discards the leader's
    // size factor. Create resets these sizes and clears isGrowing, so it must run first.
    currentSize = cz;
    maxSize = mz;
    growthRate = g;
    isGrowing = true;
}

void AlienData::SetHatching(int hl, float hc, float hd) {
    breedingsLeft = hl;
    breedingChance = hc;
    breedingMaxTimer = hd;
}

void AlienData::SetRage(float rc, float rMax, float rDuration) {
    rageChance = rc;
    // The second argument goes to the growth-raging timer and the third to rageMaxTimer, which are
    // easy to swap at a call.
    growthRagingMaxTimer = rMax;
    rageMaxTimer = rDuration;
}

void AlienData::SetShielding(float sc, float sMax, float ef) {
    shieldChance = sc;
    shieldMaxTimer = sMax;
    shieldEffect = ef;
}
