// What the rest of the game reports to the tutorials and asks of them: conditions, quest progress
// and the text of the active quest.

#include <algorithm>

#include "combat/playfield/PlayfieldManager.h"
#include "core/GameManager.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

using TQ = TutorialData::TutorialQuest;
using TC = TutorialData::TutorialCondition;

// Cash at which a recipe upgrade is worth suggesting, before and after difficulty 2 is beaten.
constexpr int64_t kRecipeUpgradeCash = 700, kRecipeUpgradeCashLater = 100;

const char* QuestKey(TQ q) {
    switch (q) {
        case TQ::TUTORIAL_QUEST_PRODUCE_FOOD:
            return "TUTORIAL_INSTRUCTION_1";
        case TQ::TUTORIAL_QUEST_SELL_FOOD:
            return "TUTORIAL_INSTRUCTION_2";
        case TQ::TUTORIAL_QUEST_START_LEVEL:
            return "TUTORIAL_INSTRUCTION_3";
        case TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_1";
        case TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_2";
        case TQ::TUTORIAL_QUEST_MOM_NORMAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_3";
        case TQ::TUTORIAL_QUEST_MOM_SPECIAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_4";
        case TQ::TUTORIAL_QUEST_DAD_NORMAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_5";
        case TQ::TUTORIAL_QUEST_DAD_SPECIAL:
            return "TUTORIAL_INSTRUCTION_COMBAT_6";
        case TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS:
            return "TUTORIAL_INSTRUCTION_4";
        case TQ::TUTORIAL_QUEST_UPGRADE_RECIPES:
            return "TUTORIAL_INSTRUCTION_5";
        case TQ::TUTORIAL_QUEST_CRAFT_TURRET:
            return "TUTORIAL_INSTRUCTION_6B";
        case TQ::TUTORIAL_QUEST_VISIT_STORAGE:
            return "TUTORIAL_INSTRUCTION_7";
        case TQ::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT:
            return "TUTORIAL_INSTRUCTION_8";
        case TQ::TUTORIAL_QUEST_NEW_WEAPON:
            return "TUTORIAL_INSTRUCTION_10";
        case TQ::TUTORIAL_QUEST_NEW_RECIPE:
            return "TUTORIAL_INSTRUCTION_9";
        case TQ::TUTORIAL_QUEST_NONE:
        case TQ::TUTORIAL_MAX_QUEST:
            break;
    }
    return "";
}

bool IsCombatQuest(TQ q) {
    const int v = static_cast<int>(q);
    return v >= static_cast<int>(TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL) &&
           v <= static_cast<int>(TQ::TUTORIAL_QUEST_DAD_SPECIAL);
}

}  // namespace

std::string TutorialManager::GetCurrentQuestString() const {
    const std::string key = QuestKey(currentTutorialQuest);
    if (!IsCombatQuest(currentTutorialQuest)) return key;
    // A combat drill first sends the player back to the mission, then asks for a move, then for
    // the drill's hero.
    const GameManager* gm = GameManager::instance;
    if (!gm || !gm->showPlayfield) return "TUTORIAL_INSTRUCTION_BACK_TO_PLAYFIELD";
    if (!tutorialMovementUsed) return "TUTORIAL_INSTRUCTION_MOVE";
    if (const PlayfieldManager* pf = gm->playfieldManager.Get()) {
        const int hero = pf->GetRequestedTutorialHero();
        if (!pf->IsRequestedTutorialHeroSelected(hero)) {
            switch (hero) {
                case 0:
                    return "TUTORIAL_INSTRUCTION_SELECT_DAUGHTER";
                case 1:
                    return "TUTORIAL_INSTRUCTION_SELECT_MOM";
                case 2:
                    // The language files carry this key as spelt.
                    return "TOTORIAL_INSTRUCTION_SELECT_DAD";
                default:
                    break;
            }
        }
    }
    return key;
}

void TutorialManager::OnLevelStarted() {
    levelStarted = true;
    if (currentTutorialQuest == TQ::TUTORIAL_QUEST_START_LEVEL) tutorialQuestProgress += 1;
}

void TutorialManager::ResetQuest() {
    currentTutorialQuest = TQ::TUTORIAL_QUEST_NONE;
    tutorialQuestProgress = 0;
    tutorialQuestProgressMax = 0;
}

void TutorialManager::AddTutorialCondition(TutorialData::TutorialCondition c) {
    if (std::find(tutorialConditions.begin(), tutorialConditions.end(), c) == tutorialConditions.end())
        tutorialConditions.push_back(c);
}

void TutorialManager::RemoveTutorialCondition(TutorialData::TutorialCondition c) {
    std::erase(tutorialConditions, c);
}

void TutorialManager::CheckCanUpgradeRecipeCondition() {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    if (!pd) return;
    if (std::find(tutorialConditions.begin(), tutorialConditions.end(), TC::CONDITION_CAN_UPGRADE_RECIPE) !=
        tutorialConditions.end())
        return;
    if (pd->cash >= kRecipeUpgradeCash ||
        (pd->highestDifficultyBeaten > 1 && pd->cash >= kRecipeUpgradeCashLater))
        tutorialConditions.push_back(TC::CONDITION_CAN_UPGRADE_RECIPE);
}

void TutorialManager::AddQuestProgress(int c) {
    if (currentTutorialQuest != TQ::TUTORIAL_QUEST_NONE) tutorialQuestProgress += c;
}

void TutorialManager::OnFoodProductionStarted() {
    foodProductionStarted += 1;
    postMissionProductionStarted += 1;
    if (currentTutorialQuest == TQ::TUTORIAL_QUEST_PRODUCE_FOOD) tutorialQuestProgress += 1;
}

void TutorialManager::OnFoodSold() {
    foodSold += 1;
    if (currentTutorialQuest == TQ::TUTORIAL_QUEST_SELL_FOOD) tutorialQuestProgress += 1;
}
