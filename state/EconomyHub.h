#pragma once

#include "core/GameEventManager.h"
#include "core/SoundManager.h"

class PlayerData;
class RecipeManager;
class TutorialManager;

// What the recipe, production and warehouse managers reach through the game manager: the player
// record, the recipes, the tutorials, sounds and the event bus. Each accessor gives null while
// its object does not exist (tests without the game manager, early start-up), and the senders
// then do nothing.
class EconomyHub {
public:
    static PlayerData* Player();
    static RecipeManager* Recipes();
    static TutorialManager* Tutorials();
    // Plays an effect, except while a mission is shown.
    static void PlaySFXOutsideMissions(SoundManager::SFX sfx);
    static void SendEvent(GameEventManager::EventType et, GameEventManager::EventObject o = {},
                          GameEventManager::EventObject o2 = {});
};
