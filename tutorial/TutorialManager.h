#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/units/HeroData.h"
#include "core/GameEventReceiver.h"
#include "engine/data/Json.h"
#include "engine/scene/ObjectHandle.h"
#include "tutorial/TutorialData.h"

class SaveDataCheck;
class VisualBlockingLayer;
class PlayerData;

// Decides which scripted tutorial plays next, opens and closes the tutorial screen (a dimming
// layer over everything, the game paused), runs the tutorial's script step by step, tracks the
// quest it hands out until it is solved, arms the combat drills of the first mission, records
// what has been solved and applies the unlocks some tutorials grant when they finish. The rest of
// the game reports quest progress and conditions to it.
class TutorialManager : public GameEventReceiver {
public:
    using LevelTrigger = TutorialLevelTrigger;

    // The trigger list of one stage-bound tutorial; part of the saved game.
    class TutorialLevelList {
    public:
        static TutorialLevelList Create(TutorialData::TutorialEvent te);
        // Appends a new trigger (not solved, not marked); total grows by 1.
        void Add(int area, int level);
        // Every unsolved trigger at this area and stage becomes solved; solved grows by 1 each.
        void Solve(int area, int level);

        std::vector<LevelTrigger> triggerList;
        TutorialData::TutorialEvent tutorialEvent = TutorialData::TutorialEvent::NONE;
        int solved = 0;
        int total = 0;

        QUORBEL_JSON_FIELDS(triggerList, tutorialEvent, solved, total)
    };

    TutorialManager();
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // --- life cycle ---
    // A new game's tutorial state: empty lists, the definitions built with their trigger lists,
    // registered on the event bus.
    void InitTutorialManager();
    // Appends the definitions to `tutorials` in table order and, for each with a trigger, a trigger
    // list to tlList.
    void AddTutorials(std::vector<TutorialLevelList>& tlList);
    // Appends one definition and, when it has triggers, its trigger list to tlList.
    void AddTutorial(std::unique_ptr<TutorialData> td, std::vector<TutorialLevelList>& tlList);
    // Brings the saved trigger lists into line with fresh ones made from the definitions: each
    // saved list keeps the solved marks of the stages the definitions still name, gains the new
    // stages unsolved and loses the others; lists of new events are appended, lists of events
    // that no longer exist stay. Rebuilds the index.
    void MergeLevelLists(const std::vector<TutorialLevelList>& fresh);
    // A new index from each trigger list's event to the list.
    void CopyToTutorialLevelListDict();
    // The trigger list of an event, or null.
    TutorialLevelList* FindLevelList(TutorialData::TutorialEvent te);

    // --- saving ---
    // Before a save: a map lesson that has handed out its quest is recorded as played, and its end
    // applied, so that the file never holds its quest without its solved mark.
    void PrepareSaveGame();
    // Called after every save and load; nothing to tidy.
    void CleanUpAfterPrepareJSON();
    // After a load: rebuilds the definitions, brings the loaded trigger lists into line with them,
    // clears the screen state of the run that saved and re-arms an unfinished drill from its start;
    // registers on the event bus again.
    void PostLoadGame();
    // Loaded events, quests, conditions and the drill's hero must be members of their
    // enumerations, and the numbers finite.
    bool CheckLoaded(SaveDataCheck& check) const;

    // --- per frame ---
    // The tutorial driver: finishing, start delay, quest solving, selection, the screen's fade and
    // the drill's arming. dt in seconds; called whenever no loading state runs.
    void Update(float dt);

