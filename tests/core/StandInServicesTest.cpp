// The rules of the later subsystems' managers that start-up, loading and the main loop already
// rely on: level difficulty and the arena pick, alien kind ranges, dust puff timing, loot tiers,
// loot icons, hints and tutorial reports, and the self-destroying HUD objects.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/playfield/DustFX.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/units/AlienData.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "hud/CrystalSpawn.h"
#include "hud/InfoTouchText.h"
#include "state/LootStorage.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

using engine::Scene;
using LootType = LootData::LootType;
using StyleMod = LevelDataManager::StyleMod;

namespace {

// --- level definitions ---

TEST(LevelDataManagerTest, BaseDifficultySpansEachAreaAndFollowsTheArenaFormula) {
    LevelDataManager ldm;
    ldm.Init();
    struct Case {
        int area, stage, arena, expected;
    };
    // First and last ordinary stage of every area, computed in single precision: area 9's
    // last stage is 168 only because 3.05f x 20 rounds up to 61.
    const Case cases[] = {
        {0, 0, 0, 1},    {0, 19, 0, 20},  {1, 0, 0, 6},    {1, 19, 0, 29},  {2, 0, 0, 13},
        {2, 19, 0, 40},  {3, 0, 0, 22},   {3, 19, 0, 53},  {4, 0, 0, 33},   {4, 19, 0, 68},
        {5, 0, 0, 46},   {5, 19, 0, 85},  {6, 0, 0, 60},   {6, 19, 0, 104}, {7, 0, 0, 75},
        {7, 19, 0, 124}, {8, 0, 0, 91},   {8, 19, 0, 145}, {9, 0, 0, 110},  {9, 19, 0, 168},
        {3, 20, 0, 140}, {3, 20, 1, 145}, {0, 20, 7, 175}, {9, 25, 2, 150},  // arena: 140 + 5 x arena
        {10, 0, 0, 0},   {-1, 5, 0, 0},   {0, -1, 0, 0},                     // outside the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(ldm.GetBaseDifficulty(c.area, c.stage, c.arena), c.expected)
            << "area " << c.area << " stage " << c.stage << " arena " << c.arena;
    // The ordinary stages do not depend on the arena number.
    EXPECT_EQ(ldm.GetBaseDifficulty(4, 7), ldm.GetBaseDifficulty(4, 7, 9));
}

TEST(LevelDataManagerTest, ArenaMapIndexTableForTheFirstTwentyArenas) {
    const int expected[20] = {12, 12, 13, 10, 7, 4, 18, 15, 12, 9, 14, 14, 9, 6, 3, 17, 14, 11, 8, 5};
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(LevelDataManager::ConvertArenaStageToMapIndex(n), expected[n]) << n;
}

class LevelLookupTest : public ::testing::Test {
protected:
    void SetUp() override { ldm.Init(); }
    LevelDataManager::LevelData* At(int area, int stage) { return &ldm.levelDataList[area][stage]; }
    LevelDataManager ldm;
};

TEST_F(LevelLookupTest, OrdinaryStagesAndOutOfRangeLookups) {
    ASSERT_NE(ldm.GetLevelData(2, 5), nullptr);
    EXPECT_EQ(ldm.GetLevelData(2, 5)->index, 306);
    EXPECT_EQ(ldm.GetLevelData(0, 0)->index, 101);
    EXPECT_EQ(ldm.GetLevelData(9, 19)->index, 1020);
    for (auto [area, stage] : {std::pair{-1, 0}, {10, 0}, {0, -1}, {-1, 20}, {10, 20}})
        EXPECT_EQ(ldm.GetLevelData(area, stage, 0), nullptr) << area << "/" << stage;
    LevelDataManager empty;
    EXPECT_EQ(empty.GetLevelData(0, 0), nullptr);
    EXPECT_EQ(empty.GetLevelData(0, 20, 0), nullptr);
}

TEST_F(LevelLookupTest, EarlyArenasPickTheirMapStageDirectly) {
    EXPECT_EQ(ldm.GetLevelData(4, 20, 0), At(4, 12));
    EXPECT_EQ(ldm.GetLevelData(4, 20, 1), At(4, 12));
    EXPECT_EQ(ldm.GetLevelData(4, 20, 2), At(4, 13));
    EXPECT_EQ(ldm.GetLevelData(4, 25, 2), At(4, 13));  // every stage from ARENA_STAGE on is the arena
}

TEST_F(LevelLookupTest, FromTheFourthArenaARepeatedStyleMovesOneStageOn) {
    // Arena 3 plays on stage 10 of its area; arena 2 played on stage 13 of the area before.
    struct Case {
        StyleMod current, previous;
        int expectedStage;
    };
    const Case cases[] = {
        {StyleMod::NONE, StyleMod::NONE, 11},     {StyleMod::EGGISH, StyleMod::EGGISH, 11},
        {StyleMod::FLESHY, StyleMod::FLESHY, 11}, {StyleMod::ALERT, StyleMod::ALERT, 11},
        {StyleMod::VEGGY, StyleMod::VEGGY, 10},   {StyleMod::MELEE, StyleMod::MELEE, 10},
        {StyleMod::NONE, StyleMod::VEGGY, 10},    {StyleMod::FLESHY, StyleMod::ALERT, 10},
    };
    for (const Case& c : cases) {
        At(0, 10)->styleMod = c.current;
        At(9, 13)->styleMod = c.previous;  // area 0's previous area wraps round to area 9
        EXPECT_EQ(ldm.GetLevelData(0, 20, 3), At(0, c.expectedStage))
            << static_cast<int>(c.current) << "/" << static_cast<int>(c.previous);
    }
    // Stage 19 moves round to stage 0: arena 16 plays on stage 14, arena 15 on 17.
    At(2, 14)->styleMod = StyleMod::NONE;
    At(1, 17)->styleMod = StyleMod::NONE;
    EXPECT_EQ(ldm.GetLevelData(2, 20, 16), At(2, 15));
}

TEST(LevelDataTest, SpecialMissionStylesOnlyBelowTheArena) {
    LevelDataManager::LevelData ld;
    for (StyleMod sm : {StyleMod::EGGISH, StyleMod::VEGGY, StyleMod::FLESHY, StyleMod::ALERT}) {
        ld.styleMod = sm;
        EXPECT_TRUE(ld.IsSpecialMission(19));
        EXPECT_FALSE(ld.IsSpecialMission(LevelDataManager::ARENA_STAGE));
    }
    for (StyleMod sm : {StyleMod::NONE, StyleMod::MELEE, StyleMod::SHOOTY, StyleMod::EXPLOSIVE,
                        StyleMod::DIFFICULT, StyleMod::EASY, StyleMod::LESS_EXPLOSIVE}) {
        ld.styleMod = sm;
        EXPECT_FALSE(ld.IsSpecialMission(0)) << static_cast<int>(sm);
    }
}

// --- alien kinds ---

TEST(AlienDataTest, KindRangesAtTheirBorders) {
    struct Case {
        int kind;
        bool veggy, egg, ufo, destructable;
    };
    const Case cases[] = {
        {0, false, false, false, false},   {99, false, false, false, false},
        {100, true, false, false, false},  {102, true, false, false, false},
        {103, false, false, false, false}, {150, false, false, false, false},
        {200, false, false, false, false}, {201, false, false, true, false},
        {248, false, false, true, false},  {249, false, false, false, false},
        {250, false, false, false, false}, {251, false, true, false, false},
        {298, false, true, false, false},  {299, false, false, false, false},
        {301, false, false, false, false}, {401, false, false, false, false},
        {450, false, false, false, false}, {451, false, false, false, true},
        {472, false, false, false, true},  {488, false, false, false, true},
        {489, false, false, false, false}, {500, false, false, false, false},
    };
    for (const Case& c : cases) {
        AlienData ad;
        ad.kind = static_cast<AlienData::AlienKind>(c.kind);
        EXPECT_EQ(ad.IsVeggy(), c.veggy) << c.kind;
        EXPECT_EQ(ad.IsEgg(), c.egg) << c.kind;
        EXPECT_EQ(ad.IsUfo(), c.ufo) << c.kind;
        EXPECT_EQ(ad.IsDestructable(), c.destructable) << c.kind;
    }
}

// --- dust puffs ---

TEST(DustFXTest, RisesGrowsAndFadesOverItsLife) {
    engine::Random::Seed(7);
    DustFX d;
    d.Create(DustFX::DustStyle::DRONE, 3, 4, 10);
    EXPECT_EQ(d.speed, DustFX::SPEED_DRONE);
    EXPECT_FLOAT_EQ(d.maxTimer, 1.0f);
    EXPECT_GE(d.maxSize, 0.75f);
    EXPECT_LE(d.maxSize, 1.0f);
    struct Step {
        float dt, opacity;
        bool removed;
    };
    // Fractions 0.1, 0.2 (fading in), 0.35 (keeps the last opacity), 0.75 (fading out), 1.
    const Step steps[] = {{0.1f, 0.4f, false},
                          {0.1f, 0.8f, false},
                          {0.15f, 0.8f, false},
                          {0.4f, 0.5f, false},
                          {0.25f, 0.0f, true}};
    float age = 0;
    for (const Step& s : steps) {
        d.Update(s.dt);
        age += s.dt;
        EXPECT_NEAR(d.fxOpacity, s.opacity, 1e-5f) << "age " << age;
        EXPECT_NEAR(d.fxScale, d.maxSize * std::min(age, 1.0f), 1e-5f) << "age " << age;
        EXPECT_NEAR(d.h, 10 + DustFX::SPEED_DRONE * age, 1e-3f) << "age " << age;
        EXPECT_EQ(d.removeMe, s.removed) << "age " << age;
    }
    // Past its life the puff stays at full size and invisible.
    d.Update(0.5f);
    EXPECT_NEAR(d.fxScale, d.maxSize, 1e-6f);
    EXPECT_NEAR(d.fxOpacity, 0.0f, 1e-6f);
}

TEST(DustFXTest, ChimneySmokeRisesSlowerAndLivesLonger) {
    DustFX d;
    d.Create(DustFX::DustStyle::BUILDING, 0, 0, 0);
    EXPECT_EQ(d.speed, DustFX::SPEED_BUILDING);
    d.Update(1.4f);
    EXPECT_FALSE(d.removeMe);
    d.Update(0.1f);
    EXPECT_TRUE(d.removeMe);
}

// --- loot tiers and icons ---

std::set<LootType> Draws(LootType family, int level, int count) {
    std::set<LootType> seen;
    for (int i = 0; i < count; ++i) seen.insert(LootManager::GetLoot(family, level));
    return seen;
}

TEST(LootManagerTest, GetLootStaysWithinTheFamilysTiers) {
    engine::Random::Seed(11);
    struct Family {
        LootType first;
        int tiers;
    };
    const Family families[] = {{LootType::FLESH_1, 4},     {LootType::FISH_1, 4},  {LootType::VEGGY_1, 4},
                               {LootType::COMMANDER_1, 4}, {LootType::SPORE_1, 3}, {LootType::EGG_1, 3}};
    for (const Family& f : families) {
        std::set<LootType> all;
        for (int level : {-5, 0, 1, 7, 20, 35, 50, 65, 100, 150, 1000}) {
            for (LootType t : Draws(f.first, level, 300)) {
                const int tier = static_cast<int>(t) - static_cast<int>(f.first);
                EXPECT_GE(tier, 0) << static_cast<int>(f.first) << " level " << level;
                EXPECT_LT(tier, f.tiers) << static_cast<int>(f.first) << " level " << level;
                all.insert(t);
            }
        }
        // Over all levels every tier of the family turns up.
        EXPECT_EQ(static_cast<int>(all.size()), f.tiers) << static_cast<int>(f.first);
    }
}

TEST(LootManagerTest, TierWeightsFollowTheLevelBands) {
    engine::Random::Seed(3);
    using S = std::set<LootType>;
    // Level 1 and an empty band (negative level) give the first tier only.
    EXPECT_EQ(Draws(LootType::FLESH_1, 1, 200), S{LootType::FLESH_1});
    EXPECT_EQ(Draws(LootType::VEGGY_1, -1, 50), S{LootType::VEGGY_1});
    // The harvest's fish reach their second tier from level 5 on, not at 5 itself.
    EXPECT_EQ(Draws(LootType::FISH_1, 5, 200), S{LootType::FISH_1});
    EXPECT_EQ(Draws(LootType::FISH_1, 7, 400), (S{LootType::FISH_1, LootType::FISH_2}));
    // Regular loot at 7 still has weight 0 for its second tier.
    EXPECT_EQ(Draws(LootType::FLESH_1, 7, 400), S{LootType::FLESH_1});
    // At the level cap only the two highest tiers of the regular bands remain.
    EXPECT_EQ(Draws(LootType::FLESH_1, LootManager::MAX_LOOT_LEVEL, 400),
              (S{LootType::FLESH_3, LootType::FLESH_4}));
    EXPECT_EQ(Draws(LootType::EGG_1, 150, 100), S{LootType::EGG_3});
}

TEST(LootStorageTest, IconsOfTheFamiliesAndTheFixedTypes) {
    struct Case {
        LootType type;
        std::string icon;
    };
    const Case cases[] = {
        {LootType::FLESH_1, "Loot/Menu/loot_icon_meat_01"},
        {LootType::FISH_4, "Loot/Menu/loot_icon_fish_04"},
        {LootType::VEGGY_3, "Loot/Menu/loot_icon_veggie_B03"},
        {LootType::COMMANDER_2, "Loot/Menu/loot_icon_commander_02"},
        {LootType::SPORE_3, "Loot/Menu/loot_icon_veggie_A03"},
        {LootType::EGG_2, "Loot/Menu/loot_icon_02"},
        {LootType::CRYSTAL, "Loot/Menu/icon_hud_crystal_glow_112"},
        {LootType::COMMANDER_REWARD_RECIPE, "Loot/Menu/loot_icon_reward_03"},
        {LootType::CRAFTING_LEGENDARY, "Loot/Menu/loot_icon_alientech_purple"},
        {LootType::NONE, ""},
        {LootType::REGULAR_LOOT_END, ""},
        {LootType::COMMANDER_LOOT_START, ""},
        {static_cast<LootType>(14), ""},  // just past the flesh family
    };
    for (const Case& c : cases)
        EXPECT_EQ(LootStorage::GetGFXFile(c.type), c.icon) << static_cast<int>(c.type);

    const LootStorage ls(LootType::FLESH_1, 150);
    EXPECT_EQ(ls.amount, 150);  // not limited to the capacity
    EXPECT_EQ(ls.maxAmount, 100);
    EXPECT_EQ(ls.imageFileName, "Loot/Menu/loot_icon_meat_01");
}

// --- hints and tutorial reports ---

TEST(HintManagerTest, GeneralHintsWaitForTheCooldownAndNeverReturnOnceSolved) {
    using GH = HintManager::GeneralHint;
    HintManager hm;
    hm.Init();
    hm.Update(0.1f);  // the cool-down starts at 0 and must drop below it
    hm.TriggerHint(GH::GAMEPLAY);
    EXPECT_EQ(hm.currentHint, GH::GAMEPLAY);
    hm.TriggerHint(GH::LOOP_HINT);  // within the 2 s cool-down
    EXPECT_EQ(hm.currentHint, GH::GAMEPLAY);
    hm.SolveHint(GH::LOOP_HINT);  // not the current hint: nothing
    EXPECT_EQ(hm.currentHint, GH::GAMEPLAY);
    hm.SolveHint(GH::GAMEPLAY);
    EXPECT_EQ(hm.currentHint, GH::NONE);
    hm.Update(2.1f);
    hm.TriggerHint(GH::GAMEPLAY);  // solved for good
    EXPECT_EQ(hm.currentHint, GH::NONE);
    hm.TriggerHint(GH::LOOP_HINT);
    EXPECT_EQ(hm.currentHint, GH::LOOP_HINT);
    EXPECT_EQ(hm.hintList, std::vector<GH>{GH::GAMEPLAY});
    EXPECT_EQ(hm.GetLoadingHint(), "");
}

TEST(TutorialManagerTest, ConditionsAndQuestReports) {
    using TC = TutorialData::TutorialCondition;
    using TQ = TutorialData::TutorialQuest;
    TutorialManager tm;
    tm.InitTutorialManager();
    tm.AddTutorialCondition(TC::CONDITION_WAREHOUSE_FULL);
    tm.AddTutorialCondition(TC::CONDITION_NEW_RECIPE);
    tm.AddTutorialCondition(TC::CONDITION_WAREHOUSE_FULL);
    EXPECT_EQ(tm.tutorialConditions,
              (std::vector<TC>{TC::CONDITION_WAREHOUSE_FULL, TC::CONDITION_NEW_RECIPE}));
    tm.RemoveTutorialCondition(TC::CONDITION_WAREHOUSE_FULL);
    tm.RemoveTutorialCondition(TC::CONDITION_VICTORY);
    EXPECT_EQ(tm.tutorialConditions, std::vector<TC>{TC::CONDITION_NEW_RECIPE});

    tm.AddQuestProgress(3);  // no quest: nothing
    tm.OnFoodSold();
    EXPECT_EQ(tm.tutorialQuestProgress, 0);
    tm.currentTutorialQuest = TQ::TUTORIAL_QUEST_PRODUCE_FOOD;
    tm.OnFoodProductionStarted();
    tm.OnFoodSold();  // not the active quest
    tm.OnLevelStarted();
    EXPECT_EQ(tm.tutorialQuestProgress, 1);
    EXPECT_EQ(tm.foodProductionStarted, 1);
    EXPECT_EQ(tm.postMissionProductionStarted, 1);
    EXPECT_EQ(tm.foodSold, 2);
    EXPECT_TRUE(tm.levelStarted);
    tm.ResetQuest();
    EXPECT_EQ(tm.currentTutorialQuest, TQ::TUTORIAL_QUEST_NONE);
    EXPECT_EQ(tm.tutorialQuestProgress, 0);
    EXPECT_FALSE(tm.HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_PRODUCE_FOOD));
    EXPECT_FALSE(tm.HasTutorialRunning());
}

// --- self-destroying HUD objects ---

class HudObjectTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::Get().Clear(); }
    void TearDown() override { Scene::Get().Clear(); }
    // Runs frames of dt until the object is gone; the number of frames, or -1 after `limit`.
    static int FramesUntilGone(engine::ObjectHandle h, float dt, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Scene::Get().Update(dt);
            Scene::Get().EndFrame();
            if (!h.IsValid()) return frame;
        }
        return -1;
    }
};

