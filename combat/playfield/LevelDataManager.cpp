/*
 * Holds the stage table and turns it into the values a mission runs with. Init fills levelDataList
 * in two passes: FillLevelData joins each area's common row, its patches and the commander rows
 * into one record per stage, then ModifyForStyle stamps styles onto the finished records.
 * GetLevelData hands out pointers into those lists, mapping the arena onto an ordinary stage.
 * SetupLevel then has to run on the chosen record, because scales, enemy pool and star scores keep
 * placeholder defaults until it derives them. Overloads without mission arguments read them from
 * the running player record and forward to the explicit ones.
 */
#include "combat/playfield/LevelDataManager.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "combat/units/AlienManager.h"
#include "core/GameManager.h"
#include "state/PlayerData.h"

namespace {

using StyleMod = LevelDataManager::StyleMod;
using LevelData = LevelDataManager::LevelData;
using Mission = LevelData::CommanderMissionType;
using Reward = LevelData::CommanderLootType;
using Kind = AlienData::AlienKind;

// Arena numbers beyond this lie outside the table (their alien level would not fit an int).
constexpr int kMaxArena = 1'000'000;

// Null when there is no game manager or it has no player record. Callers then fall back to stage
// 0, arena 0 and an unshortened mission, so lookups also work before a game runs. The pointer is
// borrowed from the manager and must not be deleted.
const PlayerData* RunningMission() {
    const GameManager* gm = GameManager::instance;
    return gm ? gm->playerData.get() : nullptr;
}

// --- the stage table ---

// One row: population cap, scale code, hatch rate, pool code, commander code.
struct Row {
    int ma = 18;
    int sm = 555;
    float hr = 0;
    int pf = 95400;
    int cm = 0;
};

// A stage (1-based) whose row differs from its area's common row in the given values.
struct Patch {
    int stage = 0;
    // An empty optional keeps the area's common value, while an explicit 0 replaces it. That is
    // why the early stages of area 1 spell out .hr = 0.f: leaving it out would give them the
    // common 0.4.
    std::optional<int> ma{}, sm{};
    std::optional<float> hr{};
    std::optional<int> pf{}, cm{};
};

struct AreaRows {
    Row common;
    std::vector<Patch> patches;
};

// Needs one entry per area, in area order, since FillLevelData indexes it up to AREA_COUNT without
// a size check. The static is built on the first call and lives until the program ends, so the
// returned reference stays valid.
const std::vector<AreaRows>& StageRows() {
    static const std::vector<AreaRows> rows = {
        {{18, 555, 0.4f, 95400, 2},
         {{.stage = 1, .ma = 17, .sm = 450, .hr = 0.f, .pf = 90000, .cm = 1},
          {.stage = 2, .ma = 16, .sm = 450, .hr = 0.f, .pf = 94000, .cm = 2},
          {.stage = 3, .ma = 16, .sm = 451, .hr = 0.f, .pf = 83600, .cm = 0},
          {.stage = 4, .ma = 17, .sm = 451, .hr = 0.f, .pf = 95400, .cm = 2},
          {.stage = 5, .ma = 14, .sm = 452, .hr = 0.f, .pf = 95400, .cm = 1},
          {.stage = 6, .ma = 17, .sm = 442, .hr = 0.7f, .pf = 57100, .cm = 1},
          {.stage = 7, .ma = 18, .sm = 553, .hr = 0.33f, .pf = 95400, .cm = 2},
          {.stage = 8, .ma = 18, .sm = 553, .hr = 0.33f, .pf = 95400, .cm = 2},
          {.stage = 9, .ma = 18, .sm = 554, .hr = 0.33f, .pf = 95900, .cm = 1},
          {.stage = 10, .ma = 18, .sm = 554, .hr = 0.4f, .pf = 95400, .cm = 2},
          {.stage = 11, .ma = 16, .sm = 555, .hr = 0.4f, .pf = 95400, .cm = 1},
          {.stage = 12, .ma = 18, .sm = 555, .hr = 0.4f, .pf = 95400, .cm = 1},
          {.stage = 14, .ma = 16, .sm = 554, .hr = 0.4f, .pf = 95400, .cm = 1},
          {.stage = 15, .ma = 18, .sm = 554, .hr = 0.4f, .pf = 95400, .cm = 2},
          {.stage = 17, .ma = 17, .sm = 555, .hr = 0.4f, .pf = 95400, .cm = 2}}},
        {{18, 555, 0.5f, 95400, 30},
         {{.stage = 1, .ma = 18, .sm = 553, .hr = 0.4f, .pf = 95400, .cm = 20},
          {.stage = 2, .ma = 17, .sm = 443, .hr = 0.4f, .pf = 93200, .cm = 30},
          {.stage = 3, .ma = 18, .sm = 554, .hr = 0.4f, .pf = 95400, .cm = 20},
          {.stage = 4, .ma = 17, .sm = 554, .hr = 0.4f, .pf = 95400, .cm = 20},
          {.stage = 8, .ma = 18, .sm = 555, .hr = 0.4f, .pf = 75700, .cm = 30},
          {.stage = 20, .ma = 18, .sm = 554, .hr = 0.4f, .pf = 95400, .cm = 40}}},
        {{18, 555, 0.5f, 95400, 3},
         {{.stage = 6, .cm = 4}, {.stage = 17, .cm = 4}, {.stage = 20, .sm = 554}}},
        {{18, 655, 0.5f, 95406, 21}, {{.stage = 3, .pf = 84407}, {.stage = 20, .cm = 31}}},
        {{18, 655, 0.5f, 95463, 12},
         {{.stage = 5, .ma = 19}, {.stage = 9, .pf = 85473}, {.stage = 20, .cm = 30}}},
        {{18, 755, 0.5f, 95633, 21},
         {{.stage = 3, .ma = 18, .sm = 755, .hr = 0.4f, .pf = 73932, .cm = 11},
          {.stage = 8, .pf = 95650, .cm = 11},
          {.stage = 16, .sm = 655, .cm = 40}}},
        {{18, 755, 0.4f, 95433, 21}, {{.stage = 7, .sm = 655, .cm = 40}, {.stage = 20, .cm = 30}}},
        {{18, 855, 0.4f, 95436, 12},
         {{.stage = 8, .pf = 63932, .cm = 11},
          {.stage = 11, .pf = 53329},
          {.stage = 16, .sm = 854},
          {.stage = 20, .cm = 13}}},
        {{18, 865, 0.4f, 93433, 3}, {{.stage = 8, .pf = 94450}, {.stage = 17, .cm = 5}}},
        {{18, 865, 0.4f, 93433, 4},
         {{.stage = 8, .ma = 20},
          {.stage = 16, .ma = 20},
          {.stage = 12, .ma = 20, .sm = 865, .hr = 0.4f, .pf = 94122, .cm = 3}}},
    };
    return rows;
}

// Copies the common row and overwrites only the values that a matching patch carries. Stage 9 of
// area 5 therefore becomes 18, 555 + 100 = 655, 0.5, 85473, 12: only the pool code differs. The
// order of patches for different stages is irrelevant; with two patches for one stage, the later
// value would win.
Row RowOf(const AreaRows& area, int stage) {
    Row r = area.common;
    for (const Patch& p : area.patches) {
        if (p.stage != stage) continue;
        r.ma = p.ma.value_or(r.ma);
        r.sm = p.sm.value_or(r.sm);
        r.hr = p.hr.value_or(r.hr);
        r.pf = p.pf.value_or(r.pf);
        r.cm = p.cm.value_or(r.cm);
    }
    return r;
}

// A commander mission: area and stage 1-based.
struct CommanderRow {
    int area, stage;
    Mission mission;
    // Meaning depends on the mission: 8000 is a score for GET_SCORE, 3 a number of kills for
    // KILL_UFO_SUB_COMMANDERS.
    int target;
    Reward reward;
    // Read according to reward; with DIAMONDS it is a multiplier, so 5 grants 250 crystals.
    int id;
};

// At most one row per stage is expected; a second one would overwrite the first in FillLevelData.
// Stages without a row keep hasCommanderLoot false, which also raises their star scores in
// SetupLevel.
constexpr CommanderRow kCommanderRows[] = {
    {1, 3, Mission::KILL_VEGGYS, 20, Reward::WEAPON, 5},
    {1, 6, Mission::KILL_EGGS, 10, Reward::RECIPE, 8},
    {1, 9, Mission::COLLECT_LOOT, 200, Reward::WEAPON, 6},
    {1, 12, Mission::KILL_WITH_ROLLING_PIN, 50, Reward::WEAPON, 4},
    {1, 15, Mission::FILL_SCORE_BAR, 100, Reward::RECIPE, 2},
    {1, 20, Mission::KILL_ENEMYS, 100, Reward::WEAPON, 11},
    {2, 2, Mission::KILL_UFOS, 2, Reward::RECIPE, 5},
    {2, 5, Mission::DESTROY_RADIO_STATION, 4, Reward::WEAPON, 8},
    {2, 8, Mission::KILL_GROWING_VEGGYS, 20, Reward::RECIPE, 7},
    {2, 11, Mission::KILL_0_UFOS, 60, Reward::WEAPON, 12},
    {2, 14, Mission::KILL_WITH_AXE, 70, Reward::RECIPE, 16},
    {2, 17, Mission::GET_SCORE, 8000, Reward::RECIPE, 18},
    {2, 20, Mission::KILL_UFO_SUB_COMMANDERS, 3, Reward::DIAMONDS, 1},
    {3, 4, Mission::GUARD_RADIO_STATION, 5, Reward::WEAPON, 10},
    {3, 6, Mission::KILL_SUB_COMMANDERS, 3, Reward::RECIPE, 12},
    {3, 10, Mission::KILL_WITH_GUN, 70, Reward::WEAPON, 18},
    {3, 14, Mission::DESTROY_ALIEN_MONUMENT, 3, Reward::WEAPON, 23},
    {3, 17, Mission::AVOID_PLASMA_SHOTS, 50, Reward::DIAMONDS, 1},
    {3, 20, Mission::FILL_SCORE_BAR, 100, Reward::RECIPE, 21},
    {4, 3, Mission::AVOID_TOXIC_EXPLOSIONS, 30, Reward::RECIPE, 13},
    {4, 5, Mission::ENEMY_KNOCKBACK, 500, Reward::WEAPON, 13},
    {4, 9, Mission::DESTROY_TOXIC_CONTAINERS, 10, Reward::DIAMONDS, 1},
    {4, 14, Mission::COLLECT_LOOT, 240, Reward::RECIPE, 11},
    {4, 20, Mission::KILL_UFOS, 3, Reward::RECIPE, 23},
    {5, 2, Mission::DESTROY_ENERGY_CELLS, 5, Reward::RECIPE, 17},
    {5, 5, Mission::KILL_ENEMYS, 125, Reward::RECIPE, 15},
    {5, 9, Mission::AVOID_ORGANIC_SHOTS, 150, Reward::RECIPE, 25},
    {5, 13, Mission::GUARD_ENERGY_CONVERTER, 3, Reward::WEAPON, 21},
    {5, 17, Mission::CALL_DRONY, 3, Reward::RECIPE, 22},
    {5, 20, Mission::KILL_0_UFOS, 60, Reward::DIAMONDS, 1},
    {6, 3, Mission::KILL_GROWING_VEGGYS, 25, Reward::WEAPON, 20},
    {6, 8, Mission::KILL_0_ENEMYS, 60, Reward::RECIPE, 26},
    {6, 11, Mission::KILL_ENEMYS, 100, Reward::DIAMONDS, 1},
    {6, 16, Mission::KILL_UFO_SUB_COMMANDERS, 3, Reward::DIAMONDS, 1},
    {6, 20, Mission::GUARD_SALES_BOOTH, 5, Reward::DIAMONDS, 1},
    {7, 4, Mission::COLLECT_LOOT, 260, Reward::WEAPON, 19},
    {7, 7, Mission::KILL_UFOS, 4, Reward::RECIPE, 28},
    {7, 11, Mission::DESTROY_ALIEN_MONUMENT, 6, Reward::DIAMONDS, 1},
    {7, 15, Mission::GET_SCORE, 10000, Reward::WEAPON, 27},
    {7, 20, Mission::AVOID_UFO_GRANADES, 50, Reward::RECIPE, 29},
    {8, 5, Mission::GUARD_TOXIN_CONVERTER, 4, Reward::RECIPE, 20},
    {8, 8, Mission::KILL_GROWING_VEGGYS, 30, Reward::RECIPE, 35},
    {8, 11, Mission::AVOID_TOXIC_EXPLOSIONS, 35, Reward::WEAPON, 25},
    {8, 16, Mission::FILL_SCORE_BAR, 100, Reward::RECIPE, 34},
    {8, 20, Mission::AVOID_PLASMA_SHOTS, 50, Reward::DIAMONDS, 1},
    {9, 2, Mission::DESTROY_FLIGHT_CONSOLES, 5, Reward::WEAPON, 29},
    {9, 8, Mission::KILL_0_ENEMYS, 60, Reward::SPECIAL_DUPLICATE_WEAPONS, 1},
    {9, 12, Mission::CALL_DRONY, 6, Reward::DIAMONDS, 1},
    {9, 17, Mission::KILL_SUB_COMMANDERS, 4, Reward::RECIPE, 33},
    {9, 20, Mission::GUARD_DATA_TRANSMITTER, 2, Reward::DIAMONDS, 2},
    {10, 3, Mission::GUARD_MISSION_COMPUTER, 3, Reward::DIAMONDS, 1},
    {10, 8, Mission::GET_SCORE, 12000, Reward::RECIPE, 36},
    {10, 12, Mission::ENEMY_KNOCKBACK, 600, Reward::DIAMONDS, 1},
    {10, 16, Mission::KILL_ENEMYS, 125, Reward::DIAMONDS, 1},
    {10, 20, Mission::DESTROY_HUMAN_SLAVERY_PODS, 20, Reward::DIAMONDS, 5},
};

// Index values of the stages of each style, in the order Init applies them.
struct StyleList {
    StyleMod style;
    std::vector<int> stages;
};

// Values are 100 x area + stage, both 1-based, so 1013 is stage 13 of area 10. A stage holds a
// single style: if it stood in two lists, the later list would win. Stages in no list stay NONE.
const std::vector<StyleList>& StyleLists() {
    static const std::vector<StyleList> lists = {
        {StyleMod::EASY, {210, 218, 307, 316, 416, 503, 706, 810, 903, 1013}},
        {StyleMod::DIFFICULT, {119, 213, 508, 610, 718, 814, 918, 1015}},
        {StyleMod::FLESHY, {107, 118, 212, 219, 315, 411, 512, 605, 615, 705, 807, 906, 919, 1004, 1018}},
        {StyleMod::VEGGY, {105, 114, 204, 309, 318, 402, 410, 514, 602, 702, 804, 915, 1006, 1017}},
        {StyleMod::EGGISH, {111, 117, 207, 215, 302, 408, 417, 507, 613, 713, 719, 817, 910, 1011}},
        {StyleMod::SHOOTY, {515, 617, 710, 806, 819, 907}},
        {StyleMod::EXPLOSIVE, {415, 516, 604, 612, 712, 809, 815, 913}},
        {StyleMod::MELEE, {511, 519, 609, 614, 703, 803, 818, 909, 1002, 1010}},
        {StyleMod::LESS_EXPLOSIVE, {407, 418}},
        {StyleMod::ALERT, {312, 413, 510, 607, 618, 709, 717, 802, 813, 904, 914, 1009, 1014, 1019}},
    };
    return lists;
}

// --- the per-mission derivation ---

// The five base kinds of the pool, in the order of the pool code's digits (least significant
// first), with the score weight each gives the score target.
struct PoolKind {
    Kind kind;
    float scoreWeight;
};
// The position is the link between three things: entry i takes the i-th digit of the pool code and
// the i-th factor from PoolFactors. Reordering the entries means reordering the factors and the
// digits of every pool code too.
constexpr PoolKind kPoolKinds[5] = {
    {Kind::FISHY_EXPLODE_1, 175}, {Kind::FLESHY_RANGED_1, 150}, {Kind::VEGGY_1, 225},
    {Kind::FISHY_1, 215},         {Kind::FLESHY_1, 175},
};

// Style factors on the five pool weights, in the order of kPoolKinds.
std::array<float, 5> PoolFactors(StyleMod sm) {
    // The switch has no default, so compilers can warn when a new style is not handled. The return
    // after it covers values that match no enumerator.
    switch (sm) {
        case StyleMod::NONE:
        case StyleMod::DIFFICULT:
        case StyleMod::EASY:
            return {1, 1, 1, 1, 1};
        case StyleMod::MELEE:
            return {0.25f, 0, 1, 1, 1.25f};
        case StyleMod::EGGISH:
            // Zero factors remove a kind from the weighting: with pool code 95400 only the fish
            // digit 5 survives, at weight 15. A stage with this style therefore needs a nonzero
            // fish digit, just as VEGGY needs a nonzero veggy digit, or the pool's total weight
            // would be 0.
            return {0, 0, 0, 3, 0};
        case StyleMod::VEGGY:
            return {0, 0, 3, 0, 0};
        case StyleMod::SHOOTY:
            return {1, 3, 1, 1, 1};
        case StyleMod::EXPLOSIVE:
            return {3, 1, 0.75f, 0.75f, 0.75f};
        case StyleMod::FLESHY:
            return {0, 0.5f, 0, 0, 1};
        case StyleMod::LESS_EXPLOSIVE:
            return {0, 1, 1, 1, 1.25f};
        case StyleMod::ALERT:
            return {0.5f, 0.5f, 0.5f, 1, 1};
    }
    return {1, 1, 1, 1, 1};
}

// Shares of the full target asked for the first and the second star.
std::pair<float, float> StarShares(StyleMod sm) {
    // Only the first two stars have a share; the third asks for the full target. Each pair must
    // rise and stay below 1 to keep the three scores in order.
    switch (sm) {
        case StyleMod::MELEE:
        case StyleMod::EASY:
            return {0.75f, 0.9f};
        case StyleMod::EGGISH:
        case StyleMod::VEGGY:
            return {0.65f, 0.85f};
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::DIFFICULT:
            return {0.5f, 0.75f};
        case StyleMod::FLESHY:
        case StyleMod::NONE:
        case StyleMod::LESS_EXPLOSIVE:
        case StyleMod::ALERT:
            return {0.6f, 0.8f};
    }
    return {0.6f, 0.8f};
}

// Tells GetLevelData which styles may not appear in two arenas running. For the styles answered
// with false, a repeat is accepted and the arena stays on its mapped stage.
bool IsRepeatBreakingStyle(StyleMod sm) {
    switch (sm) {
        case StyleMod::NONE:
        case StyleMod::EGGISH:
        case StyleMod::FLESHY:
        case StyleMod::ALERT:
            return true;
        case StyleMod::MELEE:
        case StyleMod::VEGGY:
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::DIFFICULT:
        case StyleMod::EASY:
        case StyleMod::LESS_EXPLOSIVE:
            return false;
    }
    return false;
}

}  // namespace

