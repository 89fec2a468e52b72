// The tutorial manager on the real game: selection by table order and gating, the start delay on
// the bare world map, the screen with its dialogs, pause and fade, the quest it hands out and
// when that is solved, the unlocks of finished tutorials, stage triggers, the merge of saved
// trigger lists, and the quest reports and texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponManager.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"
#include "state/SaveDataCheck.h"
#include "state/WarehouseManager.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialDialog.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

namespace {

using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;
using TC = TutorialData::TutorialCondition;
using Speaker = TutorialData::TutorialSpeaker;
using ET = GameEventManager::EventType;

class TutorialManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        gametest::GameTest::SetUp();
        gm = StartToWorldMap();
        ASSERT_NE(gm, nullptr);
        tm = gm->tutorialManager.get();
        ASSERT_NE(tm, nullptr);
        // The tests define their own tutorials: the game's table goes and nothing counts as played.
        gm->skipTutorials = false;
        tm->tutorials.clear();
        tm->tutorialLevelListList.clear();
        tm->tutorialsSolved.clear();
        tm->combatTutorialCleared = false;
        tm->CopyToTutorialLevelListDict();
        // Let the legal consent's fade end.
        for (int i = 0; i < 60; ++i) Step();
        GameEventManager::instance->Register(&recorder);
    }
    void TearDown() override {
        if (GameEventManager::instance) GameEventManager::instance->Unregister(&recorder);
        gametest::GameTest::TearDown();
    }

    // A definition with one dialog step of `parts` parts and, when q is given, a quest step.
    TutorialData& Define(TE event, int parts = 1, TQ q = TQ::TUTORIAL_QUEST_NONE, float next = 1) {
        auto td = TutorialData::Create(event, false, next);
        std::vector<int> frames;
        std::vector<std::string> texts;
        for (int i = 0; i < parts; ++i) {
            frames.push_back(i % 2 ? 0 : 2);
            texts.push_back("CONTINUE");
        }
        td->AddDialog(Speaker::MOM, frames, texts, true);
        if (q != TQ::TUTORIAL_QUEST_NONE) td->AddQuestCondition(q, 1);
        TutorialData& ref = *td;
        tm->AddTutorial(std::move(td), tm->tutorialLevelListList);
        tm->CopyToTutorialLevelListDict();
        return ref;
    }

    // From the world map into a mission in area 2.
    void ToMission() {
        gm->playerData->currentLevelArea = 2;
        gm->SetLoadingState(GameManager::LoadingState::LEVEL);
        RunLoading(gm);
        Step();
        tm = gm->tutorialManager.get();
        ASSERT_TRUE(gm->showPlayfield);
    }

    TutorialDialog* Dialog() const {
        for (engine::SceneObject* root : engine::Scene::Get().Roots())
            if (root && !root->IsDestroyPending())
                if (auto* d = root->GetComponent<TutorialDialog>()) return d;
        return nullptr;
    }

    // Taps through every dialog of the current screen until the screen has closed.
    void PlayThroughScreen() {
        for (int n = 0; n < 40 && tm->tutorialScreen; ++n) {
            for (int i = 0; i < 20; ++i) Step();
            Tap(960, 540);
        }
        StepUntil([this] { return !tm->tutorialScreen; }, 600);
    }

    // A finger held on (x, y) for a frame between its down and its up, which a control takes as
    // a press.
    void Press(float x, float y) {
        Step(kDt, [&] { engine::Input::Get().FingerDown(8, {x, y}); });
        Step();
        Step(kDt, [&] { engine::Input::Get().FingerUp(8, {x, y}); });
    }
    // A finger dragged in a straight line over n frames.
    void Drag(engine::Vec2 from, engine::Vec2 to, int n) {
        Step(kDt, [&] { engine::Input::Get().FingerDown(8, from); });
        for (int i = 1; i <= n; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(n);
            const engine::Vec2 at{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
            Step(kDt, [&] { engine::Input::Get().FingerMove(8, at); });
        }
        Step(kDt, [&] { engine::Input::Get().FingerUp(8, to); });
    }

    GameManager* gm = nullptr;
    TutorialManager* tm = nullptr;
    gametest::EventRecorder recorder;
};

