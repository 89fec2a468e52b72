/*
 * Turns a compile-time table of weapon slots into WeaponData records and reconciles them with a
 * loaded save. A table row carries a slot's own numbers and its deviations; Build takes the rest
 * from the wielder's defaults, and FillWeaponList derives the rarity and appends the record. Init
 * starts from these definitions alone, while PostLoadGame lays them over the records already in
 * weaponList, so a changed table value reaches existing saves and the player's progress stays. The
 * lookups scan that same vector, so refilling or growing it can invalidate the pointers they
 * handed out.
 */
#include "combat/units/WeaponManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "state/SaveDataCheck.h"

namespace {

using HeroID = HeroData::HeroID;
using PT = ProjectileTypes::ProjectileType;
using Special = WeaponData::Special;
using Ulti = WeaponData::Ulti;

// Seconds of attack, special attack, reload and special reload.
struct Times {
    // Both attack times come before both reload times here, while SetReloadData takes attack,
    // reload, special, special reload; Build does the reordering.
    float attack, special, reload, specialReload;
};
constexpr Times AXE_TIMES{0.3f, 0.4f, 0.3f, 0.5f};
constexpr Times PIN_TIMES{0.3f, 0.4f, 0.3f, 0.4f};
constexpr Times GUN_TIMES{0.3f, 0.7f, 0.3f, 0.8f};

// Stands for "owned from the start": weapons 1 to 3.
constexpr int OWNED = -1;

// One slot of the table: id, wielder, tier, damage, range, energy costs and crit, then what
// differs from the wielder's usual timings and projectiles, no effect and never sold.
struct Row {
    int id;
    HeroID user;
    int tier;
    float damage, range, energy, specialEnergy, crit;
    Special special = Special::NONE;
    Ulti ulti = Ulti::NONE;
    // Shop availability, OWNED, or for a tier-6 edition the id of its base weapon.
    int store = 99999;
    // 0 for an ordinary weapon. Build tests this before store, so an edition's store value is
    // never passed on as its availability.
    int dependency = 0;
    PT projectile = PT::NONE;
    PT specialProjectile = PT::NONE;
    // Null means the wielder's usual timings. The table is constexpr, so this can only point at
    // objects with static storage, such as the namespace-level Times constants.
    const Times* times = nullptr;