// --- LevelData ---

void LevelData::SetData(int ma, int sm, float hr, int pf, int cm) {
    // The cap is stored twice: maxBasicAmount keeps the table value, while SetupLevel changes
    // maxAmount and needs the original to start from.
    maxAmount = ma;
    maxBasicAmount = ma;
    hatchRate = hr;
    scaleFlags = sm;
    poolFlags = pf;
    // Splits the commander code by digit: 21 gives 1 sub-commander and 2 UFOs, and a plain 3 gives
    // 3 sub-commanders and no UFO.
    simpleCommanderCount = cm % 10;
    ufoCommanderCount = cm / 10;
    startAggroRate = LevelDataManager::DEFAULT_AGGRO_RATE;
}

void LevelData::SetCommanderData(CommanderMissionType cmt, int t, CommanderLootType ct, int id) {
    commanderMissionType = cmt;
    commanderTargetValue = t;
    commanderLootType = ct;
    commanderLootID = id;
    hasCommanderLoot = true;
}

// Integer division isolates the hundreds digit, each step away from 5 being worth 10 percent: 865
// gives 8 - 5 = 3, so 1.3, and 450 gives 0.9.
void LevelData::SetHPScale() { hpScale = static_cast<float>(scaleFlags / 100 - 5) * 0.1f + 1; }

