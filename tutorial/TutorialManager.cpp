#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "state/SaveDataCheck.h"

namespace {

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void TutorialManager::InitTutorialManager() {
    tutorialQuestsSolved.clear();
    tutorialConditions.clear();
    currentTutorial = nullptr;
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void TutorialManager::PrepareSaveGame() {}

void TutorialManager::CleanUpAfterPrepareJSON() {}

void TutorialManager::PostLoadGame() {
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

bool TutorialManager::CheckLoaded(SaveDataCheck& check) const {
    for (const TutorialData::TutorialQuest q : tutorialQuestsSolved)
        check.ExpectMember(q, "tutorialQuestsSolved");
    for (const TutorialData::TutorialCondition c : tutorialConditions)
        check.ExpectMember(c, "tutorialConditions");
    check.ExpectMember(currentTutorialQuest, "currentTutorialQuest");
    return check.Ok();
}

void TutorialManager::Update(float dt) {}

bool TutorialManager::HasTutorialQuestSolved(TutorialData::TutorialQuest q) const {
    return Contains(tutorialQuestsSolved, q);
}

void TutorialManager::KillTutorialLayer() {}

void TutorialManager::DebugSolveAllCombatTutorials() { combatTutorialCleared = true; }

void TutorialManager::OnLevelStarted() {
    levelStarted = true;
    if (currentTutorialQuest == TutorialData::TutorialQuest::TUTORIAL_QUEST_START_LEVEL)
        tutorialQuestProgress += 1;
}

void TutorialManager::ResetQuest() {
    currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    tutorialQuestProgress = 0;
    tutorialQuestProgressMax = 0;
}

void TutorialManager::AddTutorialCondition(TutorialData::TutorialCondition c) {
    if (!Contains(tutorialConditions, c)) tutorialConditions.push_back(c);
}

void TutorialManager::RemoveTutorialCondition(TutorialData::TutorialCondition c) {
    std::erase(tutorialConditions, c);
}

void TutorialManager::CheckCanUpgradeRecipeCondition() {}

void TutorialManager::AddQuestProgress(int c) {
    if (currentTutorialQuest != TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE) tutorialQuestProgress += c;
}

void TutorialManager::OnFoodProductionStarted() {
    foodProductionStarted += 1;
    postMissionProductionStarted += 1;
    if (currentTutorialQuest == TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD)
        tutorialQuestProgress += 1;
}

void TutorialManager::OnFoodSold() {
    foodSold += 1;
    if (currentTutorialQuest == TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD)
        tutorialQuestProgress += 1;
}

void TutorialManager::OnEventReceived(const GameEventManager::GameEvent& ge) {}
