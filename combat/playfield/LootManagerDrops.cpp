// What a death drops: the ingredients of the unit's food family, the commander's reward, alien
// tech, crafting material and the random crystal, each item bouncing out of the body.

#include <algorithm>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienData.h"
#include "combat/units/RandomRange.h"
#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"

namespace {

using LootType = LootData::LootType;
using Kind = AlienData::AlienKind;

// Null without a game manager or player data, so callers test the result before using it.
PlayerData* Player() {
    const GameManager* gm = GameManager::instance;
    return gm ? gm->playerData.get() : nullptr;
}

// The running stage's progress record, or null.
LevelProgressManager::LevelStage* StageRecord(const PlayerData& pd) {
    const GameManager* gm = GameManager::instance;
    LevelProgressManager* lpm = gm ? gm->levelProgressManager.get() : nullptr;
    return lpm ? lpm->GetLevelStage(pd.currentLevelArea, pd.currentLevelStage) : nullptr;
}

// Both ends of the range count as inside.
bool KindIn(const AlienData& ad, int lo, int hi) {
    const int k = static_cast<int>(ad.kind);
    return k >= lo && k <= hi;
}

// The food family a kind drops in an ingredient pass; NONE for kinds without one.
LootType FamilyOf(const AlienData& ad, int pass) {
    // pass matters only to veggies; the other kinds give the same family whichever pass asks.
    const Kind k = ad.kind;
    if (k == Kind::FLESHY_1 || k == Kind::FLESHY_2 || k == Kind::FLESHY_RANGED_1) return LootType::FLESH_1;
    if (k == Kind::FISHY_1 || k == Kind::FISHY_RANGED_1 || k == Kind::FISHY_EXPLODE_1)
        return LootType::FISH_1;
    // A growing veggy sheds spores first; its second pass is always veggies.
    if (ad.IsVeggy()) return pass == 0 && ad.isGrowing ? LootType::SPORE_1 : LootType::VEGGY_1;
    if (k == Kind::COMMANDER_1 || k == Kind::SUB_COMMANDER_1 || k == Kind::SUB_COMMANDER_UFO_1)
        return LootType::COMMANDER_1;
    if (ad.IsEgg()) return LootType::EGG_1;
    return LootType::NONE;
}

// Seconds between two items of one pass: more items come faster.
float DelayStep(int n) {
    // Five items or fewer come 0.1 s apart, then 6, 7 and 8 give 0.09, 0.08 and 0.07, and larger
    // numbers stay at 0.06. The last of 12 items thus starts after 11 * 0.06 = 0.66 s.
    if (n <= 5) return 0.1f;
    if (n <= 8) return 0.15f - 0.01f * static_cast<float>(n);
    return 0.06f;
}

}  // namespace

// The model may live on the stack here because the view makes its own copy in Loot::Create.
void LootManager::Create(LootType lt, float startx, float starty, float height, float delay) {
    LootData ld;
    ld.Create(lt, startx, starty, height, delay);
    AddLoot(ld);
}

void LootManager::AddLoot(const LootData& ld) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::LOOT);
    if (!object) return;
    Loot* loot = object->GetComponent<Loot>();
    // A prefab without the Loot component is of no use to the list, so the object is destroyed
    // again instead of being left on the field.
    if (!loot) {
        object->Destroy();
        return;
    }
    loot->Create(ld, this);
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    object->SetParent(pf ? pf->mapHolder.Get() : nullptr);
    // Written after the parenting, so that these values hold relative to the map holder whatever
    // SetParent did to the transform.
    object->transform.localPosition = {ld.x, ld.y, PlayfieldManager::GetObjectZOrder(ld.y)};
    object->transform.localScale = {1, 1, 1};
    lootList.emplace_back(loot);
}

// Each of the three steps filters the kinds it serves, so one death can pass through several of
// them. The start height grows with the body: a height factor of 1.2 and a size of 1.5 give 1.2 *
// 1.5 * 50 = 90. Without a view the factor counts as 1.
void LootManager::AddLootForAlien(const AlienData& ad) {
    if (ad.IsDummy()) return;
    const Alien* view = ad.unit.Get();
    const float height = (view ? view->heightFactor : 1) * ad.currentSize * 50;
    AddIngredients(ad, height);
    AddCommanderReward(ad, height);
    AddTechAndCrafting(ad, height);
}

