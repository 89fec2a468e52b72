/*
 * Computes mission results from plain inputs: stars, commander mission progress, the score bar,
 * experience shares and special mission targets. The functions keep no state between calls; they
 * read their arguments and the constant tables below, so the caller has to add up and store the
 * progress. Damage arrays have one slot per hero, and the same slot order is used for kill credit
 * and for experience.
 */
#include "state/MissionRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

using Type = MissionRules::CommanderMissionType;
using Kind = AlienData::AlienKind;
using DecorationType = Decoration::DecorationType;

// Special-mission targets by area 0..9 (areas 4 and 5 share a target, as do areas 7 to 9).
constexpr std::array<int, 10> EGGISH_TARGETS{20, 25, 25, 30, 30, 30, 30, 30, 30, 30};
// Each target table needs ten entries, because the area is clamped to 0..9 before indexing; a
// shorter list would compile and leave zeros at the end.
constexpr std::array<int, 10> VEGGY_TARGETS{25, 30, 35, 35, 40, 40, 40, 40, 40, 40};
constexpr std::array<int, 10> FLESHY_TARGETS{120, 120, 120, 130, 130, 130, 140, 140, 140, 140};
constexpr std::array<int, 10> ALERT_TARGETS{140, 140, 140, 140, 150, 150, 150, 160, 160, 160};

// The wreck each DESTROY_... mission leaves behind.
constexpr std::array<std::pair<Type, DecorationType>, 6> DESTROY_WRECKS{{
    {Type::DESTROY_RADIO_STATION, DecorationType::DESTRUCTED_RADIO},
    {Type::DESTROY_ALIEN_MONUMENT, DecorationType::DESTRUCTED_STATUE},
    {Type::DESTROY_FLIGHT_CONSOLES, DecorationType::DESTRUCTED_PC},
    {Type::DESTROY_ENERGY_CELLS, DecorationType::DESTRUCTED_ENERGY},
    {Type::DESTROY_TOXIC_CONTAINERS, DecorationType::DESTRUCTED_CONVERTER},
    {Type::DESTROY_HUMAN_SLAVERY_PODS, DecorationType::DESTRUCTED_SLAVERY_POD},
}};

int Count(bool counts) { return counts ? 1 : 0; }

// A KILL_WITH_... mission counts a non-prop kill whose top damage dealer is the hero.
int CountKillWith(const AlienData& ad, int hero) {
    // A tie for the highest damage yields -1, which equals no hero index, so such a kill counts
    // for none of the three weapon missions.
    return Count(!ad.IsDestructable() && MissionRules::GetTopDamageDealer(ad.damageDealer) == hero);
}

}  // namespace

// Each of the first three thresholds that is reached adds one star on its own. With thresholds
// 100, 200 and 300, a score of 250 gives 2 stars. A list shorter than three simply offers fewer
// stars.
int MissionRules::GetStarValue(int score, const std::vector<int>& starScores, bool commanderDefeated,
                               bool commanderAvailable, bool hasArenaCommander) {
    // While a commander is available or an arena commander takes part, the third star also
    // requires the defeat: a score of 300 in the example above then stays at 2 stars.
    const bool thirdCounts = commanderDefeated || (!commanderAvailable && !hasArenaCommander);
    int stars = 0;
    for (std::size_t i = 0; i < 3 && i < starScores.size(); ++i) {
        if (i == 2 && !thirdCounts) break;
        if (score >= starScores[i]) stars += 1;
    }
    return stars;
}

