// The rules of the later subsystems' managers that start-up, loading and the main loop already
// rely on: alien kind ranges, loot tiers, loot icons, hints and tutorial reports, and the self-destroying HUD
// objects.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

namespace {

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