// Lays out one row of items per pass. The number of items comes from a single roll plus fixed
// extras for eggs, commanders and pack leaders, while the tier is drawn anew for each item, so one
// row can mix tiers.
void LootManager::AddIngredients(const AlienData& ad, float height) {
    if (KindIn(ad, 200, 249) || ad.IsMissionObject() || ad.IsDestructable() ||
        ad.kind == Kind::SPECIAL_MISSION_CONTAINER)
        return;
    const int level = std::min(ad.level + 1, MAX_LOOT_LEVEL);
    // The floor of 30 affects only the number of items; the tier draw below uses the real level.
    const int c = std::max(level, 30);
    // About half of the veggies get a second pass. Both rows start without delay from the same
    // body, so they fall together.
    const int passes = ad.IsVeggy() && RandomRange::Below(1, 100) >= 50 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const LootType family = FamilyOf(ad, pass);
        if (family == LootType::NONE) continue;
        const int extra = family == LootType::EGG_1 ? 1 + RandomRange::Below(0, 2) : 0;
        const int r = RandomRange::Below(0, 100);
        // One roll is held against three rising limits, so passing a higher one includes the lower
        // ones. With c = 30 the limits are 20, 64 and 86, and a roll of 70 adds 2. With c = 150
        // the first two are negative and the third is 50, so at least 2 are added.
        const int t = (r > 50 - c ? 1 : 0) + (r > 85 - 7 * c / 10 ? 1 : 0) + (r > 95 - 3 * c / 10 ? 1 : 0);
        int n = 1 + extra + t;
        if (ad.kind == Kind::COMMANDER_1) n += 6;
        if (ad.kind == Kind::SUB_COMMANDER_1 || ad.kind == Kind::SUB_COMMANDER_UFO_1) n += 3;
        if (ad.isPackLeader) n += 5;
        const float v = DelayStep(n);
        for (int i = 0; i < n; ++i) {
            const LootType type = DrawLiveTier(family, level);
            // Items stand 10 apart around the body: for n = 4 the offsets in x are -20, -10, 0 and
            // 10. The random y keeps the row from looking straight.
            const float y = ad.y + static_cast<float>(RandomRange::Below(-10, 10));
            Create(type, ad.x - 5.0f * static_cast<float>(n) + 10.0f * static_cast<float>(i), y, height,
                   static_cast<float>(i) * v);
        }
    }
}

