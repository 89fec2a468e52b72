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

std::string TutorialManager::GetCurrentQuestString() const {
    using Q = TutorialData::TutorialQuest;
    switch (currentTutorialQuest) {
        case Q::TUTORIAL_QUEST_PRODUCE_FOOD:
            return "TUTORIAL_INSTRUCTION_1";
        case Q::TUTORIAL_QUEST_SELL_FOOD:
            return "TUTORIAL_INSTRUCTION_2";
        case Q::TUTORIAL_QUEST_START_LEVEL:
            return "TUTORIAL_INSTRUCTION_3";
        case Q::TUTORIAL_QUEST_DAUGHTER_NORMAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_1";
        case Q::TUTORIAL_QUEST_DAUGHTER_SPECIAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_2";
        case Q::TUTORIAL_QUEST_MOM_NORMAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_3";
        case Q::TUTORIAL_QUEST_MOM_SPECIAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_4";
        case Q::TUTORIAL_QUEST_DAD_NORMAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_5";
        case Q::TUTORIAL_QUEST_DAD_SPECIAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_6";
        case Q::TUTORIAL_QUEST_UPGRADE_WEAPONS:
            return "TUTORIAL_INSTRUCTION_4";
        case Q::TUTORIAL_QUEST_UPGRADE_RECIPES:
            return "TUTORIAL_INSTRUCTION_5";
        case Q::TUTORIAL_QUEST_CRAFT_TURRET:
            return "TUTORIAL_INSTRUCTION_6B";
        case Q::TUTORIAL_QUEST_VISIT_STORAGE:
            return "TUTORIAL_INSTRUCTION_7";
        case Q::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT:
            return "TUTORIAL_INSTRUCTION_8";
        case Q::TUTORIAL_QUEST_NEW_WEAPON:
            return "TUTORIAL_INSTRUCTION_10";
        case Q::TUTORIAL_QUEST_NEW_RECIPE:
            return "TUTORIAL_INSTRUCTION_9";
        case Q::TUTORIAL_QUEST_NONE:
        case Q::TUTORIAL_MAX_QUEST:
            return "";
    }
    return "";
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


void TutorialManager::AddTutorialSolved(TutorialData::TutorialEvent tt) {
    if (std::find(tutorialsSolved.begin(), tutorialsSolved.end(), tt) == tutorialsSolved.end())
        tutorialsSolved.push_back(tt);
}
