/*
 * Derives what the game needs to know about one weapon from a few definition fields and its level:
 * damage, range, energy costs, crit chance, prices, refunds and menu texts. Create comes first,
 * since it sets the wielder that SetUlti reads and clears the special, ulti and rarity fields;
 * SetRarity follows once special and ulti hold their final values. Many getters take the level as
 * a parameter, so a level other than the stored one can be shown or priced, while damage rolls,
 * refunds and CanAffordUpgrade work from the stored level. Values that depend on the player are
 * looked up through GameManager::instance at each call and fall back when a link is absent.
 */
#include "combat/units/WeaponData.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "hud/HUDManager.h"
#include "state/CraftingData.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

// The text of a key in the current language; the key itself while no localisation manager
// exists (tests, early start-up).
std::string GetText(std::string_view key) {
    if (LocalizationManager::instance) return LocalizationManager::instance->GetText(key);
    return std::string(key);
}

// A value shown in an info text: rounded down to a whole number.
std::string Number(float v) { return HUDManager::GetNumberText(static_cast<int64_t>(std::floor(v))); }

// An info text with a value line: the effect's text, a blank line, then "label: value".
std::string WithValue(const std::string& effect, const std::string& label, float value) {
    return effect + "\n\n" + label + ": " + Number(value);
}

// The COMBAT attribute of the wielder's record; the starting value without one.
int CombatAttribute(const HeroUpgradeData* hud) {
    return hud ? hud->GetAttribute(HeroUpgradeData::Attributes::COMBAT)
               : HeroUpgradeData::ATTRIBUTE_START_VALUE;
}

// The wielder's attribute in the player record, or 0 when the record or the wielder is unknown.
int WielderAttribute(HeroData::HeroID user, HeroUpgradeData::Attributes a) {
    // Without a record the leech lines in the info texts read 0. CombatAttribute falls back to the
    // starting value instead, because its result scales weapon damage.
    GameManager* gm = GameManager::instance;
    const HeroUpgradeData* hud = gm && gm->playerData ? gm->playerData->GetHeroUpgradeData(user) : nullptr;
    return hud ? hud->GetAttribute(a) : 0;
}

// Half of a cost, rounded up, computed in single precision as the refund has always been.
int64_t HalfUp(int64_t cost) { return static_cast<int64_t>(std::ceil(static_cast<float>(cost) * 0.5f)); }

}  // namespace

// --- definition ---

void WeaponData::Create(int id, HeroData::HeroID u, float bd, float br, float ac, float sac,
                        const std::string& gf, const std::string& gfLevel, const std::string& n,
                        const std::string& desc, int wt) {
    uniqueID = id;
    user = u;
    baseDamage = bd;
    baseRange = br;
    attackEnergyCost = ac;
    specialAttackEnergyCost = sac;
    gfxFileIcon = gf;
    gfxFileLevel = gfLevel;
    name = n;
    description = desc;
    weaponTier = wt;
    level = 0;
    // A tier outside the table gives a base price of 0, which also makes every upgrade below
    // GetMaxLevel free of cash, since those costs are multiples of basePrice.
    basePrice = wt >= 0 && wt < static_cast<int>(WEAPON_TIER_BASE_PRICE.size())
                    ? WEAPON_TIER_BASE_PRICE[static_cast<size_t>(wt)]
                    : 0;
    // These fields belong to the later setup steps, so a second Create discards what they held.
    rarity = Rarity::NONE;
    special = Special::NONE;
    ulti = Ulti::NONE;
    ultiDamageGain = 0;
    // SetStoreDependency replaces this with 9999. It has to run after Create, which would put the
    // larger value back while leaving hasStoreDependency set.
    storeAvailabilty = 99999;
}

void WeaponData::SetReloadData(float ba, float br, float sa, float sr) {
    baseAttackTime = ba;
    baseReloadTime = br;
    baseSpecialAttackTime = sa;
    baseSpecialReloadTime = sr;
}

void WeaponData::SetProjectiles(ProjectileType p, ProjectileType sp, float bcc) {
    projectile = p;
    specialProjectile = sp;
    baseCritChance = bcc;
}

// The gain depends on the wielder as well as the ulti, so user must be set already. With
// HeroID::NONE the gain keeps its former value, 0 after Create.
void WeaponData::SetUlti(Ulti u) {
    ulti = u;
    switch (user) {
        case HeroData::HeroID::DAUGHTER:
            ultiDamageGain = 1.4f;
            break;
        case HeroData::HeroID::MOM:
            ultiDamageGain = 2.1f;
            break;
        case HeroData::HeroID::DAD:
            // The father's gain is the only one that differs by ulti: 0.75 for SUPER_BURST, 0.9
            // for anything else.
            ultiDamageGain = u == Ulti::SUPER_BURST ? 0.75f : 0.9f;
            break;
        case HeroData::HeroID::NONE:
            break;
    }
}