    // Like the other modifiers below, returns a changed copy, so calls can be chained on a Row at
    // compile time and their order does not matter, as each sets different fields.
    constexpr Row Fx(Special s, Ulti u = Ulti::NONE) const {
        Row r = *this;
        r.special = s;
        r.ulti = u;
        return r;
    }
    constexpr Row Store(int s) const {
        Row r = *this;
        r.store = s;
        return r;
    }
    constexpr Row Edition(int baseID) const {
        Row r = *this;
        r.dependency = baseID;
        return r;
    }
    // PT::NONE keeps the usual projectile.
    constexpr Row Shots(PT p, PT sp) const {
        Row r = *this;
        r.projectile = p;
        r.specialProjectile = sp;
        return r;
    }
    constexpr Row Timed(const Times* t) const {
        Row r = *this;
        r.times = t;
        return r;
    }
};

constexpr HeroID D = HeroID::DAUGHTER, F = HeroID::DAD, M = HeroID::MOM;
// Faster than AXE_TIMES by 0.05 s in attack, special attack and reload, and by 0.1 s in the
// special reload.
constexpr Times FAST_AXE_TIMES{0.25f, 0.35f, 0.25f, 0.4f};
constexpr Times FAST_PIN_TIMES{0.25f, 0.35f, 0.25f, 0.35f};
constexpr Special FIRE = Special::FIRE, ACID = Special::ACID, LIGHTNING = Special::LIGHTNING,
                  LEECH = Special::LIFE_LEECH, GRENADE = Special::AXE_GRENADE,
                  EXPLOSIVE = Special::BULLET_EXPLOSIVE;

// The 45 slots in list order. Irregular on purpose: weapon 5 is tier 1 with fire and the ring
// of fire, weapon 14 is tier 3, slot 19 holds weapon 23 and slot 22 weapon 20.
constexpr std::array<Row, 45> TABLE{{
    Row{1, D, 1, 100, 85, 2, 6, 10}.Store(OWNED),
    Row{2, F, 1, 150, 600, 2, 8, 10}.Store(OWNED),
    Row{3, M, 1, 200, 85, 1.5f, 4.5f, 10}.Store(OWNED),
    Row{4, D, 2, 175, 85, 2.5f, 7.5f, 11}.Timed(&FAST_AXE_TIMES),
    Row{5, F, 1, 150, 600, 2, 8, 10}.Fx(FIRE, Ulti::RING_OF_FIRE),
    Row{6, M, 2, 350, 105, 2, 6, 11},
    Row{7, D, 2, 175, 85, 2.5f, 7.5f, 11}.Fx(GRENADE).Store(WeaponManager::FIRST_LEVEL_SHOP_WEAPON),
    Row{8, F, 2, 275, 660, 2.5f, 10, 11},
    Row{9, M, 2, 350, 85, 2, 6, 11}.Fx(FIRE, Ulti::MASS_PANIC).Store(8),
    Row{10, D, 3, 300, 85, 3, 9, 12}.Fx(LIGHTNING),
    Row{11, F, 3, 450, 600, 3, 12, 12}.Fx(ACID),
    Row{12, M, 3, 600, 85, 2.5f, 7.5f, 12}.Timed(&FAST_PIN_TIMES),
    Row{13, D, 4, 525, 85, 3.5f, 10.5f, 13}
        .Fx(LEECH, Ulti::ENERGY_LEECH)
        .Shots(PT::NONE, PT::AXE_LEECH_POWER),
    Row{14, F, 3, 450, 600, 3, 12, 12}.Fx(EXPLOSIVE, Ulti::SUPER_BURST).Store(15),
    Row{15, M, 3, 550, 85, 3, 9, 12}
        .Fx(Special::DOUBLE_HAMMER)
        .Store(20)
        .Shots(PT::ROLLING_PIN_DOUBLE, PT::ROLLING_PIN_DOUBLE_POWER),
    Row{16, D, 4, 550, 95, 3.5f, 10.5f, 13}.Fx(ACID).Store(35).Shots(PT::AXE_BIG, PT::AXE_BIG_POWER),
    Row{17, F, 4, 800, 600, 3.5f, 14, 13}
        .Fx(Special::SHRINK)
        .Store(33)
        .Shots(PT::BULLET_SHRINK, PT::BULLET_SHRINK),
    Row{18, M, 4, 1000, 85, 3, 9, 13}.Fx(ACID),
    Row{19, D, 5, 900, 85, 4, 12, 17},
    Row{23, F, 4, 800, 600, 3.5f, 14, 16},
    Row{21, M, 5, 1750, 85, 3, 9, 17},
    Row{22, D, 5, 850, 85, 4, 12, 14}.Fx(FIRE, Ulti::TIME_FREEZE).Store(50),
    Row{20, F, 5, 1150, 600, 4, 16, 14}.Fx(LIGHTNING, Ulti::NUKE),
    Row{24, M, 5, 1650, 85, 3.5f, 10.5f, 14}
        .Fx(LEECH, Ulti::HEAL)
        .Store(55)
        .Shots(PT::NONE, PT::ROLLING_PIN_LEECH_POWER),
    Row{25, D, 6, 1250, 85, 4.5f, 13.5f, 15}.Fx(GRENADE),
    Row{26, F, 6, 1950, 600, 4.5f, 18, 15}.Fx(EXPLOSIVE).Store(80),
    Row{27, M, 6, 2600, 85, 4, 12, 15}.Fx(LIGHTNING),
    Row{28, D, 6, 1500, 85, 4.5f, 13.5f, 18}.Store(75),
    Row{29, F, 6, 1950, 600, 4.5f, 18, 15}.Fx(FIRE).Shots(PT::NONE, PT::BULLET_PANIC),
    Row{30, M, 6, 2300, 85, 4, 12, 15}
        .Fx(Special::DOUBLE_HAMMER)
        .Store(85)
        .Shots(PT::ROLLING_PIN_DOUBLE, PT::ROLLING_PIN_DOUBLE_POWER),
    Row{105, F, 6, 1950, 600, 4.5f, 18, 15}.Fx(FIRE, Ulti::RING_OF_FIRE).Edition(5),
    Row{109, M, 6, 2600, 85, 4, 12, 15}.Fx(FIRE, Ulti::MASS_PANIC).Edition(9),
    Row{110, D, 6, 1250, 85, 4.5f, 13.5f, 15}.Fx(LIGHTNING).Edition(10),
    Row{111, F, 6, 1950, 600, 4.5f, 18, 15}.Fx(ACID).Edition(11),
    Row{113, D, 6, 1300, 85, 4.5f, 13.5f, 15}
        .Fx(LEECH, Ulti::ENERGY_LEECH)
        .Edition(13)
        .Shots(PT::NONE, PT::AXE_LEECH_POWER),
    Row{114, F, 6, 1950, 600, 4.5f, 18, 15}.Fx(EXPLOSIVE, Ulti::SUPER_BURST).Edition(14),
    Row{116, D, 6, 1350, 85, 4.5f, 13.5f, 15}.Fx(ACID).Edition(16).Shots(PT::AXE_BIG, PT::AXE_BIG_POWER),
    Row{117, F, 6, 2050, 600, 4.5f, 18, 15}
        .Fx(Special::SHRINK)
        .Edition(17)
        .Shots(PT::BULLET_SHRINK, PT::BULLET_SHRINK),
    Row{118, M, 6, 2600, 85, 4, 12, 15}.Fx(ACID).Edition(18),
    Row{119, D, 6, 1400, 85, 4.5f, 13.5f, 18}.Edition(19),
    Row{120, F, 6, 1950, 600, 4.5f, 18, 15}.Fx(LIGHTNING, Ulti::NUKE).Edition(20),
    Row{121, M, 6, 2850, 85, 4, 12, 18}.Edition(21),
    Row{122, D, 6, 1250, 85, 4.5f, 13.5f, 15}.Fx(FIRE, Ulti::TIME_FREEZE).Edition(22),
    Row{123, F, 6, 2100, 600, 4.5f, 18, 18}.Edition(23),
    Row{124, M, 6, 2600, 85, 4, 12, 15}
        .Fx(LEECH, Ulti::HEAL)
        .Edition(24)
        .Shots(PT::NONE, PT::ROLLING_PIN_LEECH_POWER),
}};

// The wielder's usual timings and projectiles.
const Times& UsualTimes(HeroID u) { return u == F ? GUN_TIMES : u == M ? PIN_TIMES : AXE_TIMES; }
PT UsualProjectile(HeroID u) { return u == F ? PT::BULLET : u == M ? PT::ROLLING_PIN : PT::AXE; }
// The father fires the same BULLET for both attacks; the other two wielders have a separate power
// projectile.
PT UsualSpecialProjectile(HeroID u) {
    return u == F ? PT::BULLET : u == M ? PT::ROLLING_PIN_POWER : PT::AXE_POWER;
}

// The names of a weapon's icon and sheets by the id n whose strings it uses, k = n / 3 rounded up.
std::string IconName(HeroID u, int n) {
    // Integer division gives three consecutive ids one number: 13, 14 and 15 all yield 5. Weapon
    // 14 of the father becomes "ui_weapon_gun_05", weapon 30 of the mother "ui_weapon_rollpin_10".
    const int k = (n + 2) / 3;
    return std::string("ui_weapon_") +
           (u == F   ? "gun"
            : u == M ? "rollpin"
                     : "axe") +
           "_" + (k < 10 ? "0" : "") + std::to_string(k);
}
// Unlike the icon name, the number is not padded: weapon 14 gives "unit_sprite_sheet_dad_weapon5".
std::string SheetName(HeroID u, int n) {
    return std::string("unit_sprite_sheet_") +
           (u == F   ? "dad"
            : u == M ? "mom"
                     : "kid") +
           "_weapon" + std::to_string((n + 2) / 3);
}

// Expands one row into a full record, except for the rarity, which FillWeaponList sets afterwards.
WeaponData Build(const Row& r) {
    WeaponData wd;
    // A tier-6 edition takes its strings from its base weapon.
    const int n = r.dependency > 0 ? r.dependency : r.id;
    // For edition 105, n is 5: the text key is "WEAPON_5" and the icon number 2, while the record
    // itself keeps id 105.
    const std::string name = "WEAPON_" + std::to_string(n);
    // Testing n rather than r.id gives weapon 5 and its edition 105 the same "_DESC_NEW" text.
    wd.Create(r.id, r.user, r.damage, r.range, r.energy, r.specialEnergy, IconName(r.user, n),
              SheetName(r.user, n), name, n == 5 ? name + "_DESC_NEW" : name + "_DESC", r.tier);
    const Times& t = r.times ? *r.times : UsualTimes(r.user);
    wd.SetReloadData(t.attack, t.reload, t.special, t.specialReload);
    // Each projectile falls back on its own: weapon 13 names only a special one, so it throws the
    // usual AXE and the special AXE_LEECH_POWER.
    wd.SetProjectiles(r.projectile != PT::NONE ? r.projectile : UsualProjectile(r.user),
                      r.specialProjectile != PT::NONE ? r.specialProjectile : UsualSpecialProjectile(r.user),
                      r.crit);
    if (r.special != Special::NONE) wd.SetSpecial(r.special);
    // Must follow Create, because the meter gain SetUlti chooses depends on the wielder.
    if (r.ulti != Ulti::NONE) wd.SetUlti(r.ulti);
    // Starting weapons match neither branch and keep the "never sold" availability from Create.
    if (r.dependency > 0)
        wd.SetStoreDependency(r.dependency);
    else if (r.store != OWNED)
        wd.SetStoreAvailability(r.store);
    // Writes the field directly instead of calling SetCollected, which would report a new weapon
    // to the tutorials; definitions are rebuilt on every load, not just for a new game.
    wd.collected = r.store == OWNED;
    return wd;
}

}  // namespace