void LootManager::AddCommanderReward(const AlienData& ad, float height) {
    const PlayerData* pd = Player();
    if (ad.kind != Kind::COMMANDER_1 || !pd) return;
    const LevelDataManager::LevelData* level = pd->currentLevelData;
    // Past this line, level is not null unless the arena case applies, which is what lets the else
    // branch below use it without a test. Keep the two conditions in step.
    if (!pd->currentLevelHasArenaCommander && !(level && level->hasCommanderLoot)) return;

    LootType type = LootType::NONE;
    int m = 0;
    if (pd->currentLevelHasArenaCommander) {
        type = LootType::COMMANDER_REWARD_CRYSTALS;
        m = 5;
    } else {
        using LT = LevelDataManager::LevelData::CommanderLootType;
        switch (level->commanderLootType) {
            case LT::RECIPE:
                type = LootType::COMMANDER_REWARD_RECIPE;
                m = 1;
                break;
            case LT::WEAPON: {
                const GameManager* gm = GameManager::instance;
                WeaponManager* wm = gm ? gm->weaponManager.get() : nullptr;
                const WeaponData* weapon = wm ? wm->GetWeaponByID(level->commanderLootID) : nullptr;
                m = 1;
                // The weapon's user selects the picture type. An ID that finds no weapon counts as
                // NONE, which sets m to 0 and drops nothing.
                switch (weapon ? weapon->user : HeroData::HeroID::NONE) {
                    case HeroData::HeroID::DAUGHTER:
                        type = LootType::COMMANDER_REWARD_TECH_WEAPON_AXE;
                        break;
                    case HeroData::HeroID::DAD:
                        type = LootType::COMMANDER_REWARD_TECH_WEAPON_GUN;
                        break;
                    case HeroData::HeroID::MOM:
                        type = LootType::COMMANDER_REWARD_TECH_WEAPON_PIN;
                        break;
                    case HeroData::HeroID::NONE:
                        m = 0;
                        break;
                }
                break;
            }
            case LT::DIAMONDS:
                type = LootType::COMMANDER_REWARD_CRYSTALS;
                // Here commanderLootID is an amount and not an ID: 3 gives 15 crystals. A negative
                // value is raised to 0.
                m = std::max(level->commanderLootID * 5, 0);
                break;
            case LT::SPECIAL_DUPLICATE_WEAPONS:
                type = LootType::COMMANDER_REWARD_DUPLICATE_WEAPONS;
                m = 1;
                break;
            case LT::NONE:
                break;
        }
    }
    // These stand closer and come faster than ingredients: five crystals lie at -20, -12, -4, 4
    // and 12 and the last starts after 0.2 s.
    for (int k = 0; k < m; ++k) {
        const float y = ad.y + static_cast<float>(RandomRange::Below(-6, 6));
        Create(type, ad.x - 4.0f * static_cast<float>(m) + 8.0f * static_cast<float>(k), y, height,
               0.05f * static_cast<float>(k));
    }
}