// The remainder drops the hundreds before the division drops the units: 865 becomes 65, then 6, so
// the factor is 1.1.
void LevelData::SetDamageScale() { damageScale = static_cast<float>((scaleFlags % 100) / 10 - 5) * 0.1f + 1; }

// A step here is 7 percent, not 10: 553 gives 3 - 5 = -2, so 0.86.
void LevelData::SetTargetScale() { targetScale = static_cast<float>(scaleFlags % 10 - 5) * 0.07f + 1; }

void LevelData::SetupLevel() {
    const PlayerData* pd = RunningMission();
    SetupLevel(pd ? pd->currentLevelStage : 0, pd && pd->currentLevelReduced);
}

// Can be run again on the same record, because scales, maxAmount and the pool are rebuilt from
// table values that it leaves untouched. It needs SetData first, for a nonzero pool code, and the
// style already set. The order inside matters: the population must be final before the score
// target is computed from it.
void LevelData::SetupLevel(int currentLevelStage, bool currentLevelReduced) {
    SetHPScale();
    SetDamageScale();
    SetTargetScale();
    maxAmount = maxBasicAmount;

    switch (styleMod) {
        case StyleMod::EGGISH:
            hatchRate = 0.75f;
            break;
        case StyleMod::FLESHY:
            // Adds to the table's cap by area: 1 alien in areas 1 to 3, 2 in areas 4 to 6 and 3
            // from area 7 on. Stage 512, with a cap of 18, gets 20.
            maxAmount = maxBasicAmount + (index >= 701 ? 3 : index >= 401 ? 2 : 1);
            startAggroRate = 1.0f;
            break;
        case StyleMod::DIFFICULT:
            // Shifts the factor just derived from the scale code, so the scale setters have to run
            // before this switch; 655 gives HP 1.1 + 0.1 = 1.2.
            hpScale += 0.1f;
            damageScale += 0.1f;
            break;
        case StyleMod::EASY:
            hpScale -= 0.1f;
            damageScale -= 0.1f;
            targetScale -= 0.1f;
            break;
        case StyleMod::NONE:
        case StyleMod::MELEE:
        case StyleMod::VEGGY:
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::LESS_EXPLOSIVE:
        case StyleMod::ALERT:
            break;
    }
    // Placed after the switch so that the mission's low rate replaces the one FLESHY sets.
    if (commanderMissionType == CommanderMissionType::KILL_0_ENEMYS)
        startAggroRate = LevelDataManager::REDUCED_AGGRO_RATE;
    // Kept out of the switch so that ALERT has the last word on aggression, even over
    // KILL_0_ENEMYS. The fixed 26 ignores the table's cap and feeds into the score target below.
    if (styleMod == StyleMod::ALERT) {
        maxAmount = 26;
        startAggroRate = 0.9f;
    }

    // The pool: every base kind with its weighted digit, also at weight 0.
    enemyPool.clear();
    const std::array<float, 5> factors = PoolFactors(styleMod);
    float weightSum = 0;
    float scoreSum = 0;
    int digits = poolFlags;
    for (size_t i = 0; i < 5; ++i) {
        const float w = static_cast<float>(digits % 10) * factors[i];
        digits /= 10;
        // Entries with weight 0 stay in, so the pool has five entries in the order of kPoolKinds
        // whatever the style.
        enemyPool.emplace_back(kPoolKinds[i].kind, w);
        weightSum += w;
        scoreSum += w * kPoolKinds[i].scoreWeight;
    }

    // The score target grows with the pool's mean score weight and the population.
    const float m = scoreSum / weightSum;
    // Worked through for stage 113 (code 95400, cap 18, no style, no commander): weights 4, 5 and
    // 9 sum to 18, scores to 3550, so m is about 197.2. The base is m x (38 + 16.2), about 10689,
    // and the 1.1 for a stage without commander reward makes it 11758. The stars become 7000, 9500
    // and 12000.
    float base = m * 38 + m * static_cast<float>(maxAmount) * 0.9f;
    if (!hasCommanderLoot) base *= 1.1f;
    float target = targetScale * base;
    // Counts most of the bonus for solving the special mission into the target: 3200 points, or
    // 5200 with ALERT. It is added after targetScale, so the scale code does not affect it.
    if (IsSpecialMission(currentLevelStage)) {
        target += static_cast<float>(LevelDataManager::SPECIAL_MISSION_BONUS_SCORE) * 0.8f;
        if (styleMod == StyleMod::ALERT)
            target += static_cast<float>(LevelDataManager::SPECIAL_MISSION_BONUS_SCORE) * 0.5f;
    }
    // Never combines with the bonus above, since IsSpecialMission is false for the arena stage.
    if (currentLevelStage == LevelDataManager::ARENA_STAGE) {
        if (styleMod == StyleMod::FLESHY) target *= 1.05f;
        if (styleMod == StyleMod::ALERT) target *= 0.9f;
    }
    // Applied last, so a shortened mission also asks for only 60 percent of any special-mission
    // bonus.
    if (currentLevelReduced) target *= 0.6f;

    const auto [low, mid] = StarShares(styleMod);
    starCollectStoreRequirements = {
        LevelDataManager::RoundToStarStep(static_cast<int>(target * low), 250),
        LevelDataManager::RoundToStarStep(static_cast<int>(target * mid), 250),
        LevelDataManager::RoundToStarStep(static_cast<int>(target), 500),
    };

    // Completes the style: PoolFactors already gives ranged flesh weight 0, and this stops
    // ordinary fish spawns from turning into the ranged kind.
    if (styleMod == StyleMod::MELEE) spawnRateRangedFish = 0;
}

