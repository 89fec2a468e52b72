#pragma once

#include <string>
#include <vector>

#include "core/GameEventReceiver.h"
#include "engine/data/Json.h"
#include "tutorial/TutorialData.h"

class SaveDataCheck;

// Decides which scripted tutorial plays next, runs it, and tracks the quest it hands out; the
// rest of the game reports quest progress and conditions to it. No tutorial table exists yet,
// so no tutorial is ever selected; quests, conditions and counters are kept.
class TutorialManager : public GameEventReceiver {
public:
    // --- life cycle ---
    // A new game's tutorial state: empty lists; registers on the event bus.
    void InitTutorialManager();

    // --- saving ---
    void PrepareSaveGame();
    // Called after every save and load; does nothing yet, as no tutorial is ever current.
    void CleanUpAfterPrepareJSON();
    // Registers on the event bus again.
    void PostLoadGame();
    // Loaded quests and conditions must be members of their enumerations.
    bool CheckLoaded(SaveDataCheck& check) const;

    // --- per frame ---
    // Does nothing yet: without the tutorial table no tutorial is selected. dt in seconds; called
    // whenever no loading state runs.
    void Update(float dt);

    // --- queries ---
    // A tutorial is current (also while it waits for its start or counts down after its script).
    bool HasTutorialRunning() const { return currentTutorial != nullptr; }
    // Always false: without the tutorial table no combat drill runs.
    bool IsCombatTutorialRunning() const { return false; }
    // The quest is in the solved list.
    bool HasTutorialQuestSolved(TutorialData::TutorialQuest q) const;
    // The text key of the current quest's instruction ("TUTORIAL_INSTRUCTION_1" for producing
    // food, and so on); "" without a quest. The combat drills give their own instruction, not yet
    // the prompts to move or to pick the drill's hero.
    std::string GetCurrentQuestString() const;

    // --- reports from the game ---
    // Called before a save game is loaded; does nothing yet, as no tutorial screen is built.
    void KillTutorialLayer();
    // Marks every combat tutorial solved (a reset into hard mode).
    void DebugSolveAllCombatTutorials();
    // A mission was started.
    void OnLevelStarted();
    // Drops the current quest without solving it.
    void ResetQuest();
    // Resets the count of tutorials shown in a row; when a mission or the world map has loaded.
    void ResetTutorialRowCount() { tutorialsInRowCounter = 0; }
    // Adds a pending condition unless it is pending already.
    void AddTutorialCondition(TutorialData::TutorialCondition c);
    // Removes a pending condition if present.
    void RemoveTutorialCondition(TutorialData::TutorialCondition c);
    // Called after every cash gain; raises nothing yet.
    void CheckCanUpgradeRecipeCondition();
    // Adds c to the progress of the current quest; nothing when no quest is active.
    void AddQuestProgress(int c);
    // Marks a tutorial as done, so that it never plays; no duplicates. The list is not saved yet:
    // no tutorial is ever selected without the tutorial table.
    void AddTutorialSolved(TutorialData::TutorialEvent tt);
    // A production started cooking / a dish finished / a dish was sold.
    void OnFoodProductionStarted();
    void OnFoodProductionFinished() { foodProductionFinished += 1; }
    void OnFoodSold();

    // Ignores every event.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // Tutorials marked done, no duplicates (not saved yet).
    std::vector<TutorialData::TutorialEvent> tutorialsSolved;
    // Quests completed, no duplicates.
    std::vector<TutorialData::TutorialQuest> tutorialQuestsSolved;
    // Pending conditions, no duplicates.
    std::vector<TutorialData::TutorialCondition> tutorialConditions;
    // The selected tutorial, or null.
    TutorialData* currentTutorial = nullptr;
    // The combat drill chain of the first mission is finished.
    bool combatTutorialCleared = false;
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
    // The active quest (TUTORIAL_QUEST_NONE when none), its progress and its target.
    TutorialData::TutorialQuest currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    int tutorialQuestProgress = 0;
    int tutorialQuestProgressMax = 0;
    // A tutorial screen is up (not saved: the screen belongs to the run that showed it).
    bool tutorialScreen = false;
    // The movement lesson of the combat tutorial is done; set by the playfield.
    bool tutorialMovementUsed = false;

    // Saved fields; the current tutorial is a pointer into the table and is not saved.
    QUORBEL_JSON_FIELDS(tutorialQuestsSolved, tutorialConditions, combatTutorialCleared,
                        foodProductionStarted, foodProductionFinished, foodSold, levelStarted,
                        postMissionProductionStarted, tutorialsInRowCounter, currentTutorialQuest,
                        tutorialQuestProgress, tutorialQuestProgressMax)
};