void WeaponData::SetRarity() {
    // Special is tested first, so a weapon with an ulti but no special still counts as NORMAL.
    // Call this again after changing either field, because GetPurchasePrice reads the stored
    // rarity and not the fields behind it.
    if (special == Special::NONE)
        rarity = Rarity::NORMAL;
    else if (ulti == Ulti::NONE)
        rarity = Rarity::EXPERT;
    else
        rarity = Rarity::LEGENDARY;
}

// From here on the weapon has a purchase price of 0 and twice its usual sort value, since both
// getters test hasStoreDependency.
void WeaponData::SetStoreDependency(int id) {
    storeAvailabilty = 9999;
    storeDependency = id;
    hasStoreDependency = true;
    isNew = true;
    isNewSpecialAnimation = true;
}

// --- state ---

void WeaponData::SetCollected(bool c) {
    collected = c;
    // Only collecting reports to the tutorial; taking a weapon away just clears the flag. Every
    // call with true reports, even if the weapon was collected before.
    if (!c) return;
    if (const GameManager* gm = GameManager::instance; gm && gm->tutorialManager)
        gm->tutorialManager->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_NEW_WEAPON);
}

void WeaponData::SetIsNew(bool n) {
    isNew = n;
    // Passing false leaves isNewSpecialAnimation alone, so clearing the new mark does not cancel
    // an animation that is still due.
    if (n) isNewSpecialAnimation = true;
}

int WeaponData::GetSortValue() const {
    // A tenth of the base damage counts once, and once more each for a special and an ulti. With
    // basePrice 500, uniqueID 12 and baseDamage 57, q is 5: a plain weapon sorts at 517, one with
    // both at 527, and a store dependency doubles that to 1054. The level plays no part, so
    // upgrading does not reorder a list.
    const int q = static_cast<int>(std::floor(baseDamage * 0.1f));
    int value = basePrice + uniqueID + q;
    if (special != Special::NONE) value += q;
    if (ulti != Ulti::NONE) value += q;
    return hasStoreDependency ? value << 1 : value;
}

// --- levels, damage, energy ---

float WeaponData::GetDamage(int l) const {
    // Negative levels count as 0, which keeps the table index below valid.
    l = std::max(l, 0);
    // Levels past the table, which only some weapons reach, grow in a straight line: each level
    // above 19 adds 0.3 of the base damage. With baseDamage 10, level 21 gives the last table
    // value times 10, plus 6.
    if (l < GetMaxLevel() && l >= MAX_LEVEL)
        return baseDamage * (DAMAGE_LEVEL_LOOKUP[19] + 0.3f * static_cast<float>(l - 19));
    // The upper clamp holds the index at the last entry for a level that did not take the branch
    // above.
    return baseDamage * DAMAGE_LEVEL_LOOKUP[static_cast<size_t>(std::min(l, 19))];
}

// Each COMBAT point shifts the roll by 0.1 percent of the level's damage. At 100 the roll runs
// from 1.0 to 1.2 times that damage, at 150 from 1.05 to 1.25; the width stays at 0.2 whatever the
// attribute. GetMaxDamage must keep the same formula with the opposite sign on the 100.
float WeaponData::GetMinDamage(const HeroUpgradeData* hud) const {
    return GetDamage(level) * (1 + static_cast<float>(CombatAttribute(hud) - 100) * 0.001f);
}

float WeaponData::GetMaxDamage(const HeroUpgradeData* hud) const {
    return GetDamage(level) * (1 + static_cast<float>(CombatAttribute(hud) + 100) * 0.001f);
}

// Each call draws anew, so a caller that needs one hit's damage in several places has to keep the
// result.
float WeaponData::GetDamageRoll(const HeroUpgradeData* hud) const {
    return RandomRange::Real(GetMinDamage(hud), GetMaxDamage(hud));
}

float WeaponData::GetRange() const {
    // Follows the chain from the game to the wielder's entry in the current squad. If any link is
    // null, as when no playfield exists, the plain base range is the answer.
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    Squad* sq = pf ? pf->squad.Get() : nullptr;
    const HeroData* hd = sq ? sq->GetSquadDataByID(user) : nullptr;
    const CraftingData* cd = hd ? hd->weaponImprovementData : nullptr;
    // The primary value is a percentage on top: 20 turns a base range of 300 into 360.
    // Squad::MoveFollower asks for the range whenever it searches for a target, so a changed
    // improvement counts from the next search.
    if (cd && cd->craftingType == CraftingData::CraftingType::WEAPON_RANGE_EXTENDER)
        return baseRange * (cd->GetPrimaryValue() + 100) * 0.01f;
    return baseRange;
}

