#pragma once

#include "core/GameEventManager.h"
#include "core/SoundManager.h"
#include "worldmap/WorldMapSelectable.h"

class PlayerData;
class RecipeManager;
class TutorialManager;

// What the recipe, production and warehouse managers reach through the game manager: the player
// record, the recipes, the tutorials, sounds, the map's buildings and the event bus. Each accessor
// gives null while its object does not exist (tests without the game manager, early start-up), and
// the senders then do nothing.
class EconomyHub {
public:
    static PlayerData* Player();
    static RecipeManager* Recipes();
    static TutorialManager* Tutorials();
    // The sound manager, except while a mission is shown.
    static SoundManager* SoundOutsideMissions();
    // Plays an effect, except while a mission is shown.
    static void PlaySFXOutsideMissions(SoundManager::SFX sfx);
    // The map building on which offline takings may be shown now: none while a mission's rewards
    // or an offline harvest wait to be shown, while the level result screen is up, or while there
    // is no world map.
    static WorldMapSelectable* OfflineSalesBuilding(WorldMapSelectable::SelectableType st);
    static void SendEvent(GameEventManager::EventType et, GameEventManager::EventObject o = {},
                          GameEventManager::EventObject o2 = {});
};