void WeaponManager::Init() {
    // FillWeaponList only appends, so without this a second Init would leave two records for every
    // id.
    weaponList.clear();
    FillWeaponList(weaponList);
    weaponUnlockCount = 0;
}

void WeaponManager::FillWeaponList(std::vector<WeaponData>& wl) {
    for (const Row& r : TABLE) {
        WeaponData wd = Build(r);
        if (wd.uniqueID < 0) continue;
        // Needs the special effect and ultimate that Build has set: weapon 1 becomes NORMAL,
        // weapon 7 with its grenade EXPERT, weapon 5 with fire and an ultimate LEGENDARY.
        wd.SetRarity();
        wl.push_back(std::move(wd));
    }
}

void WeaponManager::PrepareSaveGame() {}

// Expects weaponList to hold the loaded records already. Saved records whose id is not in the
// table are kept, with only their level clamped.
void WeaponManager::PostLoadGame() {
    std::vector<WeaponData> fresh;
    FillWeaponList(fresh);
    weaponUnlockCount = 0;
    for (WeaponData& def : fresh) {
        bool matched = false;
        // The loop does not stop at a match, so saved records sharing an id are all refreshed, and
        // each owned one is counted.
        for (WeaponData& wd : weaponList) {
            if (wd.uniqueID != def.uniqueID) continue;
            matched = true;
            // From here on the definition fields are overwritten one by one. The wielder, level,
            // ownership and badge fields are left as saved. A definition field added to WeaponData
            // must be copied here too, or old saves keep its former value.
            wd.baseAttackTime = def.baseAttackTime;
            wd.baseSpecialAttackTime = def.baseSpecialAttackTime;
            wd.baseReloadTime = def.baseReloadTime;
            wd.baseSpecialReloadTime = def.baseSpecialReloadTime;
            wd.gfxFileIcon = def.gfxFileIcon;
            wd.gfxFileLevel = def.gfxFileLevel;
            wd.name = def.name;
            wd.description = def.description;
            wd.attackEnergyCost = def.attackEnergyCost;
            wd.specialAttackEnergyCost = def.specialAttackEnergyCost;
            wd.ultiDamageGain = def.ultiDamageGain;
            wd.baseDamage = def.baseDamage;
            wd.baseRange = def.baseRange;
            wd.baseCritChance = def.baseCritChance;
            wd.basePrice = def.basePrice;
            // Has to be refreshed before the clamp at the end, which takes the cap from the tier:
            // a saved level of 25 becomes 19 at tier 5 but stays 25 at tier 6, where the highest
            // is 998.
            wd.weaponTier = def.weaponTier;
            wd.storeAvailabilty = def.storeAvailabilty;
            wd.storeDependency = def.storeDependency;
            wd.hasStoreDependency = def.hasStoreDependency;
            wd.rarity = def.rarity;
            wd.special = def.special;
            wd.ulti = def.ulti;
            wd.projectile = def.projectile;
            wd.specialProjectile = def.specialProjectile;
            if (wd.collected) weaponUnlockCount += 1;
        }
        // Appended at the end, so after loading an older save the list order can differ from the
        // table's.
        if (!matched) weaponList.push_back(def);
    }
    // A hand-edited or damaged level would index the price and damage tables out of range.
    for (WeaponData& wd : weaponList) wd.level = std::clamp(wd.level, 0, wd.GetMaxLevel() - 1);
}