float WeaponData::GetAttackEnergyCost(int l) const {
    // Each level saves 2 percent of the base cost, so level 10 pays 80 percent: 4 instead of 5.
    // The clamp stops the saving at MAX_LEVEL - 1, even for weapons that can go higher, and keeps
    // a negative level from raising the cost.
    return attackEnergyCost * (1 - 0.02f * static_cast<float>(std::clamp(l, 0, MAX_LEVEL - 1)));
}

float WeaponData::GetSpecialAttackEnergyCost(int l) const {
    return specialAttackEnergyCost * (1 - 0.02f * static_cast<float>(std::clamp(l, 0, MAX_LEVEL - 1)));
}

float WeaponData::GetCritChance(int l) const {
    // Each level adds 0.1, so a base of 5 becomes 6 at level 10. Tiers below 6 stop gaining at
    // level 19, higher tiers at level 20.
    return baseCritChance + 0.1f * static_cast<float>(std::clamp(l, 0, weaponTier < 6 ? 19 : 20));
}

// --- prices ---

int WeaponData::GetPurchasePrice() const {
    // This price comes from tier and rarity alone; basePrice only feeds upgrades and sorting.
    if (hasStoreDependency) return 0;
    const float t = static_cast<float>(weaponTier);
    float x = 0;
    switch (rarity) {
        case Rarity::LEGENDARY:
            x = 3.5f * t + 6;
            break;
        case Rarity::EXPERT:
            x = 3 * t + 5;
            break;
        case Rarity::NONE:
        case Rarity::NORMAL:
            x = 2.5f * t + 4;
            break;
    }
    // Flooring before the multiplication keeps prices at multiples of 50. For tier 3, legendary
    // gives 16.5, halved and floored to 8, so 400; expert gives 350 and normal 250.
    return static_cast<int>(std::floor(x * 0.5f)) * 50;
}

// The price of the single step from l - 1 to l, not a running total: CanAffordUpgrade asks for
// level + 1 and GetRefundCash adds up the steps. Level 0 is the starting state and costs nothing.
int64_t WeaponData::GetWeaponUpgradeCashCost(int l) const {
    if (l <= 0) return 0;
    // The base price is widened before multiplying, so the product is formed in 64 bits.
    if (l < MAX_LEVEL)
        return static_cast<int64_t>(basePrice) * WEAPON_UPGRADE_BASE_PRICE_MULTIPLIER[static_cast<size_t>(l)];
    if (l < GetMaxLevel()) return static_cast<int64_t>(basePrice) * WEAPON_UPGRADE_BASE_PRICE_MULTIPLIER[19];
    // There is no step to this level; MAX_PRICE acts as the barrier that CanAffordUpgrade compares
    // against.
    return MAX_PRICE;
}

int WeaponData::GetWeaponUpgradeCrystalCost(int l) const {
    if (l <= 0) return 0;
    // Crystal costs scale with the tier, so a tier 0 weapon needs none below GetMaxLevel. Past the
    // table the step is flat: 200 crystals for tier 5.
    if (l <= 19) return WEAPON_DIAMOND_UPGRADE_BASE_PRICE[static_cast<size_t>(l)] * weaponTier;
    if (l < GetMaxLevel()) return 40 * weaponTier;
    return MAX_PRICE;
}

bool WeaponData::CanAffordUpgrade() const {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    // Both currencies must cover the next step. Without a player record the answer is false.
    return pd && pd->crystals >= GetWeaponUpgradeCrystalCost(level + 1) &&
           pd->cash >= GetWeaponUpgradeCashCost(level + 1);
}