TEST_F(TutorialManagerTest, AScreenPausesTheGameRunsItsDialogsHandsOutTheQuestAndIsRecordedSolved) {
    const int fleshBefore = gm->warehouseManager->GetWarehouseLootCount(LootData::LootType::FLESH_1);
    Define(TE::TUTORIAL_PRODUCE_FOOD, 2, TQ::TUTORIAL_QUEST_SELL_FOOD);
    Step();
    ASSERT_NE(tm->currentTutorial, nullptr);
    EXPECT_TRUE(tm->tutorialScreen);
    EXPECT_TRUE(gm->IsPaused());
    if (fleshBefore < 30) {
        EXPECT_EQ(gm->warehouseManager->GetWarehouseLootCount(LootData::LootType::FLESH_1), fleshBefore + 90);
    }
    Step();
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_START_TUTORIAL), 1);
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_STATIC_OVERLAY_MENU_KILL), 1);

    // The dimming fades in to half at twice the frame time per frame.
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_FLOAT_EQ(tm->scriptStatus, 1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_NONE) << "the quest comes after the dialog";

    // Two parts: the first tap shows the second, the next starts the slide-out.
    Tap(960, 540);
    Step();
    EXPECT_EQ(Dialog()->currentDialogPart, 1);
    Tap(960, 540);
    Step();
    EXPECT_TRUE(Dialog()->moveOut);
    StepUntil([this] { return Dialog() == nullptr; }, 60);
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_SELL_FOOD);
    EXPECT_EQ(tm->tutorialQuestProgressMax, 1);

    // The screen fades out and closes; the game runs again.
    StepUntil([this] { return !tm->tutorialScreen; }, 120);
    EXPECT_FALSE(gm->IsPaused());
    Step();
    EXPECT_EQ(recorder.Count(ET::GAME_EVENT_FINISH_TUTORIAL), 1);

    // One second later it counts as finished.
    EXPECT_FALSE(tm->HasTutorialSolved(TE::TUTORIAL_PRODUCE_FOOD));
    StepUntil([this] { return tm->currentTutorial == nullptr; }, 90);
    EXPECT_TRUE(tm->HasTutorialSolved(TE::TUTORIAL_PRODUCE_FOOD));
    EXPECT_EQ(tm->tutorialsInRowCounter, 1);

    // The quest is solved by its report.
    Step();
    EXPECT_FALSE(tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_SELL_FOOD));
    tm->OnFoodSold();
    Step();
    EXPECT_TRUE(tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_SELL_FOOD));
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_NONE);
}

TEST_F(TutorialManagerTest, TheStartDelayRunsOnlyOnTheBareWorldMap) {
    TutorialData& td = Define(TE::TUTORIAL_START_LEVEL);
    td.SetDelays(2.5f, 0);
    Step();
    ASSERT_EQ(tm->currentTutorial, &td);
    for (int i = 0; i < 60; ++i) Step();
    gm->showMenuStorage = true;
    for (int i = 0; i < 180; ++i) Step();
    EXPECT_FALSE(tm->tutorialScreen);
    gm->showMenuStorage = false;
    for (int i = 0; i < 80; ++i) Step();
    EXPECT_FALSE(tm->tutorialScreen) << "2.33 s on the bare map";
    for (int i = 0; i < 12; ++i) Step();
    EXPECT_TRUE(tm->tutorialScreen) << "2.53 s on the bare map";
}