bool LevelData::IsSpecialMission() const {
    const PlayerData* pd = RunningMission();
    return IsSpecialMission(pd ? pd->currentLevelStage : 0);
}

bool LevelData::IsSpecialMission(int currentLevelStage) const {
    // The arena borrows ordinary stages together with their style, so the style alone cannot
    // decide; this check keeps a borrowed EGGISH stage from counting as a special mission.
    if (currentLevelStage >= ARENA_STAGE) return false;
    switch (styleMod) {
        case StyleMod::EGGISH:
        case StyleMod::VEGGY:
        case StyleMod::FLESHY:
        case StyleMod::ALERT:
            return true;
        case StyleMod::NONE:
        case StyleMod::MELEE:
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::DIFFICULT:
        case StyleMod::EASY:
        case StyleMod::LESS_EXPLOSIVE:
            return false;
    }
    return false;
}

// --- LevelDataManager ---

void LevelDataManager::Init() {
    // Starts from ten empty lists because FillLevelData appends; without this, a second Init would
    // leave 40 records per area. It also invalidates every pointer GetLevelData returned earlier.
    levelDataList.assign(AREA_COUNT, {});
    FillLevelData(levelDataList);
    for (const StyleList& list : StyleLists()) ModifyForStyle(list.style, list.stages);
}