    // --- selection and the script ---
    // The first definition, in table order, that may play now (rewound), or null.
    TutorialData* FindNextTutorial();
    // The definition's stage triggers allow it to play now.
    bool CheckLevelTrigger(const PlayerData& pd, const TutorialData& td) const;
    // The current tutorial has run its script and its delay to the next; records it solved.
    bool CheckForNextTutorial(float dt);
    // Tops up the warehouse for the first production.
    void PrepareTutorial();
    // Applies the unlocks of the tutorial that finished; nothing for one whose end was applied
    // before a save.
    void FinishTutorial();
    // Opens the tutorial screen: the dimming layer, the script up to its first dialog, open
    // overlays closed, the game paused, the mission's controls hidden.
    void AddTutorialLayer();
    // Closes the screen: the layer disposed, FINISH_TUTORIAL sent, the game resumed.
    void RemoveTutorialLayer();
    // Closes the screen without an event or a resume; before a restored game is loaded.
    void KillTutorialLayer();
    // A loading starts, and with it the dialog on screen goes. A screen still up closes as at the
    // end of its fade (the game resumed, the mission's controls back); when its tutorial had parts
    // left, or when a mission is left before its lesson has run its script, that tutorial is
    // dropped unsolved and offered again where it plays. A drill armed in the mission left is
    // armed again, from its first dummy, in the next mission.
    void OnLoadingStarted();
    // Runs the script of the current tutorial until a dialog step waits or the script ends.
    void UpdateTutorialScript();
    // The dialog of the current step has moved out: the script runs on.
    void TriggerTutorialDialogDone();
    // Adds tc to the solved quests unless it is there.
    void AddTutorialQuestSolved(TutorialData::TutorialQuest tc);
    // Marks every combat tutorial solved (a reset into hard mode).
    void DebugSolveAllCombatTutorials();
    // Marks every tutorial played: each stage of every trigger list solved, every other tutorial
    // in the solved list, the drill chain cleared. The quests they hand out stay unsolved.
    void SolveAllTutorials();

    // --- queries ---
    // A tutorial is current (also while it waits for its start or counts down after its script).
    bool HasTutorialRunning() const { return currentTutorial != nullptr; }
    // The combat drill chain is not finished and a mission is shown.
    bool IsCombatTutorialRunning() const;
    // The quest is in the solved list.
    bool HasTutorialQuestSolved(TutorialData::TutorialQuest q) const;
    // The tutorial is in the solved list.
    bool HasTutorialSolved(TutorialData::TutorialEvent tt) const;
    // Adds tt to the solved list unless it is there.
    void AddTutorialSolved(TutorialData::TutorialEvent tt);
    // The text key of the current quest's instruction; "" without a quest. During a combat drill
    // the prompts to go back to the mission, to move and to pick the drill's hero come first.
    std::string GetCurrentQuestString() const;

    // --- reports from the game ---
    // A mission was started.
    void OnLevelStarted();
    // Drops the current quest without solving it.
    void ResetQuest();
    // Resets the count of tutorials shown in a row; when a mission has loaded.
    void ResetTutorialRowCount() { tutorialsInRowCounter = 0; }
    // Adds a pending condition unless it is pending already.
    void AddTutorialCondition(TutorialData::TutorialCondition c);
    // Removes a pending condition if present.
    void RemoveTutorialCondition(TutorialData::TutorialCondition c);
    // Raises CONDITION_CAN_UPGRADE_RECIPE once the cash allows a recipe upgrade.
    void CheckCanUpgradeRecipeCondition();
    // Adds c to the progress of the current quest, whatever it is; nothing when no quest is active.
    void AddQuestProgress(int c);
    // A production started cooking / a dish finished / a dish was sold.
    void OnFoodProductionStarted();
    void OnFoodProductionFinished() { foodProductionFinished += 1; }
    void OnFoodSold();