TEST_F(TutorialManagerTest, ALessonThatHasNotOpenedGivesWayWhereItCannotOpen) {
    // A map lesson waiting for its start delay when a mission is shown: it does not open there,
    // and the mission's own lesson plays.
    TutorialData& map = Define(TE::TUTORIAL_START_LEVEL, 1, TQ::TUTORIAL_QUEST_START_LEVEL);
    map.SetDelays(2.5f, 0);
    auto stage = TutorialData::Create(TE::TUTORIAL_LEVEL_3_1, false, 1);
    stage->AddLevelTrigger(2, 0);
    stage->AddDialog(Speaker::DAD, 1, "CONTINUE", true);
    TutorialData& mission = *stage;
    tm->AddTutorial(std::move(stage), tm->tutorialLevelListList);
    tm->CopyToTutorialLevelListDict();
    Step();
    ASSERT_EQ(tm->currentTutorial, &map);
    ToMission();
    gm->playerData->currentLevelStage = 0;
    StepUntil([this] { return tm->tutorialScreen; }, 900);
    ASSERT_TRUE(tm->tutorialScreen);
    EXPECT_EQ(tm->currentTutorial, &mission);
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_NONE) << "the map lesson's quest in the mission";

    // A mission lesson that has not opened when the world map is shown goes back the same way; the
    // map lesson opens there.
    PlayThroughScreen();
    StepUntil([this] { return tm->currentTutorial == nullptr; }, 120);
    gm->SetLoadingState(GameManager::LoadingState::WORLD);
    RunLoading(gm);
    tm = gm->tutorialManager.get();
    ASSERT_TRUE(gm->IsInWorldMap());
    tm->FindLevelList(TE::TUTORIAL_LEVEL_3_1)->triggerList[0].solved = false;
    tm->currentTutorial = &mission;
    mission.Reset();
    Step();
    EXPECT_NE(tm->currentTutorial, &mission);
    StepUntil([this] { return tm->tutorialScreen; }, 300);
    ASSERT_NE(tm->currentTutorial, nullptr);
    EXPECT_EQ(tm->currentTutorial->tutorialEvent, TE::TUTORIAL_START_LEVEL);
}

TEST_F(TutorialManagerTest, ASaveRecordsAMapLessonThatHasHandedOutItsQuestAsPlayedWithItsEndOnce) {
    gm->playerData->shopUnlocked = false;
    TutorialData& td = Define(TE::TUTORIAL_VISIT_SHOP, 2, TQ::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT);
    Step();
    ASSERT_TRUE(tm->tutorialScreen);
    for (int i = 0; i < 40; ++i) Step();
    // In the middle of its dialog a save records nothing.
    tm->PrepareSaveGame();
    EXPECT_FALSE(tm->HasTutorialSolved(TE::TUTORIAL_VISIT_SHOP));
    Tap(960, 540);
    Step();
    Tap(960, 540);
    StepUntil([this] { return tm->currentTutorialQuest != TQ::TUTORIAL_QUEST_NONE; }, 120);
    ASSERT_EQ(tm->currentTutorial, &td);
    // Its quest is out: the save holds the lesson as played, with the shop it opens.
    tm->PrepareSaveGame();
    EXPECT_TRUE(tm->HasTutorialSolved(TE::TUTORIAL_VISIT_SHOP));
    EXPECT_TRUE(gm->playerData->shopUnlocked);
    EXPECT_EQ(tm->tutorialsInRowCounter, 1);
    tm->PrepareSaveGame();
    EXPECT_EQ(tm->tutorialsInRowCounter, 1);
    // The run goes on as before; the lesson's end records and applies nothing more.
    EXPECT_TRUE(tm->tutorialScreen) << "the screen fades out as usual";
    StepUntil([this] { return tm->currentTutorial == nullptr; }, 300);
    EXPECT_EQ(std::count(tm->tutorialsSolved.begin(), tm->tutorialsSolved.end(), TE::TUTORIAL_VISIT_SHOP), 1);
    EXPECT_EQ(tm->tutorialsInRowCounter, 1);
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT);
}

TEST_F(TutorialManagerTest, TheTableOrderDecidesAndAQuestHoldsTheNextTutorialBack) {
    Define(TE::TUTORIAL_NEW_RECIPE, 1, TQ::TUTORIAL_QUEST_NEW_RECIPE);
    Define(TE::TUTORIAL_NEW_WEAPON);
    Step();
    ASSERT_NE(tm->currentTutorial, nullptr);
    EXPECT_EQ(tm->currentTutorial->tutorialEvent, TE::TUTORIAL_NEW_RECIPE);
    PlayThroughScreen();
    StepUntil([this] { return tm->currentTutorial == nullptr; }, 120);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(tm->currentTutorial, nullptr) << "the quest is still open";
    tm->AddQuestProgress(1);
    Step();
    ASSERT_NE(tm->currentTutorial, nullptr);
    EXPECT_EQ(tm->currentTutorial->tutorialEvent, TE::TUTORIAL_NEW_WEAPON);
}