TEST_F(HudObjectTest, TooltipGrowsThenClosesAfterItsTimeout) {
    engine::SceneObject* o = Scene::Get().CreateObject("tooltip");
    auto* itt = o->AddComponent<InfoTouchText>();
    itt->Create("HEADLINE", "", 100, 200, -20);
    itt->SetAutoTimeout(1.0f);
    const engine::ObjectHandle h = o->Handle();
    Scene::Get().Update(0.1f);
    EXPECT_NEAR(itt->status, 0.7f, 1e-5f);
    Scene::Get().Update(0.1f);
    EXPECT_FLOAT_EQ(itt->status, 1.0f);
    // Counting on from these two frames: the time-out falls due in frame 8 (1 s in all), the
    // shrink takes frames 9 and 10 (1/7 s), and frame 11 disposes at status 0.
    EXPECT_EQ(FramesUntilGone(h, 0.1f, 100), 11);
}

TEST_F(HudObjectTest, CrystalStreamLivesUntilItsLastParticleHasArrived) {
    struct Case {
        int crystals;
        int frames;  // at 0.05 s per frame
    };
    // 0 crystals: gone in the first frame. 10: ten particles, the last spawned in frame 10 and
    // arrived 0.75 s (15 frames) later. 60: thirty particles of 2. 500: fifty particles of 10.
    const Case cases[] = {{0, 1}, {10, 25}, {60, 45}, {500, 65}};
    for (const Case& c : cases) {
        engine::SceneObject* o = Scene::Get().CreateObject("crystals");
        o->AddComponent<CrystalSpawn>()->Create(0, 0, c.crystals);
        EXPECT_EQ(FramesUntilGone(o->Handle(), 0.05f, 500), c.frames) << c.crystals;
    }
}

}  // namespace