// Settles both counts first and places the items afterwards. The rules assign rather than add, so
// a later one that applies replaces an earlier result, and their order matters. An alien that ends
// up without crafting material still has a chance of 1 in 100 for one piece.
void LootManager::AddTechAndCrafting(const AlienData& ad, float height) {
    PlayerData* pd = Player();
    const int area = pd ? pd->currentLevelArea : 0;
    int tech = 0;
    int crafting = 0;

    if (ad.IsUfo() || ad.kind == Kind::COMMANDER_1) {
        const int a = RandomRange::Below(0, 100);
        // One, two or three pieces at 60, 30 and 10%. In area 0 the same roll is read again
        // without the single piece: two at 90%, three at 10%.
        tech = a < 60 ? 1 : a < 90 ? 2 : 3;
        if (area == 0) tech = a < 90 ? 2 : 3;
        crafting = ad.kind == Kind::COMMANDER_1 ? 1 : tech;
    }
    if (ad.kind == Kind::SUB_COMMANDER_UFO_1) tech = crafting = 1;
    if (ad.kind == Kind::SUB_COMMANDER_1) {
        const int a = RandomRange::Below(0, 100);
        tech = a < 40 ? 1 : a < 80 ? 2 : 3;
        crafting = 1;
    }
    if (ad.isPackLeader && RandomRange::Below(0, 100) >= 51) crafting = 1;
    if (ad.IsMissionObject() && pd) {
        // The first pieces of tech a stage's objects give are counted in its record, so that a
        // replay gives only what was not dropped before.
        pd->currentLevelSpecialTechDestroyed += 1;
        LevelProgressManager::LevelStage* stage = StageRecord(*pd);
        // If the record already holds 2, the first two objects destroyed give nothing here and the
        // third one pays out and raises the record to 3. In area 5 it gives 5 / 2 + 1 = 3 of both.
        if (stage && pd->currentLevelSpecialTechDestroyed > stage->specialTechCollected) {
            tech = crafting = area / 2 + 1;
            stage->specialTechCollected += 1;
        }
    }
    if (ad.IsDestructable()) {
        const int a = RandomRange::Below(0, 100);
        // Nothing at 30%, else 1, 2 or 3 at 30, 30 and 10%. Before the arena stage the bonus grows
        // with the area, 0 to 2 in area 6; from the arena stage on it is 0 to 3. Only crafting
        // material comes from this rule.
        const int base = a < 30 ? 0 : a < 60 ? 1 : a < 90 ? 2 : 3;
        if (base >= 1) {
            const int stageIndex = pd ? pd->currentLevelStage : 0;
            crafting =
                base + (stageIndex < LevelDataManager::ARENA_STAGE ? RandomRange::Below(0, area / 3 + 1)
                                                                   : RandomRange::Below(0, 4));
        }
    }
    if (ad.kind == Kind::SPECIAL_MISSION_CONTAINER && pd) {
        pd->currentLevelSpecialTechDestroyed += 1;
        // Ordinary stages count against the stage record, as for mission objects, with 1 to area /
        // 3 + 1 pieces. From the arena stage on the count is kept in the player data, applies only
        // while arena matches the current area, and gives 1 to 4.
        if (pd->currentLevelStage < LevelDataManager::ARENA_STAGE) {
            LevelProgressManager::LevelStage* stage = StageRecord(*pd);
            if (stage && pd->currentLevelSpecialTechDestroyed > stage->specialTechCollected) {
                tech = crafting = RandomRange::Below(1, area / 3 + 2);
                stage->specialTechCollected += 1;
            }
        } else if (pd->currentLevelSpecialTechDestroyed > pd->arenaTechRewardCollected &&
                   pd->arena == pd->currentLevelArena) {
            tech = crafting = RandomRange::Below(1, 5);
            pd->arenaTechRewardCollected += 1;
        }
    }

    // count is how many items fall, offsetCount where the row begins. Passing the same number for
    // both centres the row; a different one lines it up with another row.
    auto place = [&](LootType type, int count, int offsetCount) {
        for (int i = 0; i < count; ++i) {
            const float y = ad.y + static_cast<float>(RandomRange::Below(-10, 10));
            Create(type, ad.x - 5.0f * static_cast<float>(offsetCount) + 10.0f * static_cast<float>(i), y,
                   height, 0.1f * static_cast<float>(i));
        }
    };
    if (tech >= 1) {
        // The level bonus, 2 at level 120 and at most 3, comes after the crafting count is fixed,
        // so it adds tech only. It does widen the row, and the crafting row below starts from that
        // wider left end.
        tech += std::min(ad.level / 50, 3);
        place(ad.kind == Kind::MISSION_ALIEN_MONUMENT ? LootType::CRYSTAL : LootType::ALIEN_TECH, tech, tech);
    }
    // Crafting material lines up from the same left end as the tech, not centred on its own count.
    if (crafting == 0 && RandomRange::Below(0, 100) == 0) crafting = 1;
    for (int i = 0; i < crafting; ++i) {
        // The level widens the range of the roll. At level 0 it stays below 80 and gives only
        // normal material; level 20 reaches 91 and opens the rare band. From level 34 on the range
        // is the full 100: 80% normal, 16% rare, 4% legendary.
        const int g = RandomRange::Below(0, 80 + std::min(6 * ad.level / 10, 20));
        const LootType type = g < 80   ? LootType::CRAFTING_NORMAL
                              : g < 96 ? LootType::CRAFTING_RARE
                                       : LootType::CRAFTING_LEGENDARY;
        const float y = ad.y + static_cast<float>(RandomRange::Below(-10, 10));
        Create(type, ad.x - 5.0f * static_cast<float>(tech) + 10.0f * static_cast<float>(i), y, height,
               0.1f * static_cast<float>(i));
    }

    if (pd && pd->nextRandomCrystalDropCountdown <= 0 && pd->nextRandomCrystalDropKillCount <= 0 &&
        (ad.kind == Kind::SUB_COMMANDER_1 || ad.kind == Kind::SUB_COMMANDER_UFO_1 || ad.isPackLeader)) {
        // tech is passed as the offset, so the crystals begin at the same left end as the rows
        // above. With no tech that is the body's own x.
        place(LootType::CRYSTAL, RandomRange::Below(0, 100) >= 50 ? 2 : 1, tech);
        // Called only once crystals have been placed; a death that fails the test above leaves the
        // schedule as it is.
        pd->SetNextRandomCrystalDrop();
    }
}