TEST_F(TutorialManagerTest, GatingByConditionCashRowCountAndPrerequisiteQuest) {
    struct Row {
        const char* what;
        std::function<void(TutorialData&)> gate;
        std::function<void()> open;
    };
    const Row rows[] = {
        {"condition", [](TutorialData& td) { td.SetTutorialCondition(TC::CONDITION_SHOW_UFO); },
         [this] { tm->AddTutorialCondition(TC::CONDITION_SHOW_UFO); }},
        {"cash", [](TutorialData& td) { td.SetMinCash(600); }, [this] { gm->playerData->cash = 600; }},
        {"row count",
         [this](TutorialData& td) {
             td.SetMaxTutorialsInRow(1);
             tm->tutorialsInRowCounter = 1;
         },
         [this] { tm->ResetTutorialRowCount(); }},
        {"quest", [](TutorialData& td) { td.SetQuestSolvedCondition(TQ::TUTORIAL_QUEST_SELL_FOOD); },
         [this] { tm->AddTutorialQuestSolved(TQ::TUTORIAL_QUEST_SELL_FOOD); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        tm->tutorials.clear();
        gm->playerData->cash = 0;
        TutorialData& td = Define(TE::TUTORIAL_VICTORY);
        row.gate(td);
        EXPECT_EQ(tm->FindNextTutorial(), nullptr);
        row.open();
        EXPECT_EQ(tm->FindNextTutorial(), &td);
    }
    // Not in a building's screen, and never once solved.
    gm->showMenuShop = true;
    EXPECT_EQ(tm->FindNextTutorial(), nullptr);
    gm->showMenuShop = false;
    tm->AddTutorialSolved(TE::TUTORIAL_VICTORY);
    EXPECT_EQ(tm->FindNextTutorial(), nullptr);
}

TEST_F(TutorialManagerTest, AReachedQuestIsSolvedOnlyOnceItsScreenIsClosed) {
    tm->currentTutorialQuest = TQ::TUTORIAL_QUEST_VISIT_STORAGE;
    tm->tutorialQuestProgressMax = 1;
    tm->tutorialQuestEndDelay = 0.5f;
    gm->showMenuStorage = true;
    tm->AddQuestProgress(1);
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_FALSE(tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_VISIT_STORAGE));
    gm->showMenuStorage = false;
    Step();
    EXPECT_TRUE(tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_VISIT_STORAGE));
}

TEST_F(TutorialManagerTest, FinishingATutorialAppliesItsUnlocks) {
    struct Row {
        TE event;
        std::function<bool()> done;
    };
    const Row rows[] = {
        {TE::TUTORIAL_RATING_1, [this] { return gm->triggerShowMenuRateMe; }},
        {TE::TUTORIAL_VISIT_SHOP, [this] { return gm->playerData->shopUnlocked; }},
        {TE::TUTORIAL_DUPLICATE_WEAPONS, [this] { return gm->playerData->duplicateWeaponsUnlocked; }},
        {TE::TUTORIAL_VICTORY,
         [this] {
             const PlayerData& pd = *gm->playerData;
             return pd.arenaModeUnlocked && !pd.hideArena && pd.mayShowArenaInstruction &&
                    pd.lastQuickOfferTimeStamp == GameManager::Now();
         }},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.event));
        gm->playerData->hideArena = true;
        EXPECT_FALSE(r.done());
        tm->currentTutorial = &Define(r.event);
        tm->FinishTutorial();
        EXPECT_TRUE(r.done());
        EXPECT_EQ(tm->tutorialsInRowCounter, ++row);
    }
    tm->currentTutorial = nullptr;
}