    // Ignores every event.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // All definitions in table order (the selection priority); not saved.
    std::vector<std::unique_ptr<TutorialData>> tutorials;
    // Tutorials without trigger lists that have played, and events marked solved.
    std::vector<TutorialData::TutorialEvent> tutorialsSolved;
    // Quests completed, no duplicates.
    std::vector<TutorialData::TutorialQuest> tutorialQuestsSolved;
    // Pending conditions, no duplicates.
    std::vector<TutorialData::TutorialCondition> tutorialConditions;
    // Index from an event to its list in tutorialLevelListList; not saved.
    std::map<TutorialData::TutorialEvent, size_t> tutorialLevelListDictionary;
    // For each tutorial with triggers, its triggers and which of them are solved.
    std::vector<TutorialLevelList> tutorialLevelListList;
    // The selected tutorial (a definition in `tutorials`), or null; not saved.
    TutorialData* currentTutorial = nullptr;
    // The combat drill chain of the first mission is finished.
    bool combatTutorialCleared = false;
    // The player has moved the squad during the combat tutorial; set by the playfield.
    bool tutorialMovementUsed = false;
    // Productions started, productions finished and dishes sold, over the whole game.
    int foodProductionStarted = 0;
    int foodProductionFinished = 0;
    int foodSold = 0;
    // A mission has been started.
    bool levelStarted = false;
    // Productions started since the last mission ended.
    int postMissionProductionStarted = 0;
    // Tutorials finished since the last mission was loaded.
    int tutorialsInRowCounter = 0;
    // Kept in the saved game; always 0.
    int currentTutorialPointer = 0;
    int currentTutorialPointerBuildingUniqueID = 0;
    int currentTutorialTaskCounter = 0;
    // The active quest (TUTORIAL_QUEST_NONE when none), its progress, its target, and the
    // countdown (seconds) after the target is reached.
    TutorialData::TutorialQuest currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    int tutorialQuestProgress = 0;
    int tutorialQuestProgressMax = 0;
    float tutorialQuestEndDelay = 0;
    // The dimming layer of the tutorial screen (its object and behaviour); not saved.
    engine::ObjectHandle visualBlockingLayer;
    engine::Ref<VisualBlockingLayer> visualBlockingLayerComponent;
    // The tutorial screen is up, and its fade state 0 to 1.
    bool tutorialScreen = false;
    float scriptStatus = 0;
    // Kept in the saved game; always 0 / false.
    TutorialData::TutorialQuest addDelayedCondition = TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    float addDelayedConditionTimer = 0;
    bool requestAddDelayedCondition = false;
    // The combat drill: defined and not finished; handed to the alien manager; its map rectangle,
    // hero, dummies to defeat and at once, special attack, the quest it completes, and the quest
    // restored when it is armed with no quest active.
    bool tutorialDummySpawnAvailable = false;
    bool tutorialDummySpawnActivated = false;
    float tutorialDummySpawnX = 0;
    float tutorialDummySpawnY = 0;
    float tutorialDummySpawnWidth = 0;
    float tutorialDummySpawnHeight = 0;
    HeroData::HeroID tutorialDummySpawnHeroID = HeroData::HeroID::DAUGHTER;
    int tutorialDummySpawnTargetAmount = 0;
    int tutorialDummySpawnConcurrentTargets = 0;
    bool tutorialDummySpawnSpecialAttack = false;
    TutorialData::TutorialQuest tutorialDummySpawnTriggerCondition =
        TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    TutorialData::TutorialQuest tutorialDummySpawnAssociatedQuest =
        TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;

    // Saved fields in declared order; the definitions, the index, the current tutorial and the
    // layers belong to the run and are not saved.
    QUORBEL_JSON_FIELDS(tutorialsSolved, tutorialQuestsSolved, tutorialConditions, tutorialLevelListList,
                        combatTutorialCleared, tutorialMovementUsed, foodProductionStarted,
                        foodProductionFinished, foodSold, levelStarted, postMissionProductionStarted,
                        tutorialsInRowCounter, currentTutorialPointer, currentTutorialPointerBuildingUniqueID,
                        currentTutorialTaskCounter, currentTutorialQuest, tutorialQuestProgress,
                        tutorialQuestProgressMax, tutorialQuestEndDelay, tutorialScreen, scriptStatus,
                        addDelayedCondition, addDelayedConditionTimer, requestAddDelayedCondition,
                        tutorialDummySpawnAvailable, tutorialDummySpawnActivated, tutorialDummySpawnX,
                        tutorialDummySpawnY, tutorialDummySpawnWidth, tutorialDummySpawnHeight,
                        tutorialDummySpawnHeroID, tutorialDummySpawnTargetAmount,
                        tutorialDummySpawnConcurrentTargets, tutorialDummySpawnSpecialAttack,
                        tutorialDummySpawnTriggerCondition, tutorialDummySpawnAssociatedQuest)

private:
    // Makes q the active quest with no progress towards target reports.
    void StartQuest(TutorialData::TutorialQuest q, int target);
    // Applies a quest step or a drill step of the current tutorial.
    void ApplyQuestStep(const TutorialScriptQuestCondition& q);
    void ApplyDrillStep(const TutorialScriptSpawnDummy& d);
    // The current tutorial's solved mark: its trigger at the current stage, or its event.
    void RecordTutorialPlayed();
    // The screen's fade in and out, and the drill's arming, of one frame.
    void UpdateScreenFade(float dt);
    // The end of the screen's fade-out: the outro clears the combat tutorial; the layer goes.
    void EndTutorialScreen();
    void ArmDrill();
    // The drill's dummies went with their mission: it is armed again in the next one, and its
    // quest counts from 0 again unless its target was reached.
    void DisarmDrill();
};
