#include "state/EconomyHub.h"

#include "core/GameManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "tutorial/TutorialManager.h"

PlayerData* EconomyHub::Player() {
    return GameManager::instance ? GameManager::instance->playerData.get() : nullptr;
}

RecipeManager* EconomyHub::Recipes() {
    return GameManager::instance ? GameManager::instance->recipeManager.get() : nullptr;
}

TutorialManager* EconomyHub::Tutorials() {
    return GameManager::instance ? GameManager::instance->tutorialManager.get() : nullptr;
}

void EconomyHub::PlaySFXOutsideMissions(SoundManager::SFX sfx) {
    GameManager* gm = GameManager::instance;
    if (!gm || gm->showPlayfield) return;
    if (SoundManager* sm = gm->soundManager.Get()) sm->PlaySFX(sfx);
}

void EconomyHub::SendEvent(GameEventManager::EventType et, GameEventManager::EventObject o,
                           GameEventManager::EventObject o2) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et, std::move(o), std::move(o2));
}