TEST_F(TutorialManagerTest, TheDuplicatesLessonPutsNewsOnTheShopOnlyWhenASecondCopyIsForSale) {
    WorldMapSelectable* shop =
        gm->worldMapManager->GetSelectableByID(WorldMapSelectable::SelectableType::SHOP);
    ASSERT_NE(shop, nullptr);
    shop->hasNew = false;
    tm->currentTutorial = &Define(TE::TUTORIAL_DUPLICATE_WEAPONS);
    tm->FinishTutorial();
    EXPECT_FALSE(shop->hasNew) << "the starting weapons have no second copy";
    // The second copy of weapon 5 (id 105) is for sale once weapon 5 is owned; owning the copy too
    // leaves nothing new.
    gm->weaponManager->GetWeaponByID(5)->SetCollected(true);
    gm->weaponManager->GetWeaponByID(105)->SetCollected(true);
    tm->FinishTutorial();
    EXPECT_FALSE(shop->hasNew);
    gm->weaponManager->GetWeaponByID(105)->SetCollected(false);
    tm->FinishTutorial();
    EXPECT_TRUE(shop->hasNew);
    tm->currentTutorial = nullptr;
}

TEST_F(TutorialManagerTest, AStageTutorialPlaysOncePerStageOfItsTriggers) {
    ToMission();
    const PlayerData& pd = *gm->playerData;
    auto td = TutorialData::Create(TE::TUTORIAL_LEVEL_2_1, false, 0);
    td->AddLevelTrigger(pd.currentLevelArea, pd.currentLevelStage);
    td->AddLevelTrigger(pd.currentLevelArea, pd.currentLevelStage + 1);
    td->AddDialog(Speaker::DAD, 1, "CONTINUE", true);
    TutorialData& ref = *td;
    tm->AddTutorial(std::move(td), tm->tutorialLevelListList);
    tm->CopyToTutorialLevelListDict();
    ASSERT_EQ(tm->FindNextTutorial(), &ref);

    // Its script ran out: finishing solves only this stage's trigger, and it does not play here again.
    tm->currentTutorial = &ref;
    ref.scriptCounter = 1;
    EXPECT_TRUE(tm->CheckForNextTutorial(kDt));
    const TutorialManager::TutorialLevelList* list = tm->FindLevelList(TE::TUTORIAL_LEVEL_2_1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->solved, 1);
    EXPECT_TRUE(list->triggerList[0].solved);
    EXPECT_FALSE(list->triggerList[1].solved);
    EXPECT_FALSE(tm->HasTutorialSolved(TE::TUTORIAL_LEVEL_2_1));
    tm->currentTutorial = nullptr;
    EXPECT_EQ(tm->FindNextTutorial(), nullptr);
}

TEST_F(TutorialManagerTest, SavedTriggerListsAreBroughtIntoLineWithTheDefinitions) {
    using List = TutorialManager::TutorialLevelList;
    List saved = List::Create(TE::TUTORIAL_LEVEL_3_1);
    for (int area : {1, 2, 3}) saved.Add(area, 0);
    saved.Solve(1, 0);
    saved.Solve(2, 0);
    List gone = List::Create(TE::TUTORIAL_LEVEL_9_1);
    gone.Add(8, 0);
    tm->tutorialLevelListList = {saved, gone};

    List fresh = List::Create(TE::TUTORIAL_LEVEL_3_1);
    fresh.Add(1, 0);
    fresh.Add(4, 0);
    List added = List::Create(TE::TUTORIAL_LEVEL_4_1);
    added.Add(3, 0);
    tm->MergeLevelLists({fresh, added});

    ASSERT_EQ(tm->tutorialLevelListList.size(), 3u);
    const List& merged = *tm->FindLevelList(TE::TUTORIAL_LEVEL_3_1);
    ASSERT_EQ(merged.triggerList.size(), 2u);
    EXPECT_EQ(merged.triggerList[0].area, 1);
    EXPECT_TRUE(merged.triggerList[0].solved);
    EXPECT_EQ(merged.triggerList[1].area, 4);
    EXPECT_FALSE(merged.triggerList[1].solved);
    EXPECT_EQ(merged.total, 2);
    EXPECT_EQ(merged.solved, 1);
    EXPECT_NE(tm->FindLevelList(TE::TUTORIAL_LEVEL_9_1), nullptr) << "lists of events no longer defined stay";
    EXPECT_NE(tm->FindLevelList(TE::TUTORIAL_LEVEL_4_1), nullptr);
}