bool WeaponManager::CheckLoaded(SaveDataCheck& check) const {
    for (const WeaponData& wd : weaponList) {
        // PostLoadGame does not replace the wielder, so a bad saved value would remain and the
        // per-hero count and browsing would compare against it.
        check.ExpectMember(wd.user, "weaponList.user");
        // A record the table does not know keeps its saved tier, which scales its prices.
        check.ExpectRange(wd.weaponTier, 1, 6, "weaponList.weaponTier");
    }
    return check.Ok();
}

// Scans because ids do not follow positions: in a fresh list weapon 23 sits at index 19 and
// edition 105 at index 30.
WeaponData* WeaponManager::GetWeaponByID(int id) {
    for (WeaponData& wd : weaponList)
        if (wd.uniqueID == id) return &wd;
    return nullptr;
}

const WeaponData* WeaponManager::GetWeaponByID(int id) const {
    for (const WeaponData& wd : weaponList)
        if (wd.uniqueID == id) return &wd;
    return nullptr;
}

// Counts from the records on each call and does not use the weaponUnlockCount tally.
int WeaponManager::GetWeaponUnlockCount(HeroData::HeroID user) const {
    return static_cast<int>(std::count_if(weaponList.begin(), weaponList.end(), [user](const WeaponData& wd) {
        return wd.collected && wd.user == user;
    }));
}

