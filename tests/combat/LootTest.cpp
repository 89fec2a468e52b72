// Loot: tier weights and the level select's best tiers, what each kind of death drops, an item's
// life on the ground (delay, bounce, blink, expiry), its flight into the collector, the pick-up
// test by distance and the bookings.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/playfield/Loot.h"
#include "combat/playfield/WaterSplashFX.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingData.h"
#include "tests/combat/MissionTestSupport.h"

namespace {

using combattest::MissionTest;
using LT = LootData::LootType;
using Kind = AlienData::AlienKind;
using SFX = SoundManager::SFX;

TEST(LootRulesTest, TierWeightsByLevelForTheThreeBandTables) {
    struct Case {
        int level;
        // One weight for each of four tiers. They are relative and need not add up to 100: the
        // regular row of level 20 is 74 + 46 = 120. Families with three tiers still return four
        // entries, the last of them 0.
        std::vector<int> regular, commander, threeTier;
    };
    const Case cases[] = {
        {1, {14, 0, 0, 0}, {5, 0, 0, 0}, {5, 0, 0, 0}},
        {7, {100, 0, 0, 0}, {41, 0, 0, 0}, {35, 0, 0, 0}},
        {20, {74, 46, 0, 0}, {95, 10, 0, 0}, {100, 0, 0, 0}},
        {35, {44, 100, 0, 0}, {70, 64, 0, 0}, {70, 50, 0, 0}},
        {50, {14, 76, 50, 0}, {45, 92, 20, 0}, {40, 100, 0, 0}},
        {65, {0, 53, 100, 0}, {20, 71, 80, 0}, {10, 76, 30, 0}},
        {100, {0, 0, 86, 100}, {0, 21, 88, 100}, {0, 23, 100, 0}},
        {150, {0, 0, 66, 99}, {0, 0, 68, 99}, {0, 0, 80, 0}},
        {0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    // Level 0 returns four zeros, not an empty list, so nothing could be picked from it. Deaths of
    // level 0 aliens avoid this by dropping at loot level 1.
    for (const Case& c : cases) {
        EXPECT_EQ(LootManager::GetTierWeights(LT::FLESH_1, c.level), c.regular) << c.level;
        EXPECT_EQ(LootManager::GetTierWeights(LT::FISH_1, c.level), c.regular) << "live fish, " << c.level;
        EXPECT_EQ(LootManager::GetTierWeights(LT::COMMANDER_1, c.level), c.commander) << c.level;
        EXPECT_EQ(LootManager::GetTierWeights(LT::EGG_1, c.level), c.threeTier) << c.level;
    }
}

// A family is named by its first tier, so FLESH_2 finds nothing, nor does ALIEN_TECH, which has no
// tiers. At level 0 flesh and commanders already show their first tier while fish and veggies show
// none, and fish reach the second tier one level after flesh.
TEST(LootRulesTest, BestLootAtTheBordersOfEachFamily) {
    struct Case {
        LT family;
        int level;
        LT best;
    };
    const Case cases[] = {
        {LT::FLESH_1, 0, LT::FLESH_1},
        {LT::FLESH_1, 21, LT::FLESH_1},
        {LT::FLESH_1, 22, LT::FLESH_2},
        {LT::FLESH_1, 85, LT::FLESH_4},
        {LT::FISH_1, 0, LT::NONE},
        {LT::FISH_1, 1, LT::FISH_1},
        {LT::FISH_1, 22, LT::FISH_1},
        {LT::FISH_1, 23, LT::FISH_2},
        {LT::VEGGY_1, 0, LT::NONE},
        {LT::VEGGY_1, 86, LT::VEGGY_4},
        {LT::COMMANDER_1, 0, LT::COMMANDER_1},
        {LT::COMMANDER_1, 31, LT::COMMANDER_2},
        {LT::COMMANDER_1, 90, LT::COMMANDER_4},
        {LT::EGG_1, 35, LT::EGG_1},
        {LT::EGG_1, 36, LT::EGG_2},
        {LT::SPORE_1, 66, LT::SPORE_3},
        {LT::FLESH_2, 50, LT::NONE},
        {LT::ALIEN_TECH, 50, LT::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LootManager::GetBestLoot(c.family, c.level), c.best)
            << static_cast<int>(c.family) << " at " << c.level;
}

// The argument is the time left. From six seconds down an item blinks in the upper half of each
// second, so 5.7 blinks and 5.3 does not. Below two seconds the same happens in each half-second:
// 1.8 is 0.3 into its half and blinks, 1.6 is 0.1 into it and does not.
TEST(LootRulesTest, BlinkOnceASecondFromSixSecondsTwiceBelowTwo) {
    const std::pair<float, bool> cases[] = {{7, false},   {6.5f, false}, {5.7f, true}, {5.3f, false},
                                            {2.6f, true}, {2.4f, false}, {1.8f, true}, {1.6f, false},
                                            {0.3f, true}, {0.2f, false}};
    for (const auto& [t, blink] : cases) EXPECT_EQ(LootData::IsBlinking(t), blink) << t;
}

TEST(LootRulesTest, TheIngredientVacuumWidensThePickUpReach) {
    // No gear at all is passed as null and gives the plain reach of 100.
    EXPECT_FLOAT_EQ(LootManager::GetPickupRadius(nullptr), 100);
    CraftingData vac;
    vac.craftingType = CraftingData::CraftingType::WEAPON_INGREDIENT_VAC;
    vac.level = 3;
    EXPECT_FLOAT_EQ(LootManager::GetPickupRadius(&vac), 100 + vac.GetPrimaryValue());
    // Without this the check above would also pass if the vacuum added nothing.
    EXPECT_GT(vac.GetPrimaryValue(), 0);
    CraftingData boots;
    boots.craftingType = CraftingData::CraftingType::ARMOR_BOOTS;
    boots.level = 3;
    EXPECT_FLOAT_EQ(LootManager::GetPickupRadius(&boots), 100);
}

// --- drops ---

// What a number of deaths dropped, by kind of item.
struct Drops {
    // Each minimum starts far above and each maximum below any real count, so the first death sets
    // both.
    int minIngredients = 1 << 20, maxIngredients = -1;
    int minTech = 1 << 20, maxTech = -1;
    int minCrafting = 1 << 20, maxCrafting = -1;
    std::set<LT> ingredients;
    std::set<LT> other;
};

// Measures drops by repetition: the counts of one death are random, but over enough deaths the
// smallest and largest counts and the set of tiers show the rule behind them.
class LootDropTest : public MissionTest {
protected:
    // Kills `deaths` stand-in aliens of the kind one after another and sorts what each dropped.
    Drops Kill(Kind kind, int level, int deaths, bool packLeader = false, bool growing = false) {
        Drops d;
        for (int n = 0; n < deaths; ++n) {
            Alien* alien = PlaceAlien(kind, 1000, 600, level);
            // Set after placing, because AddLootForAlien reads these flags from the alien's data
            // at the time of the call.
            alien->alienData.isPackLeader = packLeader;
            alien->alienData.isGrowing = growing;
            // The items of this death are the ones from this index on.
            const size_t before = loot->lootList.size();
            loot->AddLootForAlien(alien->alienData);
            int ingredients = 0, tech = 0, crafting = 0;
            for (size_t i = before; i < loot->lootList.size(); ++i) {
                const LT t = loot->lootList[i]->lootData.lType;
                // Types numbered below 199 are ingredients. Tech, crafting material and crystals
                // lie above and are counted apart.
                if (static_cast<int>(t) < 199) {
                    ++ingredients;
                    d.ingredients.insert(t);
                } else {
                    d.other.insert(t);
                    tech += t == LT::ALIEN_TECH ? 1 : 0;
                    crafting +=
                        t == LT::CRAFTING_NORMAL || t == LT::CRAFTING_RARE || t == LT::CRAFTING_LEGENDARY;
                }
            }
            d.minIngredients = std::min(d.minIngredients, ingredients);
            d.maxIngredients = std::max(d.maxIngredients, ingredients);
            d.minTech = std::min(d.minTech, tech);
            d.maxTech = std::max(d.maxTech, tech);
            d.minCrafting = std::min(d.minCrafting, crafting);
            d.maxCrafting = std::max(d.maxCrafting, crafting);
            // Clears the field between deaths. Destroy takes full effect at the end of the frame,
            // so EndFrame comes last; without it the objects of hundreds of deaths would pile up
            // in the scene.
            loot->Dispose();
            alien->Object().Destroy();
            aliens->alienList.clear();
            engine::Scene::Get().EndFrame();
        }
        return d;
    }
};

TEST_F(LootDropTest, WhatEachKindDropsWithASeededSource) {
    struct Case {
        const char* name;
        Kind kind;
        int level, area;
        bool packLeader, growing;
        int minIngredients, maxIngredients;
        std::set<LT> ingredients;
        int minTech, maxTech, minCrafting, maxCrafting;
    };
    // A pack leader's 6 to 9 items are the usual 1 to 4 plus five. The area matters too: barrels
    // give up to three pieces of material in area 0 and up to five in area 6, and a commander
    // gives at least two pieces of tech in area 0 but may give one in area 2. The dummy drops
    // nothing although it is marked as a pack leader.
    const Case cases[] = {
        // Level 0 drops at loot level 1: the first tier, one to four items.
        {"flesh 0", Kind::FLESHY_1, 0, 2, false, false, 1, 4, {LT::FLESH_1}, 0, 0, 0, 1},
        // Level 149 and above drop at 150: three or four items of the two top tiers.
        {"flesh 149", Kind::FLESHY_2, 149, 2, false, false, 3, 4, {LT::FLESH_3, LT::FLESH_4}, 0, 0, 0, 1},
        {"flesh 400",
         Kind::FLESHY_RANGED_1,
         400,
         2,
         false,
         false,
         3,
         4,
         {LT::FLESH_3, LT::FLESH_4},
         0,
         0,
         0,
         1},
        // Live fish at loot level 7 still drop their first tier only.
        {"fish 6", Kind::FISHY_1, 6, 2, false, false, 1, 4, {LT::FISH_1}, 0, 0, 0, 1},
        {"pack leader", Kind::FISHY_EXPLODE_1, 0, 2, true, false, 6, 9, {LT::FISH_1}, 0, 0, 0, 1},
        {"egg", Kind::EGG_1, 0, 2, false, false, 2, 6, {LT::EGG_1}, 0, 0, 0, 1},
        {"veggy", Kind::VEGGY_2, 0, 2, false, false, 1, 8, {LT::VEGGY_1}, 0, 0, 0, 1},
        {"commander", Kind::COMMANDER_1, 0, 2, false, false, 7, 10, {LT::COMMANDER_1}, 1, 3, 1, 1},
        {"commander area 0", Kind::COMMANDER_1, 0, 0, false, false, 7, 10, {LT::COMMANDER_1}, 2, 3, 1, 1},
        {"commander 100",
         Kind::COMMANDER_1,
         100,
         0,
         false,
         false,
         8,
         10,
         {LT::COMMANDER_2, LT::COMMANDER_3, LT::COMMANDER_4},
         4,
         5,
         1,
         1},
        {"sub-commander", Kind::SUB_COMMANDER_1, 0, 2, false, false, 4, 7, {LT::COMMANDER_1}, 1, 3, 1, 1},
        {"sub-commander ufo",
         Kind::SUB_COMMANDER_UFO_1,
         0,
         2,
         false,
         false,
         4,
         7,
         {LT::COMMANDER_1},
         1,
         1,
         1,
         1},
        // Saucers drop no ingredients, and as much material as tech.
        {"ufo", Kind::UFO_1, 0, 2, false, false, 0, 0, {}, 1, 3, 1, 3},
        {"ufo 150", Kind::UFO_1, 150, 2, false, false, 0, 0, {}, 4, 6, 1, 3},
        {"barrel", Kind::DESTRUCTABLE_BARREL_1, 0, 0, false, false, 0, 0, {}, 0, 0, 0, 3},
        {"barrel area 6", Kind::DESTRUCTABLE_BARREL_1, 0, 6, false, false, 0, 0, {}, 0, 0, 0, 5},
        {"dummy", Kind::DUMMY_SMALL, 50, 2, true, false, 0, 0, {}, 0, 0, 0, 0},
        {"no family", Kind::NONE, 0, 2, false, false, 0, 0, {}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Seeding for each case keeps its result independent of the cases before it, so rows can
        // be added or moved freely.
        engine::Random::Seed(42);
        gm.playerData->currentLevelArea = c.area;
        gm.playerData->nextRandomCrystalDropCountdown = 100;  // no random crystals here
        // With 300 deaths both ends of every range are expected to turn up, which is why the
        // checks below ask for the exact minimum and maximum and not just for bounds.
        const Drops d = Kill(c.kind, c.level, 300, c.packLeader, c.growing);
        EXPECT_EQ(d.minIngredients, c.minIngredients) << c.name;
        EXPECT_EQ(d.maxIngredients, c.maxIngredients) << c.name;
        EXPECT_EQ(d.ingredients, c.ingredients) << c.name;
        EXPECT_EQ(d.minTech, c.minTech) << c.name;
        EXPECT_EQ(d.maxTech, c.maxTech) << c.name;
        EXPECT_EQ(d.minCrafting, c.minCrafting) << c.name;
        EXPECT_EQ(d.maxCrafting, c.maxCrafting) << c.name;
    }
}

TEST_F(LootDropTest, AGrowingVeggyShedsSporesFirstAndVeggiesInItsSecondPass) {
    engine::Random::Seed(5);
    const Drops d = Kill(Kind::VEGGY_1, 30, 200, false, true);
    // One death gives both families, each in two tiers at this level. The set proves that both
    // passes ran, not which came first.
    EXPECT_EQ(d.ingredients, (std::set<LT>{LT::SPORE_1, LT::SPORE_2, LT::VEGGY_1, LT::VEGGY_2}));
}

TEST_F(LootDropTest, ItemsOfOneDeathLineUpAroundTheBodyStaggeredAndAtItsHeight) {
    engine::Random::Seed(3);
    Alien* alien = PlaceAlien(Kind::FLESHY_1, 1000, 600, 0);
    // Height factor and size multiply with 50 to give the height the items start from: 1.5 x 1.2 x
    // 50 = 90.
    alien->heightFactor = 1.5f;
    alien->alienData.currentSize = 1.2f;
    // A pack leader drops at least six ingredients, enough to see the spacing.
    alien->alienData.isPackLeader = true;
    gm.playerData->nextRandomCrystalDropCountdown = 100;
    loot->AddLootForAlien(alien->alienData);
    std::vector<LootData*> items;
    for (const auto& ref : loot->lootList)
        if (static_cast<int>(ref->lootData.lType) < 199) items.push_back(&ref->lootData);
    const int n = static_cast<int>(items.size());
    ASSERT_GE(n, 6);
    // More items follow each other faster, so the whole drop takes about as long: six items start
    // 0.09 s apart and the last at 0.45 s, nine start 0.06 s apart and the last at 0.48 s.
    const float step = n <= 8 ? 0.15f - 0.01f * static_cast<float>(n) : 0.06f;
    for (int i = 0; i < n; ++i) {
        const LootData& ld = *items[static_cast<size_t>(i)];
        // Ten units between neighbours, starting 5 x n left of the body: six items stand at 970,
        // 980 and so on to 1020.
        EXPECT_FLOAT_EQ(ld.x, 1000 - 5.0f * static_cast<float>(n) + 10.0f * static_cast<float>(i));
        EXPECT_GE(ld.y, 590);
        EXPECT_LT(ld.y, 610);
        EXPECT_FLOAT_EQ(ld.h, 1.5f * 1.2f * 50);
        EXPECT_NEAR(ld.startDelay, static_cast<float>(i) * step, 1e-5f);
        // The delay is taken off the lifetime, so items of one death go at the same moment: one
        // that starts 0.45 s late has 19.55 s left.
        EXPECT_FLOAT_EQ(ld.removeTimer, 20 - ld.startDelay);
        EXPECT_GE(ld.pulseY, 350);
        EXPECT_LT(ld.pulseY, 450);
        EXPECT_EQ(ld.score, 5);
    }
}

TEST_F(LootDropTest, TheCommandersRewardByTheStagesLootType) {
    LevelDataManager::LevelData level;
    level.hasCommanderLoot = true;
    // The player data holds the address of this local row, so the changes made to it in the loop
    // apply to the next death at once.
    gm.playerData->currentLevelData = &level;
    gm.playerData->nextRandomCrystalDropCountdown = 100;
    using CLT = LevelDataManager::LevelData::CommanderLootType;
    struct Case {
        CLT type;
        int id;
        bool arena;
        LT reward;
        int count;
    };
    // For WEAPON the id chooses the weapon and an unknown id gives nothing; for DIAMONDS it is
    // multiplied by five. An arena commander overrides the stage's own reward: the recipe in the
    // last row becomes five crystals.
    const Case cases[] = {
        {CLT::RECIPE, 4, false, LT::COMMANDER_REWARD_RECIPE, 1},
        {CLT::WEAPON, 1, false, LT::COMMANDER_REWARD_TECH_WEAPON_AXE, 1},
        {CLT::WEAPON, 2, false, LT::COMMANDER_REWARD_TECH_WEAPON_GUN, 1},
        {CLT::WEAPON, 3, false, LT::COMMANDER_REWARD_TECH_WEAPON_PIN, 1},
        {CLT::WEAPON, 77, false, LT::NONE, 0},
        {CLT::DIAMONDS, 3, false, LT::COMMANDER_REWARD_CRYSTALS, 15},
        {CLT::DIAMONDS, 0, false, LT::NONE, 0},
        {CLT::SPECIAL_DUPLICATE_WEAPONS, 0, false, LT::COMMANDER_REWARD_DUPLICATE_WEAPONS, 1},
        {CLT::NONE, 0, false, LT::NONE, 0},
        {CLT::RECIPE, 4, true, LT::COMMANDER_REWARD_CRYSTALS, 5},
    };
    for (const Case& c : cases) {
        level.commanderLootType = c.type;
        level.commanderLootID = c.id;
        gm.playerData->currentLevelHasArenaCommander = c.arena;
        Alien* alien = PlaceAlien(Kind::COMMANDER_1, 800, 500);
        loot->AddLootForAlien(alien->alienData);
        std::vector<const LootData*> rewards;
        for (const auto& ref : loot->lootList) {
            const int t = static_cast<int>(ref->lootData.lType);
            // Leaves out the ingredients, tech and material a commander drops anyway. The recipe
            // is matched by name besides the range from 300 up.
            if (t >= 300 || t == static_cast<int>(LT::COMMANDER_REWARD_RECIPE))
                rewards.push_back(&ref->lootData);
        }
        // Ends the test on a wrong count, before the checks below rely on it.
        ASSERT_EQ(static_cast<int>(rewards.size()), c.count) << static_cast<int>(c.type) << " " << c.id;
        for (size_t k = 0; k < rewards.size(); ++k) {
            EXPECT_EQ(rewards[k]->lType, c.reward);
            // Rewards stand eight units apart, starting 4 x count left of the body: fifteen
            // crystals run from 740 to 852, and a single reward lies at 796.
            EXPECT_FLOAT_EQ(rewards[k]->x,
                            800 - 4.0f * static_cast<float>(c.count) + 8.0f * static_cast<float>(k));
            EXPECT_NEAR(rewards[k]->startDelay, 0.05f * static_cast<float>(k), 1e-6f);
        }
        loot->Dispose();
    }
    // Without commander loot and arena commander, no reward.
    level.hasCommanderLoot = false;
    // The last case left the arena commander on, which would pay crystals even without commander
    // loot.
    gm.playerData->currentLevelHasArenaCommander = false;
    loot->AddLootForAlien(PlaceAlien(Kind::COMMANDER_1, 800, 500)->alienData);
    for (const auto& ref : loot->lootList) EXPECT_LT(static_cast<int>(ref->lootData.lType), 300);
}

TEST_F(LootDropTest, MissionObjectsPayTheirTechOnlyPastWhatTheStageRecordHolds) {
    PlayerData& pd = *gm.playerData;
    pd.currentLevelArea = 4;
    pd.currentLevelStage = 2;
    LevelProgressManager::LevelStage* stage = gm.levelProgressManager->GetLevelStage(4, 2);
    ASSERT_NE(stage, nullptr);
    // Two pieces count as collected on an earlier visit, so the first two objects destroyed now
    // pay nothing.
    stage->specialTechCollected = 2;
    pd.nextRandomCrystalDropCountdown = 100;
    std::vector<int> tech;
    // The order matters, because payment depends on how many objects have fallen so far. The third
    // and fourth pass the recorded two and pay, and each raises the record by one, to 4 in the
    // end.
    for (Kind k : {Kind::MISSION_RADIO_STATION, Kind::MISSION_ENERGY_CELL, Kind::MISSION_FLIGHT_CONSOLE,
                   Kind::MISSION_ALIEN_MONUMENT}) {
        // Empties the list first, so the counts below belong to this one object.
        loot->Dispose();
        loot->AddLootForAlien(PlaceAlien(k, 500, 500, 60)->alienData);
        int t = 0, crystals = 0, material = 0, ingredients = 0;
        for (const auto& ref : loot->lootList) {
            const LT type = ref->lootData.lType;
            t += type == LT::ALIEN_TECH;
            crystals += type == LT::CRYSTAL;
            material +=
                type == LT::CRAFTING_NORMAL || type == LT::CRAFTING_RARE || type == LT::CRAFTING_LEGENDARY;
            ingredients += static_cast<int>(type) < 199;
        }
        EXPECT_EQ(ingredients, 0);
        // The monument's crystals go into the same list as the tech, so one comparison covers all
        // four payments.
        tech.push_back(k == Kind::MISSION_ALIEN_MONUMENT ? crystals : t);
        if (k == Kind::MISSION_FLIGHT_CONSOLE) {
            // The console also drops material by area, half the area number plus one: three pieces
            // in area 4.
            EXPECT_EQ(material, 4 / 2 + 1);
        }
    }
    // Area 4: 3 pieces, plus one for level 60; the monument pays crystals instead.
    EXPECT_EQ(tech, (std::vector<int>{0, 0, 4, 4}));
    EXPECT_EQ(stage->specialTechCollected, 4);
    EXPECT_EQ(pd.currentLevelSpecialTechDestroyed, 4);
}

TEST_F(LootDropTest, MaterialAndCrystalsOfADeathWithoutTechStartAtTheBody) {
    PlayerData& pd = *gm.playerData;
    // A countdown of 0 makes a random crystal due with this death.
    pd.nextRandomCrystalDropCountdown = 0;
    pd.nextRandomCrystalDropKillCount = 0;
    engine::Random::Seed(9);
    Alien* alien = PlaceAlien(Kind::FLESHY_1, 700, 400, 10);
    alien->alienData.isPackLeader = true;
    loot->AddLootForAlien(alien->alienData);
    int crystals = 0;
    for (const auto& ref : loot->lootList) {
        const LootData& ld = ref->lootData;
        if (ld.lType == LT::CRYSTAL) {
            // With no tech dropped before them, the crystals' row starts right at the body, each
            // ten units further right.
            EXPECT_FLOAT_EQ(ld.x, 700 + 10.0f * static_cast<float>(crystals));
            ++crystals;
        }
    }
    EXPECT_GE(crystals, 1);
    EXPECT_LE(crystals, 2);
    EXPECT_GT(pd.nextRandomCrystalDropCountdown, 0) << "the next random crystal is drawn";
    // Now the countdown runs: no crystal from the next pack leader.
    loot->Dispose();
    // The same alien's data can be passed again, since the call works from the data alone. The
    // list was just emptied, so a crystal in it could only come from this second call.
    loot->AddLootForAlien(alien->alienData);
    for (const auto& ref : loot->lootList) EXPECT_NE(ref->lootData.lType, LT::CRYSTAL);
}

// --- an item's life ---

TEST_F(MissionTest, AnItemDroppedWithADelayExpiresTwentySecondsAfterTheDeath) {
    loot->Create(LT::FISH_2, 200, 200, 50, 0.4f);
    // The reference turns invalid when the item's object is destroyed, which is how the loop
    // notices the expiry.
    const engine::Ref<Loot> item = loot->lootList.back();
    EXPECT_EQ(item->Object().Parent(), pf->mapHolder.Get());
    float t = 0;
    bool landed = false;
    // The limit of 30 s ends the loop for an item that does not expire, and the time check below
    // then fails.
    while (item.IsValid() && t < 30) {
        Step(0.05f);
        t += 0.05f;
        // Stops just short of the 0.4 s delay, because adding up steps of 0.05 may land slightly
        // to either side of it. Until then the item is there but drawn at size 0.
        if (item.IsValid() && t < 0.39f) {
            EXPECT_FLOAT_EQ(item->lootSprite->transform.localScale.x, 0);
        }
        if (item.IsValid() && item->lootData.mayCollect) landed = true;
    }
    EXPECT_TRUE(landed);
    // The lifetime is 19.6 s after the delay of 0.4 s. The tolerance is a little more than one
    // step.
    EXPECT_NEAR(t, 20, 0.06f);
}

TEST_F(MissionTest, AnItemBouncesGrowsLosesItsShadowAndBlinksBeforeItGoes) {
    loot->Create(LT::ALIEN_TECH, 200, 200, 0, 0);
    const engine::Ref<Loot> item = loot->lootList.back();
    // The offset and the size factor are drawing values for this kind of item. The factor comes
    // back below, where the sprite's scale is the item's own scale times 0.9.
    EXPECT_FLOAT_EQ(item->visualOffsetY, 12);
    EXPECT_FLOAT_EQ(item->scaleMultiplier, 0.9f);
    // The later check that the shadow is gone means something only if there was one.
    ASSERT_TRUE(item->hasShadow);
    float top = 0;
    // Three seconds, long enough for the bouncing to end and the item to reach its full size.
    for (int i = 0; i < 60; ++i) {
        Step(0.05f);
        top = std::max(top, item->lootData.h);
    }
    EXPECT_GT(top, 100) << "tech jumps high";
    EXPECT_FALSE(item->lootData.pulsing);
    EXPECT_FALSE(item->hasShadow);
    EXPECT_FLOAT_EQ(item->lootData.scale, LootData::LOOT_MAX_SCALE);
    EXPECT_FLOAT_EQ(item->lootSprite->transform.localScale.x, LootData::LOOT_MAX_SCALE * 0.9f);
    // Blinking: half-transparent and reddish in the blinking half-seconds.
    item->lootData.removeTimer = 5.8f;
    // The step takes the timer to 5.75, in the blinking half of its second; the second one below
    // takes it from 5.4 to 5.35, in the plain half, and the colour must return to white.
    Step(0.05f);
    const auto* r = item->lootSprite->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(item->visualBlinkState);
    EXPECT_EQ(r->color, (engine::Color{1, 0.9f, 0.9f, 0.5f}));
    item->lootData.removeTimer = 5.4f;
    Step(0.05f);
    EXPECT_EQ(r->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(MissionTest, ACommanderRewardBlinksDownToAQuarterSecondThenStays) {
    loot->Create(LT::COMMANDER_REWARD_CRYSTALS, 200, 200, 0, 0);
    const engine::Ref<Loot> item = loot->lootList.back();
    bool blinked = false;
    // 1000 steps of 0.05 s make 50 s, well past the 20 s an ordinary item lives.
    for (int i = 0; i < 1000; ++i) {
        Step(0.05f);
        blinked = blinked || item->visualBlinkState;
    }
    ASSERT_TRUE(item.IsValid()) << "50 s on the ground";
    EXPECT_TRUE(blinked);
    // The timer is held near a quarter of a second instead of reaching 0. That value lies outside
    // the blinking part of its half-second, so the reward rests fully visible.
    EXPECT_NEAR(item->lootData.removeTimer, 0.25f, 0.026f);
    EXPECT_FALSE(item->visualBlinkState);
    EXPECT_GT(item->lootSprite->transform.localScale.x, 0);
}

TEST_F(MissionTest, ATimeFreezeSlowsItemsOnTheGroundButNotTheirFlight) {
    // The freeze outlasts the whole test, so both the waiting and the flight happen under it.
    pf->SetTimeFreeze(100);
    loot->Create(LT::FLESH_1, 1400, 1000, 0, 0);
    const engine::Ref<Loot> item = loot->lootList.back();
    StepFor(1);
    EXPECT_NEAR(item->lootData.removeTimer, 19.9f, 1e-3f) << "a tenth of a second of life";
    // Twenty seconds have now passed but count as two for the item, enough for it to land.
    StepFor(19);
    ASSERT_TRUE(item->lootData.mayCollect);

    HeroData& hero = sq->squadData[0];
    item->lootData.SetCollector(hero);
    // At a tenth of the speed the flight would need five seconds, so the item being gone after
    // half a second shows that it runs on unslowed time.
    StepFor(0.5f);
    EXPECT_FALSE(item.IsValid()) << "the flight takes half a second however slow the field runs";
}

TEST_F(MissionTest, ACollectedItemBlendsIntoItsCollectorWithoutOvershootingOnALongFrame) {
    loot->Create(LT::FLESH_1, 1400, 1000, 0, 0);
    const engine::Ref<Loot> item = loot->lootList.back();
    StepFor(2);
    HeroData& hero = sq->squadData[1];
    hero.h = 5;
    item->lootData.SetCollector(hero);
    const float x0 = item->lootData.x;
    Step(kDt);
    // Each frame covers 7 x dt of the distance still left, so the item starts fast and slows as it
    // nears the hero.
    EXPECT_NEAR(item->lootData.x, x0 + (hero.x - x0) * 7 * kDt, 1e-3f);
    EXPECT_NEAR(item->lootData.scale, LootData::LOOT_MAX_SCALE - 2.5f * kDt, 1e-4f);
    // One frame of a fifth of a second: the item lands on the hero, not beyond.
    Step(0.2f);
    // Reaching the hero does not end the flight; the item lives until its half second is over,
    // which the step of 0.3 s below completes.
    ASSERT_TRUE(item.IsValid());
    EXPECT_FLOAT_EQ(item->lootData.x, hero.x);
    EXPECT_FLOAT_EQ(item->lootData.y, hero.y);
    // The target is 80 above the hero's own height, here 5 + 80 = 85.
    EXPECT_FLOAT_EQ(item->lootData.h, hero.h + 80);
    Step(0.3f);
    EXPECT_FALSE(item.IsValid());

    // The drone's pick-ups fly to the drone, 260 above it.
    loot->Create(LT::COMMANDER_REWARD_TECH, 1400, 1000, 0, 0);
    const engine::Ref<Loot> reward = loot->lootList.back();
    sq->droneData.x = 1500;
    sq->droneData.y = 900;
    sq->droneData.h = 100;
    // Handed to the drone right after it was created: this path does not wait for the item to
    // land.
    reward->lootData.SetDroneCollector(*sq);
    Step(0.2f);
    // 100 of the drone's height plus 260. One long step is enough, as the capped blend reaches the
    // target at once.
    EXPECT_FLOAT_EQ(reward->lootData.h, 360);
    EXPECT_FLOAT_EQ(reward->lootData.x, 1500);
}

TEST_F(MissionTest, AnItemThatFirstLandsOnWaterSplashes) {
    // The whole map becomes water, because the item drifts sideways while it bounces and the spot
    // where it comes down is not known beforehand.
    std::fill(pf->waterSplashMap.begin(), pf->waterSplashMap.end(), PlayfieldManager::WATER_FULL);
    loot->Create(LT::FLESH_1, 300, 300, 0, 0);
    // Long enough for several touches of the ground, of which just the first may splash.
    StepFor(3);
    ASSERT_EQ(pf->waterSplashFXList.size(), 1u) << "one splash at the first touch-down only";
    EXPECT_FLOAT_EQ(pf->waterSplashFXList[0]->y, 300);
    EXPECT_NEAR(pf->waterSplashFXList[0]->x, 300, 100);
}

// --- pick-up ---

TEST_F(MissionTest, EachPickUpTestLooksAtAFifthOfTheListWithinReach) {
    HeroData& hero = sq->squadData[0];
    // Ten landed items round the hero: eight in reach, two just out of it.
    const float offsets[10][2] = {{0, 0},   {50, 0},  {0, 99},  {-70, 70}, {99, 0},
                                  {0, 100}, {-40, 0}, {0, -60}, {100, 0},  {30, 30}};
    for (const auto& o : offsets) {
        LootData ld;
        ld.Create(LT::FLESH_1, hero.x + o[0], hero.y + o[1], 0, 0);
        // Marks the item as landed by hand. No frame has to run, so the items keep the exact
        // offsets the test depends on.
        ld.mayCollect = true;
        ld.pulsing = false;
        loot->AddLoot(ld);
    }
    // This item is within reach at a distance of 60, so it stays behind for no other reason than
    // being in the air.
    loot->lootList[7]->lootData.mayCollect = false;  // still in the air
    std::vector<std::vector<int>> taken;
    for (int frame = 0; frame < 5; ++frame) {
        // Sets the phase directly. Phase f looks at the items whose index leaves f when divided by
        // five, so phase 1 tests items 1 and 6.
        loot->cyclicCheckup = frame;
        std::vector<int> now;
        std::vector<bool> was;
        // Collected items stay in the list while they fly, so the flags are copied first to tell
        // this round's pick-ups from earlier ones.
        for (const auto& ref : loot->lootList) was.push_back(ref->lootData.collected);
        loot->CheckCollectLoot(hero);
        for (int i = 0; i < 10; ++i)
            if (!was[static_cast<size_t>(i)] && loot->lootList[static_cast<size_t>(i)]->lootData.collected)
                now.push_back(i);
        taken.push_back(now);
    }
    // Items 5 and 8 lie exactly 100 away, which is already out of reach, while item 3 at about
    // 98.99 is taken.
    EXPECT_EQ(taken, (std::vector<std::vector<int>>{{0}, {1, 6}, {2}, {3}, {4, 9}}));
    EXPECT_EQ(loot->lootList[0]->lootData.collector.Get(), hero.unit.Get());
    // Booked: 5 points each, one flesh in the level storage per item.
    EXPECT_EQ(gm.playerData->currentLevelScore, 35);
    ASSERT_EQ(gm.playerData->levelStorage.size(), 1u);
    EXPECT_EQ(gm.playerData->levelStorage[0].amount, 7);
    EXPECT_TRUE(gm.playerData->currentLevelRewardAvailable);
}

TEST_F(MissionTest, PickUpSoundsAreRateLimitedPerKind) {
    LootData a, b, c, d;
    a.Create(LT::VEGGY_1, 0, 0, 0, 0);
    b.Create(LT::VEGGY_2, 0, 0, 0, 0);
    c.Create(LT::CRAFTING_NORMAL, 0, 0, 0, 0);
    d.Create(LT::CRYSTAL, 0, 0, 0, 0);
    Step();  // both delays below 0
    loot->OnLootCollected(a);
    EXPECT_TRUE(Played(SFX::LOOT_COLLECT));
    loot->OnLootCollected(b);
    // Asked again right after it was true, Played must answer for the time since the last
    // question, or this check could not hold.
    EXPECT_FALSE(Played(SFX::LOOT_COLLECT)) << "within 0.1 s";
    loot->OnLootCollected(c);
    // Material has a sound and a delay of its own, so the ordinary loot sound just played does not
    // silence it.
    EXPECT_TRUE(Played(SFX::SLOT_PURCHASE));
    // Puts the time between the two limits: past the 0.1 s of ordinary loot, still within the 0.2
    // s that material and crystals share.
    StepFor(0.15f);
    loot->OnLootCollected(b);
    EXPECT_TRUE(Played(SFX::LOOT_COLLECT));
    loot->OnLootCollected(d);
    EXPECT_FALSE(Played(SFX::COLLECT_SPECIAL)) << "within 0.2 s of the material";
    // Now 0.25 s after the material, so the crystal may be heard.
    StepFor(0.1f);
    loot->OnLootCollected(d);
    EXPECT_TRUE(Played(SFX::COLLECT_SPECIAL));
    // Both crystals are booked, the silent one too: the limit applies to the sound and not to the
    // pick-up.
    EXPECT_EQ(gm.playerData->currentLevelCrystalsCollected, 2);
    EXPECT_EQ(gm.playerData->currentLevelCraftingNormalCollected, 1);
}

TEST_F(MissionTest, DisposeDestroysEveryItem) {
    for (int i = 0; i < 4; ++i) loot->Create(LT::EGG_1, 100.0f * static_cast<float>(i), 100, 0, 0);
    // A copy of the references, because Dispose empties the list and the items could not be asked
    // about afterwards.
    const std::vector<engine::Ref<Loot>> all = loot->lootList;
    loot->Dispose();
    EXPECT_TRUE(loot->lootList.empty());
    // Destroyed objects go at the end of the frame, so the references are checked after it.
    engine::Scene::Get().EndFrame();
    for (const auto& item : all) EXPECT_FALSE(item.IsValid());
}

}  // namespace