TEST_F(TutorialManagerTest, ALoadedManagerHasNoScreenAndArmsAnUnfinishedDrillAgain) {
    tm->tutorialScreen = true;
    tm->scriptStatus = 0.7f;
    tm->tutorialDummySpawnAvailable = true;
    tm->tutorialDummySpawnActivated = true;
    tm->tutorialDummySpawnTriggerCondition = TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL;
    tm->currentTutorialQuest = TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL;
    tm->tutorialQuestProgress = 3;
    tm->tutorialQuestProgressMax = 6;
    tm->PostLoadGame();
    EXPECT_FALSE(tm->tutorialScreen);
    EXPECT_EQ(tm->scriptStatus, 0);
    EXPECT_FALSE(tm->tutorialDummySpawnActivated);
    EXPECT_EQ(tm->currentTutorial, nullptr);
    EXPECT_EQ(tm->tutorialQuestProgress, 0) << "the drill starts again, and its count with it";
    // A drill whose target was reached keeps its count: the quest is solved on the world map.
    tm->tutorialDummySpawnActivated = true;
    tm->tutorialQuestProgress = 6;
    tm->PostLoadGame();
    EXPECT_EQ(tm->tutorialQuestProgress, 6);

    // Loaded numbers are checked before they are used.
    TutorialManager loaded;
    loaded.tutorialsSolved = {TE::TUTORIAL_VICTORY, static_cast<TE>(60)};
    SaveDataCheck check;
    EXPECT_FALSE(loaded.CheckLoaded(check));
    loaded.tutorialsSolved.pop_back();
    loaded.tutorialLevelListList.push_back(
        TutorialManager::TutorialLevelList::Create(TE::TUTORIAL_LEVEL_1_2));
    loaded.tutorialLevelListList.back().solved = 1;
    SaveDataCheck check2;
    EXPECT_FALSE(loaded.CheckLoaded(check2)) << "more solved than triggers";
    loaded.tutorialLevelListList.clear();
    SaveDataCheck check3;
    EXPECT_TRUE(loaded.CheckLoaded(check3));
}

TEST_F(TutorialManagerTest, ALoadingClosesTheScreenItTakesAndALessonWithPartsLeftPlaysAgain) {
    // A world-map lesson talking when a mission starts: the screen closes, the game runs again,
    // and the lesson plays again from its start back on the map.
    TutorialData& cooking = Define(TE::TUTORIAL_PRODUCE_FOOD, 3, TQ::TUTORIAL_QUEST_PRODUCE_FOOD);
    Step();
    ASSERT_TRUE(tm->tutorialScreen);
    gm->SetLoadingState(GameManager::LoadingState::LEVEL);
    EXPECT_FALSE(tm->tutorialScreen);
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_EQ(tm->currentTutorial, nullptr);
    EXPECT_FALSE(tm->HasTutorialSolved(TE::TUTORIAL_PRODUCE_FOOD));
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_NONE);
    RunLoading(gm);
    Step();
    ASSERT_TRUE(gm->showPlayfield);
    EXPECT_FALSE(tm->tutorialScreen) << "a world-map lesson does not open in a mission";
    tm->AddTutorialSolved(cooking.tutorialEvent);

    // The last lesson of the combat drills fading out when the mission ends: its parts were all
    // seen, so the combat tutorial is cleared, and it finishes after its delay on the map.
    auto outro = TutorialData::Create(TE::TUTORIAL_COMBAT_OUTRO, true, 1);
    outro->AddDialog(Speaker::DAUGHTER, 2, "CONTINUE", false);
    tm->AddTutorial(std::move(outro), tm->tutorialLevelListList);
    tm->CopyToTutorialLevelListDict();
    gm->playerData->currentLevelArea = 0;
    gm->playerData->currentLevelStage = 0;
    ASSERT_GT(StepUntil([this] { return tm->tutorialScreen; }, 600), 0);
    for (int n = 0; n < 10 && !tm->currentTutorial->ScriptDone(); ++n) {
        for (int i = 0; i < 20; ++i) Step();
        Tap(960, 540);
    }
    StepUntil([this] { return tm->currentTutorial->ScriptDone(); }, 60);
    ASSERT_TRUE(tm->tutorialScreen) << "still fading out";
    gm->FinishLevel();
    EXPECT_TRUE(tm->combatTutorialCleared);
    EXPECT_FALSE(tm->tutorialScreen);
    EXPECT_FALSE(gm->IsPaused());
    RunLoading(gm);
    ASSERT_TRUE(gm->showWorldMap);
    EXPECT_GT(StepUntil([this] { return tm->currentTutorial == nullptr; }, 120), 0);
    const TutorialManager::TutorialLevelList* played = tm->FindLevelList(TE::TUTORIAL_COMBAT_OUTRO);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->solved, 1);
}