int64_t WeaponData::GetRefundCash() const {
    if (level <= 0) return 0;
    int64_t s = 0;
    // Each step is halved and rounded up by itself before summing: steps of 75 and 150 give 38 +
    // 75 = 113. The purchase price is not part of the refund.
    for (int k = 1; k <= level; ++k) s += HalfUp(GetWeaponUpgradeCashCost(k));
    // The total is then rounded down, more coarsely the larger it is: 5,250,000 becomes 5,200,000,
    // 67,890 becomes 67,000 and 1,234 becomes 1,230. Totals up to 500 stay exact. The largest
    // threshold must be tested first, or the finer rounding would catch the big sums.
    if (s > 5'000'000) return s / 100'000 * 100'000;
    if (s > 50'000) return s / 1'000 * 1'000;
    if (s > 500) return s / 10 * 10;
    return s;
}

int WeaponData::GetRefundCrystals() const {
    int64_t s = 0;
    // Rounding up per step favours the player: steps of 5 and 7 return 3 + 4 = 7, not 6. Unlike
    // cash, the total is not rounded afterwards.
    for (int k = 1; k <= level; ++k) s += HalfUp(GetWeaponUpgradeCrystalCost(k));
    return static_cast<int>(s);
}

// --- texts and icons ---

std::string WeaponData::GetEnergyAsString(int l) const {
    return HUDManager::GetNumberText2Digits(GetAttackEnergyCost(l));
}

std::string WeaponData::GetSpecialEnergyAsString(int l) const {
    return HUDManager::GetNumberText2Digits(GetSpecialAttackEnergyCost(l));
}

std::string WeaponData::GetInfoIconSpecial() const {
    switch (user) {
        case HeroData::HeroID::DAUGHTER:
            return "GFX/Menu/icon_weapon_axe_80x64";
        case HeroData::HeroID::DAD:
            return "GFX/Menu/icon_weapon_gun_80x64";
        case HeroData::HeroID::MOM:
            return "GFX/Menu/icon_weapon_pin_80x64";
        case HeroData::HeroID::NONE:
            break;
    }
    return "";
}

std::string WeaponData::GetInfoIconEffect() const {
    // By Special, from NONE; the impact selectors from WOOD_HIT on have none.
    static constexpr std::array<const char*, 9> icons{"",
                                                      "GFX/Menu/icon_weapon_shock_80x64",
                                                      "GFX/Menu/icon_weapon_fire_80x64",
                                                      "GFX/Menu/icon_weapon_acid_80x64",
                                                      "GFX/Menu/icon_weapon_grenade_80x64",
                                                      "GFX/Menu/icon_weapon_explosion_80x64",
                                                      "GFX/Menu/icon_weapon_shrink_80x64",
                                                      "GFX/Menu/icon_weapon_pin_double_80x64",
                                                      "GFX/Menu/icon_weapon_vampire_80x64"};
    // The enum value is the index, so the table must keep the order of Special; values beyond its
    // end yield an empty path.
    const auto i = static_cast<size_t>(special);
    return i < icons.size() ? icons[i] : "";
}

std::string WeaponData::GetInfoIconUlti() const {
    // By Ulti, from NONE.
    static constexpr std::array<const char*, 8> icons{"",
                                                      "GFX/Menu/icon_weapon_energy_80x64",
                                                      "GFX/Menu/icon_weapon_time_lapse_80x64",
                                                      "GFX/Menu/icon_weapon_shock_nuke_80x64",
                                                      "GFX/Menu/icon_weapon_superburst_80x64",
                                                      "GFX/Menu/icon_weapon_panic_80x64",
                                                      "GFX/Menu/icon_weapon_heal_80x64",
                                                      "GFX/Menu/icon_weapon_fire_nuke_80x64"};
    // The same indexing as for the effect icons: a new Ulti needs its icon at the matching
    // position.
    const auto i = static_cast<size_t>(ulti);
    return i < icons.size() ? icons[i] : "";
}

std::string WeaponData::GetInfoDescSpecial(int l) const {
    std::string text;
    // Stays 1 for the father, whose line shows the damage of one bullet, hence the separate label
    // below.
    float m = 1;
    switch (user) {
        case HeroData::HeroID::DAUGHTER:
            text = GetText("SPECIAL_ATTACK_DESC_AXE");
            m = POWER_AXE_MULTIPLIER;
            break;
        case HeroData::HeroID::MOM:
            text = GetText("SPECIAL_ATTACK_DESC_ROLLING_PIN");
            m = POWER_ROLLING_PIN_MULTIPLIER;
            break;
        case HeroData::HeroID::DAD:
            text = GetText("SPECIAL_ATTACK_DESC_GUN");
            break;
        case HeroData::HeroID::NONE:
            break;
    }
    const std::string label =
        user == HeroData::HeroID::DAD ? GetText("DAMAGE_PER_BULLET") : GetText("DAMAGE");
    // The figure is the level's damage without the COMBAT attribute, so actual rolls can differ
    // from it.
    return WithValue(text, label, m * GetDamage(l)) + "\n" + GetText("ENERGY_COST") + ": " +
           GetSpecialEnergyAsString(l);
}

std::string WeaponData::GetInfoDescEffect(int l) const {
    const float d = GetDamage(l);
    // Applies only to the lightning, fire and acid figures below; the explosive ones use the
    // weapon's damage directly.
    const float e = user == HeroData::HeroID::DAUGHTER ? AXE_ELEMENTAL_MULTIPLIER : 1;
    switch (special) {
        case Special::NONE:
            return GetText("SPECIAL_EFFECT_NONE");
        case Special::LIGHTNING:
            return WithValue(GetText("SPECIAL_EFFECT_LIGHTNING"), GetText("DAMAGE_PER_SECOND"),
                             e * d * LIGHTNING_DAMAGE_MULTIPLIER);
        case Special::FIRE:
            // The projectile changes only the wording; both fire texts show the same damage
            // figure.
            return WithValue(specialProjectile == ProjectileType::BULLET_PANIC
                                 ? GetText("SPECIAL_EFFECT_FIRE_PANIC")
                                 : GetText("SPECIAL_EFFECT_FIRE"),
                             GetText("DAMAGE_PER_SECOND"), e * d * FIRE_DAMAGE_MULTIPLIER);
        case Special::ACID:
            return WithValue(GetText("SPECIAL_EFFECT_ACID"), GetText("DAMAGE_PER_SECOND"),
                             e * d * ACID_DAMAGE_MULTIPLIER);
        case Special::AXE_GRENADE:
            return WithValue(GetText("SPECIAL_EFFECT_GRANADE"), GetText("DAMAGE_EXPLOSIVE"),
                             d * POWER_GRANADE_MULTIPLIER);
        case Special::BULLET_EXPLOSIVE:
            return WithValue(GetText("SPECIAL_EFFECT_EXPLOSIVE"), GetText("DAMAGE_EXPLOSIVE"),
                             d * POWER_BULLET_EXPLOSIVE_MULTIPLIER);
        case Special::SHRINK:
            return GetText("SPECIAL_EFFECT_SHRINK");
        case Special::DOUBLE_HAMMER:
            return GetText("SPECIAL_EFFECT_DOUBLE_HAMMER");
        case Special::LIFE_LEECH: {
            const float p =
                user == HeroData::HeroID::MOM ? LEECH_ROLLING_PIN_PERCENTAGE : LEECH_AXE_PERCENTAGE;
            // The heal follows the wielder's LIFE attribute and not the weapon's level: at 150 the
            // text shows 1.5 times the percentage constant, rounded down.
            const auto a = static_cast<float>(WielderAttribute(user, HeroUpgradeData::Attributes::LIFE));
            return WithValue(GetText("SPECIAL_EFFECT_LIFE_LEECH"), GetText("HEAL_PER_ENEMY"), a * 0.01f * p);
        }
        case Special::WOOD_HIT:
        case Special::METAL_HIT:
        case Special::FLESH_HIT:
        case Special::FLESH_HIT_SPECIAL:
            break;
    }
    return "";
}

std::string WeaponData::GetInfoDescUlti(int l) const {
    const float d = GetDamage(l);
    switch (ulti) {
        case Ulti::NONE:
            return GetText("ULTI_NONE");
        case Ulti::ENERGY_LEECH: {
            // As with life leech, an attribute sets the figure, here ENDURANCE, so the level
            // passed in changes nothing in this text.
            const auto a = static_cast<float>(WielderAttribute(user, HeroUpgradeData::Attributes::ENDURANCE));
            return WithValue(GetText("ULTI_VAMPIRE"), GetText("ENERGY_PER_ENEMY"),
                             LEECH_ENERGY_PERCENTAGE * a * 0.01f);
        }
        case Ulti::TIME_FREEZE:
            return GetText("ULTI_TIME_FREEZE");
        case Ulti::NUKE:
            return WithValue(GetText("ULTI_NUKE"), GetText("DAMAGE"), d * POWER_NUKE_MULTIPLIER);
        case Ulti::SUPER_BURST:
            return WithValue(GetText("ULTI_SUPER_BURST"), GetText("DAMAGE_EXPLOSIVE"),
                             d * POWER_BULLET_SMALL_EXPLOSIVE_MULTIPLIER);
        case Ulti::MASS_PANIC:
            // Uses the fire multiplier, as RING_OF_FIRE does, so both ultis show the same figure
            // for equal weapon damage. Neither includes ultiDamageGain.
            return WithValue(GetText("ULTI_MASS_PANIC"), GetText("DAMAGE_PER_SECOND"),
                             d * FIRE_DAMAGE_MULTIPLIER);
        case Ulti::HEAL:
            return GetText("ULTI_HEAL");
        case Ulti::RING_OF_FIRE:
            return WithValue(GetText("ULTI_RING_OF_FIRE"), GetText("DAMAGE_PER_SECOND"),
                             d * FIRE_DAMAGE_MULTIPLIER);
    }
    return "";
}
