/*
 * Creates whichever long-lived singletons are still missing, from template paths that the settings
 * can supply beforehand, so running the scene again makes no duplicates.
 */
#include "core/Loader.h"

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"

void Loader::ApplySettings(const engine::ComponentSettings& settings) {
    engine::ReadSetting(settings, "gameManager", gameManager);
    engine::ReadSetting(settings, "gameEventManager", gameEventManager);
    engine::ReadSetting(settings, "localizationManager", localizationManager);
}

void Loader::Awake() {
    // Each object initialises itself as it is made, so the next one finds it ready.
    if (!LocalizationManager::instance) PrefabFactory::Create(localizationManager);
    if (!GameEventManager::instance) PrefabFactory::Create(gameEventManager);
    if (!GameManager::instance) PrefabFactory::Create(gameManager);
    // Applied on every Awake, even when all three singletons already existed.
    engine::Screen::SetTargetFrameRate(TARGET_FRAME_RATE);
}