void LevelDataManager::FillLevelData(std::vector<std::vector<LevelData>>& ldl) {
    const std::vector<AreaRows>& rows = StageRows();
    for (int a = 0; a < AREA_COUNT && static_cast<size_t>(a) < ldl.size(); ++a) {
        for (int s = 0; s < STAGE_COUNT; ++s) {
            LevelData ld;
            // The loops count from 0 but index is 1-based: a = 9, s = 12 gives 1013, the form used
            // by the style lists and by the area limits in SetupLevel.
            ld.Init(100 * (a + 1) + s + 1);
            ld.SetRangedFishSpawnRate(AlienManager::DEFAULT_FISH_RANGED_SPAWN_RATE);
            ld.SetVeggy2SpawnRate(AlienManager::DEFAULT_VEGGY2_SPAWN_RATE);
            ld.SetFlesh2SpawnRate(AlienManager::DEFAULT_FLESH2_SPAWN_RATE);
            const Row r = RowOf(rows[static_cast<size_t>(a)], s + 1);
            ld.SetData(r.ma, r.sm, r.hr, r.pf, r.cm);
            for (const CommanderRow& c : kCommanderRows)
                if (c.area == a + 1 && c.stage == s + 1)
                    ld.SetCommanderData(c.mission, c.target, c.reward, c.id);
            // A record's position is its stage index, which holds only if the list passed in was
            // empty.
            ldl[static_cast<size_t>(a)].push_back(std::move(ld));
        }
    }
}