// Returns the step to add for this one unit, not a running total. It is 0 or 1 except for
// GET_SCORE, which adds the unit's levelScore.
int MissionRules::GetCommanderKillProgress(CommanderMissionType t, const AlienData& ad) {
    switch (t) {
        case Type::KILL_VEGGYS:
            return Count(ad.IsVeggy());
        case Type::KILL_EGGS:
            return Count(ad.IsEgg());
        case Type::KILL_UFOS:
            return Count(ad.IsUfo());
        case Type::KILL_ENEMYS:
            return Count(!ad.IsDestructable());
        case Type::KILL_GROWING_VEGGYS:
            return Count(ad.IsVeggy() && ad.isGrowing);
        case Type::KILL_UFO_SUB_COMMANDERS:
            return Count(ad.kind == Kind::SUB_COMMANDER_UFO_1);
        case Type::KILL_SUB_COMMANDERS:
            return Count(ad.kind == Kind::SUB_COMMANDER_1);
        case Type::KILL_WITH_ROLLING_PIN:
            // The number is the hero's slot in damageDealer: 2 for the rolling pin, 1 for the gun,
            // 0 for the axe.
            return CountKillWith(ad, 2);
        case Type::KILL_WITH_GUN:
            return CountKillWith(ad, 1);
        case Type::KILL_WITH_AXE:
            return CountKillWith(ad, 0);
        case Type::GET_SCORE:
            return ad.levelScore;
        case Type::DESTROY_RADIO_STATION:
            return Count(ad.kind == Kind::MISSION_RADIO_STATION);
        case Type::DESTROY_ALIEN_MONUMENT:
            return Count(ad.kind == Kind::MISSION_ALIEN_MONUMENT);
        case Type::DESTROY_FLIGHT_CONSOLES:
            return Count(ad.kind == Kind::MISSION_FLIGHT_CONSOLE);
        case Type::DESTROY_ENERGY_CELLS:
            return Count(ad.kind == Kind::MISSION_ENERGY_CELL);
        case Type::DESTROY_TOXIC_CONTAINERS:
            return Count(ad.kind == Kind::MISSION_TOXIC_CONTAINER);
        case Type::DESTROY_HUMAN_SLAVERY_PODS:
            return Count(ad.kind == Kind::MISSION_HUMAN_SLAVERY_POD);
        // Advanced per frame, by pick-ups, or by the units and mission objects.
        case Type::NONE:
        case Type::COLLECT_LOOT:
        case Type::KILL_0_ENEMYS:
        case Type::KILL_0_UFOS:
        case Type::FILL_SCORE_BAR:
        case Type::CALL_DRONY:
        case Type::ENEMY_KNOCKBACK:
        case Type::GUARD_RADIO_STATION:
        case Type::GUARD_MISSION_COMPUTER:
        case Type::GUARD_ENERGY_CONVERTER:
        case Type::GUARD_SALES_BOOTH:
        case Type::GUARD_DATA_TRANSMITTER:
        case Type::GUARD_TOXIN_CONVERTER:
        case Type::AVOID_ORGANIC_SHOTS:
        case Type::AVOID_PLASMA_SHOTS:
        case Type::AVOID_UFO_GRANADES:
        case Type::AVOID_TOXIC_EXPLOSIONS:
            return 0;
    }
    return 0;
}

int MissionRules::GetScoreBarProgress(int score, int thirdStarScore) {
    // Without a positive third threshold there is no scale, and a zero would be a division by zero
    // below.
    if (thirdStarScore <= 0) return 0;
    const float percent = static_cast<float>(score) * 100.0f / static_cast<float>(thirdStarScore);
    // Rounds to the nearest whole percent, halves to the even number in the default rounding mode:
    // 250 of 2000 is 12.5 and gives 12, while 995 of 1000 is 99.5 and already gives 100. The cap
    // holds the bar at 100 for higher scores; there is no lower limit.
    return std::min(100, static_cast<int>(std::nearbyint(percent)));
}

std::optional<Decoration::DecorationType> MissionRules::GetCommanderKillDecoration(CommanderMissionType t) {
    for (const auto& [type, wreck] : DESTROY_WRECKS)
        if (type == t) return wreck;
    // Types outside the six DESTROY_ missions have no wreck.
    return std::nullopt;
}

int MissionRules::GetTopDamageDealer(const std::array<float, 3>& damage) {
    for (int i = 0; i < 3; ++i) {
        const float d = damage[static_cast<std::size_t>(i)];
        // The modulo picks the other two slots for each i. Both comparisons are strict, so {10,
        // 40, 0} gives 1, but {5, 5, 2} and all zeros give -1.
        if (d > damage[static_cast<std::size_t>((i + 1) % 3)] &&
            d > damage[static_cast<std::size_t>((i + 2) % 3)])
            return i;
    }
    return -1;
}

std::optional<std::array<float, 3>> MissionRules::GetXpShares(const std::array<float, 3>& damage) {
    const float a = damage[0] + damage[1] + damage[2];
    // Written as a negation so that a NaN sum is refused too; it also keeps b from being zero.
    if (!(a > 0)) return std::nullopt;
    // Everyone learns from a kill: dad a tenth of it, mom and daughter three tenths each, and the
    // rest by the damage dealt.
    const float b = 1.7f * a;
    // The added parts total 0.7 of a, so dividing by 1.7 times a makes the shares sum to 1. Damage
    // {100, 0, 0} gives 130/170, 10/170 and 30/170, about 0.76, 0.06 and 0.18.
    return std::array<float, 3>{(damage[0] + 0.3f * a) / b, (damage[1] + 0.1f * a) / b,
                                (damage[2] + 0.3f * a) / b};
}

int MissionRules::GetSpecialMissionMaxProgress(StyleMod style, int area) {
    // Areas outside the tables use the nearest end: area 12 reads the entry of area 9, and -1 that
    // of area 0.
    const auto i = static_cast<std::size_t>(std::clamp(area, 0, 9));
    switch (style) {
        case StyleMod::EGGISH:
            return EGGISH_TARGETS[i];
        case StyleMod::VEGGY:
            return VEGGY_TARGETS[i];
        case StyleMod::FLESHY:
            return FLESHY_TARGETS[i];
        case StyleMod::ALERT:
            return ALERT_TARGETS[i];
        // These styles have no target table; 0 tells the caller that there is no special mission
        // goal.
        case StyleMod::NONE:
        case StyleMod::MELEE:
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::DIFFICULT:
        case StyleMod::EASY:
        case StyleMod::LESS_EXPLOSIVE:
            return 0;
    }
    return 0;
}
