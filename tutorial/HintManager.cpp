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

void HintManager::SolveHint(GraphicalHint h) {
    if (std::find(graphicalHints.begin(), graphicalHints.end(), h) == graphicalHints.end())
        graphicalHints.push_back(h);
}

std::string HintManager::GetLoadingHint() { return ""; }

void HintManager::CheckForBadResultFlag(int formerStars, int currentStars) {}