TEST_F(TutorialManagerTest, NoLessonOpensWhileTheMissionIsLeftAndItsDrillStartsAgainInTheNext) {
    ToMission();
    const PlayerData& pd = *gm->playerData;
    auto td = TutorialData::Create(TE::TUTORIAL_LEVEL_2_1, false, 1);
    td->AddLevelTrigger(pd.currentLevelArea, pd.currentLevelStage);
    td->SetDelays(2, 0);
    td->AddDialog(Speaker::DAD, 1, "CONTINUE", true);
    td->AddSpawnDummyEvent(1600, 1200, 700, 400, HeroData::HeroID::DAUGHTER, 3, 3, false,
                           TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL);
    tm->AddTutorial(std::move(td), tm->tutorialLevelListList);
    tm->CopyToTutorialLevelListDict();

    // Abandoned in the lesson's start delay: the delay stands and no screen opens; the loading
    // drops the lesson unplayed.
    StepUntil([this] { return tm->currentTutorial != nullptr; }, 600);
    ASSERT_FALSE(tm->tutorialScreen);
    gm->playfieldManager->cancelMission = true;
    EXPECT_TRUE(gm->IsLeavingMission());
    EXPECT_FALSE(gm->MayStartTutorialScreen());
    for (int i = 0; i < 180; ++i) Step();
    EXPECT_FALSE(tm->tutorialScreen);
    gm->FinishLevel();
    EXPECT_EQ(tm->currentTutorial, nullptr);
    RunLoading(gm);

    // Back in the mission the lesson plays and arms its drill; two dummies down, then the mission
    // is left: the drill is armed again in the next mission, its count from 0, as the map says.
    ToMission();
    ASSERT_GT(StepUntil([this] { return tm->tutorialScreen; }, 600), 0);
    PlayThroughScreen();
    ASSERT_TRUE(tm->tutorialDummySpawnActivated);
    tm->AddQuestProgress(2);
    gm->FinishLevel();
    EXPECT_FALSE(tm->tutorialDummySpawnActivated);
    EXPECT_EQ(tm->tutorialQuestProgress, 0);
    EXPECT_EQ(tm->tutorialQuestProgressMax, 3);
    RunLoading(gm);
    Step();
    EXPECT_EQ(tm->GetCurrentQuestString(), "TUTORIAL_INSTRUCTION_BACK_TO_PLAYFIELD");
    ToMission();
    EXPECT_TRUE(tm->tutorialDummySpawnActivated);
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL);
    EXPECT_EQ(tm->tutorialQuestProgress, 0);
    EXPECT_EQ(gm->alienManager->combatTutorialTargetCount, 3);
}

TEST_F(TutorialManagerTest, QuestReportsAndConditions) {
    tm->AddQuestProgress(1);
    EXPECT_EQ(tm->tutorialQuestProgress, 0) << "no quest, no progress";
    tm->currentTutorialQuest = TQ::TUTORIAL_QUEST_SELL_FOOD;
    tm->AddQuestProgress(1);
    EXPECT_EQ(tm->tutorialQuestProgress, 1) << "whatever the caller meant";
    tm->OnFoodProductionStarted();
    EXPECT_EQ(tm->tutorialQuestProgress, 1);
    EXPECT_EQ(tm->foodProductionStarted, 1);

    // Starting a mission during the start-level quest advances it; the mission start then drops it.
    tm->currentTutorialQuest = TQ::TUTORIAL_QUEST_START_LEVEL;
    tm->tutorialQuestProgress = 0;
    tm->OnLevelStarted();
    EXPECT_EQ(tm->tutorialQuestProgress, 1);
    tm->ResetQuest();
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_NONE);
    EXPECT_FALSE(tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_START_LEVEL));

    // A recipe upgrade is suggested at 700 cash, or at 100 once difficulty 2 is beaten.
    auto raised = [this] {
        return std::count(tm->tutorialConditions.begin(), tm->tutorialConditions.end(),
                          TC::CONDITION_CAN_UPGRADE_RECIPE);
    };
    gm->playerData->cash = 650;
    gm->playerData->highestDifficultyBeaten = 1;
    tm->CheckCanUpgradeRecipeCondition();
    EXPECT_EQ(raised(), 0);
    gm->playerData->highestDifficultyBeaten = 2;
    tm->CheckCanUpgradeRecipeCondition();
    tm->CheckCanUpgradeRecipeCondition();
    EXPECT_EQ(raised(), 1);

    tm->AddTutorialCondition(TC::CONDITION_WAREHOUSE_FULL);
    tm->AddTutorialCondition(TC::CONDITION_WAREHOUSE_FULL);
    EXPECT_EQ(std::count(tm->tutorialConditions.begin(), tm->tutorialConditions.end(),
                         TC::CONDITION_WAREHOUSE_FULL),
              1);
    tm->RemoveTutorialCondition(TC::CONDITION_WAREHOUSE_FULL);
    EXPECT_EQ(std::count(tm->tutorialConditions.begin(), tm->tutorialConditions.end(),
                         TC::CONDITION_WAREHOUSE_FULL),
              0);
}

