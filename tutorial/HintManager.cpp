#include "tutorial/HintManager.h"

#include <algorithm>

#include "state/SaveDataCheck.h"

void HintManager::Init() {
    hintList.clear();
    graphicalHints.clear();
    lastGenericHint = -1;
}

void HintManager::PrepareSaveGame() {}

void HintManager::PostLoadGame() {}

bool HintManager::CheckLoaded(SaveDataCheck& check) const {
    for (const GeneralHint h : hintList) check.ExpectMember(h, "hintList");
    for (const GraphicalHint h : graphicalHints) check.ExpectMember(h, "graphicalHints");
    check.ExpectMember(currentHint, "currentHint");
    // Index into the four fallback loading tips.
    check.ExpectRange(lastGenericHint, -1, 3, "lastGenericHint");
    return check.Ok();
}

void HintManager::Update(float dt) {
    tTemp -= dt;
    generalHintCooldown -= dt;
}

void HintManager::TriggerHint(GeneralHint h) {
    if (generalHintCooldown >= 0 || h == currentHint) return;
    if (std::find(hintList.begin(), hintList.end(), h) != hintList.end()) return;
    currentHint = h;
    generalHintCooldown = GENERAL_HINT_COOLDOWN;
}

void HintManager::SolveHint(GeneralHint h) {
    if (h != currentHint || h == GeneralHint::NONE) return;
    if (std::find(hintList.begin(), hintList.end(), h) == hintList.end()) hintList.push_back(h);
    currentHint = GeneralHint::NONE;
}

bool HintManager::IsHintAvailable(GeneralHint h) const {
    return std::find(hintList.begin(), hintList.end(), h) == hintList.end();
}

std::string HintManager::GetCurrentHintString() const {
    switch (currentHint) {
        case GeneralHint::NONE:
            return "";
        case GeneralHint::ENERGY_LOW:
            return "HINT_ENERGY_LOW";
        case GeneralHint::HP_LOW:
            return "HINT_HP_LOW";
        case GeneralHint::ULTI_READY:
            return "HINT_ULTI_READY";
        case GeneralHint::LOOP_HINT:
            return "HINT_LOOP_HINT";
        case GeneralHint::SPECIAL_OVERHEAT:
            return "HINT_SPECIAL_OVERHEAT";
        case GeneralHint::GAMEPLAY:
            return "HINT_GAMEPLAY";
        case GeneralHint::LOOP_HINT_FIRST_COMMANDER:
            return "HINT_LOOP_HINT_FIRST_COMMANDER";
        case GeneralHint::LOOP_HINT_NEW_WEAPON:
            return "HINT_LOOP_HINT_NEW_WEAPON";
        case GeneralHint::GAMEPLAY_3STAR:
            return "HINT_GAMEPLAY_3STAR";
        case GeneralHint::HELPER_READY:
            return "HINT_HELPER_READY";
    }
    return "";
}

void HintManager::SetTriggerTwoHandedHint() {
    if (twoHandedHintUsed > 0) return;
    triggerTwoHandedHint = true;
    twoHandedHintUsed += 1;
}

void HintManager::SolveHint(GraphicalHint h) {
    if (std::find(graphicalHints.begin(), graphicalHints.end(), h) == graphicalHints.end())
        graphicalHints.push_back(h);
}

std::string HintManager::GetLoadingHint() { return ""; }

void HintManager::CheckForBadResultFlag(int formerStars, int currentStars) {}


void HintManager::ResetBadResultCooldown() {
    const int w = std::min(badResultWarningCount, 2);
    if (w >= badResultCooldown) badResultCooldown = w + 1;
}