int WeaponManager::GetWeaponUnlockCount() const {
    return static_cast<int>(std::count_if(weaponList.begin(), weaponList.end(),
                                          [](const WeaponData& wd) { return wd.collected; }));
}

// One pass finds the nearest neighbour on both sides. With weapons 1, 10 and 19 owned at level 0,
// the sort values are 211, 12080 and 200109: from 10, ascending gives 19 and descending gives 1;
// from 19, ascending gives 19 again.
int WeaponManager::GetNextWeaponIDByValue(const WeaponData& wd, bool ascending) const {
    const int v = wd.GetSortValue();
    const WeaponData* up = nullptr;
    const WeaponData* down = nullptr;
    // The starting bounds are exclusive limits: only values strictly between 0 and MAX_PRICE can
    // be chosen.
    int upValue = WeaponData::MAX_PRICE;
    int downValue = 0;
    for (const WeaponData& other : weaponList) {
        if (!other.collected || other.user != wd.user) continue;
        const int s = other.GetSortValue();
        // The strict comparison leaves out wd itself and any weapon of equal value; among equal
        // candidates the earliest in the list wins.
        if (s > v && s < upValue) {
            up = &other;
            upValue = s;
        }
        if (s < v && s > downValue) {
            down = &other;
            downValue = s;
        }
    }
    const WeaponData* next = ascending ? up : down;
    // Falling back to wd's own id means the caller gets an id to look up even at either end of the
    // order.
    return next ? next->uniqueID : wd.uniqueID;
}