// Undoes the index: 1013 becomes area 9, stage 12. The records must already exist, as values
// without one are skipped silently. The last two digits must lie in 1 to 20; 21 would turn into
// ARENA_STAGE and style a stage picked by the arena rule.
void LevelDataManager::ModifyForStyle(StyleMod sm, const std::vector<int>& levelArray) {
    for (int v : levelArray)
        if (LevelData* ld = GetLevelData(v / 100 - 1, v % 100 - 1, 0)) ld->styleMod = sm;
}

LevelData* LevelDataManager::GetLevelData(int area, int stage) {
    const PlayerData* pd = RunningMission();
    return GetLevelData(area, stage, pd ? pd->currentLevelArena : 0);
}

// The result points into levelDataList, so changes made through it, such as those of SetupLevel,
// persist in the table until Init runs again.
LevelData* LevelDataManager::GetLevelData(int area, int stage, int arena) {
    // Tests for negative values before the cast, which would otherwise turn them into huge
    // indices.
    auto at = [this](int a, int s) -> LevelData* {
        if (a < 0 || static_cast<size_t>(a) >= levelDataList.size()) return nullptr;
        std::vector<LevelData>& stages = levelDataList[static_cast<size_t>(a)];
        if (s < 0 || static_cast<size_t>(s) >= stages.size()) return nullptr;
        return &stages[static_cast<size_t>(s)];
    };
    if (stage < ARENA_STAGE) return at(area, stage);
    if (stage > ARENA_STAGE || arena < 0 || arena > kMaxArena) return nullptr;

    const int m = ConvertArenaStageToMapIndex(arena);
    // From the fourth arena on, an arena that would repeat the previous arena's style on the
    // neighbouring area moves one stage on, so that consecutive arenas differ.
    if (arena >= 3) {
        const LevelData* cur = at(area, m);
        // Adding 9 modulo 10 steps one area back and wraps area 0 to area 9. Example: arena 17 in
        // area 7 maps to stage 11 (index 812), arena 16 in area 6 to stage 14 (index 715). Both
        // have style NONE, so arena 17 is played on stage 12 (index 813, ALERT) instead.
        const LevelData* prev = at((area + 9) % AREA_COUNT, ConvertArenaStageToMapIndex(arena - 1));
        if (cur && prev && IsRepeatBreakingStyle(cur->styleMod) && cur->styleMod == prev->styleMod)
            return at(area, (m + 1) % STAGE_COUNT);
    }
    return at(area, m);
}