TEST_F(TutorialManagerTest, TheQuestTextAndTheCombatDrillsPrompts) {
    const std::pair<TQ, const char*> rows[] = {
        {TQ::TUTORIAL_QUEST_NONE, ""},
        {TQ::TUTORIAL_QUEST_PRODUCE_FOOD, "TUTORIAL_INSTRUCTION_1"},
        {TQ::TUTORIAL_QUEST_CRAFT_TURRET, "TUTORIAL_INSTRUCTION_6B"},
        {TQ::TUTORIAL_QUEST_NEW_RECIPE, "TUTORIAL_INSTRUCTION_9"},
        {TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL, "TUTORIAL_INSTRUCTION_BACK_TO_PLAYFIELD"},
    };
    for (const auto& [quest, key] : rows) {
        tm->currentTutorialQuest = quest;
        EXPECT_EQ(tm->GetCurrentQuestString(), key);
    }
    tm->currentTutorialQuest = TQ::TUTORIAL_QUEST_NONE;

    // In a mission, a stage tutorial hands out a drill for the daughter, which the manager arms.
    ToMission();
    const PlayerData& pd = *gm->playerData;
    auto td = TutorialData::Create(TE::TUTORIAL_LEVEL_2_1, false, 1);
    td->AddLevelTrigger(pd.currentLevelArea, pd.currentLevelStage);
    td->AddDialog(Speaker::DAD, 1, "CONTINUE", true);
    td->AddSpawnDummyEvent(1600, 1200, 700, 400, HeroData::HeroID::DAUGHTER, 3, 3, false,
                           TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL);
    tm->AddTutorial(std::move(td), tm->tutorialLevelListList);
    tm->CopyToTutorialLevelListDict();
    ASSERT_GT(StepUntil([this] { return tm->tutorialScreen; }, 600), 0);
    PlayThroughScreen();
    ASSERT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL);
    ASSERT_TRUE(tm->tutorialDummySpawnActivated);
    const Squad& squad = *gm->playfieldManager->squad;

    // With the mother selected by her panel and no move yet, the text asks for a move; after the
    // player has pulled the stick, for the daughter; once her panel is tapped, for the drill.
    Press(1760, 645);
    ASSERT_EQ(squad.selectedSquadMember, 1);
    EXPECT_FALSE(tm->tutorialMovementUsed) << "a new game has not moved the squad";
    EXPECT_EQ(tm->GetCurrentQuestString(), "TUTORIAL_INSTRUCTION_MOVE");
    Drag({280, 250}, {440, 250}, 60);
    EXPECT_TRUE(tm->tutorialMovementUsed);
    EXPECT_EQ(tm->GetCurrentQuestString(), "TUTORIAL_INSTRUCTION_SELECT_DAUGHTER");
    Press(1760, 880);
    ASSERT_EQ(squad.selectedSquadMember, 0);
    EXPECT_EQ(tm->GetCurrentQuestString(), "TUTORIAL_INSTRUCTION_COMBAT_1");
}

}  // namespace