int LevelDataManager::GetBaseDifficulty(int area, int stage) const {
    const PlayerData* pd = RunningMission();
    return GetBaseDifficulty(area, stage, pd ? pd->currentLevelArena : 0);
}

int LevelDataManager::GetBaseDifficulty(int area, int stage, int arena) const {
    if (area < 0 || area >= AREA_COUNT || stage < 0 || stage > ARENA_STAGE) return 0;
    if (stage == ARENA_STAGE) {
        if (arena < 0 || arena > kMaxArena) return 0;
        // At the highest accepted arena the product is 5,000,000, which a float still holds
        // exactly, so the level is exact over the whole range; arena 17 gives 140 + 85 = 225.
        return ARENA_BASE_DIFFICULTY +
               static_cast<int>(std::nearbyint(ARENA_INCREASE_DIFFICULTY * static_cast<float>(arena)));
    }
    // In single precision, as the table's borders (19 for stage 5 of area 3) depend on it.
    const float increase = stageBaseLevelIncrease[static_cast<size_t>(area)] * static_cast<float>(stage + 1);
    // Rounds down, so fractions build up over the stages: area 5, stage 2 gives 44 + floor(2.05 x
    // 3) = 50.
    return stageBaseLevel[static_cast<size_t>(area)] + static_cast<int>(std::floor(increase));
}

int LevelDataManager::RoundToStarStep(int score, int step) {
    // The division is done in float so that nearbyint sees the fraction: 7055 / 250 = 28.22 gives
    // 7000. Under the default rounding mode 1125 / 250 = 4.5 gives 1000, where std::round would
    // give 1250. The step must not be 0.
    return static_cast<int>(std::nearbyint(static_cast<float>(score) / static_cast<float>(step))) * step;
}

int LevelDataManager::ConvertArenaStageToMapIndex(int arena) {
    // Widened to 64 bits because 3 * n would overflow an int for large arena numbers.
    const int64_t n = arena < 0 ? 0 : arena;
    const bool early = n % 10 < 2;
    const int64_t q = early ? 7 : 17;
    const int64_t o = early ? 12 : 2;
    // Yields 12 to 18 for the first two arenas of each ten and 2 to 18 for the others, so the
    // stage after it, which GetLevelData may use, still exists. Arena 0 gives 0 + 12 = 12; arena 3
    // gives (9 + 33) mod 17 + 2 = 10.
    return static_cast<int>((3 * n + 11 * (n % 10)) % q + o);
}
